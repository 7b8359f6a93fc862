#include "app/ui/folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/caption_frame.h"
#include "platform/ui/fonts.h"
#include "app/ui/option_widgets.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"

namespace gallopex {

namespace {

// Linux has no drives: the list offers the root of the file system and the
// user's home folder.
QStringList driveRoots() {
  QStringList roots{QDir::rootPath()};
  const QString home = QDir::homePath();
  if (home != QDir::rootPath()) roots << home;
  return roots;
}

// The designed client area (2205 x 4755 twips).
constexpr QSize kDesignedSize(ui::twips(2205), ui::twips(4755));

bool isBelow(const QString& path, const QString& root) {
  return path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
}

}  // namespace

FolderPicker::FolderPicker(const QString& callerKey, QWidget* parent)
    : QDialog(parent), result_(pickerResultOf(callerKey.toStdString())) {
  setObjectName("dir_form");
  setFont(ui::gothicFont(9));
  setWindowTitle(callerKey);

  QGroupBox* frame = ui::captionFrame(QStringLiteral("ﾌｫﾙﾀﾞ"), this);
  frame->setObjectName("Frame1");

  drives_ = new QComboBox(frame);
  drives_->setObjectName("Drive1");
  drives_->addItems(driveRoots());

  folders_ = new QFileSystemModel(this);
  // Dot-folders are listed too: the program folder itself usually lies in one
  // (~/.local/share/Gallopex).
  folders_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setRootPath(QDir::rootPath());
  folderList_ = new QTreeView(frame);
  folderList_->setObjectName("Dir1");
  folderList_->setModel(folders_);
  for (int c = 1; c < folders_->columnCount(); ++c) folderList_->hideColumn(c);
  folderList_->header()->hide();
  // Long or deep folder names scroll sideways instead of being cut off.
  folderList_->header()->setStretchLastSection(false);
  folderList_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  folderList_->setMinimumHeight(80);
  // A narrow list: each level steps in a little only, as a folder list does.
  folderList_->setIndentation(10);

  files_ = new QListWidget(frame);
  files_->setObjectName("File1");
  files_->setSelectionMode(QAbstractItemView::SingleSelection);
  files_->setMinimumHeight(60);

  ok_ = new QPushButton(QStringLiteral("O K"), frame);
  ok_->setObjectName("Command1_0");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), frame);
  cancel->setObjectName("Command1_1");
  for (QPushButton* b : {ok_, cancel}) b->setAutoDefault(false);
  // Return presses "O K" (while it can choose); Escape cancels.
  ok_->setDefault(true);

  auto* lists = new QVBoxLayout(frame);
  lists->setContentsMargins(6, 4, 6, 6);
  lists->setSpacing(4);
  lists->addWidget(drives_);
  lists->addWidget(folderList_, 3);
  lists->addWidget(files_, 2);
  lists->addWidget(ok_);
  lists->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addWidget(frame);
  makeFixedDialog(*this, kDesignedSize);

  // Every opening starts at the process's current folder.
  const QString current = QDir::currentPath();
  int drive = 0;
  for (int i = 0; i < drives_->count(); ++i)
    if (isBelow(current, drives_->itemText(i))) drive = i;
  drives_->setCurrentIndex(drive);
  openFolder(current);

  connect(drives_, &QComboBox::currentTextChanged, this, &FolderPicker::openFolder);
  connect(folderList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (index.isValid()) openFolder(folders_->filePath(index));
          });
  // The folder list fills in the background: keep the open folder in sight
  // while its ancestors load.
  // The model sorts a loaded folder a moment later, hence the short delay.
  auto* keepInSight = new QTimer(this);
  keepInSight->setSingleShot(true);
  keepInSight->setInterval(30);
  connect(keepInSight, &QTimer::timeout, this,
          [this] { showOpenFolder(); });
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this, keepInSight](const QString& loaded) {
    if (isBelow(folder_, loaded)) keepInSight->start();
  });
  connect(files_, &QListWidget::itemSelectionChanged, this, &FolderPicker::updateConfirm);
  connect(ok_, &QPushButton::clicked, this, [this] { confirm(0); });
  connect(cancel, &QPushButton::clicked, this, [this] { confirm(1); });
}

void FolderPicker::openFolder(const QString& path) {
  const QString folder = QDir::cleanPath(QDir(path).absolutePath());
  if (folder == folder_) return;
  folder_ = folder;

  const QModelIndex index = folders_->index(folder_);
  if (index.isValid() && folderList_->currentIndex() != index) {
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) folderList_->expand(up);
    folderList_->setCurrentIndex(index);
    folderList_->expand(index);
    showOpenFolder();
  }

  // A new folder, a new file list: a file chosen before no longer counts.
  files_->clear();
  files_->addItems(QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
  updateConfirm();
}

void FolderPicker::showOpenFolder() {
  const QModelIndex index = folderList_->currentIndex();
  folderList_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  // Centring also moves the list sideways to the middle of its widest name;
  // put the open folder's name in sight instead, with a level of its parent.
  int depth = 0;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++depth;
  folderList_->horizontalScrollBar()->setValue(std::max(0, (depth - 1) * folderList_->indentation()));
}

std::optional<QString> FolderPicker::choice() const {
  if (!result_) return std::nullopt;
  const QString folder = QString::fromStdString(folderSetting(folder_.toStdString()));
  if (*result_ == PickerResult::Folder) return folder;
  const QList<QListWidgetItem*> picked = files_->selectedItems();
  if (picked.isEmpty()) return std::nullopt;
  return folder + picked.front()->text();
}

void FolderPicker::updateConfirm() {
  // A program needs a file of the folder shown.
  ok_->setEnabled(!result_ || choice().has_value());
}

void FolderPicker::confirm(int k) {
  if (k == 1) {
    reject();
    return;
  }
  if (result_) {
    const std::optional<QString> c = choice();
    if (!c) return;
    Q_EMIT chosen(*c);
  }
  accept();
}

void FolderPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::centreOnScreen(*this);
}

}  // namespace gallopex
