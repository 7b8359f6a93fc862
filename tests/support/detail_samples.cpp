/*
 * Builds the racehorse, jockey and trainer records that the detail tests expect, and turns each
 * record back into the service line whose registration should give that record. newcomerHorse lays
 * out a profile over blanks with zeroed counts. fullHistoryHorse starts from it, then adds
 * statistics groups and five past-run blocks from the kRuns table. sampleJockey and sampleTrainer
 * build master records in the same way: zero every count, then set chosen groups. racehorseLineOf
 * and masterLineOf turn the record layout back into the line layout, and putWorkout and putPartner
 * overwrite parts of a runner line in place without changing its length.
 */
#include "support/detail_samples.h"

#include <vector>

namespace gallopex::testing {

namespace {

using H = RacehorseLayout;
using J = JockeyLayout;
using T = TrainerLayout;

// One row of kRuns per past-run block. The members named by a byte number (b246, mark358 and so
// on) go into the record fields of the same number. corners holds the four corner positions in
// order.
struct PastRun {
  const char *venue, *year, *meeting, *day, *raceNo, *date, *name, *grade, *category, *classCode, *track,
      *direction, *course, *distance, *runners, *pace, *going, *bracket, *horseNo, *blinkers, *weight, *b246, *b249,
      *b252, *b292, *mark358, *mark359, *popularity, *odds, *placing, *b375, *b382, *corners[4], *b517;
};

// Row k−1 fills block k, so run 1, dated 20200105, comes first and older runs follow. Rows 3 and 4
// leave the race name blank. Row 4 also blanks the class code, pace, marks, popularity and odds,
// so the detail view meets filled blocks as well as blank ones.
const PastRun kRuns[5] = {
    {"04", "2020", "01", "01", "01", "20200105", "ｼﾞｭﾆｱｶｯﾌﾟ", " ", "3", "05000", "1", "1", "1", "1600", "04", "1",
     "0", "1", "01", " ", "550", "480", "+02", "105", "ﾀｹﾕﾀｶ  ", "0", "1", "01", "00023", "01", "1352", "355",
     {"  ", " 2", " 1", " 1"}, "東京芝1600ｍ良"},
    {"05", "2019", "05", "08", "11", "20191222", "有馬記念", "0", "3", "00004", "1", "0", "2", "2500", "16", "0",
     "1", "7", "14", "1", "570", "482", "-04", "098", "ｵﾘﾋﾞｴｰﾙ ", "2", "9", "03", "00156", "04", "2321", "361",
     {"12", "10", " 8", " 5"}, "中山芝2500ｍ稍"},
    {"08", "2019", "02", "04", "09", "20190818", "              ", "2", "B", "01000", "0", "0", "0", "1700", "13", "2",
     "3", "5", "09", "2", "560", "486", "+06", "087", "ｲｹｿﾞｴ   ", "3", "4", "06", "01234", "13", "1469", "392",
     {"31", "  ", "  ", "  "}, "札幌ダ1700ｍ不"},
    {"42", "2019", "03", "01", "05", "20190601", "              ", "9", "Z", "     ", "2", "9", "9", "1200", "08", " ",
     "9", "2", "03", "B", "540", "480", "  0", "000", "ﾛｰｶﾙ    ", " ", " ", "  ", "     ", "00", "0000", "000",
     {"  ", "  ", "  ", "  "}, "地方交流"},
    {"00", "2019", "01", "01", "03", "20190105", "新馬戦", " ", "2", "00001", "1", "0", "3", "1400", "12", "1", "2",
     "4", "08", " ", "540", "470", "  0", "121", "ﾆｭｰｶﾏｰ  ", "1", "0", "02", "12345", "02", "2245", "349",
     {"45", "32", "20", " 7"}, "京都芝1400ｍ重"},
};

}  // namespace

// Every field that is not set here keeps the spaces from blankRecord. No past-run field is
// touched, so all past-run blocks stay blank.
RacehorseRecord newcomerHorse(std::string_view horseId) {
  auto h = blankRecord<H>();
  h.setText(H::horseId, horseId);
  putText(h, H::horseName, "テストホース");
  h.setText(H::birthYear, "2017");
  h.setText(H::birthMonthDay, "0303");
  h.setText(H::coatColourCode, "07");
  h.setText(H::breedingMarkCode, "00");
  h.setText(H::sexCode, "1");
  putText(h, H::sireName, "ステイゴールド");
  putText(h, H::damName, "テストメア");
  putText(h, H::damSireName, "メジロマックイーン");
  putText(h, H::damDamName, "テストダム");
  putText(h, H::ownerName, "テスト馬主");
  putText(h, H::breederName, "テスト牧場");
  h.setText(H::mainPrize, "0000000000");
  h.setText(H::prizeEarned, "0000000000");
  h.setText(H::prizeAdded, "0000000000");
  h.setText(H::dataDate, "20200112");
  // The counts from careerTotalFirst up to exchangeFirst are 3 bytes wide, and those from
  // exchangeFirst up to horseLine945 are 2 bytes. A 24-byte span, for example, becomes eight
  // "000".
  zeroCounts(h, H::careerTotalFirst.offset, H::exchangeFirst.offset, 3);
  zeroCounts(h, H::exchangeFirst.offset, H::horseLine945.offset, 2);
  return h;
}

// Overwrites the newcomer's profile, prizes and chosen count groups, and fills all five past-run
// blocks. Counts not named here keep the zeros set by newcomerHorse.
RacehorseRecord fullHistoryHorse(std::string_view horseId, std::string_view horseNo) {
  auto h = newcomerHorse(horseId);
  putText(h, H::horseName, "サクラバクシンオー");
  h.setText(H::birthYear, "2016");
  h.setText(H::birthMonthDay, "0405");
  h.setText(H::coatColourCode, "03");
  h.setText(H::breedingMarkCode, "01");
  h.setText(H::sexCode, "0");
  putText(h, H::sireName, "サンデーサイレンス");
  putText(h, H::damName, "ウインドインハーヘア");
  putText(h, H::damSireName, "アルザオ");
  putText(h, H::damDamName, "バーグクレア");
  putText(h, H::ownerName, "（有）テストレーシング");
  putText(h, H::breederName, "ノーザンファーム");
  h.setText(H::mainPrize, "9876543210");
  h.setText(H::prizeEarned, "0004500000");
  h.setText(H::prizeAdded, "0000123000");
  // putGroup writes four counts side by side from the first field's offset, each as wide as that
  // field. The 2-byte values for exchangeFirst match the 2-byte zeroing it got in newcomerHorse.
  putGroup(h, H::careerTotalFirst, {"003", "002", "001", "004"});
  putGroup(h, H::otherTotalFirst, {"001", "000", "000", "002"});
  putGroup(h, H::exchangeFirst, {"00", "00", "01", "01"});
  h.setText(H::styleTop2Escape, "01");
  h.setText(H::styleTop2Front, "02");
  h.setText(H::styleTop2Stalk, "01");
  h.setText(H::styleTop2Closer, "01");
  putGroup(h, H::turfRightFirst, {"01", "01", "00", "02"});
  putGroup(h, H::turfLeftFirst, {"02", "00", "00", "00"});
  putGroup(h, H::dirtRightFirst, {"00", "01", "00", "01"});
  putGroup(h, H::jumpsFirst, {"00", "00", "00", "01"});
  putGroup(h, H::turfGoodFirst, {"02", "01", "00", "01"});
  putGroup(h, H::turfYieldingFirst, {"01", "00", "00", "01"});
  putGroup(h, H::dirtBadFirst, {"00", "01", "00", "00"});
  putGroup(h, H::turfTo1400First, {"01", "00", "00", "00"});
  putGroup(h, H::turfTo1600First, {"01", "00", "01", "00"});
  putGroup(h, H::turfOver2200First, {"00", "01", "00", "02"});
  putGroup(h, H::dirtTo1800First, {"00", "01", "00", "01"});
  // k is the record's block number, from 1 to 5, and kRuns is indexed from 0.
  for (int k = 1; k <= 5; ++k) {
    const PastRun& r = kRuns[k - 1];
    h.setText(H::pastVenueCode, k, r.venue);
    h.setText(H::pastYear, k, r.year);
    h.setText(H::pastMeetingNo, k, r.meeting);
    h.setText(H::pastMeetingDay, k, r.day);
    h.setText(H::pastRaceNo, k, r.raceNo);
    h.setText(H::pastRaceDate, k, r.date);
    putText(h, H::pastRaceName, k, r.name);
    h.setText(H::pastGradeCode, k, r.grade);
    h.setText(H::pastRunByte99, k, r.category);
    h.setText(H::pastClassCode, k, r.classCode);
    h.setText(H::pastTrackCode, k, r.track);
    h.setText(H::pastDirection, k, r.direction);
    h.setText(H::pastCourseLetter, k, r.course);
    h.setText(H::pastDistance, k, r.distance);
    h.setText(H::pastRunByte124, k, r.runners);
    h.setText(H::pastPace, k, r.pace);
    h.setText(H::pastGoing, k, r.going);
    h.setText(H::pastBracketNo, k, r.bracket);
    // Only run 1 takes the caller's horse number. Runs 2 to 5 keep the numbers in their rows.
    h.setText(H::pastHorseNo, k, k == 1 ? horseNo : std::string_view(r.horseNo));
    h.setText(H::pastBlinkers, k, r.blinkers);
    h.setText(H::pastWeightCarried, k, r.weight);
    h.setText(H::pastRunByte246, k, r.b246);
    h.setText(H::pastRunByte249, k, r.b249);
    h.setText(H::pastRunByte252, k, r.b252);
    putText(h, H::pastRunByte292, k, r.b292);
    h.setText(H::pastRunByte358, k, r.mark358);
    h.setText(H::pastRunByte359, k, r.mark359);
    h.setText(H::pastRunByte360, k, r.popularity);
    h.setText(H::pastRunByte362, k, r.odds);
    h.setText(H::pastRunByte367, k, r.placing);
    h.setText(H::pastRunByte371, k, r.placing);  // the placing the race card ranks by
    h.setText(H::pastRunByte375, k, r.b375);
    h.setText(H::pastRunByte382, k, r.b382);
    // The four corner fields are put in an array so that r.corners[c] goes to corner c+1.
    const TextField corners[] = {H::pastCorner1, H::pastCorner2, H::pastCorner3, H::pastCorner4};
    for (int c = 0; c < 4; ++c) h.setText(corners[c], k, r.corners[c]);
    putText(h, H::pastRunByte517, k, r.b517);
    // The workout kept with the run.
    h.setText(H::pastWorkoutDate2, k, r.date);
    putText(h, H::pastWorkoutDate1, k, "ﾀｹﾕﾀｶ");
    putText(h, H::pastRunByte417, k, "美南W");
    putText(h, H::pastRunByte423, k, "Ｂ");
    putText(h, H::pastRunByte425, k, "良");
    h.setText(H::pastWorkout8F, k, "  ----");
    h.setText(H::pastWorkout7F, k, "  ----");
    h.setText(H::pastWorkout6F, k, "  81.2");
    h.setText(H::pastWorkout5F, k, "  66.0");
    h.setText(H::pastWorkout4F, k, "  51.8");
    h.setText(H::pastWorkout3F, k, "  38.1");
    h.setText(H::pastWorkout1F, k, "  12.4");
    h.setText(H::pastRunByte469, k, std::to_string(k % 10));
    putText(h, H::pastRunByte470, k, "馬なり");
    h.setText(H::pastRunByte476, k, std::to_string(k));
    putText(h, H::pastExceptionNote, k, "併せ馬で先着。動きは上々で仕上がり良好な様子");
  }
  return h;
}

// Zeroes the count spans first and sets the chosen groups and prizes after that. Doing it the
// other way round would let zeroCounts wipe out the set values. Career counts are 4 bytes wide,
// and the this-year, last-year and style counts are 3 bytes.
JockeyRecord sampleJockey(std::string_view code, std::string_view stableCode) {
  auto j = blankRecord<J>();
  j.setText(J::jockeyCode, code);
  putText(j, J::jockeyName, "  武　豊");
  putText(j, J::jockeyName2, "ﾀｹ ﾕﾀｶ");
  j.setText(J::birthDate, "19690315");
  j.setText(J::regionCode, "1");
  j.setText(J::stableCode, stableCode);
  j.setText(J::dataDate, "20200110");
  zeroCounts(j, J::careerFlatFirst.offset, J::thisYearFlatFirst.offset, 4);
  zeroCounts(j, J::thisYearFlatFirst.offset, J::thisYearPrizeFlat.offset, 3);
  zeroCounts(j, J::lastYearFlatFirst.offset, J::lastYearPrizeFlat.offset, 3);
  zeroCounts(j, J::thisYearStyleEscape.offset, J::thisYearText829.offset, 3);
  zeroCounts(j, J::lastYearStyleEscape.offset, J::lastYearText1569.offset, 3);
  // Set after the zeroing, because zeroCounts stops at thisYearPrizeFlat and lastYearPrizeFlat and
  // never writes these fields.
  j.setText(J::thisYearPrizeFlat, "0012345");
  j.setText(J::thisYearAddedFlat, "000120");
  j.setText(J::thisYearPrizeJumps, "0000000");
  j.setText(J::thisYearAddedJumps, "000000");
  putGroup(j, J::careerFlatFirst, {"0120", "0098", "0087", "0700"});
  putGroup(j, J::careerJumpsFirst, {"0001", "0000", "0000", "0003"});
  putGroup(j, J::thisYearFlatFirst, {"012", "010", "008", "050"});
  putGroup(j, J::lastYearFlatFirst, {"090", "075", "060", "400"});
  j.setText(J::thisYearStyleEscape, "003");
  j.setText(J::lastYearStyleEscape, "021");
  // Unlike the other counts, this one is space-padded, so a test sees a count with leading blanks.
  j.setText(J::thisYearStyleCloser, "  1");
  putGroup(j, J::thisYearTurfRightFirst, {"005", "004", "002", "020"});
  putGroup(j, J::thisYearStraightFirst, {"001", "000", "000", "001"});
  putGroup(j, J::lastYearDirtHeavyFirst, {"003", "001", "002", "010"});
  putGroup(j, J::thisYearJumpGoodFirst, {"001", "000", "000", "001"});
  putGroup(j, J::thisYearTurfTo2200First, {"002", "001", "000", "003"});
  putGroup(j, J::thisYearTurfOver2200First, {"000", "001", "000", "001"});
  putGroup(j, J::thisYearDirtTo1000First, {"002", "001", "000", "009"});
  putGroup(j, J::lastYearKokuraFirst, {"000", "000", "001", "004"});
  putGroup(j, J::thisYearTokyoFirst, {"004", "003", "001", "012"});
  return j;
}

// Follows the same order as sampleJockey: blanks, profile, zeroed count spans, then the chosen
// groups.
TrainerRecord sampleTrainer(std::string_view code) {
  auto t = blankRecord<T>();
  t.setText(T::trainerCode, code);
  putText(t, T::trainerName, "藤沢和雄");
  putText(t, T::trainerName2, "ﾌｼﾞｻﾜ ｶｽﾞｵ");
  t.setText(T::birthDate, "19510305");
  t.setText(T::regionCode, "2");
  t.setText(T::centreCode, "3");
  t.setText(T::dataDate, "20200110");
  zeroCounts(t, T::careerFlatFirst.offset, T::thisYearFlatFirst.offset, 4);
  zeroCounts(t, T::thisYearFlatFirst.offset, T::thisYearPrizeFlat.offset, 3);
  zeroCounts(t, T::lastYearFlatFirst.offset, T::lastYearPrizeFlat.offset, 3);
  zeroCounts(t, T::thisYearTurfTo1000First.offset, T::thisYearText564.offset, 3);
  zeroCounts(t, T::lastYearTurfTo1000First.offset, T::lastYearText1088.offset, 3);
  t.setText(T::thisYearPrizeFlat, "0001234");
  t.setText(T::thisYearAddedFlat, "000056");
  t.setText(T::thisYearPrizeJumps, "0000000");
  t.setText(T::thisYearAddedJumps, "000000");
  putGroup(t, T::careerFlatFirst, {"0450", "0380", "0301", "1600"});
  putGroup(t, T::careerJumpsFirst, {"0002", "0001", "0000", "0010"});
  putGroup(t, T::thisYearFlatFirst, {"003", "002", "001", "010"});
  putGroup(t, T::thisYearExchangeFirst, {"001", "000", "000", "000"});
  putGroup(t, T::lastYearTurfTo1400First, {"004", "002", "003", "011"});
  putGroup(t, T::thisYearDirtTo2200First, {"001", "001", "000", "002"});
  putGroup(t, T::lastYearHakodateFirst, {"002", "000", "000", "002"});
  return t;
}

// The line begins with the record's first kHorsePartBytes bytes as they stand. Then come five
// past-run blocks and fifty older-run blocks, each started as spaces, so a field missing from
// pastRunFields or olderRunFields stays blank.
std::string racehorseLineOf(const RacehorseRecord& horse) {
  std::string line(horse.span(0, kHorsePartBytes));
  for (int k = 1; k <= 5; ++k) {
    std::string block(kPastRunBlockBytes, ' ');
    for (const auto& f : H::pastRunFields)
      block.replace(static_cast<std::size_t>((f.offset - kPastRunBlocksOffset) / 5), static_cast<std::size_t>(f.width),
                    horse.text(f, k));
    line += block;
  }
  for (int k = 6; k <= 55; ++k) {
    std::string block(kOlderRunBlockBytes, ' ');
    for (const auto& f : H::olderRunFields)
      block.replace(static_cast<std::size_t>((f.offset - kOlderRunBlocksOffset) / 50),
                    static_cast<std::size_t>(f.width), horse.text(f, k));
    line += block;
  }
  return line;
}

namespace {
// A master record as its line: each career count gets a fifth byte back.
template <class Layout>
std::string masterLineOf(const Record<Layout>& r, int careerOffset) {
  // The bytes before the career counts are copied unchanged.
  std::string line(r.span(0, careerOffset));
  // Eight 4-byte counts of the record each become five bytes in the line, so "0120" is written as
  // "01200".
  for (int k = 0; k < 8; ++k) line += std::string(r.span(careerOffset + 4 * k, 4)) + "0";
  // The rest of the record, from just past the eight counts (careerOffset + 32), is appended as it
  // stands, so the line is 8 bytes longer than the record.
  line += r.span(careerOffset + 32, Layout::size - careerOffset - 32);
  return line;
}
}  // namespace

// Jockeys and trainers both start their eight career counts at careerFlatFirst.
std::string jockeyLineOf(const JockeyRecord& jockey) { return masterLineOf(jockey, J::careerFlatFirst.offset); }
std::string trainerLineOf(const TrainerRecord& trainer) { return masterLineOf(trainer, T::careerFlatFirst.offset); }

// The seventeen fields of a block are converted to Shift-JIS and fitted to their widths by
// text::fixedWidth, in line order. The widths add up to 117, and the comment starts 77 bytes into
// the block. That is why card_lines puts workout 2's kind at 373 (256 + 117) and workout 3's
// comment at 490 + 77.
void putWorkout(std::string& line, int slot, const WorkoutSpec& w) {
  std::string block;
  const std::vector<std::pair<const std::string*, int>> fields = {
      {&w.kind, 1},     {&w.date, 8},     {&w.rider, 8},    {&w.place, 6},    {&w.course, 2},   {&w.going, 2},
      {&w.times[0], 6}, {&w.times[1], 6}, {&w.times[2], 6}, {&w.times[3], 6}, {&w.times[4], 6}, {&w.times[5], 6},
      {&w.times[6], 6}, {&w.position, 1}, {&w.action, 6},   {&w.mark, 1},     {&w.comment, 40}};
  for (const auto& [value, width] : fields) block += text::fixedWidth(text::utf8ToSjis(*value), width);
  // workoutBlockStart counts from 1, so 1 is taken off. Only block.size() bytes are replaced,
  // which keeps the runner line's length.
  line.replace(static_cast<std::size_t>(workoutBlockStart(slot) - 1), block.size(), block);
}

// Puts the partner kind at byte 607 (index 606) and 86 bytes of text right after it. Both are
// fitted to their widths, so the line keeps its length.
void putPartner(std::string& line, std::string_view kind, std::string_view utf8Text) {
  line.replace(606, 1, text::fixedWidth(kind, 1));
  line.replace(607, 86, text::fixedWidth(text::utf8ToSjis(utf8Text), 86));
}

// Slot 1 differs from slots 2 and 3 in kind, rider, action and comment. Each slot's date is one
// week before the previous one, position is slot + 4 and mark is the slot number. Slot 1's
// comment, at 46 Shift-JIS bytes, is longer than its 40-byte field.
WorkoutSpec sampleWorkout(int slot) {
  WorkoutSpec w;
  w.kind = slot == 1 ? "1" : "0";
  w.date = slot == 1 ? "20200108" : slot == 2 ? "20200101" : "20191225";
  w.rider = slot == 1 ? "ﾀｹﾕﾀｶ" : "助手";
  w.place = "美南W";
  w.course = "Ｂ";
  w.going = "良";
  w.times = {"  ----", "  97.5", "  81.2", "  66.0", "  51.8", "  38.1", "  12.4"};
  w.position = std::to_string(slot + 4);
  w.action = slot == 1 ? "一杯" : "馬なり";
  w.mark = std::to_string(slot);
  w.comment = slot == 1 ? "直線で追われて鋭く伸び、併走馬に３馬身先着した" : "軽め";
  return w;
}

}  // namespace gallopex::testing
