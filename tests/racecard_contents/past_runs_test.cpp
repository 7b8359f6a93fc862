// The past-run cells: the figures of a run as texts, and the five cells of
// a runner row in each display mode with their colours and race keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/past_run_cell.h"
#include "racecard/contents/past_runs.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;
using H = RacehorseLayout;

// Checks the two widths case by case: a figure is right-aligned to three or four places, anything
// from -100 down to -500 is clamped to "-99" (-150 gives "-99"), while -501 and below and 1000 and
// above are written in full even when wider than three. Negative two-digit figures stay three
// characters in the four-wide form too ("-45"). The five sentinels -555 to -999 each map to their
// own three-symbol text.
TEST(PastRunCell, IndexTextsThreeAndFourWide) {
  struct Case {
    int v;
    const char* three;
    const char* four;
  };
  const std::vector<Case> cases = {
      {7, "  7", "   7"},     {0, "  0", "   0"},     {-7, " -7", "  -7"},    {45, " 45", "  45"},
      {-45, "-45", "-45"},     {-10, "-10", "-10"},    {-99, "-99", "-99"},    {105, "105", "105"},
      {999, "999", "999"},     {-100, "-99", "-99"},   {-150, "-99", "-99"},   {-500, "-99", "-99"},
      {-501, "-501", "-501"},  {-600, "-600", "-600"}, {1200, "1200", "1200"}, {-555, "+++", "+++"},
      {-666, "---", "---"},    {-777, "___", "___"},   {-888, "***", "***"},   {-999, "///", "///"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatIndexText3(c.v), c.three) << c.v;
    EXPECT_EQ(formatIndexText4(c.v), c.four) << c.v;
  }
}

// Baseline run that every cell test copies before changing one field. With a threshold of -35, the
// first half of -20 is not slow.
PastRunValues plainRun() {
  PastRunValues v;
  v.corner = "03";
  v.markCode = 2;
  v.finish = "01";
  v.popularity = "02";
  v.firstHalf = -20;
  v.speed = 48;
  v.last3F = 12;
  v.predicted = 55;
  v.timeDiff = "012";
  v.vun = 8;
  v.level = 12;
  v.raceIndex = 71;
  v.courseIndex = 3;
  v.slowPaceThreshold = -35;
  return v;
}

// A run is slow when its first half is at or below the threshold (-35 is slow, -34 is not). The
// cases also fix that -500 still counts but -501 and the sentinel -555 do not.
TEST(PastRunCell, SlowPaceByTheThreshold) {
  for (const auto& [f, slow] : std::vector<std::pair<int, bool>>{
           {-35, true}, {-34, false}, {-500, true}, {-501, false}, {-555, false}}) {
    auto v = plainRun();
    v.firstHalf = static_cast<std::int16_t>(f);
    EXPECT_EQ(formatPastRunCell(v).slowPace, slow) << f;
  }
  auto v = plainRun();
  v.firstHalf = -100;
  v.slowPaceThreshold.reset();  // a local race: no class, no judgement
  EXPECT_FALSE(formatPastRunCell(v).slowPace);
}

// Checks how sentinels and missing placings spill into the neighbouring two-character fields
// rather than only into the field that carries them.
TEST(PastRunCell, MissingPlacingsAndSentinelsMarkTheirFields) {
  auto v = plainRun();
  auto t = formatPastRunCell(v);
  // Corner, mark code, finish and popularity are two characters each, so "03"+"02"+"01"+"02" reads
  // "03020102".
  EXPECT_EQ(t.corner + t.markCode + t.finish + t.popularity, "03020102");
  EXPECT_EQ(t.firstHalf + t.last3F + t.predicted + t.speed, "-20 12 55 48");
  // Course, race index and level are four wide and vun three wide; the time difference "012" is
  // shown negated as "-12".
  EXPECT_EQ(t.courseIndex + t.raceIndex + t.level + t.timeDiff + t.vun, "   3  71  12-12  8");

  // A speed of -555 marks the speed and all four placing fields with "+".
  v.speed = -555;
  t = formatPastRunCell(v);
  EXPECT_EQ(t.speed, "+++");
  EXPECT_EQ(t.corner + t.markCode + t.finish + t.popularity, "++++++++");
  v.predicted = -888;
  EXPECT_EQ(formatPastRunCell(v).markCode, "**");
  v.predicted = -666;
  EXPECT_EQ(formatPastRunCell(v).markCode, "--");

  // A finish of "00" with a blank corner marks both as "++" but leaves popularity and mark code as
  // they are; a finish of " 3" with a blank corner marks only the corner, with "**". A blank
  // finish is no number and throws.
  v = plainRun();
  v.finish = "00";
  v.corner = "  ";
  t = formatPastRunCell(v);
  EXPECT_EQ(t.corner + t.finish + t.popularity + t.markCode, "++++++02");
  v.finish = " 3";
  v.corner = "  ";
  EXPECT_EQ(formatPastRunCell(v).corner, "**");
  v.finish = "  ";
  testing::expectVbError([&] { formatPastRunCell(v); }, vb::kTypeMismatch);
}

TEST(PastRunCell, MarkCodeTimeDifferenceVunLevelAndIndices) {
  for (const auto& [m, text] : std::vector<std::pair<int, const char*>>{{5, "05"}, {0, "00"}, {12, "12"}, {88, "88"}, {-1, "-1"}}) {
    auto v = plainRun();
    v.markCode = static_cast<std::int16_t>(m);
    EXPECT_EQ(formatPastRunCell(v).markCode, text) << m;
  }
  // The time difference arrives as three characters: "005" gives " -5", "045" gives "-45", "120"
  // is clamped to "-99", blanks give "+++", and "-88" gives "***".
  for (const auto& [td, text] : std::vector<std::pair<const char*, const char*>>{
           {"005", " -5"}, {"045", "-45"}, {"120", "-99"}, {"   ", "+++"}, {"-88", "***"}, {"-05", "-05"}}) {
    auto v = plainRun();
    v.timeDiff = td;
    EXPECT_EQ(formatPastRunCell(v).timeDiff, text) << td;
  }
  // Vun is three wide; the sentinels -555 and -888 and any figure too wide, such as 1000, show as
  // "***".
  for (const auto& [vun, text] : std::vector<std::pair<int, const char*>>{
           {5, "  5"}, {-5, " -5"}, {50, " 50"}, {-50, "-50"}, {500, "500"}, {-555, "***"}, {-888, "***"}, {1000, "***"}}) {
    auto v = plainRun();
    v.vun = static_cast<std::int16_t>(vun);
    EXPECT_EQ(formatPastRunCell(v).vun, text) << vun;
  }
  auto v = plainRun();
  v.level = 7;
  v.courseIndex.reset();
  v.raceIndex = -888;
  const auto t = formatPastRunCell(v);
  EXPECT_EQ(t.level, "   7");
  EXPECT_EQ(t.courseIndex, "    ");
  EXPECT_EQ(t.raceIndex, "***");
  v.timeDiff = "1x2";
  testing::expectVbError([&] { formatPastRunCell(v); }, vb::kTypeMismatch);
}

// One past run as the horse record holds it; the defaults describe a flat turf race over 1600 of
// class 05000.
struct RunSpec {
  std::string key = "042001040502";  // venue 04, 2001, meeting 04, day 05, race 02
  std::string classCode = "05000";
  std::string track = "1";
  std::string jump = "0";
  std::string distance = "1600";
  std::string pace = "1";
};

// Writes run k, counted from 1, into the horse record, splitting the twelve-character key into
// venue, year, meeting, day and race. The remaining fields are fixed, so the second line of every
// Conditions cell reads "02 01 16 55.0", with the weight 550 shown as 55.0.
void setRun(RacehorseRecord& h, int k, const RunSpec& r) {
  h.setText(H::pastVenueCode, k, r.key.substr(0, 2));
  h.setText(H::pastYear, k, r.key.substr(2, 4));
  h.setText(H::pastMeetingNo, k, r.key.substr(6, 2));
  h.setText(H::pastMeetingDay, k, r.key.substr(8, 2));
  h.setText(H::pastRaceNo, k, r.key.substr(10, 2));
  h.setText(H::pastClassCode, k, r.classCode);
  h.setText(H::pastTrackCode, k, r.track);
  h.setText(H::pastRunByte26, k, r.jump);
  h.setText(H::pastDistance, k, r.distance);
  h.setText(H::pastPace, k, r.pace);
  h.setText(H::pastWeightCarried, k, "550");
  h.setText(H::pastCorner4, k, "03");
  h.setText(H::pastRunByte124, k, "16");
  h.setText(H::pastRunByte360, k, "02");
  h.setText(H::pastRunByte367, k, "01");
}

// Runner 2 of a four-runner day, whose day-side figures are the same for all five runs, so any
// difference between cells comes from the horse record alone.
struct PastRunsOfARunner : ::testing::Test {
  RaceCardDayRecord day = testing::plainRace(4);
  RacehorseRecord horse;
  PastRunsOfARunner() {
    // Blanking the record leaves every venue code as spaces, so no run shows until setRun fills
    // one.
    horse.bytes().assign(RacehorseRecord::kSize, ' ');
    for (int k = 1; k <= 5; ++k) {
      day.set(D::pastFirstHalfIndex, 2, k, std::int16_t{-40});
      day.set(D::pastLast3FIndex, 2, k, std::int16_t{12});
      day.set(D::pastPredicted, 2, k, std::int16_t{55});
      day.set(D::pastSpeedIndex, 2, k, std::int16_t{48});
      day.set(D::pastMarkCode, 2, k, std::int16_t{2});
      day.set(D::pastLevel, 2, k, std::int16_t{12});
      day.setText(D::pastTimeDiffIndex, 2, k, "012");
      day.set(D::pastVunPoint, 2, k, std::int16_t{8});
      day.set(D::pastRaceIndex, 2, k, std::int16_t{71});
      day.set(D::pastInt7737, 2, k, std::int16_t{3});
      day.set(D::pastCourseIndex, 2, k, std::int16_t{-4});
      day.set(D::weeksBetweenRuns, 2, k, std::int16_t{3});
    }
  }
  PastRuns runs(DisplayMode mode) { return composePastRuns(day, 2, horse, mode); }
};

// One run shown in each display mode: its first half of -40 is slow for class 05000, and cells 2
// to 5 stay empty with empty keys.
TEST_F(PastRunsOfARunner, OneRunInEachDisplayMode) {
  setRun(horse, 1, {});
  auto r = runs(DisplayMode::Sp);
  EXPECT_EQ(r.cells[0].text, "-40/ 12/ 55/ 48\n03/02/02/01/16M");
  EXPECT_EQ(r.cells[0].back, kWhite);
  EXPECT_EQ(r.cells[0].fore, kSlowPace);  // -40 at or below -27 (class 5000)
  EXPECT_EQ(r.raceKeys[0], "042001040502");
  EXPECT_EQ(runs(DisplayMode::Vp).cells[0].text, "   3/  71\n  12/-12/  8");
  // Meeting 04 shows as 4, venue 04 as 東, day 05 as 5 and track "1" as 芝, followed by the distance
  // and the class text 05.
  EXPECT_EQ(runs(DisplayMode::Conditions).cells[0].text, "4東5芝1600 05 3\n02 01 16 55.0");
  for (std::size_t k = 1; k < 5; ++k) {
    EXPECT_EQ(r.cells[k].text, "");
    EXPECT_EQ(r.raceKeys[k], "");
  }
}

// Record fields that are not ASCII show as their UTF-8 text in every mode,
// in the first run as in a later one.
TEST_F(PastRunsOfARunner, FieldsOtherThanAsciiShowAsTheirText) {
  // The bytes are written into the first two runs so that both the first cell and a later cell are
  // checked.
  for (int k = 1; k <= 2; ++k) {
    setRun(horse, k, {});
    horse.setText(H::pastCorner4, k, "\xB1 ");      // "ｱ "
    horse.setText(H::pastRunByte124, k, "\xB2\xB3");  // "ｲｳ"
  }
  const auto sp = runs(DisplayMode::Sp);
  EXPECT_EQ(sp.cells[0].text, "-40/ 12/ 55/ 48\nｱ /02/02/01/ｲｳM");
  EXPECT_EQ(sp.cells[1].text, sp.cells[0].text);
  EXPECT_EQ(runs(DisplayMode::Conditions).cells[1].text, "4東5芝1600 05 3\n02 01 ｲｳ 55.0");
  // A bad time difference in run 2 fails the whole build, not just the second cell.
  day.setText(D::pastTimeDiffIndex, 2, 2, "\x82\x50 ");  // "１ ": no number, in any mode
  testing::expectVbError([&] { runs(DisplayMode::Sp); }, vb::kTypeMismatch);
}

// For each class, the threshold is checked at the edge: the given first half must be slow, and one
// more must not be. Maiden classes use -35, OP and classes 10000 to 16000 use -15, 09000 uses -23
// and 05000 uses -27.
TEST_F(PastRunsOfARunner, ClassTextsAndSlowPaceThresholds) {
  struct Case {
    const char* classCode;
    const char* text;
    int firstHalf;  // the highest first-half index still slow
  };
  for (const auto& c : std::vector<Case>{{"00001", "新", -35}, {"00002", "未", -35}, {"00003", "未", -35},
                                         {"00004", "OP", -15}, {"05000", "05", -27}, {"09000", "09", -23},
                                         {"15000", "15", -15}, {"16000", "16", -15}, {"10000", "10", -15}}) {
    setRun(horse, 1, {.classCode = c.classCode});
    day.set(D::pastFirstHalfIndex, 2, 1, static_cast<std::int16_t>(c.firstHalf));
    const std::string want = std::string("4東5芝1600 ") + c.text + " 3\n";
    EXPECT_EQ(runs(DisplayMode::Conditions).cells[0].text.substr(0, want.size()), want) << c.classCode;
    EXPECT_EQ(runs(DisplayMode::Sp).cells[0].fore, kSlowPace) << c.classCode;
    day.set(D::pastFirstHalfIndex, 2, 1, static_cast<std::int16_t>(c.firstHalf + 1));
    EXPECT_EQ(runs(DisplayMode::Sp).cells[0].fore, kWindowText) << c.classCode;
  }
}

// A local run shows "－" without reading its class, so "xxxxx" does not throw; the overseas run
// shows "－" as well.
TEST_F(PastRunsOfARunner, VenuesSurfacesAndPaces) {
  setRun(horse, 1, {.key = "452001030507", .classCode = "xxxxx"});  // local: no class lookup
  setRun(horse, 2, {.key = "652001031002", .track = "0"});
  setRun(horse, 3, {.key = "092001031002", .track = "1", .jump = "1", .pace = "3"});
  setRun(horse, 4, {.key = "072001031002", .track = "0", .jump = "1", .pace = "2"});
  setRun(horse, 5, {.key = "1A2001031002", .track = "2", .pace = "0"});
  const auto cond = runs(DisplayMode::Conditions);
  EXPECT_EQ(cond.cells[0].text, "3地5芝1600 － 3\n02 01 16 55.0");
  EXPECT_EQ(cond.cells[1].text, "3外0ダ1600 － 3\n02 01 16 55.0");
  EXPECT_EQ(cond.cells[2].text, "3函0障1600 05 3\n02 01 16 55.0");
  // The venue "1A" has no letter, and track "2" has no surface, so meeting 3 and day 10's last
  // digit run straight into the distance.
  EXPECT_EQ(cond.cells[4].text, "301600 05 3\n02 01 16 55.0");  // no letter, no surface
  EXPECT_EQ(cond.raceKeys[0], "452001030507");
  EXPECT_EQ(cond.raceKeys[4], "1A2001031002");
  // Dirt gets the light shade and a jump race the grey one; run 4 is both dirt and jump, and grey
  // wins.
  const std::array<Rgb, 5> backs = {kWhite, kLightShade, kGreyShade, kGreyShade, kWhite};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(cond.cells[k].back, backs[k]) << k;

  const auto vp = runs(DisplayMode::Vp);
  EXPECT_EQ(vp.cells[0].text, "***/***\n  12/-12/  8");  // local: race and course index ***
  EXPECT_EQ(vp.cells[1].text, "***/***\n  12/-12/  8");  // overseas
  EXPECT_EQ(vp.cells[2].text, "+++/  71\n  12/-12/  8");    // a jump race
  const auto sp = runs(DisplayMode::Sp);
  // The last letter of the Sp cell follows the pace: 1 gives M (see above), 3 gives ?, 2 gives S
  // and 0 gives H.
  EXPECT_EQ(sp.cells[2].text.substr(sp.cells[2].text.size() - 1), "?");
  EXPECT_EQ(sp.cells[3].text.substr(sp.cells[3].text.size() - 1), "S");
  EXPECT_EQ(sp.cells[4].text.substr(sp.cells[4].text.size() - 1), "H");
  EXPECT_EQ(sp.cells[0].fore, kWindowText);  // a local race is never judged slow
}

// Codes 00 to 09 have letters of their own, 10 to 59 and 90 to 99 are local, 60 to 79 are
// overseas, and 80 to 89, letters or a leading space give none.
TEST(PastRunCell, VenueLettersByTheRangesOfTheCode) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"00", "京"}, {"05", "中"}, {"09", "函"}, {"10", "地"}, {"59", "地"}, {"60", "外"}, {"79", "外"},
      {"80", ""},   {"89", ""},   {"90", "地"}, {"99", "地"}, {"1A", ""},   {" 4", ""}};
  for (const auto& [code, letter] : cases) EXPECT_EQ(pastRunVenueLetter(code), letter) << code;
}

TEST_F(PastRunsOfARunner, ARunAtACodeOfNoRangeIsLookedUpInTheClassTable) {
  // "85" is neither local nor overseas: no letter, the class of its own,
  // and (lying between "10" and "99") no race or course index.
  setRun(horse, 1, {.key = "852001031002"});
  EXPECT_EQ(runs(DisplayMode::Conditions).cells[0].text, "30芝1600 05 3\n02 01 16 55.0");
  EXPECT_EQ(runs(DisplayMode::Vp).cells[0].text, "***/***\n  12/-12/  8");
  EXPECT_EQ(runs(DisplayMode::Sp).cells[0].fore, kSlowPace);  // -40 at or below -27
  // Outside the local range the class is read, so a class that is no number throws.
  setRun(horse, 1, {.key = "852001031002", .classCode = "xxxxx"});
  testing::expectVbError([&] { runs(DisplayMode::Sp); }, vb::kTypeMismatch);
}

// Only run 2 is filled, but run 1 has no venue, so nothing is shown at all; once run 1 is filled,
// cells end at run 3.
TEST_F(PastRunsOfARunner, TheCellsEndAtTheFirstRunWithoutAVenue) {
  setRun(horse, 2, {});
  auto r = runs(DisplayMode::Sp);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(r.cells[k].text, "");
    EXPECT_EQ(r.raceKeys[k], "");
  }
  setRun(horse, 1, {});
  r = runs(DisplayMode::Sp);
  EXPECT_NE(r.cells[1].text, "");
  EXPECT_EQ(r.raceKeys[1], "042001040502");
  EXPECT_EQ(r.cells[2].text, "");
}

// Cells written over those of another runner (the card shown before) show
// exactly what fresh cells show: no text, shade, colour or key is left over.
TEST_F(PastRunsOfARunner, CellsWrittenOverOthersShowWhatFreshCellsShow) {
  // Every pair of earlier and later mode is tried, so leftovers from any mode are caught in any
  // other.
  for (const DisplayMode before : {DisplayMode::Sp, DisplayMode::Vp, DisplayMode::Conditions})
    for (const DisplayMode mode : {DisplayMode::Sp, DisplayMode::Vp, DisplayMode::Conditions}) {
      setRun(horse, 1, {.key = "052001040502", .track = "0"});  // shaded, and slow (-40)
      for (int k = 2; k <= 5; ++k) setRun(horse, k, {.key = "062001040502", .track = "1", .jump = "1"});
      PastRuns over = runs(before);
      setRun(horse, 1, {.key = "452001030507", .classCode = "xxxxx"});  // local: white, never slow
      setRun(horse, 2, {.key = "072001031002"});
      for (int k = 3; k <= 5; ++k) horse.setText(H::pastVenueCode, k, "  ");
      // Rewrites the cells that already hold the first card, through the overload that takes an
      // existing PastRuns.
      composePastRuns(day, 2, horse, mode, over);
      const PastRuns fresh = runs(mode);
      for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(over.cells[k].text, fresh.cells[k].text) << k;
        EXPECT_EQ(over.cells[k].back, fresh.cells[k].back) << k;
        EXPECT_EQ(over.cells[k].fore, fresh.cells[k].fore) << k;
        EXPECT_EQ(over.raceKeys[k], fresh.raceKeys[k]) << k;
      }
      EXPECT_EQ(over.cells[2].text, "");
    }
}

// Each spec spoils one numeric field: the class, the distance, the meeting number and the day
// number in the key.
TEST_F(PastRunsOfARunner, FieldsThatAreNoNumberEndTheBuild) {
  for (const auto& run : std::vector<RunSpec>{{.classCode = "0500x"}, {.distance = "16x0"}, {.key = "0420010x0502"},
                                               {.key = "042001040x02"}}) {
    setRun(horse, 1, run);
    testing::expectVbError([&] { runs(DisplayMode::Vp); }, vb::kTypeMismatch);
  }
}

}  // namespace
}  // namespace gallopex
