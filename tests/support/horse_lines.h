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

// The horse part of a racehorse line as the service fills it (texts in UTF-8).
struct HorseProfileSpec {
  std::string birthYear = "2016";
  std::string birthMonthDay = "0405";
  std::string coatColour = "03";
  std::string breedingMark = "00";
  std::string sex = "0";  // "0" male, "1" female, "2" gelding
  std::string age = "04";
  std::string sire, dam, damSire, damDam;
  std::string owner, breeder, trainer;
  std::string mainPrize = "0012000000";  // ten digits of yen
  std::string prizeEarned = "0004500000";
  std::string prizeAdded = "0000120000";
  std::array<std::string, 4> careerTotal{"001", "002", "000", "003"};
  std::array<std::string, 4> styles{"01", "02", "00", "00"};  // top-two finishes by running style
};

// Puts UTF-8 text, as Shift-JIS blank-padded to the field's width, into a
// racehorse line: a field of the horse part, or of past-run block k.
void putHorseField(std::string& line, const TextField& field, std::string_view utf8);
void putPastRun(std::string& line, int k, const TextField& field, std::string_view utf8);

// Fills the horse part of a racehorse line: profile, prizes, the career
// counts and the running styles.
void putHorseProfile(std::string& line, const HorseProfileSpec& horse);

// Blanks the five past-run blocks of a racehorse line and fills the first
// ones with runs (the most recent first, at most five).
void putPastRuns(std::string& line, const std::vector<PastRunSpec>& runs);

}  // namespace gallopex::testing
