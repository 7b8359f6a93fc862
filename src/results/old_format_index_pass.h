#pragma once
// The index pass of the old-format results registration, course-day by
// course-day. It is the pass of the current format, fed from the same run
// tables (the old lines are kept in the current format's shape), with one
// difference: the races that give a course-day its day values are grouped
// by the race's group code (line byte 102): group A ("0", "1" or a blank)
// and group B ("2"), B counting only when A is empty; a race of class 4 or
// more with any other group code gets no race value at all.

#include <cstdint>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "results/results_run_tables.h"
#include "storage/base_time_record.h"

namespace gallopex {

struct OldFormatRunTables : ResultsRunTables {
  // Line byte 102 of each race (the results record's raceLine378).
  vb::Array<std::string, 1, kRunRaces> raceGroupCodes;
  // Race date of each course-day, "yyyy/mm/dd".
  vb::Array<std::string, 1, kRunCourseDays> courseDayDates;
};

class OldFormatIndexPass {
 public:
  OldFormatIndexPass(AppContext& ctx, const OldFormatRunTables& run, const BaseTimeRecord& baseTimes);
  ~OldFormatIndexPass();
  // First stage, day values and write-back of course-day k (1..), with the
  // odds statistics of each race and the horse-work update of each runner.
  void runCourseDay(int k);

 private:
  void firstPass(int k);
  void secondPass(int k);

  struct State;
  AppContext& ctx_;
  const OldFormatRunTables& run_;
  const BaseTimeRecord& baseTimes_;
  std::unique_ptr<State> state_;
};

}  // namespace gallopex
