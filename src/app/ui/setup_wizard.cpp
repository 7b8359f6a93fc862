/*
 * Runs a non-modal four-step setup wizard, with one page per step in a QStackedWidget. The steps
 * are a welcome page, the two folders with the odds-input and PAT WIN version choices, the
 * speed-index switches and thresholds, and a closing page. step_ records the page shown. showStep
 * keeps step_, the stack index, the window title and the next-button caption in agreement.
 * stepWizard moves forward or back and, on step 3, calls finish. Controls are filled once at
 * construction from SetupWizardValues::load and read back only by finish, which checks the
 * download folder before saving and refreshing the globals under runWithErrorBox.
 */
#include "app/ui/setup_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/ui/control_names.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"
#include "context/message_boxes.h"
#include "app/startup.h"
#include "app/ui/caption_frame.h"
#include "intake/download_folder.h"
#include "app/ui/folder_picker.h"
#include "platform/ui/fonts.h"
#include "app/ui/option_widgets.h"
#include "platform/ui/qt_text.h"

namespace gallopex {

namespace {

// One full-width digit per step, indexed by step number, so n must stay within 0..3.
const QString kDigits = QStringLiteral("０１２３");

// For example, n = 2 picks the third digit of kDigits for the window title.
QString stepCaption(int n) { return QStringLiteral("環境設定ウィザード　（ステップ　") + kDigits[n] + QStringLiteral("）"); }

// Word-wrapped label for a step's explanatory sentence.
QLabel* text(const QString& s, QWidget* parent) {
  auto* label = new QLabel(s, parent);
  label->setWordWrap(true);
  return label;
}

// The designed client area (6045 x 4935 twips).
constexpr QSize kDesignedSize(ui::twips(6045), ui::twips(4935));

// Frame titled with step n, named Frame1_n.
QGroupBox* stepFrame(int n) {
  QGroupBox* frame = ui::captionFrame(QStringLiteral("ステップ　") + kDigits[n]);
  frame->setObjectName(ui::indexedName("Frame1", n));
  return frame;
}

// A step's rows, close together.
QVBoxLayout* stepLayout(QGroupBox* frame) {
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 4, 8, 6);
  layout->setSpacing(4);
  return layout;
}

}  // namespace

SetupWizard::SetupWizard(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("setting_wiz_form");
  setFont(ui::gothicFont(9));
  // Non-modal, so the other windows stay usable while the wizard is open.
  setModal(false);

  frames_ = new QStackedWidget(this);
  frames_->addWidget(buildWelcome());
  frames_->addWidget(buildFolders());
  frames_->addWidget(buildOptions());
  // The order of addition makes each page's stack index equal its step number, which showStep
  // relies on.
  frames_->addWidget(buildLast());

  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName("Command1_1");
  next_ = new QPushButton(QStringLiteral("次へ"), this);
  next_->setObjectName("Command1_0");
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName("Command1_2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {back, next_, cancel}) {
    // With auto-default off, Return always goes to next_, whichever button has focus.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    buttons->addWidget(b);
  }
  // Return presses "次へ" (in the last step "完了"); Escape cancels.
  next_->setDefault(true);
  // The index passed to stepWizard matches the Command1 numbering: 0 next, 1 back, 2 cancel.
  connect(next_, &QPushButton::clicked, this, [this] { stepWizard(0); });
  connect(back, &QPushButton::clicked, this, [this] { stepWizard(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { stepWizard(2); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  layout->addWidget(frames_);
  layout->addLayout(buttons);
  makeFixedDialog(*this, kDesignedSize);

  // Sets the step-0 title and the "次へ" caption before the first showing.
  showStep(0);
  showValues(SetupWizardValues::load(ctx_.settings));
}

QWidget* SetupWizard::buildWelcome() {
  QGroupBox* frame = stepFrame(0);
  QVBoxLayout* layout = stepLayout(frame);
  layout->addWidget(text(QStringLiteral("このウィザードにより\"Gallopex\"の設定を行います。"), frame));
  layout->addStretch();
  return frame;
}

QWidget* SetupWizard::buildFolders() {
  QGroupBox* frame = stepFrame(1);
  QVBoxLayout* layout = stepLayout(frame);
  // The default is the folder a first start sets, where it really lies.
  layout->addWidget(text(QStringLiteral("ＺＥＰネットからダウンロードしたデータがあるフォルダを指定してください。"
                                        "デフォルトは\"%1\"です。")
                             .arg(ui::qText(defaultDownLoadFolder(ctx_.folder))),
                         frame));
  const char* titles[] = {"ダウンロードフォルダ", "PAT　WINフォルダ"};
  // Two folder rows: download (k = 0) and PAT WIN (k = 1). Only the second row is preceded by its
  // own explanation.
  for (int k = 0; k < 2; ++k) {
    if (k == 1)
      layout->addWidget(
          text(QStringLiteral("PAT WINがインストールされていれば、PAT WINのフォルダを指定してください。無ければ空白です。"), frame));
    layout->addWidget(new QLabel(QString::fromUtf8(titles[k]), frame));
    pathCells_[k] = new PathCell(frame);
    pathCells_[k]->setObjectName(k == 0 ? "Label4_0" : "Label4_1");
    auto* browseButton = new QPushButton(QStringLiteral("参照"), frame);
    browseButton->setObjectName(ui::indexedName("Command2", k));
    browseButton->setAutoDefault(false);
    browseButton->setFixedWidth(56);
    // The path cell is as tall as its browse button.
    pathCells_[k]->setFixedHeight(browseButton->sizeHint().height());
    connect(browseButton, &QPushButton::clicked, this, [this, k] { browse(k); });
    auto* row = new QHBoxLayout;
    row->addWidget(pathCells_[k], 1);
    row->addWidget(browseButton);
    layout->addLayout(row);
  }

  QGroupBox* oddsFrame = ui::captionFrame(QStringLiteral("ｵｯｽﾞ入力方法"), frame);
  oddsFrame->setObjectName("Frame2_0");
  oddsInput_ = new QButtonGroup(this);
  auto* oddsLayout = new QVBoxLayout(oddsFrame);
  oddsLayout->setSpacing(0);
  // Only odds-input numbers 1 and 3 have buttons here; a stored odds input of another number has
  // no button in this group.
  oddsLayout->addWidget(addOption(oddsInput_, "Option1", 1, QStringLiteral("PAT WIN"), oddsFrame));
  oddsLayout->addWidget(addOption(oddsInput_, "Option1", 3, QStringLiteral("ｷｰﾎﾞｰﾄﾞ"), oddsFrame));
  oddsLayout->addStretch();
  tabToChosenOption(oddsInput_);

  QGroupBox* patFrame = ui::captionFrame(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), frame);
  patFrame->setObjectName("Frame2_1");
  patVer_ = new QButtonGroup(this);
  auto* patLayout = new QVBoxLayout(patFrame);
  patLayout->setSpacing(0);
  for (int k = 0; k < 3; ++k)
    patLayout->addWidget(addOption(patVer_, "Option2", k, QString::fromUtf8(kPatVersionCaptions[k]), patFrame));
  tabToChosenOption(patVer_);

  auto* choices = new QHBoxLayout;
  choices->addWidget(oddsFrame);
  choices->addWidget(patFrame);
  layout->addLayout(choices);
  layout->addStretch();
  return frame;
}

QWidget* SetupWizard::buildOptions() {
  QGroupBox* frame = stepFrame(2);
  QVBoxLayout* layout = stepLayout(frame);
  layout->addWidget(text(QStringLiteral("スピード指数算出オプションを設定します。"), frame));
  kg_ = new QButtonGroup(this);
  for (int k = 0; k < 8; ++k) {
    // Checks not marked inWizard get no box, and their slot in checks_ stays nullptr. showValues
    // and values test for this.
    if (!kCheckOptions[k].inWizard) continue;
    checks_[k] = new QCheckBox(QString::fromUtf8(kCheckCaptions[k]), frame);
    checks_[k]->setObjectName(ui::indexedName("Check2", k));
    layout->addWidget(checks_[k]);
    // The weight row is added right after check 0, and only when check 0 is itself in the wizard.
    if (k == 0) layout->addLayout(kgRow(kg_, frame));
  }
  kyakusitu_ = new ThresholdCell(kKyakusituRange);
  kyakusitu_->setObjectName("Label4_3");
  nakashuu_ = new ThresholdCell(kNakashuuRange);
  nakashuu_->setObjectName("Label4_2");
  layout->addWidget(new SentenceWithCell(new QLabel(QString::fromUtf8(kKyakusituSentence)), kyakusitu_, frame));
  layout->addWidget(new SentenceWithCell(new QLabel(QString::fromUtf8(kNakashuuSentence)), nakashuu_, frame));
  layout->addStretch();
  tabToChosenOption(kg_);
  return frame;
}

QWidget* SetupWizard::buildLast() {
  QGroupBox* frame = stepFrame(3);
  QVBoxLayout* layout = stepLayout(frame);
  layout->addWidget(text(QStringLiteral("最後に”完了”ボタンを押すと設定が保存されます。"), frame));
  layout->addStretch();
  return frame;
}

void SetupWizard::showValues(const SetupWizardValues& v) {
  pathCells_[0]->setText(QString::fromStdString(v.downLoad));
  pathCells_[1]->setText(QString::fromStdString(v.patWin));
  chooseOption(oddsInput_, v.oddsInput);
  chooseOption(patVer_, v.patVer);
  for (int k = 0; k < 8; ++k)
    if (checks_[k]) checks_[k]->setChecked(v.checks[k]);
  chooseOption(kg_, v.kg);
  kyakusitu_->setValue(v.kyakusitu);
  nakashuu_->setValue(v.nakashuu);
}

SetupWizardValues SetupWizard::values() const {
  SetupWizardValues v;
  v.downLoad = pathCells_[0]->text().toStdString();
  v.patWin = pathCells_[1]->text().toStdString();
  v.oddsInput = static_cast<std::int16_t>(checkedOption(oddsInput_, 3));
  v.patVer = static_cast<std::int16_t>(checkedOption(patVer_, 2));
  // A check with no box reads as false.
  for (int k = 0; k < 8; ++k) v.checks[k] = checks_[k] && checks_[k]->isChecked();
  v.kg = static_cast<std::int16_t>(checkedOption(kg_, 0));
  v.kyakusitu = static_cast<std::int16_t>(kyakusitu_->value());
  v.nakashuu = static_cast<std::int16_t>(nakashuu_->value());
  return v;
}

// n must be 0..3. Step 3 turns next_ into "完了", which stepWizard treats as finishing.
void SetupWizard::showStep(int n) {
  step_ = n;
  frames_->setCurrentIndex(n);
  setWindowTitle(stepCaption(n));
  next_->setText(n == 3 ? QStringLiteral("完了") : QStringLiteral("次へ"));
}

// Next on steps 0..2 advances. On step 3 it calls finish and closes only if finish succeeds, so a
// refused folder leaves the wizard on step 3. Back on step 0 does nothing.
void SetupWizard::stepWizard(int k) {
  switch (k) {
    case 0:
      if (step_ < 3)
        showStep(step_ + 1);
      else if (finish())
        accept();
      break;
    case 1:
      if (step_ > 0) showStep(step_ - 1);
      break;
    case 2:
      reject();
      break;
  }
}

// Returns false when the download folder is refused, and otherwise the result of runWithErrorBox.
// The values are read again inside the error box.
bool SetupWizard::finish() {
  if (!acceptDownloadFolder(ctx_, values().downLoad)) return false;
  return runWithErrorBox(ctx_.ui, [this] {
    const SetupWizardValues v = values();
    v.save(ctx_.settings);
    v.refresh(ctx_.globals);
  });
}

void SetupWizard::browse(int k) {
  // The wizard stays usable while the picker is open.
  auto* picker = new FolderPicker(k == 0 ? QStringLiteral("Step 1-D") : QStringLiteral("Step 1-P"), this);
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &FolderPicker::chosen, pathCells_[k], &QLabel::setText);
  // show() does not block, so each press opens a new picker; each one deletes itself on close and
  // writes its choice into cell k.
  picker->show();
}

// The wizard is centred again at each showing, after the base handling.
void SetupWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::centreOnScreen(*this);
}

}  // namespace gallopex
