/*
 * Builds the one-line race header from record fields in a fixed order. Codes are mapped to text
 * through lookup tables, and a code missing from a table adds nothing. The course piece and the
 * going piece with its index values are added only for surface codes 0 and 1. Pieces are appended
 * one at a time, so a number field that fails leaves the pieces before it in place.
 */
#include "results_sheet/race_header.h"

#include <string_view>

#include "racecard/contents/card_texts.h"
#include "results_sheet/sheet_text.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::sheet {

namespace {

using L = ResultsLayout;
constexpr CodeText kVenues[]{{"00", "京都 "}, {"01", "阪神 "}, {"02", "中京 "}, {"03", "小倉 "}, {"04", "東京 "},
                            {"05", "中山 "}, {"06", "福島 "}, {"07", "新潟 "}, {"08", "札幌 "}, {"09", "函館 "}};
constexpr CodeText kCategories[]{{"0", "サラ障害 "},   {"1", "サラ３歳 "},     {"2", "サラ４歳 "},
                                {"3", "サラ４歳以上 "}, {"4", "サラ５歳以上 "}, {"5", "アラブ３歳 "},
                                {"6", "アラブ４歳 "},   {"7", "アラブ４歳以上 "}};
constexpr CodeText kGrades[]{{"1", "GⅠ "}, {"2", "GⅡ "}, {"3", "GⅢ "}};
constexpr CodeText kWeathers[]{{"0", "晴 "}, {"1", "曇 "}, {"2", "雨 "}, {"3", "小雨 "}, {"4", "雪 "}, {"5", "風 "}};
constexpr CodeText kGoings[]{{"0", "良 ｺｰｽ "}, {"1", "稍重 ｺｰｽ "}, {"2", "重 ｺｰｽ "}, {"3", "不良 ｺｰｽ "}};

bool allBlanks(std::string_view field) { return text::trim(field).empty(); }

}  // namespace

std::string classText(int v) {
  switch (v) {
    case 1: return "新馬 ";
    case 2: return "未出走 ";
    case 3: return "未勝利 ";
    case 4: return "オープン ";
    default: break;
  }
  // Codes 5000 to 16000 are read in tenths: 5000 shows as "500万 ".
  if (v >= 5000 && v <= 16000) return card::shortestDecimal(v / 10.0) + "万 ";
  // Any other code, zero included, gets this text.
  return "公・道営 ";
}

void buildRaceHeader(const ResultsRecord& r, std::string& line) {
  // Cleared first, so an exception leaves only pieces of this record.
  line.clear();

  // Venue, meeting, day and race.
  std::string_view venue = lookUp(r.text(L::venueCode), kVenues);
  if (venue.empty()) venue = "その他 ";
  const std::string meeting = numberText(r.text(L::meetingNo));
  const std::string day = numberText(r.text(L::meetingDay));
  const std::string race = numberText(r.text(L::raceNo));
  // Assigned only after all three numbers are read, so a failure among them leaves the line empty.
  line = std::string(venue) + meeting + "回 " + day + "日 " + race + "R  ";

  // Category, then class and condition name.
  line += lookUp(r.text(L::categoryCode), kCategories);
  const std::string cls = classText(vb::int16Of(r.text(L::classCode)));
  line += cls + std::string(text::trim(decoded(r.text(L::conditionName)))) + "  ";

  // Edition and title of a named race, grade.
  if (r.text(L::editionNo) != "   ") line += "第" + numberText(r.text(L::editionNo)) + "回 ";
  if (!allBlanks(r.text(L::raceTitle))) line += std::string(text::trim(decoded(r.text(L::raceTitle)))) + "  ";
  line += lookUp(r.text(L::gradeCode), kGrades);

  // Course: surface, distance as stored and runners.
  const std::int16_t surface = vb::int16Of(r.text(L::surfaceCode));
  // Only codes 1 and 0 name a surface; any other code drops the course piece and the going values.
  const bool turf = surface == 1;
  const bool dirt = surface == 0;
  if (turf || dirt) {
    const std::string runners = numberText(r.text(L::runnerCount));
    // The distance is shown as stored, without reading it as a number.
    line += std::string(turf ? "芝 " : "ダ ") + decoded(r.text(L::distance)) + "m " + runners + "頭立 ";
  }

  line += lookUp(r.text(L::weatherCode), kWeathers);

  // Going with the day's course value and the race value.
  const std::string_view going = lookUp(r.text(L::goingCode), kGoings);
  // A going code missing from the table drops the whole piece, the index values included.
  if ((turf || dirt) && !going.empty()) {
    // The day's course index is taken from the field of the race's surface.
    const std::int16_t course = r.get(turf ? L::turfCourseIndex : L::dirtCourseIndex);
    line += std::string(going) + std::to_string(course) + " ﾚｰｽ " + std::to_string(r.get(L::raceIndex));
  }
}

}  // namespace gallopex::sheet
