#pragma once
// The statistics and speed-index pass that both results registrations run
// over the races they have just written, course-day by course-day: the
// first pass (predicted values, ranks and race levels from the horses'
// histories, course statistics, time values), the course-day's day track
// values from the format's day grouping, and the second pass (indices
// written back into the records, odds statistics, horse-work histories).

#include <string>

#include "context/app_context.h"
#include "results/day_track_values.h"
#include "results/results_run_tables.h"
#include "storage/base_time_record.h"

namespace gallopex {

inline constexpr std::string_view kIndexPassCaption = "ｽﾋﾟｰﾄﾞ指数設定中　：";

// Runs the pass over every course-day of tables, under its caption with
// one step of the bar per race. Once course-day g has its indices,
// datesToSave(g), when not empty, is stored as "EndDay" and shown on the
// last-results label. The pass's per-runner tables hold 36 races: a 37th
// race ordinal is error 9, after the course-days before it are done.
void runResultsIndexPass(AppContext& ctx, const ResultsRunTables& tables, const BaseTimeRecord& baseTimes,
                         DayGrouping& grouping, const vb::Array<std::string, 1, kRunCourseDays>& datesToSave);

}  // namespace gallopex
