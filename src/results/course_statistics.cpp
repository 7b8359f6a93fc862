/*
 * Counts the runners placed 1 to 3 of one timed race into a course-analysis record held by the
 * caller. countCourseRace works out the race's venue and distance band once, then hands each
 * runner's line to countCourseRunner. That function reads the placing, popularity and corner code
 * from fixed byte offsets of the line and adds one to a popularity table. When the corner code
 * gives a position, it also adds one to a corner table, turf or dirt by the surface given.
 */
#include "results/course_statistics.h"

#include <string>

#include "results/time_values.h"
#include "storage/text.h"

namespace gallopex {

std::filesystem::path courseAnalysisPath(const ProgramFolder& folder) {
  return folder / "database\\seiw_data\\course_analyze.dbf";
}

long distanceBand(std::int16_t distance) {
  // Takes two characters of the distance's digits starting at the first, so a distance of 1600
  // gives "16" and then band 16.
  return static_cast<long>(vb::number(text::mid(std::to_string(distance), 1, 2)));
}

long cornerPosition(std::string_view cornerCode) {
  // A blank code is settled here, before vb::number sees it.
  if (cornerCode.find_first_not_of(' ') == std::string_view::npos) return 0;
  const double c = vb::number(cornerCode);
  if (c >= 1 && c <= 24) return static_cast<long>(c);
  // For example, code 43 gives position 3; codes 25 to 40 fall through to 0.
  if (c > 40) return static_cast<long>(c) - 40;
  return 0;
}

void countCourseRunner(CourseAnalysisRecord& record, Surface surface, long venue, long band,
                       const std::string& runner) {
  using C = CourseAnalysisLayout;
  const double placing = vb::number(runnerBytes(runner, 279, 2));
  // Any other placing, including 0 or a blank, leaves the record untouched.
  if (placing != 1 && placing != 2 && placing != 3) return;
  const long popularity = static_cast<long>(vb::number(runnerBytes(runner, 268, 2)));
  const bool turf = surface == Surface::Turf;
  record.addOne(turf ? C::turfByPopularity : C::dirtByPopularity, venue, band, popularity);
  // Position 0 means no usable corner code, so only the popularity table counts such a runner.
  if (const long position = cornerPosition(runnerBytes(runner, 305, 2)); position != 0)
    record.addOne(turf ? C::turfByCorner : C::dirtByCorner, venue, band, position);
}

void countCourseRace(CourseAnalysisRecord& record, Surface surface, const ResultsRunTables& tables, int race) {
  const long venue = venueOf(tables.raceKeys(race));
  const long band = distanceBand(tables.raceDistance(race));
  for (int i = 1; i <= tables.raceRunners(race); ++i)
    countCourseRunner(record, surface, venue, band, tables.runnerStrings(race, i));
}

}  // namespace gallopex
