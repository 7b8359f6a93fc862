/*
 * Builds the texts of the header band from a race-card day record and draws them at fixed
 * positions. The small helpers map one-character codes to texts through fixed tables and give an
 * empty text for any code outside a table. titleLine and conditionsLine join these texts into
 * whole lines. The header sets the font name; the other bands shown set only size and weight, so
 * they draw in the font name set here.
 */
#include "printing/sheet_header.h"

#include <array>
#include <tuple>
#include <utility>

#include "printing/sheet_texts.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

// Upper and lower character of each venue digit "0".."9".
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kVenues{{
    {"京", "都"}, {"阪", "神"}, {"中", "京"}, {"小", "倉"}, {"東", "京"},
    {"中", "山"}, {"福", "島"}, {"新", "潟"}, {"札", "幌"}, {"函", "館"},
}};

std::string gradeText(std::string_view code) {
  static constexpr std::array<std::string_view, 6> texts{" GⅠ", " GⅡ", " GⅢ", " JGⅠ", " JGⅡ", " JGⅢ"};
  // Code "2" gives index 2, " GⅢ". An empty code, a longer code or any other character gives no
  // grade. The leading blank keeps the grade apart from the title.
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '5') return std::string(texts[static_cast<std::size_t>(code[0] - '0')]);
  return "";
}

std::string categoryText(std::string_view code) {
  static constexpr std::array<std::pair<char, std::string_view>, 13> texts{{
      {'0', "サラ障害"}, {'1', "サラ３歳"}, {'2', "サラ４歳"}, {'3', "サラ４歳以上"}, {'4', "サラ５歳以上"},
      {'5', "アラブ３歳"}, {'6', "アラブ４歳"}, {'7', "アラブ４歳以上"}, {'8', "サラ障害４歳以上"},
      {'9', "サラ障害５歳以上"}, {'A', "アラブ５歳以上"}, {'B', "サラ５歳"}, {'C', "アラブ５歳"},
  }};
  // A linear search over the 13 pairs; letters A to C continue the table after the digits.
  for (const auto& [c, t] : texts)
    if (code.size() == 1 && code[0] == c) return std::string(t);
  return "";
}

std::string ageText(std::string_view code) {
  static constexpr std::array<std::string_view, 9> texts{"３歳,",     "４歳,",     "５歳,", "4-5-6歳,", "5-6-7歳,",
                                                         "４歳以上,", "５歳以上,", "4-5歳,", "5-6歳,"};
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '8') return std::string(texts[static_cast<std::size_t>(code[0] - '0')]);
  return "";
}

// Surface, course and direction of the four course-flag characters.
std::string courseText(std::string_view flags) {
  // A position past the end reads as a blank, so a short flags field loses only the parts it
  // lacks.
  const auto at = [&](std::size_t n) { return flags.size() > n ? flags[n] : ' '; };
  std::string out;
  // Position 0 gives the surface, position 3 the course and position 1 the direction, in that
  // order: flags "1203" give "芝Ｄ直".
  if (at(0) == '0') out += "ダ";
  if (at(0) == '1') out += "芝";
  static constexpr std::array<std::string_view, 6> courses{"Ａ", "Ｂ", "Ｃ", "Ｄ", "A1", "A2"};
  if (at(3) >= '0' && at(3) <= '5') out += courses[static_cast<std::size_t>(at(3) - '0')];
  static constexpr std::array<std::string_view, 3> directions{"右", "左", "直"};
  if (at(1) >= '0' && at(1) <= '2') out += directions[static_cast<std::size_t>(at(1) - '0')];
  return out;
}

std::string paceText(std::string_view code) {
  static constexpr std::array<std::string_view, 3> texts{"予想　Ｈ ", "予想　Ｍ ", "予想　Ｓ "};
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '2') return std::string(texts[static_cast<std::size_t>(code[0] - '0')]);
  return "";
}

// An empty text also counts as blank.
bool allBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A stored text without the ASCII blanks at its ends.
std::string trimmed(std::string_view sjis) { return sjisText(text::trim(sjis)); }

std::string titleLine(const RaceCardDayRecord& day) {
  const auto edition = day.text(D::editionNo);
  const auto title = day.text(D::raceTitle);
  const auto grade = gradeText(day.text(D::gradeCode));
  // Any edition field other than exactly three blanks adds "第n回 " before the title, with n read by
  // vb::int16Of.
  if (edition != "   ") return "第" + std::to_string(vb::int16Of(edition)) + "回 " + trimmed(title) + grade;
  // With no edition and a blank title, the category text takes the title's place and the grade is
  // dropped.
  if (allBlank(title)) return categoryText(day.text(D::categoryCode));
  return trimmed(title) + grade;
}

std::string conditionsLine(const RaceCardDayRecord& day) {
  const auto condition = day.text(D::conditionName);
  // A condition name that is not blank is trimmed and ends with a comma, like the age texts.
  std::string out = allBlank(condition) ? "" : trimmed(condition) + ",";
  // A blank condition, age code "1" and class code 5000 give "４歳,500万以下".
  return out + ageText(day.text(D::cardLine99)) + sheetClassText(vb::int16Of(day.text(D::classCode)));
}

}  // namespace

std::string sheetClassText(int v) {
  switch (v) {
    case 1: return "新馬";
    case 2: return "未出走";
    case 3: return "未勝利";
    case 4: return "オープン";
  }
  // v / 10 in plain decimal: whole tens without a decimal point.
  std::string limit = std::to_string(v / 10);
  // Only a last digit other than 0 adds a decimal part: 1234 gives "123.4万以下" and 5000 gives
  // "500万以下".
  if (v % 10 != 0) {
    // For -9..-1, v / 10 is 0 and the sign is lost, so "-0" puts it back: -5 gives "-0.5万以下",
    // while -15 already gives "-1.5".
    if (v < 0 && v > -10) limit = "-0";
    limit += "." + std::to_string(v % 10 < 0 ? -(v % 10) : v % 10);
  }
  return limit + "万以下";
}

void printSheetHeader(SheetPrinter& p, const RaceCardDayRecord& day, std::string_view venueDigit) {
  p.box(0, 0, 700, 700);
  p.setCurrentX(125);
  p.setCurrentY(150);
  p.setFontName(kSheetFontName);
  p.setFontSize(10);
  p.setBold(false);
  p.print("発 走");
  // The post time goes on the line under "発 走", at x 90.
  printUnder(p, 90, sjisText(day.text(D::postTime)));

  p.box(700, 0, 7800, 700);
  std::string_view upper, lower;
  // A venue that is not one digit leaves both halves empty, so the two prints draw nothing.
  if (venueDigit.size() == 1 && venueDigit[0] >= '0' && venueDigit[0] <= '9')
    std::tie(upper, lower) = kVenues[static_cast<std::size_t>(venueDigit[0] - '0')];
  printAt(p, 800, 150, upper);
  printUnder(p, 800, lower);

  p.setCurrentX(800);
  p.setCurrentY(80);
  p.setBold(true);
  p.setFontSize(26);
  // Two characters from position 11 of the race key hold the race number. It prints bold at 26
  // points with printedNumber's blanks around it.
  p.print(printedNumber(vb::int16Of(text::mid(day.text(D::raceKey), 11, 2))));

  p.setCurrentX(1700);
  p.setCurrentY(80);
  p.setFontSize(14);
  // The title stays bold; its size drops to 14 points.
  p.print(titleLine(day));

  p.setCurrentX(1750);
  p.setCurrentY(400);
  p.setFontSize(10);
  // Bold goes off here and stays off for the rest of the header.
  p.setBold(false);
  p.print(conditionsLine(day));

  p.setCurrentX(7000);
  p.setCurrentY(80);
  p.setFontSize(14);
  p.print(std::to_string(day.get(D::distance)) + "m");

  p.setCurrentX(7000);
  p.setCurrentY(350);
  p.setFontSize(10);
  p.print(courseText(day.text(D::courseFlags)));

  p.box(7800, 0, 9300, 700);
  p.setCurrentX(7850);
  p.setCurrentY(80);
  p.setFontSize(10);
  p.print("レコード：" + sjisText(day.text(D::recordTime)));
  printUnder(p, 7850, "推定　良：" + sjisText(day.text(D::goodGoingTime)));
  printUnder(p, 7850, "推定　重：" + sjisText(day.text(D::heavyGoingTime)));

  p.box(9300, 0, 11450, 300);
  p.setCurrentX(9350);
  p.setCurrentY(80);
  p.setFontSize(10);
  p.print("GallopexNews Ver1.00");

  p.box(9300, 300, 11450, 700);
  p.setCurrentX(9350);
  p.setCurrentY(400);
  p.setFontSize(10);
  const std::int16_t level = day.get(D::raceLevel);
  // A level below -100 prints as "?".
  const std::string levelText = level < -100 ? "?" : std::to_string(level);
  const std::string pace = paceText(day.text(D::paceForecast));
  // Without a pace code 0..2, the whole line is left out, the level included.
  if (!pace.empty()) p.print(pace + " レベル " + levelText);
}

}  // namespace gallopex
