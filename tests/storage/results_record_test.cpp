/*
 * Checks the fixed byte layouts of the results record and the course-analysis record against known
 * offsets and sizes. The results layout is a race block of raceBytes, then one 18-element array
 * per runner member laid end to end, then a computed block that reaches the record size; array
 * elements are numbered from 1. The course-analysis tests count into 16-bit cells through addOne
 * and read them back with count. They also check that out-of-range indices or a full cell raise
 * vb::Error.
 */
#include <gtest/gtest.h>

#include "storage/course_analysis_record.h"
#include "storage/results_record.h"

namespace gallopex {
namespace {

using L = ResultsLayout;

TEST(ResultsRecord, SizeAndKeyOffsets) {
  EXPECT_EQ(L::size, 11236);
  struct Case {
    int offset, expected;
  };
  const Case cases[] = {
      {L::raceNo.offset, 10},          {L::raceDate.offset, 12},        {L::raceLine26.offset, 25},
      {L::classCode.offset, 100},      {L::surfaceCode.offset, 115},    {L::distance.offset, 119},
      {L::runnerCount.offset, 365},    {L::placePayout3.offset, 423},   {L::quinellaPop1.offset, 486},
      {L::raceLine2335.offset, 2334},  {L::runnerVenueCode.offset, 2474}, {L::horseId.offset, 2960},
      {L::popularity.offset, 7280},    {L::statsPlacing.offset, 7478},  {L::runTime.offset, 7550},
      {L::last3F.offset, 7784},        {L::runnerLine305.offset, 7946}, {L::runnerLine433.offset, 10250},
      {L::spIndex.offset, 10970},      {L::paceDayIndex.offset, 11114}, {L::turfDayValue2.offset, 11150},
      {L::raceLevel.offset, 11162},    {L::predictedValue2.offset, 11200},
  };
  for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected);
  EXPECT_EQ(L::raceLine2335.offset + L::raceLine2335.width, L::raceBytes);
}

TEST(ResultsRecord, RunnerMembersCoverTheRunnerLineWithoutGaps) {
  int byte = 0;
  int offset = L::raceBytes;
  for (const auto& m : kResultsRunnerMembers) {
    EXPECT_EQ(m.offset, offset);
    EXPECT_EQ(m.d1.lower, 1);
    EXPECT_EQ(m.d1.count, 18);
    byte += m.width;
    // Each member holds 18 runners, so the next member starts 18 widths on, while byte sums one
    // runner's share.
    offset += 18 * m.width;
  }
  EXPECT_EQ(byte, L::runnerBytes);
  EXPECT_EQ(offset, kResultsComputedOffset);
  EXPECT_EQ(kResultsComputedOffset + kResultsComputedBytes, L::size);
  // Element i of an array member lies at offset + (i - 1) * width.
  ResultsRecord r;
  r.setText(L::horseId, 3, "ab12345");
  // Element 3 of the 7-byte horseId starts at 2960 + 2 * 7 = 2974.
  EXPECT_EQ(r.bytes().substr(2960 + 2 * 7, 7), "ab12345");
  r.set(L::predictedValue2, 18, std::int16_t{-666});
  EXPECT_EQ(r.get(L::predictedValue2, 18), -666);
  // Element 18 sits at 11200 + 17 * 2 = 11234, the record's last two bytes; -666 is 0xFD66, stored
  // low byte first.
  EXPECT_EQ(r.bytes().substr(11200 + 34, 2), std::string("\x66\xFD", 2));
  EXPECT_THROW(r.text(L::horseId, 19), vb::Error);
}

TEST(CourseAnalysisRecord, CellsAndBounds) {
  using C = CourseAnalysisLayout;
  EXPECT_EQ(C::size, 31680);
  CourseAnalysisRecord r;
  r.addOne(C::turfByPopularity, 4, 16, 3);
  r.addOne(C::turfByCorner, 4, 16, 5);
  EXPECT_EQ(r.bytes()[10928], 1);
  EXPECT_EQ(r.bytes()[2288], 1);
  r.addOne(C::dirtByPopularity, 9, 26, 18);
  EXPECT_EQ(r.bytes()[25560 + 2 * (9 + 160 + 170 * 17)], 1);
  EXPECT_EQ(r.bytes()[19440 + 2 * (9 + 160 + 170 * 17)], 0);
  // The last dirtByPopularity cell ends exactly at the record size: 25560 + 6118 + 2 = 31680.
  EXPECT_EQ(25560 + 2 * (9 + 160 + 170 * 17) + 2, C::size);
  EXPECT_EQ(r.count(C::dirtByPopularity, 9, 26, 18), 1);
  EXPECT_THROW(r.addOne(C::dirtByCorner, 0, 27, 1), vb::Error);
  EXPECT_THROW(r.addOne(C::turfByCorner, 10, 10, 1), vb::Error);
  EXPECT_THROW(r.addOne(C::turfByCorner, 0, 9, 1), vb::Error);
  EXPECT_THROW(r.addOne(C::turfByCorner, 0, 10, 19), vb::Error);
  EXPECT_THROW(r.addOne(C::turfByCorner, 0, 10, 0), vb::Error);
  // A cell at the 16-bit maximum cannot take one more count, so the next addOne throws.
  r.set(C::turfByCorner.cells, 0, std::int16_t{32767});
  EXPECT_THROW(r.addOne(C::turfByCorner, 0, 10, 1), vb::Error);
}

}  // namespace
}  // namespace gallopex
