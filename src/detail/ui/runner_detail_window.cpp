/*
 * Builds the runner detail window's three tab pages out of PanelLabel captions placed in twips,
 * and keeps a pointer to every label that shows runner data. The constructor builds all labels
 * once. showRunner composes the detail and hands it to showDetail, which replaces every caption,
 * places the window on its first showing only, shows it and then reports each part's error.
 * openRunnerDetail keeps one window per QPointer and creates it when the pointer is null.
 */
#include "detail/ui/runner_detail_window.h"

#include <QStringList>
#include <QLabel>
#include <QTabWidget>

#include "context/message_boxes.h"
#include "detail/ui/panel_label.h"
#include "platform/ui/control_names.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"

namespace gallopex {

namespace {

using ui::indexedName;
using ui::twips;

// The places on the tab pages are measured from the top of the tab
// control, tab strip included; the page begins below the strip.
constexpr int kTabStripTwips = 450;

// Bit flags combined with | and tested with &. kTransparent is no flag: it gives a borderless
// label with the page showing through.
enum Look : unsigned {
  kTransparent = 0,
  kBoxed = 1,      // a single-line border and the window colour behind
  kFrameOnly = 2,  // a border around other labels, nothing behind
  kCentred = 4,
  kLarge = 8,      // 9.75 pt instead of 9
};

// Makes one caption label named name(k) on page. left and top are in twips from the tab control's
// top, so the tab strip's height is taken off top. fixedCaption is for headings that never change;
// data labels start empty.
QLabel* panel(QWidget* page, const char* name, int k, int left, int top, int width, int height, unsigned look = 0,
              const QString& fixedCaption = {}) {
  // The panels' fixed-pitch gothic: 9 pt, 9.75 pt for the large ones.
  auto* label = new PanelLabel(fixedCaption, look & kLarge ? 9.75 : 9, page);
  label->setObjectName(indexedName(name, k));
  label->setGeometry(twips(left), twips(top - kTabStripTwips), twips(width), twips(height));
  label->setTextFormat(Qt::PlainText);  // record texts are shown as they are, never as markup
  label->setWordWrap(true);
  label->setAlignment((look & kCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  label->setContentsMargins(0, 0, 0, 0);
  if (look & (kBoxed | kFrameOnly)) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  // A boxed label is filled with the palette's Base colour behind its text.
  if (look & kBoxed) {
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    label->setPalette(p);
  }
  return label;
}

// "前走" as one character a line.
QString columnCaption(const char* utf8) {
  // Each character becomes its own line, so a two-character heading stands upright in a narrow
  // column.
  const QString s = QString::fromUtf8(utf8);
  QStringList chars;
  for (const QChar c : s) chars << QString(c);
  return chars.join(QLatin1Char('\n'));
}

// The composed texts separate lines with "\r", but PanelLabel lays out paragraphs split at "\n",
// so each "\r" is replaced before the text is set.
void setCaption(QLabel* label, const std::string& utf8) {
  QString s = ui::qText(utf8);
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  label->setText(s);
}

// Headings of the five past runs, latest first. Each is used both beside its run line and beside
// its workout row.
const char* const kRunHeads[] = {"前走", "２前", "３前", "４前", "５前"};

struct Column {
  int left;
  int width;
  bool centred;
  const char* heading;
};

// The workout table of the horse tab: the last workout before each past run.
const Column kPastWorkoutColumns[16] = {
    {540, 735, false, "年月日"}, {1260, 765, false, "騎手名"}, {2010, 555, false, "場所"},
    {2550, 585, true, "コース"}, {3120, 405, true, "馬場"},     {3510, 585, false, "８Ｆ"},
    {4080, 585, false, "７Ｆ"},  {4650, 585, false, "６Ｆ"},    {5220, 585, false, "５Ｆ"},
    {5790, 585, false, "４Ｆ"},  {6330, 585, false, "３Ｆ"},    {6900, 585, false, "１Ｆ"},
    {7470, 465, true, "位置"},   {7920, 585, false, "脚色"},    {8490, 405, true, "矢印"},
    {8880, 2955, false, "調教例外"}};
// Element 0 is the columns' heading row; elements 1..5 are the rows of the five past runs.
const int kPastWorkoutRowTops[6] = {7590, 7830, 8040, 8250, 8460, 8670};

// The workout table of the trainer tab: the runner's workouts for the race.
const Column kWorkoutColumns[16] = {
    {900, 735, false, "種別"},  {1620, 915, false, "年月日"}, {2520, 885, true, "騎手名"}, {3390, 675, true, "場所"},
    {4050, 405, true, "ｺｰｽ"},   {4440, 465, true, "馬場"},    {4890, 675, false, "８Ｆ"},  {5550, 675, false, "７Ｆ"},
    {6210, 675, false, "６Ｆ"}, {6870, 675, false, "５Ｆ"},   {7530, 675, false, "４Ｆ"},  {8190, 675, false, "３Ｆ"},
    {8850, 675, false, "１Ｆ"}, {9510, 495, true, "位置"},    {9990, 675, true, "脚色"},   {10650, 495, true, "矢印"}};
// Element 0 is the heading row and elements 1..3 are the three workout rows. Each workout's
// comment box sits 240 twips below its row's top.
const int kWorkoutRowTops[4] = {6570, 6810, 7290, 7770};

}  // namespace

RunnerDetailWindow::RunnerDetailWindow(UserInterface& ui, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui_(ui) {
  setObjectName(QStringLiteral("kyousouba_form"));
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("競走馬・騎手・調教師詳細データ"));
  // Closing deletes the window, which clears any QPointer to it, so openRunnerDetail then builds a
  // new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twips(12000), twips(9045));

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setGeometry(0, 0, twips(11985), twips(9045));
  tabs_->addTab(buildHorseTab(), QStringLiteral("競走馬・過去５走"));
  tabs_->addTab(buildJockeyTab(), QStringLiteral("騎手"));
  tabs_->addTab(buildTrainerTab(), QStringLiteral("調教師・調教"));
  // The first tab is current only in a new window. showDetail never changes the tab, so the user's
  // choice stays while the window lives.
  tabs_->setCurrentIndex(0);
}

QWidget* RunnerDetailWindow::buildHorseTab() {
  auto* page = new QWidget;
  // Frames first, so that the texts lie over them.
  for (int k = 0; k < 5; ++k) panel(page, "Label4", 15 + k, 90, 5010 + 480 * k, 11655, 465, kFrameOnly);
  panel(page, "Label4", 20, 90, 7530, 11805, 1425, kFrameOnly);

  // Each data label is kept at its index, so showDetail can replace its caption from the same
  // index of RunnerDetail::horsePanels.
  horsePanels_[0] = panel(page, "Label1", 0, 90, 690, 4695, 3165);
  horsePanels_[1] = panel(page, "Label1", 1, 9570, 690, 2325, 915);
  horsePanels_[2] = panel(page, "Label1", 2, 9570, 2400, 2325, 915);
  horsePanels_[3] = panel(page, "Label1", 3, 7200, 3900, 2325, 915);
  horsePanels_[4] = panel(page, "Label1", 4, 9570, 3900, 2325, 915);
  horsePanels_[5] = panel(page, "Label1", 5, 90, 3900, 2325, 915);
  horsePanels_[6] = panel(page, "Label1", 6, 2460, 3900, 2325, 915);
  horsePanels_[7] = panel(page, "Label1", 7, 4830, 3900, 2325, 915);
  horsePanels_[8] = panel(page, "Label1", 8, 4830, 690, 2325, 1635);
  horsePanels_[9] = panel(page, "Label1", 9, 7200, 690, 2325, 1635);
  horsePanels_[10] = panel(page, "Label1", 10, 4830, 2370, 2145, 1485);
  horsePanels_[11] = panel(page, "Label1", 11, 7200, 2370, 2145, 1485);

  for (int k = 0; k < 5; ++k) {
    const int top = 5040 + 480 * k;
    // The vertical heading of run k is Label4(0) for the first run and Label4(6..9) for the
    // others, which leaves 1..5 to the run lines.
    panel(page, "Label4", k == 0 ? 0 : 5 + k, 90, top, 225, 405, kTransparent, columnCaption(kRunHeads[k]));
    pastRunLines_[static_cast<std::size_t>(k)] = panel(page, "Label4", 1 + k, 360, top, 11355, 405);
    // Label4(10..14) repeat the run heading at the left of that run's workout row, one row below
    // the table's heading row.
    panel(page, "Label4", 10 + k, 120, kPastWorkoutRowTops[1 + k], 405, 225, kTransparent,
          QString::fromUtf8(kRunHeads[k]));
  }
  static const char* const kNames[16] = {"Label5",  "Label6",  "Label7",  "Label8",  "Label9",  "Label10",
                                         "Label11", "Label12", "Label13", "Label14", "Label15", "Label16",
                                         "Label17", "Label18", "Label19", "Label20"};
  for (int c = 0; c < 16; ++c) {
    const Column& col = kPastWorkoutColumns[c];
    const char* name = kNames[c];
    const unsigned look = col.centred ? kCentred : kTransparent;
    // Row 0 of each column holds its fixed heading. Rows 1..5 are the workout cells, stored as
    // pastWorkouts_[run][column].
    panel(page, name, 0, col.left, kPastWorkoutRowTops[0], col.width, 225, look, QString::fromUtf8(col.heading));
    for (int k = 1; k <= 5; ++k)
      pastWorkouts_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c)] =
          panel(page, name, k, col.left, kPastWorkoutRowTops[k], col.width, 225, look);
  }
  return page;
}

QWidget* RunnerDetailWindow::buildJockeyTab() {
  auto* page = new QWidget;
  struct Place {
    int left, top, width, height;
  };
  // The places of Label2(0) to Label2(13) in index order, in twips as for every panel.
  const Place places[14] = {{90, 720, 11805, 1635},  {90, 2430, 2835, 1635},  {90, 4140, 2325, 915},
                            {3000, 2430, 2475, 1635}, {2490, 4140, 2325, 915}, {5550, 2430, 2325, 1635},
                            {7950, 2430, 2325, 1635}, {4890, 4140, 2325, 1635}, {90, 7200, 2325, 1635},
                            {2490, 7200, 2325, 1635}, {4890, 7200, 2325, 1635}, {7290, 7200, 2325, 1635},
                            {90, 5130, 2325, 1995},  {2490, 5130, 2325, 1995}};
  for (int k = 0; k < 14; ++k) {
    const Place& p = places[k];
    jockeyPanels_[static_cast<std::size_t>(k)] = panel(page, "Label2", k, p.left, p.top, p.width, p.height);
  }
  return page;
}

QWidget* RunnerDetailWindow::buildTrainerTab() {
  auto* page = new QWidget;
  // Only Label3(0), Label3(1) and Label3(8..13) are made. Entries 2..7 of trainerPanels_ stay
  // null, and showDetail skips them.
  trainerPanels_[0] = panel(page, "Label3", 0, 60, 720, 11775, 1635);
  trainerPanels_[1] = panel(page, "Label3", 1, 60, 2430, 2835, 1635);
  trainerPanels_[8] = panel(page, "Label3", 8, 60, 4500, 2325, 1635);
  trainerPanels_[9] = panel(page, "Label3", 9, 2460, 4500, 2325, 1635);
  trainerPanels_[10] = panel(page, "Label3", 10, 4860, 4500, 2325, 1635);
  trainerPanels_[11] = panel(page, "Label3", 11, 7260, 4500, 2325, 1635);
  trainerPanels_[12] = panel(page, "Label3", 12, 2970, 2430, 2325, 1995);
  trainerPanels_[13] = panel(page, "Label3", 13, 5370, 2430, 2325, 1995);

  static const char* const kNames[16] = {"Label21", "Label22", "Label23", "Label24", "Label25", "Label26",
                                         "Label27", "Label28", "Label29", "Label30", "Label31", "Label32",
                                         "Label33", "Label34", "Label35", "Label36"};
  for (int c = 0; c < 16; ++c) {
    const Column& col = kWorkoutColumns[c];
    // The heading cells are always centred; the data cells are centred only where the column says
    // so.
    panel(page, kNames[c], 0, col.left, kWorkoutRowTops[0], col.width, 255, kBoxed | kCentred | kLarge,
          QString::fromUtf8(col.heading));
    for (int i = 1; i <= 3; ++i)
      workoutCells_[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c)] =
          panel(page, kNames[c], i, col.left, kWorkoutRowTops[i], col.width, 255,
                kBoxed | kLarge | (col.centred ? kCentred : 0u));
  }
  const char* const workoutHeads[] = {"調教１", "調教２", "調教３"};
  // The three row headings take Label37 indices 0, 4 and 5, because indices 1..3 name the three
  // comment boxes made in the same loop.
  const int headIndex[] = {0, 4, 5};
  for (int i = 0; i < 3; ++i) {
    panel(page, "Label37", headIndex[i], 180, kWorkoutRowTops[1 + i], 735, 495, kBoxed | kCentred | kLarge,
          QString::fromUtf8(workoutHeads[i]));
    // Each comment box spans the table under its workout's cells, 240 twips below the row's top.
    workoutComments_[static_cast<std::size_t>(i)] =
        panel(page, "Label37", 1 + i, 900, kWorkoutRowTops[1 + i] + 240, 10245, 255, kBoxed | kLarge);
  }
  // The two partner boxes share one line at 8520 twips: a narrow first box, then a second that
  // runs across the rest of the line.
  partnerLine_[0] = panel(page, "Label38", 0, 180, 8520, 1395, 255, kBoxed | kLarge);
  partnerLine_[1] = panel(page, "Label38", 1, 1560, 8520, 9615, 255, kBoxed | kLarge);
  return page;
}

void RunnerDetailWindow::showRunner(const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source,
                                    int runner) {
  // The detail is composed afresh on every call and shown at once; the window keeps none of it.
  showDetail(composeRunnerDetail(folder, cells, source, runner));
}

void RunnerDetailWindow::showDetail(const RunnerDetail& detail) {
  // Every caption is set, empty ones included, so nothing of the previously shown runner is left
  // behind.
  for (std::size_t i = 0; i < horsePanels_.size(); ++i) setCaption(horsePanels_[i], detail.horsePanels[i]);
  for (std::size_t k = 0; k < 5; ++k) {
    setCaption(pastRunLines_[k], detail.pastRuns.lines[k]);
    for (std::size_t c = 0; c < 16; ++c) setCaption(pastWorkouts_[k][c], detail.pastRuns.workouts[k][c]);
  }
  for (std::size_t i = 0; i < jockeyPanels_.size(); ++i) setCaption(jockeyPanels_[i], detail.jockeyPanels[i]);
  for (std::size_t i = 0; i < trainerPanels_.size(); ++i)
    if (trainerPanels_[i]) setCaption(trainerPanels_[i], detail.trainerPanels[i]);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t c = 0; c < 16; ++c) setCaption(workoutCells_[i][c], detail.workouts.rows[i][c]);
    setCaption(workoutComments_[i], detail.workouts.comments[i]);
  }
  setCaption(partnerLine_[0], detail.workouts.partner[0]);
  setCaption(partnerLine_[1], detail.workouts.partner[1]);

  // placed_ stays true for the window's life, so a refill keeps the place the user moved the
  // window to.
  if (!placed_) {
    // Centred on the screen when it first appears.
    ui::centreOnScreen(*this);
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
  // Error boxes come after the window is shown and raised, one for each entry of detail.errors, in
  // its order.
  for (const auto& failure : detail.errors) showErrorBox(ui_, failure.error);
}

RunnerDetailWindow* openRunnerDetail(QPointer<RunnerDetailWindow>& window, QWidget* raceCard, UserInterface& ui,
                                     const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source,
                                     int runner) {
  // A null pointer, before the first runner or after the window was closed, gets a new window
  // owned by raceCard. Otherwise the open window is refilled.
  if (!window) window = new RunnerDetailWindow(ui, raceCard);
  window->showRunner(folder, cells, source, runner);
  return window;
}

}  // namespace gallopex
