#pragma once
// The past five runs panel of the horse tab: one line per run from the
// racehorse record's past-run blocks and the figures the race-card
// registration kept for the runner in the race-day record, and under them
// the workout the racehorse record keeps for each run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex::runner_detail {

// An index figure right-aligned in three characters: blanks for the index
// sentinels, -99 for -500..-100, any other value beyond three characters
// as written.
std::string threeColumnText(int value);
// Weeks between runs: right-aligned in three characters up to 99.
std::string weeksText(int value);
// Stored win odds in tenths (five characters) as "   1.5" .. "1234.5":
// "00000" for blanks and values under 10, a negative value as stored. Text
// that is no number is error 13.
std::string oddsText(std::string_view stored);
// A position at a corner (two characters): blanks stay, 1..18 become the
// circled numbers, 31 "落", 32 "止", 41 and more "不", others as stored.
// Text that is no number is error 13.
std::string cornerText(std::string_view stored);

// The captions of the panel: the line of each run and its workout row
// (Label5 .. Label20, sixteen cells).
using WorkoutRow = std::array<std::string, 16>;
struct PastRunsPanel {
  std::array<std::string, 5> lines;
  std::array<WorkoutRow, 5> workouts;
};

// Fills panel run by run until the first run the horse has not had. A
// corner, finishing position or odds field that is no number stops it at
// that run (error 13) with the pieces of the line before the passing order
// in its line and nothing after it.
void fillPastRuns(const RacehorseRecord& horse, const RaceCardDayRecord& day, int runner, PastRunsPanel& panel);

}  // namespace gallopex::runner_detail
