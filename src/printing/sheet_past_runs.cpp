#include "printing/sheet_past_runs.h"

#include "printing/sheet_geometry.h"
#include "printing/sheet_texts.h"
#include "racecard/contents/card_texts.h"
#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"
#include "storage/venue_codes.h"

namespace gallopex {

namespace {

using H = RacehorseLayout;
using D = RaceCardDayLayout;

// A class code without a text of its own (another prize-money limit): the
// limit in 万, right-aligned in six bytes like the listed ones.
std::string otherClassText(int v) {
  // Values under 10 would give a limit of 0, so they print as six blanks.
  if (v < 10) return "      ";
  // The limit is right-aligned in four: 12000 gives "1200万" and 3000 gives " 300万".
  return text::rightAligned(std::to_string(v / 10), 4) + "万";
}

// The listed codes have fixed six-byte texts. namedCondition compares against these exact strings,
// so a change here must be matched there.
std::string classText(int v) {
  switch (v) {
    case 1: return "新馬　";
    case 2: return "未出走";
    case 3: return "未勝利";
    case 4: return "ｵｰﾌﾟﾝ ";
    case 5000: return " 500万";
    case 9000: return " 900万";
    case 15000: return "1500万";
    case 16000: return "1600万";
  }
  return otherClassText(v);
}

std::string gradeText(std::string_view code) {
  // Two-letter grades for the narrow cell, with no leading blank, unlike the header's grade texts.
  static constexpr std::string_view texts[] = {"G1", "G2", "G3", "J1", "J2", "J3"};
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '5') return std::string(texts[code[0] - '0']);
  return "";
}

// The short form of a race name and its suffix, by the condition so far
// (graded: the condition is a grade text).
std::string namedCondition(std::string_view name, const std::string& condition, bool graded) {
  // A graded race keeps a cut of 4 of its name, followed by the grade.
  if (graded) return sjisCut(name, 4) + condition;
  if (condition == "1500万" || condition == "1600万") return sjisCut(name, 4) + "16";
  if (condition == " 500万" || condition == " 900万") return sjisCut(name, 4) + "05";
  if (condition == "ｵｰﾌﾟﾝ ") return sjisCut(name, 4) + "OP";
  // Other conditions keep a cut of 6 of the name and the condition text as it stands, blanks
  // included.
  return sjisCut(name, 6) + condition;
}

std::string surfaceText(std::string_view track, std::string_view kind) {
  if (kind == "0" && track == "1") return "芝";
  if (kind == "0" && track == "0") return "ダ";
  // Kind "1" gives the jumps mark on either track code.
  if (kind == "1" && (track == "0" || track == "1")) return "障";
  return "　";  // a code without a surface of its own
}

std::string goingText(std::string_view code) {
  if (code == "0") return "良";
  if (code == "1") return "稍";
  if (code == "2") return "重";
  if (code == "3") return "不";
  return "　";
}

// A digit read as a number, written in plain digits.
std::string digitOf(std::string_view field) { return std::to_string(vb::int16Of(field)); }

// Tenths as stored digits with a decimal point before the last: 550 gives 55.0.
std::string tenths(std::string_view field) {
  // Characters 1-2 and 3 of the field are used, so only its first three characters count: "550"
  // gives "55.0".
  return sjisText(text::mid(field, 1, 2)) + "." + sjisText(text::mid(field, 3, 1));
}

}  // namespace

std::string sheetIndexText(int v) {
  // Right-aligned in three: 5 gives "  5", -5 " -5", 42 " 42", -42 "-42" and 123 "123".
  if (v >= 0 && v <= 9) return "  " + std::to_string(v);
  if ((v >= -9 && v <= -1) || (v >= 10 && v <= 99)) return " " + std::to_string(v);
  if ((v >= -99 && v <= -10) || (v >= 100 && v <= 999)) return std::to_string(v);
  // This test comes after the three-character ranges, so a sentinel inside -99..999 would print as
  // a number.
  if (figures::isIndexSentinel(v)) return "   ";
  // Values from -500 to -100 are clipped to "-99" to keep three characters. All other values print
  // in full and widen the line.
  if (v >= -500 && v <= -100) return "-99";
  return std::to_string(v);
}

std::string sheetCornerText(std::string_view field) {
  // Two blanks return before the field is read as a number.
  if (field == "  ") return "  ";
  static constexpr std::string_view circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨",
                                                 "⑩", "⑪", "⑫", "⑬", "⑭", "⑮", "⑯", "⑰", "⑱"};
  const int v = vb::int16Of(field);
  if (v >= 1 && v <= 18) return std::string(circled[v - 1]);
  if (v == 31) return "落";
  if (v == 32) return "止";
  // This test comes after 31 and 32, so 41 and above print "不". Values 19..30, 33..40 and 0 or
  // below fall through to the stored characters.
  if (v >= 41) return "不";
  return sjisText(field);
}

// A venue code of two blanks marks that the run does not exist.
bool hasPastRun(const RacehorseRecord& horse, int k) { return horse.text(H::pastVenueCode, k) != "  "; }

PastRunCondition pastRunCondition(const RacehorseRecord& horse, int k) {
  // Every cell starts from blank texts: a code without a text of its own
  // never shows what the cell before it showed.
  PastRunCondition out{"　", ""};
  const auto venue = horse.text(H::pastVenueCode, k);
  switch (venueKind(venue)) {
    case VenueKind::Central: out.venueLetter = std::string(venueLetter(venue)); break;
    case VenueKind::Local:
    case VenueKind::Overseas: return {std::string(venueLetter(venue)), "　？　"};  // "地", "外"
    // Other venues keep the blank letter but still get a condition.
    case VenueKind::Other: break;
  }
  // The class text comes first. A grade replaces it, and a name that is not blank is then combined
  // with whichever text stands.
  out.condition = classText(vb::int16Of(horse.text(H::pastClassCode, k)));
  const std::string grade = gradeText(horse.text(H::pastGradeCode, k));
  if (!grade.empty()) out.condition = grade;
  const auto name = horse.text(H::pastRaceName, k);
  if (name.find_first_not_of(' ') != std::string_view::npos)
    out.condition = namedCondition(name, out.condition, !grade.empty());
  return out;
}

std::array<std::string, 5> pastRunLines(const RacehorseRecord& horse, const RaceCardDayRecord& day, int i, int k) {
  const PastRunCondition cond = pastRunCondition(horse, k);
  const auto date = horse.text(H::pastRaceDate, k);
  std::array<std::string, 5> lines;
  lines[0] = digitOf(text::mid(horse.text(H::pastMeetingNo, k), 2, 1)) + cond.venueLetter +
             digitOf(text::mid(horse.text(H::pastMeetingDay, k), 2, 1)) + " " + sjisText(text::mid(date, 5, 2)) + "/" +
             sjisText(text::mid(date, 7, 2)) + cond.condition + " " +
             card::serviceMarkSymbol(horse.text(H::pastRunByte359, k), card::kNoData);

  lines[1] = digitOf(text::mid(horse.text(H::pastDistance, k), 1, 2)) +
             surfaceText(horse.text(H::pastTrackCode, k), horse.text(H::pastRunByte26, k)) +
             sjisText(horse.text(H::pastRunByte375, k)) + sjisCut(horse.text(H::pastRunByte292, k), 6) +
             tenths(horse.text(H::pastWeightCarried, k));

  std::string corners;
  // The four corner positions in order, each one formatted by sheetCornerText.
  for (const auto& f : {H::pastCorner1, H::pastCorner2, H::pastCorner3, H::pastCorner4})
    corners += sheetCornerText(horse.text(f, k));
  std::string popularity = sjisText(horse.text(H::pastRunByte360, k));
  std::string finish = sjisText(horse.text(H::pastRunByte367, k));
  const std::int16_t speed = day.get(D::pastSpeedIndex, i, k);
  // A finish that reads as 0, or a speed index equal to figures::kNoTime, turns both popularity
  // and finish into two blanks. The labels "人" and "着" stay.
  if (vb::int16Of(horse.text(H::pastRunByte367, k)) == 0 || speed == figures::kNoTime) popularity = finish = "  ";
  lines[2] = corners + sjisText(horse.text(H::pastRunByte124, k)) + "ﾄ" + popularity + "人" + finish + "着";

  lines[3] = card::paceLetter(horse.text(H::pastPace, k)) + sheetIndexText(day.get(D::pastFirstHalfIndex, i, k)) + "ﾍﾟ" +
             sheetIndexText(day.get(D::pastLast3FIndex, i, k)) + "上" + sheetIndexText(speed) + "SP" +
             goingText(horse.text(H::pastGoing, k));

  lines[4] = sjisCut(horse.text(H::pastRunByte517, k), 10) + tenths(horse.text(H::pastRunByte382, k)) + " " +
             sjisText(horse.text(H::pastRunByte246, k)) + "k";
  return lines;
}

void printPastRunCells(SheetPrinter& p, const RacehorseRecord& horse, const RaceCardDayRecord& day, int i) {
  for (int k = 1; k <= 5; ++k) {
    // Printing stops at the first missing run: a horse with runs 1 and 3 but no run 2 shows only
    // run 1.
    if (!hasPastRun(horse, k)) return;
    const auto lines = pastRunLines(horse, day, i, k);
    // Each cell starts at the row top, and printUnder stacks the five lines. Run k starts at
    // pastRunTextX(k): 10100 for k 1, 4500 for k 5.
    p.setCurrentY(sheetRowTop(i));
    for (const auto& line : lines) printUnder(p, pastRunTextX(k), line);
  }
}

}  // namespace gallopex
