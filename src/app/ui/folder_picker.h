#pragma once
// The folder picker (dir_form): a folder, or a folder and one of its files,
// chosen by drive, folder and file lists. The opener names itself by a
// caller key, which is also the picker's caption; "O K" hands the choice
// back through chosen() and the opener puts it where it belongs.
//
// Caller keys: "Down Load", "Copy", "PAT WIN", "Step 1-D" and "Step 1-P"
// choose a folder ("/" at the end); "Etc-1" and "Etc-2" choose a program,
// the folder followed by the file name. Any other key chooses nothing.

#include <QDialog>
#include <optional>

#include "context/option_keys.h"

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace gallopex {

class FolderPicker : public QDialog {
  Q_OBJECT
 public:
  explicit FolderPicker(const QString& callerKey, QWidget* parent = nullptr);

  // The folder the folder list has open.
  QString folder() const { return folder_; }
  // Opens a folder: the folder list shows it and the file list its files;
  // the file choice is cleared.
  void openFolder(const QString& path);
  // The choice "O K" would hand back now, if any.
  std::optional<QString> choice() const;

 Q_SIGNALS:
  void chosen(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void confirm(int k);  // Command1(k): 0 "O K", 1 "Cancel"
  void updateConfirm();
  void showOpenFolder();  // the open folder in the middle of the folder list

  std::optional<PickerResult> result_;
  QString folder_;
  QComboBox* drives_;
  QFileSystemModel* folders_;
  QTreeView* folderList_;
  QListWidget* files_;
  QPushButton* ok_;
};

}  // namespace gallopex
