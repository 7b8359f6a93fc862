#pragma once
// The workouts of one runner as the race card delivered them: three rows of
// sixteen cells, a comment under each and the partner-workout line.

#include <array>
#include <string>

#include "storage/race_card_record.h"

namespace gallopex::runner_detail {

struct WorkoutPanel {
  // rows[i - 1][c] is the caption of Label(21 + c)(i): kind, date, rider,
  // place, course, going, the seven times, position, action, mark.
  std::array<std::array<std::string, 16>, 3> rows;
  std::array<std::string, 3> comments;  // Label37(1) .. Label37(3)
  std::array<std::string, 2> partner;   // Label38(0) heading, Label38(1) text
};

// The panel of the runner in slot (1..18) of a race-card record.
WorkoutPanel workoutPanel(const RaceCardRecord& card, int slot);

}  // namespace gallopex::runner_detail
