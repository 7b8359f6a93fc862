/*
 * Builds the two lines of the race header from a day record, along with the class scale and the
 * course analysis's state. The category code chooses the class text and scale: category 0 is a
 * jump race, and 1 to 7 get an age group whose class code picks newcomer, maiden, open or a
 * money-limit class. The surface flag then adds the course text, and for surface 0 in a jump
 * category it overrides the class and scale. Substrings of the race key give meeting, venue, day
 * and race number.
 */
#include "racecard/contents/race_header.h"

#include "racecard/contents/card_texts.h"
#include "racecard_registration/venue_slots.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

struct ClassScale {
  std::int16_t top = 0;
  std::int16_t base = 0;
};

std::string gradeText(std::string_view code) {
  if (code == "0") return "ＧⅠ　";
  if (code == "1") return "ＧⅡ　";
  if (code == "2") return "ＧⅢ　";
  return "   ";
}

// The age group of a flat-race category; empty for any other category.
std::string ageGroup(std::string_view category) {
  if (category == "1" || category == "5") return "3歳";
  if (category == "2" || category == "6") return "4歳";
  if (category == "3" || category == "7") return "4歳以上";
  if (category == "4") return "5歳以上";
  return {};
}

ClassScale openClassScale(const std::string& age) {
  if (age == "3歳") return {20, -30};
  if (age == "4歳") return {10, -40};
  return {40, -10};
}

ClassScale limitClassScale(int limit, const std::string& age) {
  switch (limit) {
    case 5000: return {10, -40};
    case 9000: return {20, -30};
    case 15000:
    case 16000: return {30, -20};
    // Limits other than 5000, 9000, 15000 and 16000 fall here; a 3-year-old race gets the lower
    // base.
    default: return age == "3歳" ? ClassScale{40, -40} : ClassScale{40, -10};
  }
}

std::string venueName(std::string_view venueCode) {
  std::string name = venueButtonName(venueCode);  // the name and an ideographic space
  // Cuts as many bytes as kNoData holds, which removes the trailing ideographic space of the
  // button name.
  if (!name.empty()) name.resize(name.size() - kNoData.size());
  return name;
}

}  // namespace

std::string headerTimeText(std::string_view stored, bool blankAllowed) {
  const std::string s(stored);
  if (blankAllowed && s == "    ") return " :  : ";
  const std::int16_t t = vb::int16Of(s);
  const auto c = [&](int pos, int len) { return std::string(text::mid(s, pos, len)); };
  // Stored as the digits M SS T: "1234" is shown "1:23:4". Below 1000, for example "0593", the
  // minute digit is replaced by two blanks, giving "  59:3".
  if (t < 1000) return "  " + c(2, 2) + ":" + c(4, 1);
  return c(1, 1) + ":" + c(2, 2) + ":" + c(4, 1);
}

RaceHeader composeRaceHeader(const RaceCardDayRecord& day) {
  RaceHeader h;
  const std::string key(day.text(D::raceKey));
  const std::string category(day.text(D::categoryCode));

  std::string classText;
  ClassScale scale;
  if (category == "0") {
    classText = "障害　";
    scale = {0, -50};
    h.courseAnalysisEnabled = false;
  } else if (const std::string age = ageGroup(category); !age.empty()) {
    h.courseAnalysisEnabled = true;
    const int n = vb::int16Of(day.text(D::classCode));
    if (n >= 1 && n <= 3) {
      static const char* kinds[] = {"新馬", "未出走", "未勝利"};
      classText = age + kinds[n - 1] + "　";
      scale = {0, -50};
    } else if (n == 4) {
      classText = age + "ｵｰﾌﾟﾝ　";
      scale = openClassScale(age);
    } else {
      // The class code divided by ten is the figure shown, so code 5000 shows as 500 before 万以下.
      classText = age + "　" + shortestDecimal(n / 10.0) + "万以下　";
      scale = limitClassScale(n, age);
    }
  }

  const std::string distance = decimal(day.get(D::distance));
  std::string courseText;
  const std::int16_t surface = vb::int16Of(text::mid(day.text(D::courseFlags), 1, 1));
  if (surface == 1) {
    courseText = "芝　" + distance + "m　";
  } else if (surface == 0 && category != "0") {
    courseText = "ﾀﾞｰﾄ　" + distance + "m　";
  } else if (surface == 0) {
    courseText = "障害　" + distance + "m　";
    classText = "障害　";
    scale = {40, -10};
  }
  h.classScaleTop = scale.top;
  h.classScaleBase = scale.base;

  std::string title = utf8(day.text(D::raceTitle));
  if (const auto edition = day.text(D::editionNo); edition != "   ")
    title = text::utf8Mid("第" + decimal(vb::int16Of(edition)) + "回　" + title, 1, 30);

  const std::string good = headerTimeText(day.text(D::goodGoingTime), false);
  const std::string heavy = headerTimeText(day.text(D::heavyGoingTime), false);
  const std::string record = headerTimeText(day.text(D::recordTime), true);
  const std::int16_t level = day.get(D::raceLevel);
  const std::string levelText = level < -100 ? "?" : decimal(level);

  const auto k = [&](int pos, int len) { return std::string(text::mid(key, pos, len)); };
  // Race key characters 1-2 are the venue code, 7-8 the meeting, 9-10 the day and 11-12 the race
  // number; each number goes through vb::int16Of, so "03" shows as 3.
  const std::string meeting = decimal(vb::int16Of(k(7, 2))) + "回　" + venueName(k(1, 2)) + "  " +
                              decimal(vb::int16Of(k(9, 2))) + "日目";
  const std::string date(day.text(D::raceDate));
  h.lines[0] = meeting + "　" + "（" + std::string(text::mid(date, 5, 2)) + "月" + std::string(text::mid(date, 7, 2)) +
               "日）" + "　" + decimal(vb::int16Of(k(11, 2))) + "R　" + std::string(text::trim(title)) + "　" +
               gradeText(day.text(D::gradeCode)) + "  発走　" + utf8(day.text(D::postTime));
  h.lines[1] = classText + courseText + "  LEVEL " + levelText + "  ﾍﾟｰｽ " + paceLetter(day.text(D::paceForecast)) +
               "  良 " + good + " 重 " + heavy + "  ﾚｺｰﾄﾞ " + record;
  return h;
}

}  // namespace gallopex::card
