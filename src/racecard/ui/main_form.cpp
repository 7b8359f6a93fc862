/*
 * The race-card main window. A scroll area holds fixed-size content: two header labels, six
 * meeting buttons, twelve race buttons plus a hidden thirteenth, three display-mode options, a
 * legend, the pick frames, the comment and the RaceCardGrid. Menus and a status bar sit around it.
 * All shown state comes from the RaceCardSession. Clicks call session methods, report shows any
 * notice or error the returned card carries, and the session's change listener calls showCard,
 * which copies the card into the widgets. A three-second timer turns the payout ticker. Closing
 * stops the timer, saves the placement and emits closed.
 */
#include "racecard/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "context/message_boxes.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/fonts.h"
#include "platform/ui/phrase_breaks.h"
#include "platform/ui/qt_text.h"
#include "racecard/betting_odds_import.h"
#include "racecard/external_programs.h"
#include "racecard/window_placement.h"
#include "racecard/ui/odds_entry_dialog.h"
#include "racecard/ui/race_card_grid.h"

namespace gallopex {

namespace {

// The grid starts below the header, buttons, legend and pick frames.
constexpr int kGridTop = 150;
constexpr int kFrameWidth = RaceCardGrid::kWidth + 4;
// The content is the grid plus a 4-pixel margin on the right and below.
constexpr int kFrameHeight = kGridTop + RaceCardGrid::kHeight + 4;

constexpr const char* kStatusSingle = "レース選択ボタンでレースを選択してください。";
constexpr const char* kStatusPanel1 = "[馬名/騎手]ダブルクリックで[馬名/騎手]→[成績]→[複勝率]→[メモ]に表示変更  ";
constexpr const char* kStatusPanel2 = "[馬名欄]・[成績欄]ダブルクリックで詳細データ表示  ";
constexpr const char* kOddsNotice = "オッズ未入力です。オッズ入力により買い目を表示します。　　";

// The parent widget takes ownership of the label, so no pointer here needs deleting.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  return l;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, QRect place) {
  auto* f = new QGroupBox(title, parent);
  f->setObjectName(name);
  f->setGeometry(place);
  return f;
}

// A pick cell: a horse number in a small box.
QLabel* pickCell(QWidget* parent, int k, QRect place) {
  // The object name Label13_k matches the cell's index k in picks_.
  QLabel* l = label(parent, QStringLiteral("Label13_%1").arg(k), {}, place);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(ui::gothicFont(10.5, true));
  return l;
}

void setBold(QPushButton* b, bool bold) {
  // An unchanged weight returns early, so a refresh that changes nothing does not reset the
  // button's font.
  if (b->font().bold() == bold) return;
  QFont f = b->font();
  f.setBold(bold);
  b->setFont(f);
}

void setText(QLabel* l, const std::string& text) {
  const QString t = ui::qText(text);
  // Text is set only when it differs, so repeated refreshes leave unchanged labels alone.
  if (l->text() != t) l->setText(t);
}

}  // namespace

MainForm::MainForm(AppContext& ctx, std::unique_ptr<RaceCardSession> session, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), session_(std::move(session)) {
  setObjectName(QStringLiteral("main_form"));
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("出馬表"));
  // Closing deletes the window, which runs the destructor that detaches the callbacks.
  setAttribute(Qt::WA_DeleteOnClose);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("Frame3"));
  scroll_->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
  scroll_->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Frame1"));
  // A fixed size makes the scroll area scroll instead of squeezing the card.
  content->setFixedSize(kFrameWidth, kFrameHeight);
  buildControls(content);
  scroll_->setWidget(content);
  setCentralWidget(scroll_);
  buildMenus();

  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  statusText_ = new ui::ElidedLabel(QString::fromUtf8(kStatusSingle), status);
  status->addWidget(statusText_, 1);
  statusPanels_[0] = new ui::ElidedLabel(QString::fromUtf8(kStatusPanel1), status);
  statusPanels_[1] = new ui::ElidedLabel(QString::fromUtf8(kStatusPanel2), status);
  statusText_->setObjectName(QStringLiteral("StatusBar1_SimpleText"));
  statusPanels_[0]->setObjectName(QStringLiteral("StatusBar1_Panel1"));
  statusPanels_[1]->setObjectName(QStringLiteral("StatusBar1_Panel2"));
  // The hints never hold the window wider than the user makes it: the two
  // panels share the bar by the widths of their texts, and a panel too
  // narrow for its text ends it with "…" and shows it whole as its tip.
  statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  for (QLabel* p : statusPanels_) {
    p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p->setFrameShape(QFrame::StyledPanel);
    // Each panel's stretch factor is its text width in pixels, so the panels split the bar in
    // proportion to their texts.
    status->addWidget(p, p->fontMetrics().horizontalAdvance(p->text()));
    // The panels stay hidden until a card asks for them; showCard then hides the simple text in
    // their place.
    p->hide();
  }
  setStatusBar(status);

  // The user's programs, from the settings, and again whenever the settings dialog saves.
  setUserProgramItems(ctx_.settings.read("Etc-1", ""), ctx_.settings.read("Etc-2", ""));
  // Unlike setUserProgramItems, this callback also sets empty texts, so a setting cleared in the
  // dialog empties its item.
  ctx_.setUserProgramItems = [this](const std::string& a, const std::string& b) {
    userPrograms_[0]->setText(ui::qText(a));
    userPrograms_[1]->setText(ui::qText(b));
  };

  ticker_ = new QTimer(this);
  ticker_->setObjectName(QStringLiteral("Timer1"));
  ticker_->setInterval(3000);
  connect(ticker_, &QTimer::timeout, this, &MainForm::rotateTicker);
  // The timer runs from construction until closeEvent stops it; each timeout calls rotateTicker.
  ticker_->start();

  // The listener is set before the first showCard, so every later change to the session repaints
  // the window.
  session_->setChangeListener([this] { showCard(); });
  showCard();
}

MainForm::~MainForm() {
  // Both callbacks capture this. Clearing them stops the session and the context from calling into
  // a window that is being destroyed.
  session_->setChangeListener({});
  ctx_.setUserProgramItems = nullptr;
}

void MainForm::buildControls(QWidget* f) {
  header_[0] = label(f, QStringLiteral("Label18_0"), {}, QRect(6, 4, 636, 18));
  header_[0]->setFont(ui::gothicFont(10.5, true));
  header_[1] = label(f, QStringLiteral("Label18_1"), {}, QRect(6, 24, 636, 16));
  header_[1]->setFont(ui::gothicFont(9));

  // Meeting buttons: three regular meetings, then three Sunday graded races.
  for (int k = 0; k < 6; ++k) {
    auto* b = new QPushButton(f);
    b->setObjectName(QStringLiteral("Command3_%1").arg(k));
    // Regular buttons are 117 pixels wide at x 6, 125 and 244; graded buttons are 40 wide at x
    // 363, 405 and 447.
    b->setGeometry(k < 3 ? QRect(6 + 119 * k, 46, 117, 24) : QRect(363 + 42 * (k - 3), 46, 40, 24));
    b->setEnabled(false);
    connect(b, &QPushButton::clicked, this, [this, k] { selectMeeting(k); });
    meetingButtons_[static_cast<std::size_t>(k)] = b;
  }
  meetingButtons_[0]->setToolTip(QStringLiteral("競馬場を選択します。"));
  auto* start = new QPushButton(QStringLiteral("ｽﾀｰﾄﾒﾆｭｰ"), f);
  start->setObjectName(QStringLiteral("Command2"));
  start->setGeometry(495, 46, 76, 24);
  connect(start, &QPushButton::clicked, this, &MainForm::returnToStartWindow);
  oddsButton_ = new QPushButton(QStringLiteral("ｵｯｽﾞ"), f);
  oddsButton_->setObjectName(QStringLiteral("Command4"));
  oddsButton_->setGeometry(575, 46, 60, 24);
  connect(oddsButton_, &QPushButton::clicked, this, &MainForm::pressOddsButton);

  // Race buttons 1..12, and the hidden thirteenth that stands for no race.
  for (int i = 0; i < 13; ++i) {
    // The hidden thirteenth button is labelled "12" like the twelfth. Index 12 stands for no race,
    // matching the "12" race index of the state cells.
    auto* b = new QPushButton(QString::number(i < 12 ? i + 1 : 12), f);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    b->setGeometry(6 + 32 * i, 76, 30, 24);
    connect(b, &QPushButton::clicked, this, [this, i] { selectRace(i); });
    raceButtons_[static_cast<std::size_t>(i)] = b;
  }
  raceButtons_[0]->setToolTip(QStringLiteral("レースを選択します。"));
  raceButtons_[12]->hide();

  const char* modes[] = {"SP表示", "VP表示", "条件"};
  for (int k = 0; k < 3; ++k) {
    auto* o = new QRadioButton(QString::fromUtf8(modes[k]), f);
    o->setObjectName(QStringLiteral("Option1_%1").arg(k));
    o->setGeometry(404 + 72 * k, 78, 70, 20);
    // The option index is cast straight to DisplayMode, so the order of the options must follow
    // that enum.
    connect(o, &QRadioButton::clicked, this, [this, k] { setDisplayMode(k); });
    modeOptions_[static_cast<std::size_t>(k)] = o;
  }
  modeOptions_[0]->setChecked(true);

  legend_ = label(f, QStringLiteral("Label15"), {}, QRect(6, 104, 636, 42));
  legend_->setFont(ui::gothicFont(8.25));
  legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The pick frames and the comment.
  QGroupBox* overall = frame(f, QStringLiteral("Frame4_0"), QStringLiteral("総合"), QRect(650, 0, 300, 76));
  // Cells 0..6 fill the overall frame.
  for (int k = 0; k <= 6; ++k) picks_[static_cast<std::size_t>(k)] = pickCell(overall, k, QRect(10 + 30 * k, 20, 28, 24));
  // Cell 15 lies over the pick cells to show the odds notice; showCard raises it whenever it is
  // visible.
  picks_[15] = label(overall, QStringLiteral("Label13_15"), {}, QRect(8, 16, 284, 32));
  picks_[15]->setWordWrap(true);
  picks_[15]->setFont(ui::gothicFont(8.25));
  // Its two sentences on two rows, not a row broken inside a word.
  picks_[15]->setText(
      ui::breakAtPhraseEnds(QString::fromUtf8(kOddsNotice), picks_[15]->fontMetrics(), picks_[15]->contentsRect().width()));
  // A filled background keeps the pick cells beneath from showing through the notice.
  picks_[15]->setAutoFillBackground(true);
  // Cells 16 and 17 are the ticker's amount and line, which showTicker fills.
  picks_[16] = label(overall, QStringLiteral("Label13_16"), {}, QRect(10, 50, 96, 20));
  picks_[17] = label(overall, QStringLiteral("Label13_17"), {}, QRect(110, 50, 180, 20));
  for (int k : {16, 17}) {
    picks_[static_cast<std::size_t>(k)]->setFont(ui::gothicFont(9.75, true));
    QPalette p = picks_[static_cast<std::size_t>(k)]->palette();
    p.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    picks_[static_cast<std::size_t>(k)]->setPalette(p);
  }
  picks_[16]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  QGroupBox* sp = frame(f, QStringLiteral("Frame4_1"), QStringLiteral("SP"), QRect(650, 80, 226, 52));
  // The SP frame holds cells 7-10 and then 19-21, so one frame's indexes in picks_ are not
  // contiguous.
  const int spCells[] = {7, 8, 9, 10, 19, 20, 21};
  for (int j = 0; j < 7; ++j)
    picks_[static_cast<std::size_t>(spCells[j])] = pickCell(sp, spCells[j], QRect(10 + 30 * j, 20, 28, 24));

  QGroupBox* longshot = frame(f, QStringLiteral("Frame4_2"), QStringLiteral("穴馬"), QRect(880, 80, 132, 52));
  for (int k = 11; k <= 14; ++k)
    picks_[static_cast<std::size_t>(k)] = pickCell(longshot, k, QRect(10 + 30 * (k - 11), 20, 28, 24));
  // Cell 18 lies over the longshot cells 11-14 to show its notice.
  picks_[18] = label(longshot, QStringLiteral("Label13_18"), QStringLiteral("オッズ未入力"), QRect(8, 18, 118, 28));
  picks_[18]->setAlignment(Qt::AlignCenter);
  picks_[18]->setAutoFillBackground(true);

  QGroupBox* comment = frame(f, QStringLiteral("Frame5"), QStringLiteral("ｺﾒﾝﾄ"), QRect(956, 0, 168, 76));
  comment_ = label(comment, QStringLiteral("Label26"), QStringLiteral("　　　"), QRect(8, 18, 152, 52));
  comment_->setFont(ui::gothicFont(9.75, true));
  comment_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The bold drawn from a face without a bold of its own (the IPA fonts)
  // reaches a pixel above the font's ascent: the text starts a pixel in
  // from the top (and the left), so that the first line's tops are not
  // cut; the three lines keep their room.
  comment_->setIndent(1);

  grid_ = new RaceCardGrid(f);
  grid_->move(2, kGridTop);
  connect(grid_, &RaceCardGrid::numberClicked, this, [this](int row) { session_->toggleRowHighlight(row); });
  connect(grid_, &RaceCardGrid::nameDoubleClicked, this, [this](int row) {
    // Row 0 is the name column's head and gets its own signal; rows 1 and up are runners.
    if (row == 0) Q_EMIT nameColumnHeadDoubleClicked();
    else Q_EMIT runnerDoubleClicked(row);
  });
  connect(grid_, &RaceCardGrid::nameRightClicked, this, [this](int row, const QPoint& at) {
    // The runner is stored before the popup opens, so the memo items read it back through
    // memoRunner.
    session_->setMemoRunner(row);
    memoMenu_->popup(at);
  });
  connect(grid_, &RaceCardGrid::pastRunDoubleClicked, this, [this](int row, int run) {
    // Row is the horse number, 1-based, and run 0 is the previous run. A runner without that run
    // gives an empty key.
    const std::string& key =
        session_->pastRunKeys()[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(run)];
    Q_EMIT pastRunDoubleClicked(row, run, ui::qText(key));
  });
}

void MainForm::buildMenus() {
  auto menu = [this](const char* name, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // The menu's own font is set explicitly; see the note on the line.
    m->setFont(font());  // a popup is a window of its own and takes no font from this one
    return m;
  };
  auto item = [this](QMenu* m, const char* name, const QString& caption, auto slot) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // The slot is a member pointer, so each item's triggered signal calls that member on this
    // window.
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(QString::fromLatin1(name)); };

  QMenu* file = menu("edit_f", QStringLiteral("ﾌｧｲﾙ(&F)"));
  item(file, "edit_f_s", QStringLiteral("ｽﾀｰﾄﾒﾆｭｰﾍ(&S)"), &MainForm::returnToStartWindow);

  QMenu* data = menu("edit_d", QStringLiteral("ﾃﾞｰﾀ(&D)"));
  resultSheet_ = item(data, "edit_d_s", QStringLiteral("成績表示(&S)"), &MainForm::resultSheetRequested);
  separator(data, "sen_d1");
  csv_ = item(data, "edit_d_c", QStringLiteral("CSVﾃｷｽﾄ出力(&C)"), &MainForm::raceCardCsvRequested);
  bettingPicks_ = item(data, "edit_d_w", QStringLiteral("TROV式買い目出力(&W)"), &MainForm::bettingPicksRequested);
  predictionCsv_ = item(data, "edit_d_y", QStringLiteral("予想結果CSV出力(&Y)"), &MainForm::predictionCsvRequested);
  separator(data, "sen_d2");
  oddsAnalysis_ = item(data, "edit_d_o", QStringLiteral("ｵｯｽﾞ分析(&O)"), &MainForm::oddsAnalysisRequested);
  courseAnalysis_ = item(data, "edit_d_p", QStringLiteral("競馬場分析(&P)"), &MainForm::courseAnalysisRequested);
  // The memo menu sits in the data menu but is hidden there: a right-click
  // on a runner's name shows it as a popup.
  memoMenu_ = data->addMenu(QStringLiteral("ｺﾒﾝﾄ(&U)"));
  memoMenu_->setObjectName(QStringLiteral("edit_d_u"));
  memoMenu_->setFont(font());
  // Hiding the menu's action removes it from the data menu while popup still shows it.
  memoMenu_->menuAction()->setVisible(false);
  QAction* memoEdit = memoMenu_->addAction(QStringLiteral("ﾒﾓ表示・編集(&E)"));
  memoEdit->setObjectName(QStringLiteral("edit_d_u_e"));
  connect(memoEdit, &QAction::triggered, this, [this] { Q_EMIT memoEditRequested(session_->memoRunner()); });
  QAction* memoDelete = memoMenu_->addAction(QStringLiteral("ﾒﾓ削除(&D)"));
  memoDelete->setObjectName(QStringLiteral("edit_d_u_d"));
  connect(memoDelete, &QAction::triggered, this, [this] { Q_EMIT memoDeleteRequested(session_->memoRunner()); });

  QMenu* options = menu("edit_o", QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  newspaper_ = item(options, "edit_o_n", QStringLiteral("新聞印刷(&N)"), &MainForm::newspaperPrintRequested);
  item(options, "edit_o_p", QStringLiteral("画面印刷(&P)"), &MainForm::windowPrintRequested);
  item(options, "edit_o_i", QStringLiteral("印刷設定(&I)"), &MainForm::printerSetupRequested);
  separator(options, "sen_o1");
  item(options, "edit_o_s", QStringLiteral("設定(&S)"), &MainForm::settingsRequested);
  separator(options, "sen_o2");
  item(options, "edit_o_pat", QStringLiteral("PAT WIN 起動(&P)"), &MainForm::launchBettingSoftware);
  for (int k = 0; k < 2; ++k) {
    // The two items start without a caption; the settings supply the text, which is also the
    // program to start.
    QAction* a = options->addAction(QString());
    a->setObjectName(QStringLiteral("edit_o_app%1").arg(k + 1));
    connect(a, &QAction::triggered, this, [this, k] { launchUserProgram(k + 1); });
    userPrograms_[static_cast<std::size_t>(k)] = a;
  }

  QMenu* help = menu("edit_h", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  item(help, "edit_h_h", QStringLiteral("Gallopexのﾍﾙﾌﾟ(&H)"), &MainForm::helpRequested);
}

void MainForm::setUserProgramItems(const std::string& etc1, const std::string& etc2) {
  // A caption is taken only when the setting has a value.
  if (!etc1.empty()) userPrograms_[0]->setText(ui::qText(etc1));
  if (!etc2.empty()) userPrograms_[1]->setText(ui::qText(etc2));
}

void MainForm::showPlaced() {
  const WindowPlacement placement = readWindowPlacement(ctx_.settings);
  // A maximised placement ignores the stored normal rectangle.
  if (placement.maximised) {
    showMaximized();
    return;
  }
  if (placement.normal) {
    PixelRect r = *placement.normal;
    int screenTop = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect a = screen->availableGeometry();
      // The stored rectangle is clamped into the primary screen's available area. Without a screen
      // it is used as stored and screenTop stays 0.
      r = clampToScreen(r, {a.left(), a.top(), a.width(), a.height()});
      screenTop = a.top();
    }
    // The stored left and top are the frame's, so that the title bar lies
    // where it was (on the screen at the first start). A placement stored
    // by an earlier version places the client area, except at the top edge
    // of the screen, where the title bar would lie above it.
    if (placement.clientOrigin && r.top > screenTop) {
      // setGeometry places the client area, while move places the frame; which one is used follows
      // the comment above.
      setGeometry(r.left, r.top, r.width, r.height);
    } else {
      move(r.left, r.top);
      resize(r.width, r.height);
    }
  }
  // The window is shown even when no placement was stored.
  show();
}

void MainForm::report(const RaceCard& card) {
  // A card can carry both a notice and an error; the notice is shown first.
  if (card.notice) ctx_.ui.message(*card.notice);
  if (card.error) showErrorBox(ctx_.ui, *card.error);
}

void MainForm::selectMeeting(int button) { report(session_->selectMeeting(button)); }

void MainForm::selectRace(int raceIndex) { report(session_->selectRace(raceIndex)); }

void MainForm::setDisplayMode(int mode) {
  if (const RaceCard* card = session_->setDisplayMode(static_cast<DisplayMode>(mode))) report(*card);
}

void MainForm::refreshOnActivate() {
  if (const RaceCard* card = session_->refreshOnActivate()) report(*card);
}

void MainForm::pressOddsButton() {
  // Mode 1 imports odds for the open day and rebuilds only when the import reports success. Mode 3
  // opens the entry dialog for the shown race. Any other mode does nothing.
  switch (ctx_.globals.oddsInput) {
    case 1:
      if (importBettingOdds(ctx_, session_->cells().dayKey)) report(session_->rebuild());
      break;
    case 3: {
      // The entry dialog needs a shown race and a built card; otherwise the user gets the no-race
      // notice.
      if (!session_->cells().raceShown() || !session_->card().built()) {
        showNoRaceSelectedBox(ctx_.ui);
        break;
      }
      {
        // The inner scope destroys the dialog before the card is rebuilt.
        OddsEntryDialog dialog(ctx_, session_->oddsEntryContext(), this);
        dialog.exec();
      }
      report(session_->rebuild());
      break;
    }
    default: break;
  }
}

// close triggers closeEvent, which saves the placement, and the window is then deleted.
void MainForm::returnToStartWindow() { close(); }

void MainForm::launchBettingSoftware() {
  // Nothing starts when no betting program is configured.
  if (const auto program = bettingSoftwareProgram(ctx_.globals))
    QProcess::startDetached(QString::fromStdString(program->string()), {});
}

void MainForm::launchUserProgram(int which) {
  // which is 1 or 2. The item's caption is used as the command, and an empty caption starts
  // nothing.
  const QString program = userPrograms_[static_cast<std::size_t>(which - 1)]->text();
  if (!program.isEmpty()) QProcess::startDetached(program, {});
}

void MainForm::rotateTicker() {
  // The session advances the ticker state first, then its cells are copied to the window.
  session_->rotateTicker();
  showTicker();
}

void MainForm::showTicker() {
  const PayoutLineCells& p = session_->card().payouts;
  setText(picks_[16], p.tickerAmount);
  setText(picks_[17], p.tickerLine);
  // Both ticker cells hide together whenever the ticker is off.
  picks_[16]->setVisible(p.tickerVisible);
  picks_[17]->setVisible(p.tickerVisible);
}

void MainForm::showCard() {
  const RaceCard& card = session_->card();
  for (int k = 0; k < 2; ++k) setText(header_[static_cast<std::size_t>(k)], card.contents.header[static_cast<std::size_t>(k)]);

  const MeetingButtons& meetings = session_->meetingButtons();
  for (int k = 0; k < 6; ++k) {
    QPushButton* b = meetingButtons_[static_cast<std::size_t>(k)];
    const MeetingButton& m = meetings[static_cast<std::size_t>(k)];
    const QString caption = ui::qText(m.caption);
    if (b->text() != caption) b->setText(caption);
    b->setEnabled(m.enabled);
    setBold(b, k == session_->boldMeeting());
  }
  // A boldRace of 12 bolds only the hidden button, so no visible race button is bold.
  for (int i = 0; i < 13; ++i) setBold(raceButtons_[static_cast<std::size_t>(i)], i == card.boldRace);
  oddsButton_->setEnabled(card.commands.oddsButton);
  modeOptions_[static_cast<std::size_t>(session_->displayMode())]->setChecked(true);
  setText(legend_, session_->legend());

  grid_->showCard(card);

  const CardContents& c = card.contents;
  for (std::size_t k = 0; k < picks_.size(); ++k)
    if (k <= 14 || k >= 19) setText(picks_[k], c.picks[k]);
  picks_[15]->setVisible(c.oddsNoticeVisible);
  picks_[18]->setVisible(c.longshotNoticeVisible);
  // Raising a notice puts it over the pick cells it covers.
  if (c.oddsNoticeVisible) picks_[15]->raise();
  if (c.longshotNoticeVisible) picks_[18]->raise();
  setText(comment_, c.comment);
  showTicker();

  csv_->setEnabled(card.commands.raceCardCsv);
  bettingPicks_->setEnabled(card.commands.bettingPicks);
  predictionCsv_->setEnabled(card.commands.predictionCsv);
  newspaper_->setEnabled(card.commands.newspaperPrint);
  resultSheet_->setEnabled(card.commands.resultSheet);
  oddsAnalysis_->setEnabled(card.commands.oddsAnalysis);
  courseAnalysis_->setEnabled(card.commands.courseAnalysis);

  // The bar shows either the simple text or the two hint panels, never both.
  statusText_->setVisible(!card.statusPanels);
  for (QLabel* p : statusPanels_) p->setVisible(card.statusPanels);
}

bool MainForm::event(QEvent* event) {
  // The activation is handled once the event that caused it is done, so
  // that a pick has written everything before race 1 is shown.
  if (event->type() == QEvent::WindowActivate && !closing_)
    QTimer::singleShot(0, this, [this] {
      // closing_ is checked again because the window may begin closing before the deferred call
      // runs.
      if (!closing_) refreshOnActivate();
    });
  return QMainWindow::event(event);
}

void MainForm::closeEvent(QCloseEvent* event) {
  // closing_ makes any activation refresh still queued do nothing.
  closing_ = true;
  // Stopping the timer ends ticker updates while the window is going away.
  ticker_->stop();
  // When normalGeometry is not valid, the current geometry is used instead.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  // The frame's top left in the normal state: the client area's less the
  // window manager's border and title bar.
  const QPoint frame = normal.topLeft() - (geometry().topLeft() - pos());
  // A placement that cannot be saved is told, and the window still closes.
  runWithErrorBox(ctx_.ui, [&] {
    saveWindowPlacement(ctx_.settings, isMaximized(), {frame.x(), frame.y(), normal.width(), normal.height()});
  });
  // The close goes ahead even if saving failed; closed is emitted after the placement was
  // attempted.
  event->accept();
  Q_EMIT closed();
}

}  // namespace gallopex
