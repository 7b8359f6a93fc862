#pragma once
// The old single-file results format, "zep_sei.dat": one 3176-byte line per
// race, the race header (bytes 1-792), 18 fixed runner blocks of 132 bytes
// (bytes 793-3168) and a trailer (bytes 3169-3176). A line becomes the same
// ResultsRecord as a race of the current two-file format, so that every
// reader and the index pass treat old and current results alike.

#include <string>
#include <string_view>

#include "storage/results_record.h"

namespace gallopex {

inline constexpr int kOldResultsLineBytes = 3176;
inline constexpr int kOldRunnerBlockBytes = 132;
inline constexpr int kOldRunnerBlocks = 18;
inline constexpr int kOldFirstBlockByte = 793;

// Block i (1..18) of a line: 132 bytes from 793 + 132 (i - 1).
std::string_view oldRunnerBlock(std::string_view line, int i);

// Sets every member the line carries (race members 0-176 and elements 1..18
// of the runner arrays); members the old format lacks become blanks. The
// computed members (from spIndex on) are left as the record holds them.
void fillFromOldFormatLine(ResultsRecord& record, std::string_view line);

// The bytes of a line that name files and records, checked before anything
// of the line is stored: the MeetingKey (bytes 1-10: venue, year, meeting
// and day in digits), the race number (bytes 11-12, 01 or more), a real race
// date (bytes 13-20) and, for runners 1..N when the runner count is a
// number, a HorseId prefix of two letters or digits. Returns false when any
// of them is bad.
bool oldFormatLineNamesAreSound(std::string_view line);

// Bytes 23-472 of the current-format runner line that runner i of the
// record stands for (its runner members in turn), the runner text that the
// index pass, the odds statistics and the horse-work update read.
std::string resultsRunnerTextOf(const ResultsRecord& record, int i);

// The race date of a line as "yyyy/mm/dd" (bytes 13-16, 17-18, 19-20).
std::string oldFormatRaceDate(std::string_view line);

}  // namespace gallopex
