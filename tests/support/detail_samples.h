#pragma once
// Records of the detail tests, built field by field, and the service lines
// the registrations turn into the same records.

#include <array>
#include <string>
#include <string_view>

#include "storage/jockey_record.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/racehorse_record.h"
#include "storage/text.h"
#include "storage/trainer_record.h"

namespace gallopex::testing {

// A record of blanks.
template <class Layout>
Record<Layout> blankRecord() {
  Record<Layout> r;
  r.setSpan(0, std::string(static_cast<std::size_t>(Layout::size), ' '));
  return r;
}

// Puts UTF-8 text into a field as Shift-JIS.
template <class Layout>
void putText(Record<Layout>& r, const TextField& f, std::string_view utf8) {
  r.setText(f, text::utf8ToSjis(utf8));
}
template <class Layout>
void putText(Record<Layout>& r, const TextField& f, long i, std::string_view utf8) {
  r.setText(f, i, text::utf8ToSjis(utf8));
}
template <class Layout>
void putText(Record<Layout>& r, const TextField& f, long i, long j, std::string_view utf8) {
  r.setText(f, i, j, text::utf8ToSjis(utf8));
}

// The four counts of the group whose first field is first.
template <class Layout>
void putGroup(Record<Layout>& r, const TextField& first, const std::array<std::string_view, 4>& counts) {
  for (int k = 0; k < 4; ++k) r.setSpan(first.offset + k * first.width, counts[static_cast<std::size_t>(k)]);
}

// Every four-count field of a master record from `from` to `to` set to
// zeros of its width; groups the tests care about are set afterwards.
template <class Layout>
void zeroCounts(Record<Layout>& r, int from, int to, int width) {
  for (int o = from; o < to; o += width) r.setSpan(o, std::string(static_cast<std::size_t>(width), '0'));
}

// A racehorse with a full profile, statistics and five past runs; run 1
// is the race 0420200101 01 of 2020/01/05 (horse number horseNo).
RacehorseRecord fullHistoryHorse(std::string_view horseId, std::string_view horseNo = "01");
// A racehorse with its profile only: zero statistics, no past run.
RacehorseRecord newcomerHorse(std::string_view horseId);

// A jockey (stable trainerCode) and a trainer with a profile and counts.
JockeyRecord sampleJockey(std::string_view code, std::string_view stableCode);
TrainerRecord sampleTrainer(std::string_view code);

// The service lines whose registration gives these records.
std::string racehorseLineOf(const RacehorseRecord& horse);
std::string jockeyLineOf(const JockeyRecord& jockey);
std::string trainerLineOf(const TrainerRecord& trainer);

// The workouts of a runner line (bytes 256-741): slot w (1..3) of the
// three workout blocks and the partner line.
struct WorkoutSpec {
  std::string kind, date, rider, place, course, going;
  std::array<std::string, 7> times;  // 8F, 7F, 6F, 5F, 4F, 3F, 1F
  std::string position, action, mark, comment;
};
void putWorkout(std::string& runnerLine, int slot, const WorkoutSpec& w);
void putPartner(std::string& runnerLine, std::string_view kind, std::string_view utf8Text);
WorkoutSpec sampleWorkout(int slot);

}  // namespace gallopex::testing
