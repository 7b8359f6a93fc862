#pragma once
// One registration run of a results archive in the current two-file format
// ("zep_sei1.zd2" race lines, "zep_sei2.zd2" runner lines): the records of
// every race, course-day by course-day with the date checks against the
// last registered results, then the index pass with the course, odds and
// horse-work statistics.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "registration/registration_frame.h"
#include "results/base_times.h"
#include "results/results_run_tables.h"
#include "storage/results_record.h"

namespace gallopex {

inline constexpr int kResultsRaceLineBytes = 2754;
inline constexpr int kResultsRunnerLineBytes = 472;
inline constexpr std::string_view kResultsRaceFile = "zep_sei1.zd2";
inline constexpr std::string_view kResultsRunnerFile = "zep_sei2.zd2";

// The frame of a results registration of either format: its caption, the
// kind word of its backup folder, and its lines of lineBytes.
inline RegistrationKind resultsRegistrationKind(int lineBytes) {
  return {.caption = "成績データを登録中　：",
          .kindWord = "成績",
          .lineBytes = lineBytes,
          .withoutBackup = WithoutBackup::Delete};
}

// database\sei_data\<MeetingKey>.dbf.
std::filesystem::path resultsFilePath(const ProgramFolder& folder, std::string_view meetingKey);

// Cuts a race line (2754 bytes) and its runner lines (472 bytes each) into
// record: race bytes 1-2474, then element i of every runner array from
// runner line i. Runner elements beyond the runners are blank; the computed
// members are left as record holds them.
void cutResultsRace(ResultsRecord& record, std::string_view raceLine);
void cutResultsRunner(ResultsRecord& record, int runner, std::string_view runnerLine);

// How a run ended: stopped by an answer (the archive goes to Err-BackUp),
// registered without the index pass (the same), or indexed and filed.
enum class ResultsRunEnd { Stopped, UpdatedOnly, Indexed };

// The run inside its frame. DataError and vb::Error escape to the frame's
// traps; the filing of Stopped and UpdatedOnly is done here.
ResultsRunEnd runResultsRegistration(RegistrationFrame& frame, const BaseTimeRecord& baseTimes);

}  // namespace gallopex
