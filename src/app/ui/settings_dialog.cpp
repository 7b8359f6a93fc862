#include "app/ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "context/message_boxes.h"
#include "intake/download_folder.h"
#include "app/ui/folder_picker.h"
#include "app/ui/option_widgets.h"
#include "app/ui/qt_text.h"

namespace gallopex {

namespace {

QLabel* borderedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setTextFormat(Qt::PlainText);  // paths are shown as they are, never as markup
  return label;
}

}  // namespace

SettingsDialog::SettingsDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("ini_form");
  setWindowTitle(QStringLiteral("設定"));
  setModal(true);

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("SSTab1");
  tabs->addTab(buildFolderTab(), QStringLiteral("ﾌｫﾙﾀﾞ"));
  tabs->addTab(buildIndexTab(), QStringLiteral("ｽﾋﾟｰﾄﾞ指数"));
  tabs->addTab(buildOtherTab(), QStringLiteral("その他"));
  tabs->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  const char* captions[] = {"O K", "Cancel", "適 用"};
  buttons->addStretch();
  for (int k = 0; k < 3; ++k) {
    auto* b = new QPushButton(QString::fromUtf8(captions[k]), this);
    b->setObjectName(indexedName("Command2", k));
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    connect(b, &QPushButton::clicked, this, [this, k] { apply(k); });
    buttons->addWidget(b);
    buttons->addStretch();
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(buttons);
  makeFixedDialog(*this);

  // Every opening shows what is stored.
  showValues(SettingsDialogValues::load(ctx_.settings));
}

QWidget* SettingsDialog::buildFolderTab() {
  auto* page = new QWidget;
  auto* frame = new QGroupBox(QStringLiteral("ﾌｫﾙﾀﾞ"), page);
  frame->setObjectName("Frame1_0");
  auto* grid = new QGridLayout(frame);
  for (int k = 0; k < 6; ++k) {
    const PathRow* row = nullptr;
    for (const PathRow& r : kPathRows)
      if (r.row == k) row = &r;
    auto* name = borderedLabel(row ? ui::qText(row->name) : QString(), frame);
    name->setObjectName(indexedName("Label1", k));
    name->setMinimumWidth(80);
    if (row) name->setToolTip(ui::qText(row->tooltip));
    auto* cell = borderedLabel(QString(), frame);
    cell->setObjectName(indexedName("Label2", k));
    cell->setMinimumWidth(240);
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathCells_[k] = cell;
    auto* browseButton = new QPushButton(QStringLiteral("参照"), frame);
    browseButton->setObjectName(indexedName("Command1", k));
    auto* clearButton = new QPushButton(QStringLiteral("C"), frame);
    clearButton->setObjectName(indexedName("Command3", k));
    clearButton->setFixedWidth(28);
    for (QPushButton* b : {browseButton, clearButton}) b->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, [this, k] { browse(k); });
    connect(clearButton, &QPushButton::clicked, this, [this, k] { pathCells_[k]->clear(); });
    grid->addWidget(name, k, 0);
    grid->addWidget(cell, k, 1);
    grid->addWidget(browseButton, k, 2);
    grid->addWidget(clearButton, k, 3);
    if (!row)  // row 3 belongs to no key
      for (QWidget* w : std::initializer_list<QWidget*>{name, cell, browseButton, clearButton}) w->hide();
  }
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame);
  layout->addStretch();
  return page;
}

QWidget* SettingsDialog::buildIndexTab() {
  auto* page = new QWidget;
  auto* frame = new QGroupBox(QStringLiteral("ｽﾋﾟｰﾄﾞ指数"), page);
  frame->setObjectName("Frame1_1");
  for (int k = 0; k < 8; ++k) {
    checks_[k] = new QCheckBox(QString::fromUtf8(kCheckCaptions[k]), frame);
    checks_[k]->setObjectName(indexedName("Check2", k));
  }
  // Two switches without effect stay hidden; their values are kept as loaded.
  checks_[3]->hide();
  checks_[4]->hide();

  kg_ = new QButtonGroup(this);

  kyakusitu_ = new ThresholdCell(kKyakusituRange);
  kyakusitu_->setObjectName("Label4_0");
  nakashuu_ = new ThresholdCell(kNakashuuRange);
  nakashuu_->setObjectName("Label4_1");
  auto* sentence7 = new QLabel(QString::fromUtf8(kKyakusituSentence));
  sentence7->setObjectName("Label1_7");
  auto* sentence8 = new QLabel(QString::fromUtf8(kNakashuuSentence));
  sentence8->setObjectName("Label1_8");

  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(checks_[0]);
  layout->addLayout(kgRow(kg_, frame, "Label3"));
  for (int k = 1; k < 8; ++k) layout->addWidget(checks_[k]);
  layout->addWidget(new SentenceWithCell(sentence7, kyakusitu_, frame));
  layout->addWidget(new SentenceWithCell(sentence8, nakashuu_, frame));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(frame);
  pageLayout->addStretch();
  return page;
}

QWidget* SettingsDialog::buildOtherTab() {
  auto* page = new QWidget;
  auto* oddsFrame = new QGroupBox(QStringLiteral("ｵｯｽﾞ入力の方法（ｱﾌﾟﾘｹｰｼｮﾝ）"), page);
  oddsFrame->setObjectName("Frame1_4");
  oddsInput_ = new QButtonGroup(this);
  const char* oddsCaptions[] = {"JRA-VAN", "PAT WIN", "GV-MTV/TTX", "ｷｰﾎﾞｰﾄﾞ"};
  auto* oddsLayout = new QHBoxLayout(oddsFrame);
  for (int k = 0; k < 4; ++k) {
    QRadioButton* b = addOption(oddsInput_, "Option1", k, QString::fromUtf8(oddsCaptions[k]), oddsFrame);
    oddsLayout->addWidget(b);
    // Only the betting software's files and the keyboard are offered.
    if (k == 0 || k == 2) b->hide();
  }
  oddsLayout->addStretch();

  odds_ = new QCheckBox(QStringLiteral("成績データが登録されたら、オッズを最終オッズに自動更新する。"), page);
  odds_->setObjectName("Check1");

  auto* patFrame = new QGroupBox(QStringLiteral("PAT WINのﾊﾞｰｼﾞｮﾝ"), page);
  patFrame->setObjectName("Frame1_5");
  patVer_ = new QButtonGroup(this);
  auto* patLayout = new QHBoxLayout(patFrame);
  for (int k = 0; k < 3; ++k)
    patLayout->addWidget(addOption(patVer_, "Option2", k, QString::fromUtf8(kPatVersionCaptions[k]), patFrame));
  patLayout->addStretch();

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(oddsFrame);
  layout->addWidget(odds_);
  layout->addWidget(patFrame);
  layout->addStretch();
  return page;
}

void SettingsDialog::showValues(const SettingsDialogValues& v) {
  for (int k = 0; k < 6; ++k) pathCells_[k]->setText(QString::fromStdString(v.paths[k]));
  for (int k = 0; k < 8; ++k) checks_[k]->setChecked(v.checks[k]);
  chooseOption(kg_, v.kg);
  kyakusitu_->setValue(v.kyakusitu);
  nakashuu_->setValue(v.nakashuu);
  odds_->setChecked(v.odds);
  chooseOption(oddsInput_, v.oddsInput);
  chooseOption(patVer_, v.patVer);
}

SettingsDialogValues SettingsDialog::values() const {
  SettingsDialogValues v;
  for (int k = 0; k < 6; ++k) v.paths[k] = pathCells_[k]->text().toStdString();
  for (int k = 0; k < 8; ++k) v.checks[k] = checks_[k]->isChecked();
  // Each group always has a choice: the stored one or the design choice.
  v.kg = static_cast<std::int16_t>(checkedOption(kg_, 0));
  v.kyakusitu = static_cast<std::int16_t>(kyakusitu_->value());
  v.nakashuu = static_cast<std::int16_t>(nakashuu_->value());
  v.odds = odds_->isChecked();
  v.oddsInput = static_cast<std::int16_t>(checkedOption(oddsInput_, 3));
  v.patVer = static_cast<std::int16_t>(checkedOption(patVer_, 2));
  return v;
}

void SettingsDialog::browse(int row) {
  for (const PathRow& r : kPathRows) {
    if (r.row != row) continue;
    auto* picker = new FolderPicker(ui::qText(r.pickerKey), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* cell = pathCells_[row];
    connect(picker, &FolderPicker::chosen, cell, &QLabel::setText);
    picker->open();  // modal over this dialog
  }
}

void SettingsDialog::apply(int k) {
  switch (k) {
    case 0:
      if (save()) accept();
      break;
    case 1:
      reject();
      break;
    case 2:
      save();
      break;
  }
}

bool SettingsDialog::save() {
  if (!acceptDownloadFolder(ctx_, values().paths[0])) return false;
  return runWithErrorBox(ctx_.ui, [this] {
    const SettingsDialogValues v = values();
    v.save(ctx_.settings);
    v.refresh(ctx_.globals);
    // The race-card window, when open, shows the two programs in its menu.
    if (ctx_.setUserProgramItems) ctx_.setUserProgramItems(v.paths[4], v.paths[5]);
  });
}

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(*this);
}

}  // namespace gallopex
