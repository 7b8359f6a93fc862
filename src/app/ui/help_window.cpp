/*
 * Builds the help window, a top-level window with a browser over the guide compiled into the
 * program and "目次", "戻る" and "閉じる" buttons. showPage loads a page by name from qrc:/help/ and
 * brings the window forward, centring it only the first time; currentPage reports the shown page's
 * file name.
 */
#include "app/ui/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui/fonts.h"
#include "platform/ui/screen_centre.h"

// The guide is compiled into the program; the static library's resources
// are registered by hand.
static void registerGuide() { Q_INIT_RESOURCE(gallopex); }

namespace gallopex {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The resources of a static library are not registered on their own; without this the :/help
  // files would not be found.
  registerGuide();
  setObjectName(QStringLiteral("help_window"));
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("Gallopexのﾍﾙﾌﾟ"));
  resize(640, 560);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("help_browser"));
  // Relative links inside a page resolve against :/help.
  browser_->setSearchPaths({QStringLiteral(":/help")});
  browser_->setOpenExternalLinks(true);
  browser_->setFont(ui::gothicFont(10.5));
  QFile css(QStringLiteral(":/help/style.css"));
  // Without the style sheet the pages show in the browser's default look.
  if (css.open(QIODevice::ReadOnly)) browser_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

  auto* contents = new QPushButton(QStringLiteral("目次"), this);
  contents->setObjectName(QStringLiteral("help_contents"));
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("help_back"));
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("help_close"));
  connect(contents, &QPushButton::clicked, this, [this] { showPage(QString::fromLatin1(kContents)); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  // The back button follows the browser's history, and starts disabled because a new window has no
  // history yet.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
}

void HelpWindow::showPage(const QString& page) {
  browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
  // Later calls keep wherever the user moved the window.
  if (!placed_) {
    ui::centreOnScreen(*this);
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

// Only the file name: qrc:/help/howto.html gives "howto.html".
QString HelpWindow::currentPage() const { return QFileInfo(browser_->source().path()).fileName(); }

}  // namespace gallopex
