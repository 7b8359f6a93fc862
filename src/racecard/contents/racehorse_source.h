#pragma once
// The racehorse record behind a runner row, read from the day's copy of
// the racehorse records (a day opened from the past-day file list) or from
// the racehorse file through its index, and the row's memo cell.

#include <exception>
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
#include "storage/record_file.h"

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
// them; the files are named and opened once for the card (at the first read
// that needs them) instead of once for every runner. A card reads all its
// runners' records ahead of its rows: reads that follow one another cost
// less than reads between the rows' work. The record buffers are the
// thread's spare ones, which card after card takes and gives back.
class RunnerRacehorses {
 public:
  RunnerRacehorses(const ProgramFolder& folder, CardSource source, const RaceCardDayRecord& day);
  ~RunnerRacehorses();
  RunnerRacehorses(const RunnerRacehorses&) = delete;
  RunnerRacehorses& operator=(const RunnerRacehorses&) = delete;
  // The record of runner i (none when there is none), valid until the next
  // read (of a runner not read ahead).
  const std::optional<RacehorseRecord>& read(int i);
  // Reads the records of runners 1..n one after another, ahead of the rows
  // that show them; read(i) then hands out runner i's record, or raises the
  // error its reading raised, valid until the reader ends.
  void readAhead(int n);

 private:
  struct IndexFile {
    std::string prefix;
    std::filesystem::path path;
    std::optional<RecordFile> file;  // open once found
  };
  // Runner i's record into into; false when there is none.
  bool readInto(int i, RacehorseRecord& into);
  bool readDayCopy(int i, RacehorseRecord& into);
  bool readMaster(int i, RacehorseRecord& into);
  // Record number of the open (or now opened) file at path into into.
  bool readRecord(std::optional<RecordFile>& file, const std::filesystem::path& path, std::int32_t number,
                  RacehorseRecord& into);
  // A runner's record read ahead, or the error its reading raised.
  struct ReadAhead {
    std::optional<RacehorseRecord> record;  // its buffer stays for the next card
    bool found = false;
    std::exception_ptr error;
  };
  // The buffers of the card last composed on this thread, taken and given back.
  static std::optional<RacehorseRecord>& spareRecord();
  static std::vector<ReadAhead>& spareAhead();

  const ProgramFolder& folder_;
  CardSource source_;
  const RaceCardDayRecord& day_;
  std::optional<std::filesystem::path> dayPath_;        // the day's horse file
  std::optional<RecordFile> dayFile_;
  std::optional<std::filesystem::path> racehorsePath_;  // the master file
  std::optional<RecordFile> racehorseFile_;
  std::vector<IndexFile> indexFiles_;  // by HorseId prefix
  std::optional<RacehorseRecord> horse_;  // the buffer of the records read when asked for
  std::vector<ReadAhead> ahead_;          // by runner; the first aheadCount_ are this card's
  int aheadCount_ = 0;
  const std::optional<RacehorseRecord> none_;
};

// The memo cell: characters 1-9 and 10-18 of the memo, one line each; empty
// for a memo of blanks.
std::string memoText(const RacehorseRecord& horse);

}  // namespace gallopex::card
