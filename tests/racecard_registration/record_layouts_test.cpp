/*
 * Checks three fixed-width record layouts, the race card, race card day and racehorse records,
 * against their declared sizes. Each test lists a layout's fields in declaration order through a
 * local F macro, which turns a field into a Span of its name, start offset and full extent.
 * expectTiles then requires the spans to follow one another with no gap or overlap and to end
 * exactly at the record size. Spot checks after each list pin absolute offsets and the index
 * arithmetic of repeated fields with worked numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/racehorse_record.h"

namespace gallopex {
namespace {

// A field's name only labels failures. bytes is the whole run of the field, every repeat included,
// not the width of one element.
struct Span {
  const char* name;
  int offset;
  int bytes;
};

// Each record's fields, in declaration order, must cover it exactly: every
// field starts where the one before it ends and the last ends at the size.
void expectTiles(const std::vector<Span>& fields, int size) {
  // The first field must start at offset 0.
  int at = 0;
  for (const auto& f : fields) {
    EXPECT_EQ(f.offset, at) << f.name;
    // The next field must start where this one ends. A gap or overlap therefore fails under the
    // following field's name, not under the field whose size is wrong.
    at = f.offset + f.bytes;
  }
  // Comparing the last end with the size catches trailing bytes that no field covers; an empty
  // list would pass only for size 0.
  EXPECT_EQ(at, size);
}

TEST(RaceCardRecordLayout, FieldsCoverTheRecordInOrder) {
// #n turns the field into its own name for the failure message, and bytes() gives the field's full
// extent rather than one element.
#define F(n) Span{#n, RaceCardLayout::n.offset, RaceCardLayout::n.bytes()}
  // Race-level card fields come first, then per-runner fields such as horseId, jockeyCode and the
  // workout tables, each repeated for every runner, up to 13835 bytes.
  expectTiles({F(venueCode), F(raceYear), F(meetingNo), F(meetingDay), F(raceNo), F(raceDate), F(cardLine21),
      F(cardLine23), F(cardLine24), F(cardLine25), F(editionNo), F(raceTitle), F(cardLine59),
      F(gradeCode), F(cardLine74), F(conditionName), F(cardLine94), F(cardLine96), F(categoryCode),
      F(cardLine99), F(classCode), F(cardLine105), F(cardLine106), F(cardLine107), F(cardLine108),
      F(distance), F(cardLine113), F(cardLine114), F(recordTime), F(cardLine126), F(cardLine156),
      F(cardLine159), F(cardLine167), F(cardLine175), F(cardLine179), F(cardLine209), F(cardLine212),
      F(cardLine220), F(cardLine222), F(cardLine230), F(cardLine234), F(cardLine264), F(cardLine267),
      F(cardLine275), F(cardLine277), F(cardLine286), F(cardLine295), F(cardLine304), F(cardLine313),
      F(cardLine322), F(dayFlag), F(postTime), F(runnerCount), F(cardLine339), F(goodGoingTime),
      F(heavyGoingTime), F(paceForecast), F(cardLine350), F(cardLine358), F(runnerVenueCode),
      F(runnerYear), F(runnerMeetingNo), F(runnerMeetingDay), F(runnerRaceNo), F(runnerRaceDate),
      F(runnerLine21), F(runnerLine23), F(runnerLine24), F(horseId), F(horseName), F(runnerLine63),
      F(runnerLine65), F(runnerLine66), F(runnerLine68), F(runnerLine108), F(runnerLine128),
      F(runnerLine148), F(runnerLine149), F(jockeyCode), F(jockeyName), F(runnerLine189),
      F(runnerLine197), F(runnerLine198), F(runnerLine200), F(runnerLine205), F(runnerLine206),
      F(trainerCode), F(trainerName), F(runnerLine244), F(runnerLine252), F(runnerLine254),
      F(runnerLine255), F(workoutKind), F(workoutDate), F(workoutRider), F(workoutPlace),
      F(workoutCourse), F(workoutGoing), F(workout8F), F(workout7F), F(workout6F), F(workout5F),
      F(workout4F), F(workout3F), F(workout1F), F(workoutPosition), F(workoutAction), F(workoutMark),
      F(workoutComment), F(partnerKind), F(partnerText), F(runnerLine694), F(runnerLine702)}, 13835);
#undef F
  using L = RaceCardLayout;
  // kSize must equal the tiled total, so the record type and its layout cannot disagree about the
  // size.
  EXPECT_EQ(RaceCardRecord::kSize, 13835);
  EXPECT_EQ(L::runnerCount.offset, 336);
  EXPECT_EQ(L::dayFlag.offset, 330);
  // width is the size of one element, unlike the bytes() used for tiling.
  EXPECT_EQ(L::cardLine358.width, 140);
  // horseId is 7 bytes per runner, so runner 2's id starts right after runner 1's: 947 + 7 = 954.
  EXPECT_EQ(L::horseId.at(1, 2), 947 + 7);
  // Runner 18's 5-byte jockey code starts 17 codes in: 3215 + 85 = 3300.
  EXPECT_EQ(L::jockeyCode.at(1, 18), 3215 + 5 * 17);
  // Workout (w, r) at offset + width * ((w - 1) + 3 * (r - 1)).
  EXPECT_EQ(L::workoutComment.at(2, 3, 2), 9245 + 40 * (2 + 3 * 1));
  EXPECT_EQ(L::partnerKind.offset, 11405);
  // Runner 18's 40-byte element ends at 13835, so the runner tables close exactly at the end of
  // the record with the eighteenth runner.
  EXPECT_EQ(L::runnerLine702.at(1, 18) + 40, 13835);
}

// The day record mixes race-level fields with per-runner arrays of 2-byte numbers, and it must
// tile exactly 8097 bytes.
TEST(RaceCardDayRecordLayout, FieldsCoverTheRecordInOrder) {
#define F(n) Span{#n, RaceCardDayLayout::n.offset, RaceCardDayLayout::n.bytes()}
  expectTiles({F(meetingLabel), F(raceKey), F(raceDate), F(postTime), F(raceTitle), F(cardLine25), F(editionNo),
      F(cardLine74), F(conditionName), F(cardLine94), F(cardLine96), F(categoryCode), F(cardLine99),
      F(classCode), F(distance), F(courseFlags), F(gradeCode), F(runnerCount), F(goodGoingTime),
      F(heavyGoingTime), F(recordTime), F(paceForecast), F(dayFlag), F(jockeyCode), F(horseId),
      F(trainerCode), F(runnerFlag435), F(blinkers), F(weightCarried), F(serviceMark),
      F(dayHorseRecordNo), F(spareInts579), F(dayText615), F(jockeyText), F(jockeyRank), F(horseText),
      F(runnerInt2173), F(weeksBetweenRuns), F(spareNums2425), F(spareNums2497), F(spareNums2569),
      F(runnerText2641), F(pastSpeedIndex), F(spIndex), F(spMark), F(pastPredicted), F(pastMarkCode),
      F(pastLast3FIndex), F(pastFirstHalfIndex), F(prevValue), F(prevMark), F(runnerInt3865),
      F(runnerInt3901), F(raceLevel), F(pastLevel), F(popularityBucketCounts), F(predictionBucketCounts),
      F(popularityBucketRate), F(predictionBucketRate), F(positionValue2), F(positionTrend),
      F(runningStyleValue), F(pastTimeDiffIndex), F(pastVunPoint), F(vunPoint), F(vunMark), F(prevMark2),
      F(pastRaceIndex), F(pastInt7737), F(pastCourseIndex)}, 8097);
#undef F
  using L = RaceCardDayLayout;
  // kSize must equal the tiled total, so the record type and its layout cannot disagree about the
  // size.
  EXPECT_EQ(RaceCardDayRecord::kSize, 8097);
  EXPECT_EQ(L::pastSpeedIndex.at(2, 1, 1), 2821);  // element (1, 0) is unused
  // The last index counts from 0 here, 18 × 5 rather than 18 × 4, which gives 2209 + 2 × (17 + 90)
  // = 2423.
  EXPECT_EQ(L::weeksBetweenRuns.at(2, 18, 5), 2209 + 2 * (17 + 18 * 5));
  // (i, b, p) at offset + 2 * ((i - 1) + 18 * (b - 1) + 126 * (p - 1)).
  EXPECT_EQ(L::popularityBucketCounts.at(2, 3, L::bucketCell(5, 4)), 4119 + 2 * (2 + 18 * 4 + 126 * 3));
  // Cell (18, 7, 4) lies 17 + 108 + 378 = 503 elements in, and its two bytes end at 6135. That is
  // 5127 + 1006 + 2, which fits a popularity table of 18 × 7 × 4 two-byte counts (1008 bytes)
  // running from 4119 to 5127.
  EXPECT_EQ(L::predictionBucketCounts.at(2, 18, L::bucketCell(7, 4)) + 2, 6135);
  // Only seven b values exist. By the formula above, an unchecked b = 8 would address the same
  // cell as (1, p + 1), so bucketCell throws.
  EXPECT_THROW(L::bucketCell(8, 1), vb::Error);
  // raceLevel and vunMark are pinned so that a resized field before them shows as a moved offset,
  // not only as a tiling failure.
  EXPECT_EQ(L::raceLevel.offset, 3937);
  EXPECT_EQ(L::vunMark.offset, 7485);
  EXPECT_EQ(dayRecordNumber(3, 1), 37);
}

// The racehorse record holds the horse part, then five full past-run blocks stored field by field,
// then fifty shorter older-run blocks stored the same way, and last the memo, 5364 bytes in all.
TEST(RacehorseRecordLayout, FieldsCoverTheRecordInOrder) {
#define F(n) Span{#n, RacehorseLayout::n.offset, RacehorseLayout::n.bytes()}
  expectTiles({F(horseId), F(horseName), F(horseLine38), F(birthYear), F(birthMonthDay), F(coatColourCode),
      F(horseLine88), F(horseLine90), F(breedingMarkCode), F(sexCode), F(horseLine96), F(sireId),
      F(sireName), F(damId), F(damName), F(damSireId), F(damSireName), F(damDamId), F(damDamName),
      F(horseLine262), F(ownerName), F(horseLine384), F(horseLine404), F(breederName), F(horseLine464),
      F(horseLine484), F(horseLine489), F(horseLine494), F(horseLine526), F(horseLine534),
      F(horseLine536), F(horseLine537), F(horseLine545), F(horseLine546), F(horseLine554),
      F(horseLine560), F(mainPrize), F(prizeEarned), F(horseLine590), F(horseLine600), F(prizeAdded),
      F(horseLine620), F(horseLine621), F(horseLine622), F(horseLine623), F(horseLine624), F(dataDate),
      F(careerTotalFirst), F(careerTotalSecond), F(careerTotalThird), F(careerTotalOther),
      F(otherTotalFirst), F(otherTotalSecond), F(otherTotalThird), F(otherTotalOther), F(exchangeFirst),
      F(exchangeSecond), F(exchangeThird), F(exchangeOther), F(styleTop2Escape), F(styleTop2Front),
      F(styleTop2Stalk), F(styleTop2Closer), F(turfRightFirst), F(turfRightSecond), F(turfRightThird),
      F(turfRightOther), F(turfLeftFirst), F(turfLeftSecond), F(turfLeftThird), F(turfLeftOther),
      F(dirtRightFirst), F(dirtRightSecond), F(dirtRightThird), F(dirtRightOther), F(dirtLeftFirst),
      F(dirtLeftSecond), F(dirtLeftThird), F(dirtLeftOther), F(straightFirst), F(straightSecond),
      F(straightThird), F(straightOther), F(jumpsFirst), F(jumpsSecond), F(jumpsThird), F(jumpsOther),
      F(turfGoodFirst), F(turfGoodSecond), F(turfGoodThird), F(turfGoodOther), F(turfYieldingFirst),
      F(turfYieldingSecond), F(turfYieldingThird), F(turfYieldingOther), F(turfHeavyFirst),
      F(turfHeavySecond), F(turfHeavyThird), F(turfHeavyOther), F(turfBadFirst), F(turfBadSecond),
      F(turfBadThird), F(turfBadOther), F(dirtGoodFirst), F(dirtGoodSecond), F(dirtGoodThird),
      F(dirtGoodOther), F(dirtYieldingFirst), F(dirtYieldingSecond), F(dirtYieldingThird),
      F(dirtYieldingOther), F(dirtHeavyFirst), F(dirtHeavySecond), F(dirtHeavyThird), F(dirtHeavyOther),
      F(dirtBadFirst), F(dirtBadSecond), F(dirtBadThird), F(dirtBadOther), F(jumpGoodFirst),
      F(jumpGoodSecond), F(jumpGoodThird), F(jumpGoodOther), F(jumpYieldingFirst), F(jumpYieldingSecond),
      F(jumpYieldingThird), F(jumpYieldingOther), F(jumpHeavyFirst), F(jumpHeavySecond),
      F(jumpHeavyThird), F(jumpHeavyOther), F(jumpBadFirst), F(jumpBadSecond), F(jumpBadThird),
      F(jumpBadOther), F(turfTo1000First), F(turfTo1000Second), F(turfTo1000Third), F(turfTo1000Other),
      F(turfTo1200First), F(turfTo1200Second), F(turfTo1200Third), F(turfTo1200Other), F(turfTo1400First),
      F(turfTo1400Second), F(turfTo1400Third), F(turfTo1400Other), F(turfTo1600First),
      F(turfTo1600Second), F(turfTo1600Third), F(turfTo1600Other), F(turfTo1800First),
      F(turfTo1800Second), F(turfTo1800Third), F(turfTo1800Other), F(turfTo2000First),
      F(turfTo2000Second), F(turfTo2000Third), F(turfTo2000Other), F(turfTo2200First),
      F(turfTo2200Second), F(turfTo2200Third), F(turfTo2200Other), F(turfOver2200First),
      F(turfOver2200Second), F(turfOver2200Third), F(turfOver2200Other), F(dirtTo1000First),
      F(dirtTo1000Second), F(dirtTo1000Third), F(dirtTo1000Other), F(dirtTo1200First),
      F(dirtTo1200Second), F(dirtTo1200Third), F(dirtTo1200Other), F(dirtTo1400First),
      F(dirtTo1400Second), F(dirtTo1400Third), F(dirtTo1400Other), F(dirtTo1600First),
      F(dirtTo1600Second), F(dirtTo1600Third), F(dirtTo1600Other), F(dirtTo1800First),
      F(dirtTo1800Second), F(dirtTo1800Third), F(dirtTo1800Other), F(dirtTo2000First),
      F(dirtTo2000Second), F(dirtTo2000Third), F(dirtTo2000Other), F(dirtTo2200First),
      F(dirtTo2200Second), F(dirtTo2200Third), F(dirtTo2200Other), F(dirtOver2200First),
      F(dirtOver2200Second), F(dirtOver2200Third), F(dirtOver2200Other), F(horseLine945),
      F(pastVenueCode), F(pastYear), F(pastMeetingNo), F(pastMeetingDay), F(pastRaceNo), F(pastRaceDate),
      F(pastRunByte21), F(pastRunByte23), F(pastRunByte24), F(pastRunByte25), F(pastRunByte26),
      F(pastRunByte27), F(pastRunByte30), F(pastRaceName), F(pastGradeCode), F(pastRunByte75),
      F(pastRunByte77), F(pastRunByte95), F(pastRunByte97), F(pastRunByte99), F(pastRunByte100),
      F(pastClassCode), F(pastRunByte106), F(pastRunByte108), F(pastRunByte109), F(pastRunByte114),
      F(pastTrackCode), F(pastDirection), F(pastRunByte118), F(pastCourseLetter), F(pastDistance),
      F(pastRunByte124), F(pastRunByte126), F(pastPace), F(pastRunByte129), F(pastGoing),
      F(pastRunByte131), F(pastRunByte132), F(pastBracketNo), F(pastHorseNo), F(pastRunByte155),
      F(pastRunByte157), F(pastRunByte159), F(pastRunByte160), F(pastRunByte162), F(pastRunByte202),
      F(pastRunByte222), F(pastBlinkers), F(pastWeightCarried), F(pastRunByte246), F(pastRunByte249),
      F(pastRunByte252), F(pastRunByte255), F(pastRunByte260), F(pastRunByte292), F(pastRunByte300),
      F(pastRunByte301), F(pastRunByte303), F(pastRunByte308), F(pastRunByte309), F(pastRunByte310),
      F(pastRunByte315), F(pastRunByte347), F(pastRunByte355), F(pastRunByte357), F(pastRunByte358),
      F(pastRunByte359), F(pastRunByte360), F(pastRunByte362), F(pastRunByte367), F(pastRunByte369),
      F(pastRunByte371), F(pastRunByte373), F(pastRunByte374), F(pastRunByte375), F(pastRunByte379),
      F(pastRunByte381), F(pastRunByte382), F(pastRunByte385), F(pastRunByte388), F(pastCorner1),
      F(pastCorner2), F(pastCorner3), F(pastCorner4), F(pastRunByte399), F(pastRunByte400),
      F(pastWorkoutDate1), F(pastWorkoutDate2), F(pastRunByte417), F(pastRunByte423), F(pastRunByte425),
      F(pastWorkout8F), F(pastWorkout7F), F(pastWorkout6F), F(pastWorkout5F), F(pastWorkout4F),
      F(pastWorkout3F), F(pastWorkout1F), F(pastRunByte469), F(pastRunByte470), F(pastRunByte476),
      F(pastExceptionNote), F(pastRunByte517), F(pastRunByte547), F(pastRunByte551), F(olderVenueCode),
      F(olderYear), F(olderMeetingNo), F(olderMeetingDay), F(olderRaceNo), F(olderRaceDate),
      F(olderRunByte21), F(olderRunByte22), F(memo)}, 5364);
#undef F
  using L = RacehorseLayout;
  // This is also the size of one day-file record in the registration tests.
  EXPECT_EQ(RacehorseRecord::kSize, 5364);
  // dataDate is the 8-byte date that decides whether a delivered line replaces the stored master
  // record.
  EXPECT_EQ(L::dataDate.offset, 624);
  EXPECT_EQ(L::turfRightFirst.offset, 672);
  // The last 2-byte distance counter ends at 944, where the per-horse tallies stop.
  EXPECT_EQ(L::dirtOver2200Other.offset + 2, 944);
  // Copies of a field are adjacent, as the pastCorner4 check below shows, so the third 4-byte
  // pastDistance at 1667 puts the field's start at 1659.
  EXPECT_EQ(L::pastDistance.at(1, 3), 1667);
  // The fifty-fifth and last older-run date is 8 bytes long, so it ends at 5014.
  EXPECT_EQ(L::olderRaceDate.at(1, 55), 5006);
  // Copy 5 of the 2-byte pastCorner4 sits four copies past the first: 3044 + 8 = 3052.
  EXPECT_EQ(L::pastCorner4.at(1, 5), 3044 + 2 * 4);
  // The memo takes the 200 bytes from 5164 to 5364 that registration carries over from the stored
  // record.
  EXPECT_EQ(L::memo.offset, 5164);
  // The widths of one block's fields must add up to the line's block size. Without that, the
  // divide-by-5 and divide-by-50 offsets used to read line blocks would point into the wrong
  // block.
  int block = 0;
  for (const auto& f : L::pastRunFields) block += f.width;
  EXPECT_EQ(block, kPastRunBlockBytes);
  block = 0;
  for (const auto& f : L::olderRunFields) block += f.width;
  EXPECT_EQ(block, kOlderRunBlockBytes);
}

}  // namespace
}  // namespace gallopex
