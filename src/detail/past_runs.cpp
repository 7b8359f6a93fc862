/*
 * Formats the past-runs panel: up to five lines, one per past-run block k of the racehorse record,
 * each paired with a workout row. Each line is concatenated piece by piece from fixed-width codes
 * mapped to symbols and from the race-day record's figures for the runner's run k. Figures read as
 * numbers are converted before the passing order is appended, so an error leaves a partial line.
 * The public helpers format odds, corners, index figures and week counts.
 */
#include "detail/past_runs.h"

#include "detail/shown_text.h"
#include "racecard/contents/card_texts.h"
#include "racecard_registration/figures/figure_rules.h"
#include "storage/vb_runtime.h"
#include "storage/venue_codes.h"

namespace gallopex::runner_detail {

namespace {

using H = RacehorseLayout;
using D = RaceCardDayLayout;

// A linear lookup in which the first matching code wins; a code found nowhere gives otherwise.
std::string_view pick(std::string_view code, std::initializer_list<std::pair<std::string_view, std::string_view>> table,
                      std::string_view otherwise) {
  for (const auto& [key, value] : table)
    if (code == key) return value;
  return otherwise;
}

// A code that venueName does not name is shown as "地外 ".
std::string venueText(std::string_view code) {
  const std::string_view name = venueName(code);
  return name.empty() ? "地外 " : std::string(name) + " ";
}

// An unknown category code gives full-width blanks of the same width, which keeps the following
// pieces aligned.
std::string categoryText(std::string_view code) {
  return std::string(pick(code,
                          {{"0", "サラ障害　　　 "}, {"1", "サラ３歳　　　 "}, {"2", "サラ４歳　　　 "},
                           {"3", "サラ４歳以上　 "}, {"4", "サラ５歳以上　 "}, {"5", "アラブ３歳　　 "},
                           {"6", "アラブ４歳　　 "}, {"7", "アラブ４歳以上 "}, {"8", "サラ障４歳以上 "},
                           {"9", "サラ障５歳以上 "}, {"A", "アラブ５歳以上 "}, {"B", "サラ５歳　　　 "},
                           {"C", "アラブ５歳　　 "}},
                          "　　　　　　　 "));
}

// A blank code gives four spaces, while an unknown code gives an empty string, which shortens the
// line.
std::string gradeText(std::string_view code) {
  return std::string(pick(
      code, {{" ", "    "}, {"0", "GⅠ "}, {"1", "GⅡ "}, {"2", "GⅢ "}, {"3", "JⅠ "}, {"4", "JⅡ "}, {"5", "JⅢ "}}, ""));
}

// The special class codes are matched whole. Any other code shows only its first four characters,
// so the fifth character is dropped.
std::string classText(std::string_view code) {
  if (code == "00001") return "新馬 ";
  if (code == "00002") return "未出 ";
  if (code == "00003") return "未勝 ";
  if (code == "00004") return "ＯＰ ";
  if (code == "     ") return "　　 ";
  return shown(code.substr(0, 4)) + " ";
}

// There are four marks in order: the prediction mark, the stored mark for the run, and two service
// marks, each of which falls back to kNoSymbol.
std::string marksText(const RacehorseRecord& horse, const RaceCardDayRecord& day, int runner, int k) {
  std::string marks;
  const int markCode = day.get(D::pastMarkCode, runner, k);
  // When the run has no predicted value, a full-width blank stands in place of the mark.
  if (day.get(D::pastPredicted, runner, k) == figures::kNoValue) marks += "　";
  else marks += card::markSymbol(markCode);
  // A mark code outside 00..07 shows as "・".
  marks += pick(horse.text(H::pastRunByte360, k),
                {{"00", "　"}, {"01", "◎"}, {"02", "○"}, {"03", "▲"}, {"04", "△"}, {"05", "×"}, {"06", "＋"}, {"07", "－"}},
                "・");
  marks += card::serviceMarkSymbol(horse.text(H::pastRunByte358, k), card::kNoSymbol);
  marks += card::serviceMarkSymbol(horse.text(H::pastRunByte359, k), card::kNoSymbol);
  return marks;
}

// "55.0" of a three-digit text stored in tenths.
std::string withPoint(std::string_view three) {
  return shown(three.substr(0, 2)) + "." + shown(three.substr(2, 1));
}

WorkoutRow workoutRow(const RacehorseRecord& horse, int k) {
  WorkoutRow row;
  row[0] = shown(horse.text(H::pastWorkoutDate2, k));  // 年月日
  row[1] = shown(horse.text(H::pastWorkoutDate1, k));  // 騎手名
  row[2] = shown(horse.text(H::pastRunByte417, k));
  row[3] = shown(horse.text(H::pastRunByte423, k));
  row[4] = shown(horse.text(H::pastRunByte425, k));
  const TextField times[] = {H::pastWorkout8F, H::pastWorkout7F, H::pastWorkout6F, H::pastWorkout5F,
                             H::pastWorkout4F, H::pastWorkout3F, H::pastWorkout1F};
  // The seven times go into cells 5..11 in the order 8F, 7F, 6F, 5F, 4F, 3F and then 1F.
  for (int t = 0; t < 7; ++t) row[static_cast<std::size_t>(5 + t)] = shown(horse.text(times[t], k));
  row[12] = shown(horse.text(H::pastRunByte469, k));
  row[13] = shown(horse.text(H::pastRunByte470, k));
  // A code outside 1..5 leaves the cell empty.
  row[14] = std::string(
      pick(horse.text(H::pastRunByte476, k), {{"1", "◎"}, {"2", "▲"}, {"3", "×"}, {"4", "○"}, {"5", "△"}}, ""));
  row[15] = shownLeft(horse.text(H::pastExceptionNote, k), 32);
  return row;
}

// The line of run k, piece by piece into line.
void buildLine(const RacehorseRecord& horse, const RaceCardDayRecord& day, int runner, int k, std::string& line) {
  // Every field read in this function comes from past-run block k.
  auto field = [&](const TextField& f) { return horse.text(f, k); };
  line = shown(field(H::pastRaceDate).substr(0, 4));
  line += venueText(field(H::pastVenueCode));
  line += shown(field(H::pastMeetingNo)) + "回 ";
  line += shown(field(H::pastMeetingDay)) + "日 ";
  line += shown(field(H::pastRaceNo)) + "R ";
  const std::string_view name = field(H::pastRaceName);
  // A race name of fourteen blanks is replaced by the category text taken from a one-character
  // code.
  line += name == std::string_view("              ") ? categoryText(field(H::pastRunByte99)) : shown(name) + " ";
  line += gradeText(field(H::pastGradeCode));
  line += classText(field(H::pastClassCode));
  line += shown(field(H::pastDistance)) + "m ";
  line += pick(field(H::pastTrackCode), {{"0", "ダ "}, {"1", "芝 "}}, "　 ");
  line += pick(field(H::pastDirection), {{"0", "右 "}, {"1", "左 "}, {"2", "直 "}}, "　 ");
  line += pick(field(H::pastCourseLetter),
               {{"0", "Ａ "}, {"1", "Ｂ "}, {"2", "Ｃ "}, {"3", "Ｄ "}, {"4", "A1 "}, {"5", "A2 "}}, "　 ");
  line += pick(field(H::pastGoing), {{"0", "良 "}, {"1", "稍 "}, {"2", "重 "}, {"3", "不 "}}, "　 ");
  line += pick(field(H::pastPace), {{"0", "H "}, {"1", "M "}, {"2", "S "}}, "  ");
  line += shown(field(H::pastBracketNo)) + "枠 " + shown(field(H::pastHorseNo)) + "番 ";
  line += marksText(horse, day, runner, k) + " ";
  line += pick(field(H::pastBlinkers), {{" ", "  "}, {"1", "B "}}, "");
  line += shownLeft(field(H::pastRunByte292), 6);
  line += withPoint(field(H::pastWeightCarried)) + " ";

  // The values read as numbers; any of them that is none ends the line here.
  const std::string corners = cornerText(field(H::pastCorner1)) + cornerText(field(H::pastCorner2)) +
                              cornerText(field(H::pastCorner3)) + cornerText(field(H::pastCorner4));
  const std::int16_t speed = day.get(D::pastSpeedIndex, runner, k);
  // When the finishing position reads 0 or the speed figure is kNoTime, both the popularity and
  // the finishing position print as two blanks.
  const bool noPlace = vb::int16Of(field(H::pastRunByte367)) == 0 || speed == figures::kNoTime;
  const std::string odds = oddsText(field(H::pastRunByte362));

  line += shown(field(H::pastRunByte375)) + " ";
  line += corners + " ";
  line += shown(field(H::pastRunByte124)) + "頭 ";
  line += (noPlace ? std::string("  ") : shown(field(H::pastRunByte360))) + "人 ";
  line += (noPlace ? std::string("  ") : shown(field(H::pastRunByte367))) + "着 ";
  line += "単勝 " + odds + "倍 ";
  // The level, first-half, last-3F and speed figures each take three columns through
  // threeColumnText.
  line += "ﾚﾍﾞﾙ " + threeColumnText(day.get(D::pastLevel, runner, k));
  line += " 前半 " + threeColumnText(day.get(D::pastFirstHalfIndex, runner, k));
  line += " 上がり " + threeColumnText(day.get(D::pastLast3FIndex, runner, k));
  line += " SP " + threeColumnText(speed);
  line += " ZEP " + shown(field(H::pastRunByte252)) + "  ";
  line += shownLeft(field(H::pastRunByte517), 18) + " ";
  line += withPoint(field(H::pastRunByte382)) + " ";
  line += shown(field(H::pastRunByte246)) + "k " + shown(field(H::pastRunByte249));
  // weeksText pads values 0..99 to three characters, for example 4 becomes "  4".
  line += " 中" + weeksText(day.get(D::weeksBetweenRuns, runner, k)) + "週";
}

}  // namespace

// The sentinel check runs before the range check. Examples: 7 gives "  7", -150 gives "-99", -50
// gives "-50", and 1234 gives "1234".
std::string threeColumnText(int value) {
  if (figures::isIndexSentinel(value)) return "   ";
  if (value >= -500 && value <= -100) return "-99";
  const std::string digits = std::to_string(value);
  return digits.size() < 3 ? std::string(3 - digits.size(), ' ') + digits : digits;
}

std::string weeksText(int value) {
  const std::string digits = std::to_string(value);
  // For 0..99, digits has at most two characters, so the padding is never negative; 100 and above
  // and negatives are returned unpadded.
  if (value >= 0 && value <= 99) return std::string(3 - digits.size(), ' ') + digits;
  return digits;
}

std::string oddsText(std::string_view stored) {
  // Blanks are checked before the conversion, so a blank field never reaches int32Of.
  if (stored == "     ") return "00000";
  const std::int32_t v = vb::int32Of(stored);
  // A value out of range, or text that is not exactly five characters, is returned as stored.
  if (v < 0 || v > 99999 || stored.size() != 5) return shown(stored);
  if (v <= 9) return "00000";
  // The stored digits d1..d5 with a point before the last.
  const std::size_t from = v <= 99 ? 3 : v <= 999 ? 2 : v <= 9999 ? 1 : 0;
  return std::string(from, ' ') + std::string(stored.substr(from, 4 - from)) + "." + std::string(stored.substr(4, 1));
}

std::string cornerText(std::string_view stored) {
  // Blanks are returned first so that they are not converted.
  if (stored == "  ") return "  ";
  static const char* const kCircled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨",
                                         "⑩", "⑪", "⑫", "⑬", "⑭", "⑮", "⑯", "⑰", "⑱"};
  const int n = vb::int16Of(stored);
  if (n >= 1 && n <= 18) return kCircled[n - 1];
  if (n == 31) return "落";
  if (n == 32) return "止";
  // Codes of 0 or below, 19..30 and 33..40 fall through and are shown as stored.
  if (n >= 41) return "不";
  return shown(stored);
}

// Runs are filled from 1 to 5. The first run with a blank venue ends the loop, and the entries for
// that run and the later ones keep whatever panel already held. If buildLine throws, the exception
// leaves that run's partial line, skips its workout row and ends the loop.
void fillPastRuns(const RacehorseRecord& horse, const RaceCardDayRecord& day, int runner, PastRunsPanel& panel) {
  for (int k = 1; k <= 5; ++k) {
    if (horse.text(H::pastVenueCode, k) == "  ") return;
    buildLine(horse, day, runner, k, panel.lines[static_cast<std::size_t>(k - 1)]);
    panel.workouts[static_cast<std::size_t>(k - 1)] = workoutRow(horse, k);
  }
}

}  // namespace gallopex::runner_detail
