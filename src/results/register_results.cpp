/*
 * Registers a current-format results archive: tells the frame about the race and runner work
 * files, fetches the base-time table, and runs the registration inside the frame only when that
 * table exists.
 */
#include "results/register_results.h"

#include "registration/registration_frame.h"
#include "results/base_times.h"
#include "results/results_run.h"

namespace gallopex {

void registerResults(AppContext& ctx, const std::filesystem::path& archive) {
  RegistrationFrame frame(ctx, resultsRegistrationKind(kResultsRaceLineBytes), archive);
  frame.addWorkFile(kResultsRaceFile);
  frame.addWorkFile(kResultsRunnerFile);

  // Without the base-time table nothing is read or written.
  const auto baseTimes = baseTimesForRegistration(frame);
  if (!baseTimes) return;
  frame.run([&] { runResultsRegistration(frame, *baseTimes); });
}

}  // namespace gallopex
