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
// one step of the bar per race. The pass is all or nothing: its changes to
// the results, statistics and horse-work files go through a rollback
// journal and are stored together with the last non-empty datesToSave(g)
// as "EndDay" (then shown on the last-results label); a pass that fails or
// is cut short leaves the files and "EndDay" as they were (at once for a
// runtime error, which is thrown on; else when the journal is played back).
// The pass's per-runner tables hold 36 races: a 37th race ordinal is error 9.
void runResultsIndexPass(AppContext& ctx, const ResultsRunTables& tables, const BaseTimeRecord& baseTimes,
                         DayGrouping& grouping, const vb::Array<std::string, 1, kRunCourseDays>& datesToSave);

}  // namespace gallopex
