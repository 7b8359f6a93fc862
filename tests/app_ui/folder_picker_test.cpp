/*
 * Tests FolderPicker through the object names of its controls: Dir1, a tree over a
 * QFileSystemModel; File1, the file list; Drive1, the drive combo; Command1_0 for OK and
 * Command1_1 for Cancel. The caller key given to the constructor decides what OK hands back
 * through the chosen signal. Folder keys get the open folder with a trailing slash, Etc-1 needs a
 * file picked in File1, and an unknown key gets nothing. Each test builds its own Folders tree,
 * opens a folder through openFolder, the tree or the drive combo, and then reads back folder(),
 * choice() and the list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "app/ui/folder_picker.h"
#include "dialog_test_support.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::click;
using testing::control;
using testing::press;

QString qs(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Two folders with files: a/ holds "b.txt" and "a.exe", c/ holds "z.sh".
struct Folders {
  // The member is set up before the constructor body runs, so every file below lands in a fresh
  // directory of its own.
  std::filesystem::path root = testing::freshDirectory("picker");
  Folders() {
    testing::writeFile(root / "a" / "b.txt", "");
    testing::writeFile(root / "a" / "a.exe", "");
    testing::writeFile(root / "c" / "z.sh", "");
  }
};

// What a picker hands back on "O K", if anything.
std::vector<QString> confirm(FolderPicker& picker) {
  std::vector<QString> got;
  // The connection lasts only for this one click, so a later confirm on the same picker never
  // writes into a vector that is gone. An empty result means OK emitted nothing, either because
  // the button was disabled or because the caller key was unknown.
  const QMetaObject::Connection c =
      QObject::connect(&picker, &FolderPicker::chosen, [&](const QString& path) { got.push_back(path); });
  click(picker, "Command1_0");
  QObject::disconnect(c);
  return got;
}

TEST(FolderPicker, FolderCallersGetTheOpenFolderEndingInASlash) {
  Folders f;
  // Each folder key gets its own picker with the fixed object name dir_form and the key as its
  // title. Opening root/a and pressing OK hands back root/a plus "/" and accepts the dialog.
  for (const char* key : {"Down Load", "Copy", "PAT WIN", "Step 1-D", "Step 1-P"}) {
    FolderPicker picker(QString::fromUtf8(key));
    EXPECT_EQ(picker.objectName(), "dir_form");
    EXPECT_EQ(picker.windowTitle(), key);
    picker.openFolder(qs(f.root / "a"));
    EXPECT_EQ(confirm(picker), std::vector<QString>{qs(f.root / "a") + "/"}) << key;
    EXPECT_EQ(picker.result(), QDialog::Accepted);
  }
  // "/" already ends in a slash, so nothing is added: the result is "/", not "//".
  FolderPicker root(QStringLiteral("Copy"));
  root.openFolder("/");
  EXPECT_EQ(confirm(root), std::vector<QString>{"/"});
}

TEST(FolderPicker, FolderListOpensTheFolderItIsMovedTo) {
  Folders f;
  FolderPicker picker(QStringLiteral("Down Load"));
  auto* tree = control<QTreeView>(picker, "Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(model, nullptr);
  // Moving the tree's current index is enough to open a folder: folder() follows it, and File1
  // lists c's only file.
  tree->setCurrentIndex(model->index(qs(f.root / "c")));
  EXPECT_EQ(picker.folder(), qs(f.root / "c"));
  EXPECT_EQ(control<QListWidget>(picker, "File1")->item(0)->text(), "z.sh");
}

TEST(FolderPicker, DotFoldersAndDotFilesAreListed) {
  // The program folder usually lies below a dot-folder (~/.local/share).
  Folders f;
  // This covers a hidden folder in the tree and a hidden file in the list at once; a count of 1
  // shows that the folder holds nothing else.
  testing::writeFile(f.root / ".local" / "DownLoad" / ".Lzh", "");
  FolderPicker picker(QStringLiteral("Etc-1"));
  auto* tree = control<QTreeView>(picker, "Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(model, nullptr);
  const QModelIndex hidden = model->index(qs(f.root / ".local" / "DownLoad"));
  ASSERT_TRUE(hidden.isValid());
  tree->setCurrentIndex(hidden);
  EXPECT_EQ(picker.folder(), qs(f.root / ".local" / "DownLoad"));
  auto* files = control<QListWidget>(picker, "File1");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), ".Lzh");
}

TEST(FolderPicker, AProgramNeedsAFileOfTheFolderShown) {
  Folders f;
  FolderPicker picker(QStringLiteral("Etc-1"));
  auto* files = control<QListWidget>(picker, "File1");
  auto* ok = control<QPushButton>(picker, "Command1_0");
  picker.openFolder(qs(f.root / "a"));
  ASSERT_EQ(files->count(), 2);
  // a.exe sorts before b.txt, so row 1 is b.txt. OK stays disabled until a row is current, and
  // choice() then gives the file's full path.
  EXPECT_EQ(files->item(0)->text(), "a.exe");
  EXPECT_FALSE(ok->isEnabled());
  files->setCurrentRow(1);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(picker.choice(), qs(f.root / "a" / "b.txt"));

  // A new folder drops the file chosen in the old one.
  picker.openFolder(qs(f.root / "c"));
  // After the new folder is opened, the selection, OK's enabled state and choice() are all reset.
  // confirm() comes back empty because a disabled button emits nothing.
  EXPECT_TRUE(files->selectedItems().isEmpty());
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(picker.choice(), std::nullopt);
  EXPECT_TRUE(confirm(picker).empty());

  files->setCurrentRow(0);
  EXPECT_EQ(confirm(picker), std::vector<QString>{qs(f.root / "c" / "z.sh")});
}

TEST(FolderPicker, ChangingTheDriveClearsTheFileChoice) {
  Folders f;
  FolderPicker picker(QStringLiteral("Etc-2"));
  auto* drives = control<QComboBox>(picker, "Drive1");
  ASSERT_GE(drives->count(), 1);
  // Drive1 lists "/" first, then the home folder, unless home is "/" itself.
  EXPECT_EQ(drives->itemText(0), "/");
  if (QDir::homePath() != "/") {
    EXPECT_EQ(drives->itemText(1), QDir::homePath());
  }
  picker.openFolder(qs(f.root / "a"));
  control<QListWidget>(picker, "File1")->setCurrentRow(0);
  // Switching drives and coming back to index 0 opens "/" and drops the file that was chosen in
  // a/.
  drives->setCurrentIndex(drives->count() - 1);
  drives->setCurrentIndex(0);
  EXPECT_EQ(picker.folder(), "/");
  EXPECT_EQ(picker.choice(), std::nullopt);
}

TEST(FolderPicker, CancelAndUnknownCallersHandBackNothing) {
  Folders f;
  FolderPicker cancelled(QStringLiteral("Down Load"));
  int handedBack = 0;
  QObject::connect(&cancelled, &FolderPicker::chosen, [&] { ++handedBack; });
  // Cancel rejects the dialog without emitting chosen.
  click(cancelled, "Command1_1");
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(handedBack, 0);

  // With an unknown key OK stays enabled, and pressing it accepts the dialog yet hands back
  // nothing.
  FolderPicker unknown(QStringLiteral("ﾌｫﾙﾀﾞ"));
  EXPECT_TRUE(control<QPushButton>(unknown, "Command1_0")->isEnabled());
  EXPECT_TRUE(confirm(unknown).empty());
  EXPECT_EQ(unknown.result(), QDialog::Accepted);
}

TEST(FolderPicker, StartsAtTheCurrentFolder) {
  Folders f;
  const QString before = QDir::currentPath();
  QDir::setCurrent(qs(f.root / "c"));
  FolderPicker picker(QStringLiteral("Copy"));
  // The current folder is restored right after construction, so only the constructor sees root/c,
  // and the picker keeps that folder.
  QDir::setCurrent(before);
  EXPECT_EQ(picker.folder(), qs(f.root / "c"));
  EXPECT_EQ(control<QListWidget>(picker, "File1")->count(), 1);
}

TEST(FolderPicker, HasTheDesignedSizeAndReturnConfirms) {
  testing::ProgramFont font;
  Folders f;
  FolderPicker picker(QStringLiteral("Copy"));
  picker.show();
  // The designed client area, 2205 x 4755 twips.
  EXPECT_EQ(picker.size(), QSize(147, 317));
  EXPECT_EQ(picker.minimumSize(), picker.maximumSize());
  QApplication::setActiveWindow(&picker);
  picker.openFolder(qs(f.root / "a"));
  control<QWidget>(picker, "Dir1")->setFocus();
  std::vector<QString> got;
  QObject::connect(&picker, &FolderPicker::chosen, [&](const QString& path) { got.push_back(path); });
  // Return goes to the focused tree; Dir1 does not take it, so it passes on to the dialog and acts
  // as OK on the open folder.
  press(picker, Qt::Key_Return);
  EXPECT_EQ(got, std::vector<QString>{qs(f.root / "a") + "/"});
  EXPECT_EQ(picker.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace gallopex
