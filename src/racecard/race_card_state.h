#pragma once
// What identifies the race the race-card window shows, as every view that
// works on the shown race reads it: the state cells, where the card's
// racehorse records come from and the race keys behind the past-run cells.

#include <array>
#include <string>

namespace gallopex {

// The shown race. Every value is text as the window keeps it: numbers as
// decimal text without leading zeros unless said otherwise.
struct RaceCardStateCells {
  std::string venueSlot;           // 0: VenueSlot of the shown meeting
  std::string raceIndex = "12";    // 1: race index 0..11, "12" = no race shown
  std::string venueDigit;          // 2: last digit of the meeting's VenueCode
  std::string runnerCount;         // 3: runners of the shown race
  std::string dayKey;              // 4: DayKey of the open race day
  std::string meetingNo;           // 5: meeting number, 2 digits
  std::string meetingDay;          // 6: day of the meeting, 2 digits
  std::string raceNo = "12";       // 7: race number, 2 digits
  std::string distance = "0000";   // 8: metres
  std::string courseFlags = "0";   // 9: the four course-flag characters, surface first

  bool raceShown() const { return raceIndex != "12"; }
};

// Where the card's racehorse records come from.
enum class CardSource {
  RacehorseFile,  // "0": the master file through the racehorse index
  DayHorseFile,   // "1": the day copy at the runner's record number
};

// The race key of past run k (0 = the previous run) of horse number i
// (index i - 1); empty where the runner has no such run.
using PastRunKeyTable = std::array<std::array<std::string, 5>, 18>;

}  // namespace gallopex
