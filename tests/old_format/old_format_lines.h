#pragma once
// Old-format results lines ("zep_sei.dat") built at test time.

#include <string>
#include <string_view>
#include <vector>

#include "results/old_format_line.h"
#include "storage/text.h"

namespace gallopex::testing {

// One runner as a test lays it out in its 132-byte block.
struct OldRunner {
  std::string horseId;        // 7
  std::string placing;        // statsPlacing, block 49-50 (also the finish position 45-46)
  std::string popularity;     // 66-67
  std::string winOdds;        // 68-72, tenths
  std::string runTime;        // 87-90, m ss d
  std::string last3F = "350"; // 100-102
  std::string corner = "05";  // 109-110, fourth-corner code
};

class OldLine {
 public:
  OldLine() : bytes_(static_cast<std::size_t>(kOldResultsLineBytes), ' ') {}

  // Writes text at 1-based byte position pos.
  OldLine& at(int pos, std::string_view text) {
    bytes_.replace(static_cast<std::size_t>(pos - 1), text.size(), text);
    return *this;
  }
  // Writes text at byte pos of runner block i.
  OldLine& block(int i, int pos, std::string_view text) {
    return at(kOldFirstBlockByte + kOldRunnerBlockBytes * (i - 1) + pos - 1, text);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A race: key "vvyyyymmdd" + race number, date, turf ("1") or dirt ("0"),
// distance, class code, the byte-102 group code and runners 1..N.
struct OldRace {
  std::string meetingKey = "0520010101";  // venue 05, 2001, meeting 01, day 01
  int raceNo = 1;
  std::string date = "20010106";
  std::string surface = "1";
  std::string distance = "1600";
  std::string classCode = "05000";
  std::string groupCode = "0";  // RaceLine378Codes: "0", "1", " " group A; "2" group B
  std::string raceKind = "0";   // line byte 23: 0 timed, 1 excluded
  std::vector<OldRunner> runners;
  std::string pairPayout = "001230";
  std::string pairPopularity = "05";
  std::string placePayouts[3] = {"000150", "000230", "000310"};
};

inline std::string oldLineOf(const OldRace& race) {
  OldLine l;
  l.at(1, race.meetingKey).at(11, text::zeroPadded(race.raceNo, 2)).at(13, race.date);
  l.at(23, race.raceKind).at(88, race.surface).at(92, race.distance);
  l.at(96, text::zeroPadded(static_cast<long long>(race.runners.size()), 2));
  l.at(101, "1").at(102, race.groupCode).at(106, race.classCode);
  if (race.runners.size() >= 9) {
    l.at(229, race.pairPayout).at(235, "0" + race.pairPopularity);
  } else {
    l.at(207, race.pairPayout).at(213, race.pairPopularity);
  }
  l.at(269, race.placePayouts[0]).at(277, race.placePayouts[1]).at(285, race.placePayouts[2]);
  for (std::size_t k = 0; k < race.runners.size(); ++k) {
    const OldRunner& r = race.runners[k];
    const int i = static_cast<int>(k) + 1;
    l.block(i, 1, r.horseId).block(i, 45, r.placing).block(i, 49, r.placing);
    l.block(i, 52, text::zeroPadded(i, 2)).block(i, 66, r.popularity).block(i, 68, r.winOdds);
    l.block(i, 87, r.runTime).block(i, 100, r.last3F).block(i, 109, r.corner);
  }
  return l.bytes();
}

// The lines with CR LF after each, as the service delivers them.
inline std::string oldFileOf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace gallopex::testing
