#pragma once
// What the exports need of the race-card session: the shown race, the
// meeting buttons, and races built one after the other as the race buttons
// build them, so that every export reads the picks, payouts and rows that
// the card itself computes. The exports drive races only through this.

#include <array>
#include <string>

#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"

namespace gallopex {

// How a build of a race ended.
enum class RaceBuild {
  Built,    // the card of the race is shown; card() and payoutLines() hold it
  Cleared,  // the meeting has no such race: the card was cleared
  Refused,  // a slot of a Sunday graded race has no race but race 1: the card
            // was cleared, and no box was shown
  Failed,   // the build stopped at a run-time error, which the session has
            // already reported with the error box
  NotSelected,  // the meeting itself could not be selected (its slot could
                // not be read): the error box has been shown, no race was built
};

class RaceCardDriver {
 public:
  virtual ~RaceCardDriver() = default;

  // The state cells of the race shown now.
  virtual const RaceCardStateCells& state() const = 0;
  // The captions of the six meeting buttons (slot k at k): the meeting
  // label of the slot, the venue name alone for a Sunday graded race,
  // empty for a slot the day does not use.
  virtual std::array<std::string, 6> meetingCaptions() const = 0;
  // The own date of the shown race (yyyymmdd), which names its export
  // files: the day after the DayKey for a graded race delivered the day
  // before. With no race shown, the date of race 1 of the shown meeting;
  // the DayKey when there is none.
  virtual std::string raceDate() const = 0;
  // The captions of the six meeting buttons (button k at k), whichever
  // slot stands behind each.
  virtual std::array<std::string, 6> meetingButtonCaptions() const = 0;
  // The contents of the card last built (meaningful after Built).
  virtual const CardContents& card() const = 0;
  // The payout line cells 0..8 of the card last built: element 1 the
  // result pair ("馬連 03-05", "枠連 3-5"), element 5 its payout ("1230円");
  // elements 1..8 empty when the race shows no result.
  virtual std::array<std::string, 9> payoutLines() const = 0;

  // Selects the meeting of venue slot k (0..5) and builds race 1 of it, as
  // a click on the button behind that slot does.
  virtual RaceBuild selectMeeting(int k) = 0;
  // Presses meeting button k (0..5): its meeting is selected and race 1 built.
  virtual RaceBuild pressMeetingButton(int button) = 0;
  // Builds race index i (0..11) of the selected meeting, as a click on
  // race button i does, except that a refused race shows no box.
  virtual RaceBuild buildRace(int i) = 0;
};

}  // namespace gallopex
