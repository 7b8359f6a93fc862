/*
 * Shows the main start window: a fixed-size client area with controls placed in twips, plus a menu
 * bar, and the commands behind them. showModel mirrors ctx_.start into the labels, venue buttons
 * and progress bar, and rewrites only text that changed. listPastCards fills the list from the
 * race-day files in the program folder's database subfolder. Intake and initial reset refresh both
 * afterwards. The settings dialog and about box run modally, while the wizard and help window are
 * made once and reused. Race-day choices leave as signals. ctx_.playedBack is set here so
 * playbacks relist the past cards, and it is cleared in the destructor.
 */
#include "app/ui/start_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "app/initial_reset.h"
#include "context/message_boxes.h"
#include "app/ui/about_box.h"
#include "app/ui/caption_frame.h"
#include "platform/ui/fonts.h"
#include "app/ui/help_window.h"
#include "platform/ui/qt_text.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/setup_wizard.h"
#include "intake/intake_run.h"
#include "registration/pass_recovery.h"
#include "storage/program_folder.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"

namespace gallopex {

using ui::twipsRect;

namespace {

// The busy pointer for the length of a command.
class BusyPointer {
 public:
  // Sets the busy pointer on construction and clears it on destruction, including when an
  // exception leaves the scope. Copying is deleted so the pointer is cleared only once.
  explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
  ~BusyPointer() { ui_.setBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  UserInterface& ui_;
};

// Caption frame placed at a fixed rectangle within its parent.
QGroupBox* frame(QWidget* parent, const char* name, const QString& title, QRect place) {
  QGroupBox* f = ui::captionFrame(title, parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(place);
  return f;
}

// Named label placed at a fixed rectangle within its parent.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  return l;
}

// A race-day file name: eight characters and ".dbf" (any case).
bool isRaceDayFileName(const std::string& name) {
  // Only the length and the last four characters are checked. For example, "ABCDEFGH.DBF" has 12
  // characters and ".DBF" at offset 8, so it passes; "ABCD.dbf" fails on length.
  return name.size() == 12 && sameName(std::string_view(name).substr(8), ".dbf");
}

}  // namespace

// Draws the 32×32 program icon at run time; the same icon serves as the window icon and as Image1.
QIcon programIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x1b, 0x6e, 0x3a));
  p.setPen(QPen(QColor(0xe8, 0xc5, 0x47), 2));
  // The circle is inset 2 pixels, so the 2-pixel pen stays inside the pixmap.
  p.drawEllipse(QRectF(2, 2, 28, 28));
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("G"));
  return QIcon(pixmap);
}

StartWindow::StartWindow(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("start_form"));
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("Gallopex For Win32"));
  setWindowIcon(programIcon());
  // A fixed single border without a maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  // The client area has a fixed size, which the window size below is built from.
  client->setFixedSize(ui::twips(4515), ui::twips(4965));
  setCentralWidget(client);
  buildControls(client);
  buildMenus();
  // Every playback (at a press, at the gate of a command or view) may take
  // back a day of the run it undoes.
  ctx_.playedBack = [this] { listPastCards(); };
  // playedBack is already set at this point, so a playback during this first refresh also relists
  // the cards.
  refreshAll();

  // The window keeps its designed size; the menu bar adds its own height.
  setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
  ui::centreOnScreen(*this);
}

// Clears the callback so that no later playback calls into a destroyed window.
StartWindow::~StartWindow() { ctx_.playedBack = nullptr; }

void StartWindow::buildControls(QWidget* client) {
  // Data processing: the intake button, the last results date, the counters,
  // the caption and the bar.
  auto* data = frame(client, "Frame1_0", QStringLiteral("ﾃﾞｰﾀ処理"), twipsRect(0, 0, 4515, 1515));
  command1_ = new QPushButton(QStringLiteral("リネーム　データ登録"), data);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setToolTip(QStringLiteral("データを登録します。"));
  command1_->setGeometry(twipsRect(120, 210, 4275, 375));
  connect(command1_, &QPushButton::clicked, this, &StartWindow::runDataIntake);

  label4_ = label(data, QStringLiteral("Label4_0"), {}, twipsRect(90, 660, 4305, 225));
  label4_->setToolTip(QStringLiteral("この日が最終の成績データです。"));

  label3_[0] = label(data, QStringLiteral("Label3_0"), QStringLiteral("0"), twipsRect(3360, 930, 540, 255));
  label3_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label3_[1] = label(data, QStringLiteral("Label3_1"), QStringLiteral("/0"), twipsRect(3900, 930, 555, 255));
  for (QLabel* l : label3_) l->setFont(ui::gothicFont(11.25));

  label2_ = label(data, QStringLiteral("Label2"), {}, twipsRect(90, 960, 2895, 255));

  progressBar1_ = new QProgressBar(data);
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->setToolTip(QStringLiteral("進行状況です。"));
  progressBar1_->setGeometry(twipsRect(90, 1170, 4335, 255));
  progressBar1_->setTextVisible(false);
  // A 0..1 range with value 0 shows an empty, still bar until showModel sets the model's maximum.
  progressBar1_->setRange(0, 1);
  progressBar1_->setValue(0);

  // The venue buttons of the latest race day.
  auto* recent = frame(client, "Frame1_1", QStringLiteral("出馬表選択"), twipsRect(0, 1530, 4515, 735));
  for (int k = 0; k < 6; ++k) {
    auto* b = new QPushButton(recent);
    b->setObjectName(QStringLiteral("Command2_%1").arg(k));
    b->setGeometry(twipsRect(120 + 720 * k, 255, 675, 375));
    connect(b, &QPushButton::clicked, this, [this, k] {
      // A button without a venue does nothing.
      if (!ctx_.start.venueButtons[static_cast<std::size_t>(k)].empty()) Q_EMIT recentRaceDayChosen(k);
    });
    command2_[static_cast<std::size_t>(k)] = b;
  }

  // The past race days.
  auto* past = frame(client, "Frame1_2", QStringLiteral("過去出馬表選択"), twipsRect(0, 2280, 4515, 1335));
  file2_ = new QListWidget(past);
  file2_->setObjectName(QStringLiteral("File2"));
  file2_->setGeometry(twipsRect(150, 240, 4245, 990));
  // The double-clicked file name is passed on as shown in the list.
  connect(file2_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Q_EMIT pastRaceDayChosen(item->text()); });

  auto* command3 = new QPushButton(QStringLiteral("使用方法が解らない方は、このボタンをクリック！！"), client);
  command3->setObjectName(QStringLiteral("Command3"));
  command3->setGeometry(twipsRect(30, 3660, 4455, 315));
  connect(command3, &QPushButton::clicked, this, &StartWindow::showHowToHelp);

  // Decoration: the icon and the program's name.
  auto* image1 = label(client, QStringLiteral("Image1"), {}, QRect(ui::twips(60), ui::twips(4380), 32, 32));
  image1->setPixmap(programIcon().pixmap(32, 32));

  auto* title = label(client, QStringLiteral("Label1_0"), QStringLiteral("    Gallopex "),
                      twipsRect(0, 4410, 2700, 480));
  // The font comes from fittedFont, given the text and the label's width.
  title->setFont(ui::fittedFont(ui::displayFont(18), title->text(), title->width()));
  // The leading blanks leave room for the icon, whatever the face's blank width.
  const int blanks = title->fontMetrics().horizontalAdvance(QStringLiteral("    "));
  // For example, if the icon's right edge is at x = 35 and the four blanks are 24 pixels wide, the
  // margin is 35 + 4 − 24 = 15, so the text starts at 39, four pixels past the icon.
  title->setContentsMargins(std::max(0, image1->geometry().right() + 4 - blanks), 0, 0, 0);
  // The title overlaps the icon and was created after it. Lowering it keeps the icon drawn on top.
  title->lower();

  auto* powered = label(client, QStringLiteral("Label1_1"), QStringLiteral("Powerd by ZEP"),
                        twipsRect(2700, 4590, 1755, 330));
  powered->setFont(ui::fittedFont(ui::displayFont(11.25), powered->text(), powered->width()));
  powered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void StartWindow::buildMenus() {
  // Adds an action to a menu, names it, and runs a member command when the action is triggered.
  auto add = [this](QMenu* menu, const char* name, const QString& caption, void (StartWindow::*command)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, command);
    return a;
  };
  auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };
  auto menu = [this](const char* name, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  QMenu* file = menu("edit_f", QStringLiteral("ﾌｧｲﾙ(&F)"));
  QAction* exit = file->addAction(QStringLiteral("Gallopexの終了(&X)"));
  exit->setObjectName(QStringLiteral("edit_f_x"));
  // Goes through close(), so the confirmation in closeEvent applies.
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* options = menu("edit_o", QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  add(options, "edit_o_s", QStringLiteral("設定(&S)"), &StartWindow::openSettingsDialog);
  separator(options, "sen_o1");
  add(options, "edit_o_r", QStringLiteral("ｲﾆｼｬﾙﾘｾｯﾄ(&R)"), &StartWindow::runInitialResetCommand);

  QMenu* wizard = menu("edit_w", QStringLiteral("ウィザード(&W)"));
  add(wizard, "edit_w_s", QStringLiteral("環境設定ウィザード(&S)"), &StartWindow::openSetupWizard);

  QMenu* help = menu("edit_h", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  add(help, "edit_h_h", QStringLiteral("Gallopexのﾍﾙﾌﾟ(&H)"), &StartWindow::showHelpContents);
  separator(help, "sen_h1");
  add(help, "edit_h_a", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), &StartWindow::showAboutBox);
}

// Compares each text with the copy it last showed, not with the widget, and returns whether any
// label or venue button changed.
bool StartWindow::showModel() {
  const StartWindowModel& m = ctx_.start;
  bool changed = false;
  auto setText = [&changed](QLabel* l, std::string& shown, const std::string& text) {
    if (shown == text) return;
    shown = text;
    l->setText(ui::qText(text));
    changed = true;
  };
  setText(label2_, shownCaption_, m.caption);
  setText(label3_[0], shownCounter_, m.counter);
  setText(label3_[1], shownTotal_, m.counterTotal);
  setText(label4_, shownLastResults_, m.lastResultsLabel);
  for (std::size_t k = 0; k < command2_.size(); ++k) {
    if (shownButtons_[k] == m.venueButtons[k]) continue;
    shownButtons_[k] = m.venueButtons[k];
    command2_[k]->setText(ui::qText(m.venueButtons[k]));
    changed = true;
  }
  // A bar without a maximum stays empty (a range of 0..0 would animate).
  const int max = std::max(1, m.progressMax);
  if (progressBar1_->maximum() != max) progressBar1_->setRange(0, max);
  // For example, progressMax 0 becomes 1 and a progress of 7 with maximum 5 shows 5; a negative
  // progress shows 0.
  progressBar1_->setValue(std::clamp(m.progress, 0, max));
  return changed;
}

// File names in the order the list shows them.
QStringList StartWindow::pastCardFiles() const {
  QStringList names;
  for (int i = 0; i < file2_->count(); ++i) names << file2_->item(i)->text();
  return names;
}

void StartWindow::refreshPastCards() {
  // An exception from the playback ends the refresh and leaves the list as it was.
  try {
    playBackInterruptedPass(ctx_);
  } catch (const std::exception&) {
    return;
  }
  listPastCards();
}

// Rebuilds the list from scratch, keeping only race-day file names, in the order listFiles gives
// them.
void StartWindow::listPastCards() {
  file2_->clear();
  for (const auto& file : listFiles(ctx_.folder / "database\\deumadata\\")) {
    const std::string name = file.filename().string();
    if (isRaceDayFileName(name)) file2_->addItem(ui::qText(name));
  }
}

void StartWindow::refreshAll() {
  // The model is shown before the playback and relisting run.
  showModel();
  refreshPastCards();
}

void StartWindow::runDataIntake() {
  {
    // The inner scope ends the busy pointer before refreshAll runs.
    BusyPointer busy(ctx_.ui);
    // The intake traps its own errors; this only keeps the window alive.
    runWithErrorBox(ctx_.ui, [this] { runIntake(ctx_); });
  }
  refreshAll();
}

void StartWindow::openSettingsDialog() {
  // Runs modally and is destroyed on return; the dialog itself does the saving.
  SettingsDialog dialog(ctx_, this);
  dialog.exec();
}

void StartWindow::openSetupWizard() {
  // If a wizard already exists, it is brought forward instead of a second one being made.
  if (setupWizard_) {
    setupWizard_->show();
    setupWizard_->raise();
    setupWizard_->activateWindow();
    return;
  }
  auto* wizard = new SetupWizard(ctx_, this);
  // The wizard deletes itself when closed.
  wizard->setAttribute(Qt::WA_DeleteOnClose);
  wizard->setModal(false);
  setupWizard_ = wizard;
  wizard->show();
}

void StartWindow::runInitialResetCommand() {
  // The model and the list are refreshed after the reset.
  runInitialReset(ctx_);
  refreshAll();
}

void StartWindow::showHelpContents() {
  // The help window is made on first use, owned by this window and reused for later pages.
  if (!help_) help_ = new HelpWindow(this);
  help_->showPage(HelpWindow::kContents);
}

void StartWindow::showHowToHelp() {
  if (!help_) help_ = new HelpWindow(this);
  help_->showPage(HelpWindow::kHowTo);
}

void StartWindow::showAboutBox() {
  AboutBox box(ctx_.folder, this);
  box.exec();
}

void StartWindow::closeEvent(QCloseEvent* event) {
  const Answer a = ctx_.ui.message({"Gallopexを終了しますか？", "終了確認", MessageIcon::Question,
                                    MessageButtons::YesNo, 2});
  // Any answer but Yes keeps the window open.
  if (a != Answer::Yes) {
    event->ignore();
    return;
  }
  event->accept();
  // The whole program ends at once; no other window runs its own closing.
  QCoreApplication::exit(0);
}

}  // namespace gallopex
