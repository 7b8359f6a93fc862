#pragma once
// Opening a race day for the race-card window: the first record of each
// venue slot of the day's race-day file gives the six meeting buttons their
// captions and the slots behind them. Regular meetings take buttons 0..2 in
// slot order and Sunday graded races buttons 3..5; a button selects the
// slot its record was read from, whatever its index.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "context/app_context.h"
#include "platform/user_interface.h"
#include "racecard/race_card_state.h"
#include "storage/vb_runtime.h"

namespace gallopex {

struct MeetingButton {
  std::string caption;  // a whole meeting label, or the venue name of a graded race
  int slot = -1;        // the venue slot behind the button (VenueSlotCells), -1 none
  bool enabled = false;
};
using MeetingButtons = std::array<MeetingButton, 6>;

enum class DayOpeningOutcome {
  Opened,   // the day has a meeting to show
  Ignored,  // a recent-card button without a day: nothing happens
  Refused,  // notice says why (no day file, an empty day, an older layout)
  Failed,   // error says what stopped it
};

struct RaceDayOpening {
  DayOpeningOutcome outcome = DayOpeningOutcome::Ignored;
  std::optional<MessageBoxSpec> notice;
  std::optional<vb::Error> error;

  MeetingButtons buttons;
  int firstButton = 0;         // the meeting button to select first (in bold)
  std::string dayKey;
  std::string venueDigit;      // of the venue named by the pick, empty when none
  std::string meetingNo;       // of the first button's meeting, two digits
  std::string meetingDay;
  CardSource source = CardSource::RacehorseFile;
};

// A recent-card button k (0..5): the day of row k of the recent-card list
// (its last eight characters), the venue of its characters 5-6. Racehorse
// records come from the master file.
RaceDayOpening openRecentRaceDay(const AppContext& ctx, int button);
// A race-day file of database\deumadata\ chosen from the past-day list
// ("20011028.dbf"): racehorse records come from the day's own horse file.
RaceDayOpening openPastRaceDay(const AppContext& ctx, std::string_view fileName);

// The venue digit "0".."9" of a venue name ("東京" gives "4"), empty for
// any other name.
std::string venueDigitOfName(std::string_view name);
// The venue digit of a meeting button's caption: its characters 4-5 for a
// whole meeting label, else the whole caption; empty when neither is a venue.
std::string venueDigitOfCaption(std::string_view caption);

}  // namespace gallopex
