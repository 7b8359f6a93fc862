/*
 * Turns the course statistics record into the two columns of the course analysis window. The shown
 * race's surface picks the turf or dirt tables, and its venue and distance band pick the row. Each
 * of the 18 places is then read as a count and shown as decimal text.
 */
#include "exports/course_analysis.h"

#include "results/course_statistics.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

std::optional<CourseAnalysisView> courseAnalysisView(const CourseAnalysisRecord& st, const RaceCardStateCells& state) {
  const std::string surface = state.courseFlags.substr(0, 1);
  // Any other first flag, including an empty cell, gives no view.
  if (surface != "0" && surface != "1") return std::nullopt;
  const bool turf = surface == "1";
  const long venue = vb::int16Of(state.venueDigit);
  // Characters 1 and 2 of the distance, so "1800" gives band 18.
  const long band = vb::int16Of(text::utf8Mid(state.distance, 1, 2));
  const CourseTable& corner = turf ? CourseAnalysisLayout::turfByCorner : CourseAnalysisLayout::dirtByCorner;
  const CourseTable& popularity = turf ? CourseAnalysisLayout::turfByPopularity : CourseAnalysisLayout::dirtByPopularity;
  CourseAnalysisView v;
  for (int p = 1; p <= 18; ++p) {
    v.byCorner[static_cast<std::size_t>(p - 1)] = std::to_string(st.count(corner, venue, band, p));
    v.byPopularity[static_cast<std::size_t>(p - 1)] = std::to_string(st.count(popularity, venue, band, p));
  }
  return v;
}

CourseAnalysisRecord readCourseStatistics(const ProgramFolder& folder) {
  CourseAnalysisRecord r;
  const auto path = courseAnalysisPath(folder);
  if (hasRecord(path, CourseAnalysisRecord::kSize)) RecordFile::openForReading(path, CourseAnalysisRecord::kSize).read(1, r);
  return r;
}

}  // namespace gallopex
