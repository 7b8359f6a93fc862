// The shipped base-time table has a base time for every course the JRA
// has run since the data service began, retired and re-measured ones too.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "results/base_times.h"
#include "storage/record_file.h"

namespace gallopex {
namespace {

// Reads record 1 of the shipped table and checks every listed course. Venues run from 0 to 9, each
// with its turf and dirt distances.
TEST(ShippedBaseTimes, EveryCourseOfTheServicesSeasonsHasABaseTime) {
  BaseTimeRecord table;
  ASSERT_TRUE(RecordFile::openForReading(GALLOPEX_TIME_DBF, BaseTimeRecord::kSize).read(1, table));
  struct Course {
    long venue;  // 0 京都 .. 9 函館
    Surface surface;
    std::vector<long> distances;
  };
  const Surface T = Surface::Turf;
  const Surface D = Surface::Dirt;
  const std::vector<Course> courses = {
      {0, T, {1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}}, {0, D, {1200, 1400, 1800, 1900}},
      {1, T, {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2500, 2600, 3000, 3200}}, {1, D, {1200, 1400, 1800, 2000}},
      {2, T, {1000, 1200, 1400, 1600, 1700, 1800, 2000, 2200, 3000}}, {2, D, {1000, 1200, 1400, 1700, 1800, 1900, 2300}},
      {3, T, {1200, 1700, 1800, 2000, 2600}}, {3, D, {1000, 1700, 2400}},
      {4, T, {1200, 1400, 1600, 1800, 2000, 2300, 2400, 2500, 3200}}, {4, D, {1200, 1400, 1600, 2100, 2400}},
      {5, T, {1200, 1600, 1800, 2000, 2200, 2500, 3600}}, {5, D, {1200, 1800, 2400, 2500}},
      {6, T, {1200, 1700, 1800, 2000, 2600}}, {6, D, {1000, 1700, 2400}},
      {7, T, {1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400}}, {7, D, {1000, 1200, 1700, 1800, 2500}},
      {8, T, {1200, 1500, 1800, 2000, 2600}}, {8, D, {1000, 1700, 2400}},
      {9, T, {1000, 1200, 1800, 2000, 2600}}, {9, D, {1000, 1700, 2400}},
  };
  for (const Course& c : courses)
    for (const long distance : c.distances) {
      // The look-up must find a base time for the surface, distance and venue. The ASSERT stops
      // the test at the first course without one.
      const auto b = lookupBaseTime(table, c.surface, distance, c.venue);
      ASSERT_TRUE(b) << c.venue << (c.surface == T ? " turf " : " dirt ") << distance;
      // About 56 to 66 km/h, and a second base value.
      const double kmh = distance * 36.0 / b->baseTime;
      EXPECT_GT(kmh, 54.0) << c.venue << " " << distance;
      EXPECT_LT(kmh, 66.0) << c.venue << " " << distance;
      // The second base value must be positive for every listed course.
      EXPECT_GT(b->secondBase, 0) << c.venue << " " << distance;
    }
}

}  // namespace
}  // namespace gallopex
