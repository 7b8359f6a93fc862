#pragma once
// The program's help: a short user guide in HTML, shipped inside the
// program, shown in a window of its own.

#include <QWidget>

class QTextBrowser;

namespace gallopex {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // The contents page (the help topics) and the "how to use" page.
  static constexpr const char* kContents = "index.html";
  static constexpr const char* kHowTo = "howto.html";

  explicit HelpWindow(QWidget* owner = nullptr);

  // Shows a page of the guide and brings the window to the front; the
  // window comes up centred on the screen the first time.
  void showPage(const QString& page);
  // The page shown ("index.html").
  QString currentPage() const;

 private:
  QTextBrowser* browser_;
  bool placed_ = false;
};

}  // namespace gallopex
