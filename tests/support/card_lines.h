#pragma once
// Lines of race-card and racehorse deliveries, built field by field for
// the tests (Shift-JIS bytes; ASCII and half-width text stay as written).

#include <string>
#include <string_view>
#include <vector>

#include "storage/text.h"
#include "support/line_fields.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

struct RaceLineSpec {
  std::string meetingKey = "0420010401";  // venue 04 東京, 2001, meeting 04, day 01
  int raceNo = 1;
  std::string date = "20011028";
  char dayFlag = ' ';
  int runners = 2;
  std::string distance = "1600";
  std::string title = "  ﾃｽﾄ特別  ";
};

inline std::string raceKeyOf(const RaceLineSpec& s) { return s.meetingKey + text::zeroPadded(s.raceNo, 2); }

inline std::string raceLine(const RaceLineSpec& s) {
  std::string l(777, ' ');
  put(l, 1, raceKeyOf(s));
  put(l, 13, s.date);
  put(l, 25, "0");  // the card draws index bars
  put(l, 29, text::utf8ToSjis(s.title));
  put(l, 73, "3");
  put(l, 98, "1");
  put(l, 100, "00004");
  put(l, 105, "1000");
  put(l, 109, s.distance);
  put(l, 122, "1331");
  l[330] = s.dayFlag;
  put(l, 332, "15:25");
  put(l, 337, text::zeroPadded(s.runners, 2));
  put(l, 341, "1332");
  put(l, 345, "1351");
  put(l, 349, "2");
  put(l, 777, "Z");  // the last byte, read by nobody
  return l;
}

struct RunnerLineSpec {
  std::string raceKey;
  std::string horseId = "AB00001";
  std::string jockeyCode = "01001";
  std::string weight = "550";
};

inline std::string runnerLine(const RunnerLineSpec& s) {
  std::string l(741, ' ');
  put(l, 1, s.raceKey);
  put(l, 13, "20011028");
  put(l, 23, "1");
  put(l, 26, s.horseId);
  put(l, 33, text::utf8ToSjis("ﾃｽﾄﾎｰｽ"));
  put(l, 148, "1");
  put(l, 149, s.weight);
  put(l, 152, s.jockeyCode);
  put(l, 157, text::utf8ToSjis("ｷｼｭ"));
  put(l, 189, "R189....");
  put(l, 207, "02001");  // the trainer
  put(l, 255, "0");
  put(l, 256, "1");         // workout 1 kind
  put(l, 373, "0");         // workout 2 kind
  put(l, 490 + 77, "W3");   // workout 3 comment
  put(l, 607, "2");
  put(l, 702, "TAIL");
  return l;
}

struct HorseLineSpec {
  std::string horseId = "AB00001";
  std::string name = "ﾃｽﾄﾎｰｽ";
  std::string dataDate = "20011027";
  // The most recent past run: its RaceKey, horse number and weight carried
  // (no such run when the horse number is blank).
  std::string run1Key = "042001100101";
  std::string run1HorseNo = "  ";
  std::string run1Weight = "550";
  std::string run1Date = "20011021";
  // Every past-run and older-run block marked with its number.
  bool markedBlocks = false;
};

inline std::string horseLine(const HorseLineSpec& s) {
  std::string l(5164, ' ');
  put(l, 1, s.horseId);
  put(l, 8, text::utf8ToSjis(s.name));
  put(l, 625, s.dataDate);
  put(l, 633, std::string(944 - 632, '0'));  // place statistics
  if (s.markedBlocks) {
    for (int k = 1; k <= 5; ++k) {
      const int base = 1064 + 590 * (k - 1);
      put(l, base + 1, "K" + std::to_string(k));
      put(l, base + 120, "16" + text::zeroPadded(k, 2));  // distance
      put(l, base + 590, std::to_string(k));
    }
    for (int k = 6; k <= 55; ++k) put(l, 4014 + 23 * (k - 6) + 13, "2000" + text::zeroPadded(k, 4));
  }
  put(l, 1065, s.run1Key);
  put(l, 1064 + 13, s.run1Date);
  put(l, 1064 + 153, s.run1HorseNo);
  put(l, 1064 + 243, s.run1Weight);
  return l;
}

}  // namespace gallopex::testing
