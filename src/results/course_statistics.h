#pragma once
// The course statistics update: a timed race's runners placed 1 to 3 are
// counted by venue, distance band and surface, once by popularity and once
// by fourth-corner position.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "context/app_context.h"
#include "results/base_times.h"
#include "results/results_run_tables.h"
#include "storage/course_analysis_record.h"

namespace gallopex {

// database\seiw_data\course_analyze.dbf.
std::filesystem::path courseAnalysisPath(const ProgramFolder& folder);

// The distance band: the first two digits of the distance in metres (1000
// to 9999 m give the hundreds of metres).
long distanceBand(std::int16_t distance);
// The position a fourth-corner code stands for: 1..24 itself, above 40 the
// code less 40; 0 for no position (25 to 40, below 1, or blank).
long cornerPosition(std::string_view cornerCode);

// Counts one runner (bytes 23-472 of its line) of a timed race. Runners not
// placed 1 to 3 count nowhere; a venue, band, popularity or position
// outside the tables is error 9.
void countCourseRunner(CourseAnalysisRecord& record, Surface surface, long venue, long band,
                       const std::string& runner);
// Counts every runner of race r of the run.
void countCourseRace(CourseAnalysisRecord& record, Surface surface, const ResultsRunTables& tables, int race);

}  // namespace gallopex
