#pragma once
// The racehorse record behind a runner row, read from the day's copy of
// the racehorse records (a day opened from the past-day file list) or from
// the racehorse file through its index, and the row's memo cell.

#include <cstdint>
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

// The one reader of the racehorse records of a race's runners, for the
// card, the detail, the memo and the print. A runner's day copy is record
// dayHorseRecordNo(i) of the day's horse file; its master record is the
// record of the racehorse file that the index of its HorseId prefix names.
// Each file is named and opened at the first read that needs it and stays
// open for the reads that follow; files are only read, never created.
class RunnerRacehorseReader {
 public:
  RunnerRacehorseReader(const ProgramFolder& folder, const RaceCardDayRecord& day);
  RunnerRacehorseReader(const RunnerRacehorseReader&) = delete;
  RunnerRacehorseReader& operator=(const RunnerRacehorseReader&) = delete;

  // Reads runner i's record from source into `into`; false when there is
  // none: the day's horse file is missing, or the index of the prefix (a
  // prefix that is not two letters or digits names no file), or the horse
  // is not registered (entry below 1), or the record is not there in full.
  // A day record number below 1 is error 63, checked once the day's file
  // is known to exist; a serial that is no number is error 13, read once
  // the index is known to exist.
  bool read(CardSource source, int i, RacehorseRecord& into);
  // Runner i's index entry, its record number in the racehorse file (0 or
  // below when not registered); none when its prefix has no index.
  std::optional<std::int32_t> masterRecordNumber(int i);

 private:
  struct IndexFile {
    std::string prefix;
    std::filesystem::path path;
    std::optional<RecordFile> file;  // open once found
  };
  bool readDayCopy(int i, RacehorseRecord& into);
  bool readMaster(int i, RacehorseRecord& into);
  // Record number of the open (or now opened) file at path into into.
  static bool readRecord(std::optional<RecordFile>& file, const std::filesystem::path& path, std::int32_t number,
                         RacehorseRecord& into);

  const ProgramFolder& folder_;
  const RaceCardDayRecord& day_;
  std::optional<std::filesystem::path> dayPath_;        // the day's horse file
  std::optional<RecordFile> dayFile_;
  std::optional<std::filesystem::path> racehorsePath_;  // the master file
  std::optional<RecordFile> racehorseFile_;
  std::vector<IndexFile> indexFiles_;  // by HorseId prefix
};

// The racehorse record of runner i from the card's source: the day copy or
// the master record, read by a reader of its own.
std::optional<RacehorseRecord> readRunnerRacehorse(const ProgramFolder& folder, CardSource source,
                                                   const RaceCardDayRecord& day, int i);

// The racehorse records of one card's runners, read by one reader for the
// card. A card reads all its runners' records ahead of its rows: reads that
// follow one another cost less than reads between the rows' work. The
// record buffers are the thread's spare ones, which card after card takes
// and gives back.
class RunnerRacehorses {
 public:
  RunnerRacehorses(const ProgramFolder& folder, CardSource source, const RaceCardDayRecord& day);
  ~RunnerRacehorses();
  RunnerRacehorses(const RunnerRacehorses&) = delete;
  RunnerRacehorses& operator=(const RunnerRacehorses&) = delete;
  // Reads the records of runners 1..n one after another, ahead of the rows
  // that show them.
  void readAhead(int n);
  // The record of runner i as read ahead (none when there is none, or when
  // runner i was not read ahead), valid until the reader ends; a runner
  // whose reading raised an error raises it here.
  const std::optional<RacehorseRecord>& read(int i) const;

 private:
  // A runner's record read ahead, or the error its reading raised.
  struct ReadAhead {
    std::optional<RacehorseRecord> record;  // its buffer stays for the next card
    bool found = false;
    std::exception_ptr error;
  };
  // The buffers of the card last composed on this thread, taken and given back.
  static std::vector<ReadAhead>& spareAhead();

  RunnerRacehorseReader reader_;
  CardSource source_;
  std::vector<ReadAhead> ahead_;  // by runner; the first aheadCount_ are this card's
  int aheadCount_ = 0;
  const std::optional<RacehorseRecord> none_;
};

// The memo cell: characters 1-9 and 10-18 of the memo, one line each; empty
// for a memo of blanks.
std::string memoText(const RacehorseRecord& horse);

}  // namespace gallopex::card
