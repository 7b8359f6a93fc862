#pragma once
// Racehorse lines with complete past-run blocks, as the service delivers
// them: every field a card, a detail window, a result sheet road or a print
// reads from a past run is filled.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storage/racehorse_record.h"

namespace gallopex::testing {

// One past run of a racehorse line (texts in UTF-8).
struct PastRunSpec {
  std::string key;  // RaceKey, 12 digits
  std::string date;
  std::string kind = "0";  // "1" a jump race
  std::string name;        // race name
  std::string grade = " ";
  std::string classCode = "05000";
  std::string track = "1";  // "1" turf, "0" dirt
  std::string distance = "1600";
  std::string runners = "16";
  std::string pace = "1";
  std::string going = "0";
  std::string horseNo = "01";
  std::string weight = "550";
  std::string bodyWeight = "480";
  std::string jockey;
  std::string mark = "9";
  std::string popularity = "01";
  std::string finish = "01";
  std::string time = "1345";
  std::string timeDiff = "000";
  std::array<std::string, 4> corners{"  ", "  ", "05", "04"};
  std::string other;  // the winner or the second
};

// Puts UTF-8 text, as Shift-JIS blank-padded to the field's width, into a
// racehorse line: a field of the horse part, or of past-run block k.
void putHorseField(std::string& line, const TextField& field, std::string_view utf8);
void putPastRun(std::string& line, int k, const TextField& field, std::string_view utf8);

// Blanks the five past-run blocks of a racehorse line and fills the first
// ones with runs (the most recent first, at most five).
void putPastRuns(std::string& line, const std::vector<PastRunSpec>& runs);

}  // namespace gallopex::testing
