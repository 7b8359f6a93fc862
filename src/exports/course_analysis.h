#pragma once
// The course analysis of the shown race: how the first three of every
// registered race at its racecourse, distance band and surface stood at the
// fourth corner and in the betting, counted by the results registration and
// shown in the window "コース分析".

#include <array>
#include <optional>
#include <string>

#include "racecard/race_card_state.h"
#include "storage/course_analysis_record.h"
#include "storage/program_folder.h"

namespace gallopex {

struct CourseAnalysisView {
  std::array<std::string, 18> byCorner;      // Label1(1..18)
  std::array<std::string, 18> byPopularity;  // Label2(1..18)
};

// The counts of the shown race's venue (the venue-digit cell), distance
// band (the first two characters of the distance cell) and surface (the
// first course flag, "1" turf, "0" dirt); nothing for another surface. A
// cell that is no number is error 13, a venue or band outside the tables
// (a dirt race of 2700 m or more) error 9.
std::optional<CourseAnalysisView> courseAnalysisView(const CourseAnalysisRecord& statistics,
                                                     const RaceCardStateCells& state);

// Record 1 of database\seiw_data\course_analyze.dbf; all zero when the
// file is missing or empty (it is never created here).
CourseAnalysisRecord readCourseStatistics(const ProgramFolder& folder);

}  // namespace gallopex
