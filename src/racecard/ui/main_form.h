#pragma once
// The race-card window (main_form): the meeting and race buttons, the
// display options, the two header lines, the grid of 18 runner rows with
// their bracket colours, index bars and past-run cells, the pick frames with
// the payout ticker, the comment, the status bar and the menus. It draws the
// session's card and turns clicks into session calls; the commands of the
// views built elsewhere (result sheet, analyses, exports, prints, memos,
// runner detail) are signals, enabled as the card says.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "context/app_context.h"
#include "racecard/race_card_session.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class QWidget;

namespace gallopex {

class RaceCardGrid;

class MainForm : public QMainWindow {
  Q_OBJECT
 public:
  // The session of an opened race day (RaceCardSession::open...Day).
  MainForm(AppContext& ctx, std::unique_ptr<RaceCardSession> session, QWidget* parent = nullptr);
  ~MainForm() override;

  RaceCardSession& session() { return *session_; }
  const RaceCardSession& session() const { return *session_; }

  // Shows the window where it was last closed (kept on the screen), or
  // maximised when it was closed maximised. The stored left and top are
  // those of the frame, title bar included (the client area's in a
  // placement stored by an earlier version).
  void showPlaced();

  // What the buttons and menus do, as the user reaches them.
  void selectMeeting(int button);
  void selectRace(int raceIndex);
  void setDisplayMode(int mode);
  // The window became active: race 1 of the chosen meeting after a pick.
  void refreshOnActivate();
  // The odds button: the betting-software import or the keyboard entry,
  // by the setting "Odds Input", then the card again.
  void pressOddsButton();
  // Back to the start window (the window closes).
  void returnToStartWindow();
  void launchBettingSoftware();
  // The user's program 1 or 2 (the caption of its menu entry).
  void launchUserProgram(int which);
  // One tick of the payout ticker.
  void rotateTicker();
  // Draws the session's card.
  void showCard();

 Q_SIGNALS:
  // A double-click on the name cell of runner row (1..18): its detail window.
  void runnerDoubleClicked(int row);
  // A double-click on the head of the name column: the next text of the column.
  void nameColumnHeadDoubleClicked();
  // A double-click on past run run (0 the previous .. 4) of row (1..18),
  // with the race key the card keeps for it (not twelve digits: no run).
  void pastRunDoubleClicked(int row, int run, const QString& raceKey);
  // The memo menu of the row last right-clicked (session().memoRunner()).
  void memoEditRequested(int row);
  void memoDeleteRequested(int row);
  // Menu commands of the views built elsewhere.
  void resultSheetRequested();      // edit_d_s
  void raceCardCsvRequested();      // edit_d_c
  void bettingPicksRequested();     // edit_d_w
  void predictionCsvRequested();    // edit_d_y
  void oddsAnalysisRequested();     // edit_d_o
  void courseAnalysisRequested();   // edit_d_p
  void newspaperPrintRequested();   // edit_o_n
  void windowPrintRequested();      // edit_o_p
  void printerSetupRequested();     // edit_o_i
  void settingsRequested();         // edit_o_s
  void helpRequested();             // edit_h_h
  // The window has closed, its placement saved: the start window comes back.
  void closed();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(QWidget* frame);
  void buildMenus();
  void report(const RaceCard& card);
  void setUserProgramItems(const std::string& etc1, const std::string& etc2);
  void showTicker();

  AppContext& ctx_;
  std::unique_ptr<RaceCardSession> session_;
  QScrollArea* scroll_ = nullptr;
  RaceCardGrid* grid_ = nullptr;
  std::array<QLabel*, 2> header_{};
  std::array<QPushButton*, 6> meetingButtons_{};
  std::array<QPushButton*, 13> raceButtons_{};
  QPushButton* oddsButton_ = nullptr;
  std::array<QRadioButton*, 3> modeOptions_{};
  QLabel* legend_ = nullptr;
  std::array<QLabel*, 22> picks_{};
  QLabel* comment_ = nullptr;
  QLabel* statusText_ = nullptr;
  std::array<QLabel*, 2> statusPanels_{};
  QTimer* ticker_ = nullptr;
  QMenu* memoMenu_ = nullptr;
  QAction* csv_ = nullptr;
  QAction* bettingPicks_ = nullptr;
  QAction* predictionCsv_ = nullptr;
  QAction* newspaper_ = nullptr;
  QAction* resultSheet_ = nullptr;
  QAction* oddsAnalysis_ = nullptr;
  QAction* courseAnalysis_ = nullptr;
  std::array<QAction*, 2> userPrograms_{};
  bool closing_ = false;
};

}  // namespace gallopex
