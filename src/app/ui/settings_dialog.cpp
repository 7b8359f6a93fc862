/*
 * Builds a modal three-tab settings dialog: folder paths, the speed-index switches with their
 * weight options and two threshold cells, and the odds-input and PAT WIN version choices. The
 * constructor builds all three pages and then fills every control from SettingsDialogValues::load.
 * values() reads every control back into the same structure. The bottom buttons all go through
 * apply(k). save() first checks path 0 with acceptDownloadFolder, then, under runWithErrorBox,
 * stores the values, refreshes the globals and passes paths 4 and 5 to the race-card callback when
 * one is set.
 */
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

#include "platform/ui/control_names.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"
#include "context/message_boxes.h"
#include "app/ui/caption_frame.h"
#include "intake/download_folder.h"
#include "app/ui/folder_picker.h"
#include "platform/ui/fonts.h"
#include "app/ui/option_widgets.h"
#include "platform/ui/qt_text.h"

namespace gallopex {

namespace {

// The designed client area (7215 x 4035 twips).
constexpr QSize kDesignedSize(ui::twips(7215), ui::twips(4035));

// Framed, sunken label that names one folder row; the row with no key gets an empty text.
QLabel* borderedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setTextFormat(Qt::PlainText);  // paths are shown as they are, never as markup
  return label;
}

// A tab's frame filling its page.
QGroupBox* tabFrame(const QString& caption, const char* name, QWidget* page) {
  // The frame goes into a new vertical layout set on page, so this is called once per page, before
  // anything else gives the page a layout.
  QGroupBox* frame = ui::captionFrame(caption, page);
  frame->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(frame);
  return frame;
}

}  // namespace

SettingsDialog::SettingsDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("ini_form");
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("設定"));
  setModal(true);

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("SSTab1");
  tabs->addTab(buildFolderTab(), QStringLiteral("ﾌｫﾙﾀﾞ"));
  tabs->addTab(buildIndexTab(), QStringLiteral("ｽﾋﾟｰﾄﾞ指数"));
  tabs->addTab(buildOtherTab(), QStringLiteral("その他"));
  // The dialog opens on the folder tab at every opening.
  tabs->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  // The caption index is the k that apply(k) switches on: 0 saves and closes, 1 cancels, 2 saves
  // and stays open.
  const char* captions[] = {"O K", "Cancel", "適 用"};
  buttons->addStretch();
  for (int k = 0; k < 3; ++k) {
    auto* b = new QPushButton(QString::fromUtf8(captions[k]), this);
    b->setObjectName(ui::indexedName("Command2", k));
    // With auto-default off, a focused button does not take Return from "O K".
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    connect(b, &QPushButton::clicked, this, [this, k] { apply(k); });
    buttons->addWidget(b);
    buttons->addStretch();
  }
  // Return presses "O K" wherever the focus is; Escape cancels.
  findChild<QPushButton*>(ui::indexedName("Command2", 0))->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(tabs);
  layout->addLayout(buttons);
  makeFixedDialog(*this, kDesignedSize);

  // Every opening shows what is stored.
  showValues(SettingsDialogValues::load(ctx_.settings));
}

// Builds six rows, k = 0..5. Each row has a name label, a path cell, a browse button and a clear
// button. For each k, kPathRows is searched for an entry with that row; if several match, the last
// one wins. A row with no entry is still built and then hidden. Because of this, pathCells_ always
// has six cells for showValues and values() to index.
QWidget* SettingsDialog::buildFolderTab() {
  auto* page = new QWidget;
  QGroupBox* frame = tabFrame(QStringLiteral("ﾌｫﾙﾀﾞ"), "Frame1_0", page);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(8, 4, 8, 6);
  grid->setVerticalSpacing(4);
  for (int k = 0; k < 6; ++k) {
    const PathRow* row = nullptr;
    for (const PathRow& r : kPathRows)
      if (r.row == k) row = &r;
    auto* name = borderedLabel(row ? ui::qText(row->name) : QString(), frame);
    name->setObjectName(ui::indexedName("Label1", k));
    name->setMinimumWidth(80);
    if (row) name->setToolTip(ui::qText(row->tooltip));
    auto* cell = new PathCell(frame);
    cell->setObjectName(ui::indexedName("Label2", k));
    // showValues, values and browse all reach the cell through this slot, by row number.
    pathCells_[k] = cell;
    auto* browseButton = new QPushButton(QStringLiteral("参照"), frame);
    browseButton->setObjectName(ui::indexedName("Command1", k));
    browseButton->setFixedWidth(56);
    auto* clearButton = new QPushButton(QStringLiteral("C"), frame);
    clearButton->setObjectName(ui::indexedName("Command3", k));
    clearButton->setFixedWidth(28);
    for (QPushButton* b : {browseButton, clearButton}) b->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, [this, k] { browse(k); });
    // Clearing only empties the cell; nothing is stored until "O K" or "適 用".
    connect(clearButton, &QPushButton::clicked, this, [this, k] { pathCells_[k]->clear(); });
    // The name and the cell are as tall as the buttons beside them.
    const int height = browseButton->sizeHint().height();
    name->setFixedHeight(height);
    cell->setFixedHeight(height);
    grid->addWidget(name, k, 0);
    grid->addWidget(cell, k, 1);
    grid->addWidget(browseButton, k, 2);
    grid->addWidget(clearButton, k, 3);
    if (!row)  // row 3 belongs to no key
      for (QWidget* w : std::initializer_list<QWidget*>{name, cell, browseButton, clearButton}) w->hide();
  }
  // Column 1 is the only stretching column, so the path cell takes all spare width.
  grid->setColumnStretch(1, 1);
  // Row 6 lies past the last row, so spare height collects below the rows instead of spreading
  // them apart.
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* SettingsDialog::buildIndexTab() {
  auto* page = new QWidget;
  QGroupBox* frame = tabFrame(QStringLiteral("ｽﾋﾟｰﾄﾞ指数"), "Frame1_1", page);
  // The check index k is the index into v.checks used by showValues and values.
  for (int k = 0; k < 8; ++k) {
    checks_[k] = new QCheckBox(QString::fromUtf8(kCheckCaptions[k]), frame);
    checks_[k]->setObjectName(ui::indexedName("Check2", k));
  }
  // Two switches without effect stay hidden; their values are kept as loaded.
  checks_[3]->hide();
  checks_[4]->hide();

  // The group is a QObject without a widget, so it is parented to the dialog to share its
  // lifetime.
  kg_ = new QButtonGroup(this);

  kyakusitu_ = new ThresholdCell(kKyakusituRange);
  kyakusitu_->setObjectName("Label4_0");
  nakashuu_ = new ThresholdCell(kNakashuuRange);
  nakashuu_->setObjectName("Label4_1");
  auto* sentence7 = new QLabel(QString::fromUtf8(kKyakusituSentence));
  sentence7->setObjectName("Label1_7");
  auto* sentence8 = new QLabel(QString::fromUtf8(kNakashuuSentence));
  sentence8->setObjectName("Label1_8");

  // Nine rows in the designed height: the switches stand close together.
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 2, 8, 4);
  layout->setSpacing(0);
  layout->addWidget(checks_[0]);
  // The weight option row goes between checks_[0] and checks_[1]. For this reason the checks are
  // added to the layout in two steps rather than one loop.
  layout->addLayout(kgRow(kg_, frame, "Label3"));
  for (int k = 1; k < 8; ++k) layout->addWidget(checks_[k]);
  layout->addWidget(new SentenceWithCell(sentence7, kyakusitu_, frame));
  layout->addWidget(new SentenceWithCell(sentence8, nakashuu_, frame));
  layout->addStretch();
  tabToChosenOption(kg_);
  // The keyboard follows the rows: the weight options come right after
  // the handicap switch they belong to.
  setTabOrder(checks_[0], kg_->button(0));
  setTabOrder(kg_->button(0), kg_->button(1));
  return page;
}

QWidget* SettingsDialog::buildOtherTab() {
  auto* page = new QWidget;
  QGroupBox* oddsFrame = ui::captionFrame(QStringLiteral("ｵｯｽﾞ入力の方法（ｱﾌﾟﾘｹｰｼｮﾝ）"), page);
  oddsFrame->setObjectName("Frame1_4");
  oddsInput_ = new QButtonGroup(this);
  const char* oddsCaptions[] = {"JRA-VAN", "PAT WIN", "GV-MTV/TTX", "ｷｰﾎﾞｰﾄﾞ"};
  auto* oddsLayout = new QHBoxLayout(oddsFrame);
  for (int k = 0; k < 4; ++k) {
    // Buttons 0 and 2 are still created and added to the group, so the two visible options keep
    // the numbers 1 and 3.
    QRadioButton* b = addOption(oddsInput_, "Option1", k, QString::fromUtf8(oddsCaptions[k]), oddsFrame);
    oddsLayout->addWidget(b);
    // Only the betting software's files and the keyboard are offered.
    if (k == 0 || k == 2) b->hide();
  }
  oddsLayout->addStretch();
  tabToChosenOption(oddsInput_);

  odds_ = new QCheckBox(QStringLiteral("成績データが登録されたら、オッズを最終オッズに自動更新する。"), page);
  odds_->setObjectName("Check1");

  QGroupBox* patFrame = ui::captionFrame(QStringLiteral("PAT WINのﾊﾞｰｼﾞｮﾝ"), page);
  patFrame->setObjectName("Frame1_5");
  patVer_ = new QButtonGroup(this);
  auto* patLayout = new QHBoxLayout(patFrame);
  // Three PAT WIN version options, numbered 0..2 by k.
  for (int k = 0; k < 3; ++k)
    patLayout->addWidget(addOption(patVer_, "Option2", k, QString::fromUtf8(kPatVersionCaptions[k]), patFrame));
  patLayout->addStretch();
  tabToChosenOption(patVer_);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(oddsFrame);
  layout->addWidget(odds_);
  layout->addWidget(patFrame);
  layout->addStretch();
  return page;
}

// Hidden controls are filled as well: folder row 3, checks 3 and 4, and odds options 0 and 2.
// values() therefore hands their loaded values back unchanged.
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

// save() calls this twice: once for the folder check and once inside the error box.
SettingsDialogValues SettingsDialog::values() const {
  SettingsDialogValues v;
  for (int k = 0; k < 6; ++k) v.paths[k] = pathCells_[k]->text().toStdString();
  for (int k = 0; k < 8; ++k) v.checks[k] = checks_[k]->isChecked();
  // Each group always has a choice: the stored one or the design choice.
  v.kg = static_cast<std::int16_t>(checkedOption(kg_, 0));
  // Threshold values and option numbers are narrowed to the 16-bit fields of SettingsDialogValues.
  v.kyakusitu = static_cast<std::int16_t>(kyakusitu_->value());
  v.nakashuu = static_cast<std::int16_t>(nakashuu_->value());
  v.odds = odds_->isChecked();
  v.oddsInput = static_cast<std::int16_t>(checkedOption(oddsInput_, 3));
  v.patVer = static_cast<std::int16_t>(checkedOption(patVer_, 2));
  return v;
}

// Opens a picker for each kPathRows entry on this row. Row 3 has no entry, so nothing opens for
// it.
void SettingsDialog::browse(int row) {
  for (const PathRow& r : kPathRows) {
    if (r.row != row) continue;
    auto* picker = new FolderPicker(ui::qText(r.pickerKey), this);
    // Each picker deletes itself when closed, so repeated presses do not pile up pickers.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* cell = pathCells_[row];
    // The chosen path goes straight into the cell. Because the cell is the connection's context,
    // the connection ends if the cell goes first.
    connect(picker, &FolderPicker::chosen, cell, &QLabel::setText);
    // open() returns at once, so browse ends before any folder is chosen.
    picker->open();  // modal over this dialog
  }
}

void SettingsDialog::apply(int k) {
  switch (k) {
    case 0:
      // The dialog closes only on a successful save. A refused folder or a caught error leaves it
      // open with the edits kept.
      if (save()) accept();
      break;
    case 1:
      reject();
      break;
    case 2:
      // The result is ignored; the dialog stays open whether or not the save succeeded.
      save();
      break;
  }
}

// Returns false when acceptDownloadFolder refuses path 0, and otherwise whatever runWithErrorBox
// returns.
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

// The base handling runs first; the dialog is then centred again at each showing.
void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::centreOnScreen(*this);
}

}  // namespace gallopex
