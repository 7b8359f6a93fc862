#pragma once
// The racehorse record behind a runner row, read from the day's copy of
// the racehorse records (a day opened from the past-day file list) or from
// the racehorse file through its index, and the row's memo cell.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "racecard/race_card_state.h"
#include "storage/program_folder.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex::card {

// The date that names the day's horse file of a race: its race date, or
// the day before for a race flagged "1" (a race of the day after the
// delivery's first race line). A race date that is no date is error 13.
std::string dayHorseFileDate(std::string_view raceDate, std::string_view dayFlag);

// The day's horse file that holds the day copies of a race's runners: the
// one named by dayHorseFileDate. Every reader of a runner's day copy (card,
// detail, memo, print) finds it here.
std::filesystem::path runnerDayHorseFile(const ProgramFolder& folder, const RaceCardDayRecord& day);

// The day copy of runner i: record dayHorseRecordNo(i) of that file; none
// when the file is missing or the record is not there in full. A record
// number of 0 is error 63.
std::optional<RacehorseRecord> readRunnerDayCopy(const ProgramFolder& folder, const RaceCardDayRecord& day, int i);
// The master record of runner i through the index of its HorseId prefix;
// none when the index is missing, the horse is not in it (entry below 1) or
// the record is not there in full. A serial that is no number is error 13.
std::optional<RacehorseRecord> readRunnerMaster(const ProgramFolder& folder, const RaceCardDayRecord& day, int i);

// The racehorse record of runner i from the card's source: the day copy or
// the master record. Files are only read.
std::optional<RacehorseRecord> readRunnerRacehorse(const ProgramFolder& folder, CardSource source,
                                                   const RaceCardDayRecord& day, int i);

// The racehorse records of one card's runners, as readRunnerRacehorse reads
// them; the files are named once for the card (at the first read that needs
// them) instead of once for every runner.
class RunnerRacehorses {
 public:
  RunnerRacehorses(const ProgramFolder& folder, CardSource source, const RaceCardDayRecord& day)
      : folder_(folder), source_(source), day_(day) {}
  std::optional<RacehorseRecord> read(int i);

 private:
  const ProgramFolder& folder_;
  CardSource source_;
  const RaceCardDayRecord& day_;
  std::optional<std::filesystem::path> dayFile_;        // the day's horse file
  std::optional<std::filesystem::path> racehorseFile_;  // the master file
  std::vector<std::pair<std::string, std::filesystem::path>> indexFiles_;  // by HorseId prefix
};

// The memo cell: characters 1-9 and 10-18 of the memo, one line each; empty
// for a memo of blanks.
std::string memoText(const RacehorseRecord& horse);

}  // namespace gallopex::card
