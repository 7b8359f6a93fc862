// The lap line, the passing orders and the payout lines, with their worked
// examples; a bet type's entries are those from the first upward.
#include <gtest/gtest.h>

#include "results_sheet/laps_and_passing.h"
#include "results_sheet/payout_lines.h"
#include "results_sheet/sheet_text.h"
#include "sheet_records.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

// The eighteen lap fields in order; lapLine writes the first laps.size() of them and leaves the
// rest blank.
constexpr TextField kLaps[]{L::lapTime1,  L::lapTime2,  L::lapTime3,  L::lapTime4,  L::lapTime5,  L::lapTime6,
                            L::lapTime7,  L::lapTime8,  L::lapTime9,  L::lapTime10, L::lapTime11, L::lapTime12,
                            L::lapTime13, L::lapTime14, L::lapTime15, L::lapTime16, L::lapTime17, L::lapTime18};

std::string lapLine(const std::vector<std::string>& laps) {
  ResultsRecord r = testing::blankResults();
  for (std::size_t k = 0; k < laps.size(); ++k) setText(r, kLaps[k], laps[k]);
  return sheet::lapTimeLine(r);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(LapTimeLine, LapsJoinedByDashesWithoutOneAfterTheLast) {
  const std::string head = "ラップタイム： ";
  struct Case {
    std::vector<std::string> laps;
    std::string line;
  };
  // Every lap takes a slot of five characters: its four, then a dash when the next lap is filled
  // or a blank otherwise, and a missing lap is five blanks; the eight-character head and eighteen
  // slots give 98. Six laps: 29 characters of laps and dashes, one blank, then twelve empty slots
  // of 60.
  const Case cases[]{
      {{"120", "108", "113", "116", "117", "121"}, head + "12.0-10.8-11.3-11.6-11.7-12.1" + blanks(61)},
      {{"128", "117", "123", "124", "125", "126", "127", "128", "130", "129", "127", "126", "124", "121", "119",
        "118", "117", "122"},
       head + "12.8-11.7-12.3-12.4-12.5-12.6-12.7-12.8-13.0-12.9-12.7-12.6-12.4-12.1-11.9-11.8-11.7-12.2 "},
      {{}, head + blanks(90)},
      {{"123", "118", "120"}, head + "12.3-11.8-12.0" + blanks(76)},
      // Lap 1 missing; laps 1-3, a gap, laps 5 and 6.
      {{"   ", "120", "121"}, head + blanks(5) + "12.0-12.1" + blanks(76)},
      {{"120", "121", "122", "   ", "123", "124"}, head + "12.0-12.1-12.2      12.3-12.4" + blanks(61)},
      // Laps 1 to 17, lap 18 missing.
      {std::vector<std::string>(17, "120"), head + [] {
         // Sixteen laps with dashes, the seventeenth followed by a blank since lap 18 is empty,
         // then that lap's five blanks.
         std::string s;
         for (int k = 0; k < 16; ++k) s += "12.0-";
         return s + "12.0 " + blanks(5);
       }()},
      // Fields are shown as they stand.
      {{"095", " 95", "  5", "ab-"}, head + "09.5- 9.5-  .5-ab.-" + blanks(71)},
  };
  // The gap case keeps the same rule: 12.2 is followed by a blank since lap 4 is empty, lap 4's
  // five blanks follow, then 12.3-12.4. Fields are not read as numbers: the dot goes after the
  // first two characters and the third follows, so ab- becomes ab.-.
  for (const Case& c : cases) {
    const std::string line = lapLine(c.laps);
    EXPECT_EQ(line, c.line);
    // charCount counts characters: the head's seven full-width characters and its blank count as
    // eight, and the 90 after them make 98.
    EXPECT_EQ(sheet::charCount(line), 98);
  }
}

struct Passing {
  std::string lapCode, pointCode, order;
};

// Writes each point's lap code, point code and order into the fields of that point's position, at
// most nine, and returns the nine lines.
std::array<std::string, 9> passingLines(const std::vector<Passing>& points) {
  constexpr TextField fields[9][3]{
      {L::passingLapCode1, L::passingPointCode1, L::passingOrder1}, {L::passingLapCode2, L::passingPointCode2, L::passingOrder2},
      {L::passingLapCode3, L::passingPointCode3, L::passingOrder3}, {L::passingLapCode4, L::passingPointCode4, L::passingOrder4},
      {L::passingLapCode5, L::passingPointCode5, L::passingOrder5}, {L::passingLapCode6, L::passingPointCode6, L::passingOrder6},
      {L::passingLapCode7, L::passingPointCode7, L::passingOrder7}, {L::passingLapCode8, L::passingPointCode8, L::passingOrder8},
      {L::passingLapCode9, L::passingPointCode9, L::passingOrder9}};
  ResultsRecord r = testing::blankResults();
  for (std::size_t k = 0; k < points.size(); ++k) {
    setText(r, fields[k][0], points[k].lapCode);
    setText(r, fields[k][1], points[k].pointCode);
    setText(r, fields[k][2], points[k].order);
  }
  return sheet::passingOrderLines(r);
}

TEST(PassingOrderLines, LapWordPointNameAndOrder) {
  // A blank lap code gives no lap word, so each line is the point name, a full-width colon and a
  // blank, then the order.
  const auto flat = passingLines({{" ", " 2", "3,4(1,5)(2,6)7"}, {" ", " 3", "3,4(1,5,6)(2,7)"}, {" ", " 4", "4(3,5)(1,6)(2,7)"}});
  EXPECT_EQ(flat[0], "　２　角　： 3,4(1,5)(2,6)7");
  EXPECT_EQ(flat[1], "　３　角　： 3,4(1,5,6)(2,7)");
  EXPECT_EQ(flat[2], "　４　角　： 4(3,5)(1,6)(2,7)");
  for (std::size_t k = 3; k < 9; ++k) EXPECT_EQ(flat[k], "") << k;

  struct Case {
    Passing point;
    std::string line;
  };
  // A known lap code gives a word followed by a full-width space, a known point code gives its
  // name with the colon and blank, then the order follows with surrounding blanks trimmed. Codes
  // are matched as stored: " 1" is known but "01" is not, and lap codes 5 and 0 add nothing. A lap
  // word with an unknown point is followed straight by the order, with no colon.
  const Case cases[]{
      {{"2", " 0", "5-2-8"}, "１週　スタンド前： 5-2-8"},
      {{"1", " 7", "1-2"}, "　逆　　水　濠　： 1-2"},
      {{"3", " 4", "  (1,2) 3  "}, "逆１週　４　角　： (1,2) 3"},
      {{"4", " 1", "9"}, "２週　向　正　面： 9"},
      {{" ", " 5", "x"}, "タ　ス　キ： x"},
      {{" ", " 6", "x"}, "バンケット： x"},
      {{" ", " 8", "x"}, "大　竹　柵： x"},
      {{" ", " 9", "x"}, "大　土　塁： x"},
      {{" ", "10", "x"}, "赤レンガ　： x"},
      {{" ", "11", "x"}, "　発　馬　： x"},
      {{" ", "12", "x"}, "　１　角　： x"},
      {{" ", "13", "x"}, "大　生　垣： x"},
      // Codes outside the tables add nothing.
      {{"2", "14", "1-2"}, "１週　1-2"},
      {{"0", "01", "1-2"}, "1-2"},
      {{"5", "  ", "1-2"}, "1-2"},
      // A point without an order keeps the blank after its name.
      {{" ", " 3", ""}, "　３　角　： "},
      {{" ", "  ", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(passingLines({c.point})[0], c.line) << c.point.pointCode;

  // A blank point between two filled ones keeps its own empty line.
  const auto gap = passingLines({{" ", " 2", "1-2"}, {" ", "  ", ""}, {" ", " 4", "2-1"}});
  EXPECT_EQ(gap[1], "");
  EXPECT_EQ(gap[2], "　４　角　： 2-1");
  // An order filling its 110 bytes is shown whole.
  const std::string longOrder =
      std::string("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18)=1-2-3-4-5-6-7-8-9-10")
          .substr(0, 110);
  ASSERT_EQ(longOrder.size(), 110u);
  // No truncation: the line is the lap word, the point name and all 110 characters of the order.
  EXPECT_EQ(passingLines({{"2", " 4", longOrder}})[0], "１週　　４　角　： " + longOrder);
}

// Payout entries: key, payout and popularity of each bet type.
struct Payouts {
  std::vector<std::pair<std::string, std::string>> win = {};
  std::vector<std::pair<std::string, std::string>> place = {};
  std::vector<std::array<std::string, 3>> bracket = {};
  std::vector<std::array<std::string, 3>> quinella = {};
  std::vector<std::array<std::string, 3>> wide = {};
};

// Builds a blank record and writes each given entry into the fields of its position; the tables
// hold three win, five place, three bracket, three quinella and seven wide entries.
ResultsRecord payoutRace(const Payouts& p) {
  const TextField win[][2]{{L::winPayHorseNo1, L::winPayout1}, {L::winPayHorseNo2, L::winPayout2}, {L::winPayHorseNo3, L::winPayout3}};
  const TextField place[][2]{{L::placeHorseNo1, L::placePayout1}, {L::placeHorseNo2, L::placePayout2},
                             {L::placeHorseNo3, L::placePayout3}, {L::placeHorseNo4, L::placePayout4},
                             {L::placeHorseNo5, L::placePayout5}};
  const TextField bracket[][3]{{L::bracketQuinellaComb1, L::bracketQuinellaPayout1, L::bracketQuinellaPop1},
                               {L::bracketQuinellaComb2, L::bracketQuinellaPayout2, L::bracketQuinellaPop2},
                               {L::bracketQuinellaComb3, L::bracketQuinellaPayout3, L::bracketQuinellaPop3}};
  const TextField quinella[][3]{{L::quinellaComb1, L::quinellaPayout1, L::quinellaPop1},
                                {L::quinellaComb2, L::quinellaPayout2, L::quinellaPop2},
                                {L::quinellaComb3, L::quinellaPayout3, L::quinellaPop3}};
  const TextField wide[][3]{{L::wideComb1, L::widePayout1, L::widePop1}, {L::wideComb2, L::widePayout2, L::widePop2},
                            {L::wideComb3, L::widePayout3, L::widePop3}, {L::wideComb4, L::widePayout4, L::widePop4},
                            {L::wideComb5, L::widePayout5, L::widePop5}, {L::wideComb6, L::widePayout6, L::widePop6},
                            {L::wideComb7, L::widePayout7, L::widePop7}};
  ResultsRecord r = testing::blankResults();
  // two writes key and payout of each entry, three writes key, payout and popularity.
  auto two = [&](const auto& fields, const auto& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      setText(r, fields[k][0], entries[k].first);
      setText(r, fields[k][1], entries[k].second);
    }
  };
  auto three = [&](const auto& fields, const auto& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k)
      for (std::size_t f = 0; f < 3; ++f) setText(r, fields[k][f], entries[k][f]);
  };
  two(win, p.win);
  two(place, p.place);
  three(bracket, p.bracket);
  three(quinella, p.quinella);
  three(wide, p.wide);
  return r;
}

TEST(PayoutLine, TheWorkedRaces) {
  struct Case {
    Payouts payouts;
    std::string line;
  };
  // Stored numbers are shown as numbers: win key 07 becomes 7番, payout 000560 becomes 560円 and
  // popularity 016 becomes 16番人気. The bracket key 46 is split into 4-6, the quinella key 0712 into
  // 07-12 keeping its zeros. Each win entry carries its own 単, the place entries share one 複, and
  // several bracket or quinella entries share one mark, each entry ending in two blanks.
  const Case cases[]{
      {{.win = {{"07", "000560"}},
        .place = {{"07", "000180"}, {"12", "000290"}, {"03", "000140"}},
        .bracket = {{"46", "001230", "05"}},
        .quinella = {{"0712", "0004560", "016"}}},
       "単 7番 560円 複 7番 180円 12番 290円 3番 140円 枠 4-6 1230円 5番人気  馬 07-12 4560円 16番人気  "},
      // A dead heat for first.
      {{.win = {{"03", "000420"}, {"09", "000380"}},
        .place = {{"03", "000150"}, {"09", "000140"}, {"12", "000330"}},
        .bracket = {{"25", "000870", "03"}},
        .quinella = {{"0309", "0001650", "004"}}},
       "単 3番 420円 単 9番 380円 複 3番 150円 9番 140円 12番 330円 枠 2-5 870円 3番人気  馬 03-09 1650円 4番人気  "},
      // A dead heat for second.
      {{.win = {{"03", "000420"}},
        .place = {{"03", "000150"}, {"09", "000210"}, {"14", "000190"}},
        .bracket = {{"25", "000870", "03"}, {"27", "001140", "06"}},
        .quinella = {{"0309", "0001650", "004"}, {"0314", "0002210", "007"}}},
       "単 3番 420円 複 3番 150円 9番 210円 14番 190円 枠 2-5 870円 3番人気  2-7 1140円 6番人気  "
       "馬 03-09 1650円 4番人気  03-14 2210円 7番人気  "},
      {{.win = {{"07", "000450"}},
        .place = {{"07", "000150"}, {"03", "000210"}, {"12", "000330"}},
        .bracket = {{"24", "000980", "05"}},
        .quinella = {{"0307", "0000870", "011"}}},
       "単 7番 450円 複 7番 150円 3番 210円 12番 330円 枠 2-4 980円 5番人気  馬 03-07 870円 11番人気  "},
      // Five place entries; six- and seven-digit payouts; blanks after a payout.
      {{.win = {{"01", "123450"}},
        .place = {{"01", "000110"}, {"02", "000120"}, {"03", "000130"}, {"04", "000140"}, {"05", "000150"}},
        .bracket = {{"11", "999990", "01"}},
        .quinella = {{"0102", "123456 ", "001"}}},
       "単 1番 123450円 複 1番 110円 2番 120円 3番 130円 4番 140円 5番 150円 枠 1-1 999990円 1番人気  "
       "馬 01-02 123456円 1番人気  "},
      // No quinella; keys of 00 and with blanks are present and shown as stored.
      {{.win = {{"00", "000000"}}, .place = {{"01", "000110"}, {"02", "000120"}}, .bracket = {{" 3", "000300", " 1"}}},
       "単 0番 0円 複 1番 110円 2番 120円 枠  -3 300円 1番人気  "},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet::payoutLines(payoutRace(c.payouts)).payouts, c.line);
}

TEST(PayoutLine, BlankEntriesAreAbsentForEveryBetType) {
  // A race without a place payout: no "複" at all, and nothing to convert.
  EXPECT_EQ(sheet::payoutLines(payoutRace({.win = {{"02", "000190"}}, .bracket = {{"12", "000300", "01"}}})).payouts,
            "単 2番 190円 枠 1-2 300円 1番人気  ");
  // Nothing at all: every text is empty.
  const sheet::PayoutLines none = sheet::payoutLines(testing::blankResults());
  EXPECT_EQ(none.payouts, "");
  EXPECT_EQ(none.wide[0], "");
  EXPECT_EQ(none.wide[1], "");
  // Entries stop at the first blank key: a later entry behind a blank one
  // is not shown, so its blank fields below are never read.
  EXPECT_EQ(sheet::payoutLines(payoutRace({.win = {{"01", "000150"}, {"  ", "      "}, {"03", "000100"}},
                                           .place = {{"01", "000110"}, {"02", "000120"}, {"  ", "      "},
                                                     {"  ", "      "}, {"05", "000150"}}}))
                .payouts,
            "単 1番 150円 複 1番 110円 2番 120円 ");
}

TEST(PayoutLine, AShownEntryWhoseNumberIsNoneStopsTheLines) {
  // Each case has one entry whose key is present but whose payout, key or popularity is blank or
  // not a number; building the payout lines throws vb::Error.
  const Payouts cases[]{
      {.win = {{"01", "      "}}},
      {.place = {{"0x", "000110"}}},
      {.bracket = {{"12", "000300", "  "}}},
      {.quinella = {{"0102", "abc    ", "001"}}},
      {.wide = {{"0102", "0000300", "   "}}},
  };
  for (const Payouts& p : cases) EXPECT_THROW(sheet::payoutLines(payoutRace(p)), vb::Error);
}

TEST(WidePayoutLines, FourEntriesOnTheFirstLineTheRestOnTheSecond) {
  const std::vector<std::array<std::string, 3>> seven{
      {"0204", "    980", "  9"}, {"0208", "   1450", " 16"}, {"0211", "    320", "  2"}, {"0215", "   2210", " 27"},
      {"0411", "    760", "  6"}, {"0811", "   1180", " 13"}, {"1115", "   1930", " 22"}};
  // Each wide entry has its own ﾜｲﾄﾞ mark with its position, the key split into two halves, the
  // payout without its leading blanks and the popularity, ending in two blanks.
  const std::string e[]{"ﾜｲﾄﾞ1 02-04 980円 9番人気  ", "ﾜｲﾄﾞ2 02-08 1450円 16番人気  ", "ﾜｲﾄﾞ3 02-11 320円 2番人気  ",
                        "ﾜｲﾄﾞ4 02-15 2210円 27番人気  ", "ﾜｲﾄﾞ5 04-11 760円 6番人気  ", "ﾜｲﾄﾞ6 08-11 1180円 13番人気  ",
                        "ﾜｲﾄﾞ7 11-15 1930円 22番人気  "};
  struct Case {
    std::size_t entries;
    std::string first, second;
  };
  // The first four entries fill wide[0] and the rest wide[1]; with four or fewer the second line
  // is empty.
  const Case cases[]{
      {7, e[0] + e[1] + e[2] + e[3], e[4] + e[5] + e[6]},
      {6, e[0] + e[1] + e[2] + e[3], e[4] + e[5]},
      {5, e[0] + e[1] + e[2] + e[3], e[4]},
      {4, e[0] + e[1] + e[2] + e[3], ""},
      {3, e[0] + e[1] + e[2], ""},
      // Two wide entries are two entries.
      {2, e[0] + e[1], ""},
      {1, e[0], ""},
      {0, "", ""},
  };
  for (const Case& c : cases) {
    // The first c.entries of the seven, written from the first wide field upward.
    const auto entries = std::vector<std::array<std::string, 3>>(seven.begin(), seven.begin() + static_cast<long>(c.entries));
    const sheet::PayoutLines lines = sheet::payoutLines(payoutRace({.wide = entries}));
    EXPECT_EQ(lines.wide[0], c.first) << c.entries;
    EXPECT_EQ(lines.wide[1], c.second) << c.entries;
  }

  // The worked three entries, and a pair stored with blanks.
  const sheet::PayoutLines three = sheet::payoutLines(
      payoutRace({.wide = {{"0307", "    450", "  4"}, {"0312", "   1230", " 15"}, {" 3 7", "0002890", "031"}}}));
  // The third key, stored with blanks before the 3 and the 7, is split into its two halves
  // unchanged, so both digits keep their leading blanks; the payout 0002890 shows as 2890.
  EXPECT_EQ(three.wide[0], "ﾜｲﾄﾞ1 03-07 450円 4番人気  ﾜｲﾄﾞ2 03-12 1230円 15番人気  ﾜｲﾄﾞ3  3- 7 2890円 31番人気  ");
  EXPECT_EQ(three.wide[1], "");
}

}  // namespace
}  // namespace gallopex
