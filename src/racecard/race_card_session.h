#pragma once
// The race-card window's state without the window: the open race day and
// its meeting buttons, the shown race (state cells, card source, display
// mode) and its card. The window draws what the session holds and turns
// clicks into its calls; the runner detail window, the result sheet, the
// exports and the prints read it, and the exports drive races through it.
// The session shows no message box: each call returns the card with its
// outcome, and a refusal's notice or a failure's error is the caller's to show.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "context/app_context.h"
#include "racecard/race_card.h"
#include "racecard/race_card_builder.h"
#include "racecard/race_day_opening.h"

namespace gallopex {

// The race as the keyboard odds entry stores it.
struct OddsEntryContext {
  std::string meetingCaption;  // the shown meeting's button caption, shown at the top
  std::string raceKey;         // the shown race's twelve-digit key
  std::string raceDate;        // the race's own date: the day of its odds file
  int runnerCount = 0;
};

class RaceCardSession {
 public:
  explicit RaceCardSession(AppContext& ctx);

  // --- Opening a race day (a fresh session, as the window is loaded afresh
  // for every day). Opened leaves the meeting buttons set, the first one in
  // bold, and no race shown: the window's activation then shows race 1.
  RaceDayOpening openRecentDay(int button);
  RaceDayOpening openPastDay(const std::string& fileName);

  // --- Navigation; each returns the card as it now stands.
  // A meeting button (0..5): the slot behind it, then race 1 of it.
  const RaceCard& selectMeeting(int button);
  // A race button: race index 0..11 of the shown meeting (12 only clears).
  const RaceCard& selectRace(int raceIndex);
  // The shown race again (after odds were stored); the clear-only index when none.
  const RaceCard& rebuild();
  // The window became active: when a day was just opened, or a race was
  // refused or missing, race 1 of the bold meeting is shown. Returns the
  // card when it did anything.
  const RaceCard* refreshOnActivate();
  // A display option: the legend changes and the shown race is built again
  // in the new mode (returns the card then).
  const RaceCard* setDisplayMode(DisplayMode mode);
  // The card cleared as for a missing race, the meeting staying selected.
  void clear();

  // --- What the window does besides the card.
  void rotateTicker() { card_.payouts.rotate(); }
  void toggleRowHighlight(int row);              // 1..18; 0 (the head) does nothing
  void setNameColumn(NameColumn column) { card_.nameColumn = column; }
  void setMemoRunner(int row) { memoRunner_ = row; }

  // --- Read access for the window and the other views.
  const RaceCard& card() const { return card_; }
  const RaceCardStateCells& cells() const { return card_.cells; }
  CardSource source() const { return source_; }
  // The race keys behind the past-run cells (erased unless a card is built).
  const PastRunKeyTable& pastRunKeys() const { return card_.contents.pastRunKeys; }
  DisplayMode displayMode() const { return mode_; }
  // The legend of the display mode ('\n' between its lines).
  const std::string& legend() const { return legend_; }
  const MeetingButtons& meetingButtons() const { return buttons_; }
  // The meeting button in bold (the shown meeting), -1 before a day is open.
  int boldMeeting() const { return boldMeeting_; }
  // The caption of the shown meeting's button.
  std::string meetingCaption() const;
  // The shown race's record and key while a card is built.
  const RaceCardDayRecord* shownRace() const { return card_.built() ? &card_.day : nullptr; }
  std::string shownRaceKey() const { return card_.raceKey(); }
  // The runner row last right-clicked for the memo menu (1..18), 0 none.
  int memoRunner() const { return memoRunner_; }
  // The race under the keyboard odds entry (runner count 0 when no card is built).
  OddsEntryContext oddsEntryContext() const;
  AppContext& context() const { return ctx_; }

  // Called after every change of the card (the window repaints), also for
  // the changes an export makes by driving races.
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  void adopt(const RaceDayOpening& opening);
  const RaceCard& build(int raceIndex);
  void notify();
  RaceCardBuildContext buildContext() const;

  AppContext& ctx_;
  RaceCard card_;
  MeetingButtons buttons_;
  int boldMeeting_ = -1;
  CardSource source_ = CardSource::RacehorseFile;
  DisplayMode mode_ = DisplayMode::Sp;
  std::string legend_;
  int memoRunner_ = 0;
  bool activationPending_ = false;
  std::function<void()> changed_;
};

// The legend of a display mode, and the one the window shows until a mode is chosen.
std::string displayModeLegend(DisplayMode mode);
std::string initialLegend();

}  // namespace gallopex
