/*
 * Computes each runner's indices for one race and writes them, with the race's day, course and
 * time values, into its record. For a timed race with a base time, fillRaceIndices turns each
 * runner's run time and last three furlongs into indices through runnerIndicesOf. It then averages
 * the pace of the timed front runners for the pace-day index. The work speeds go back through
 * workSpeedValues for the horses' histories. updateClassPace sets the pace pair a race uses from
 * its class code.
 */
#include "results/speed_indices.h"

#include "storage/text.h"

namespace gallopex {

namespace {

// An empty text counts as blank too.
bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// Compares the double exactly: classCode 4 gives adjustment 10 and floor -10.
void updateClassPace(ClassPace& pace, double classCode) {
  if (classCode == 1 || classCode == 2 || classCode == 3) pace = {-10, -30};
  else if (classCode == 4) pace = {10, -10};
  else if (classCode == 5000) pace = {-5, -22};
  else if (classCode == 9000) pace = {0, -18};
  else if (classCode == 15000 || classCode == 16000) pace = {5, -10};
}

RunnerIndices runnerIndicesOf(const SpeedRace& race, std::string_view runTime, std::string_view last3F) {
  RunnerIndices x;
  if (isBlank(runTime) || isBlank(last3F)) {
    x.workSpeed = kNoTime;
    return x;
  }
  const std::int16_t t = runTimeTenths(runTime);
  const std::int16_t l = vb::int16Of(last3F);
  const double k = race.k;
  // The part of the base time that falls to the last 600: baseTime 720 over 1200 metres gives b3 =
  // 360.
  const std::int16_t b3 = vb::cint(static_cast<double>(race.baseTime) / race.distance * 600.0);
  // The day track values are split between the two parts in the ratio 1 : k.
  const double share = k + 1.0;
  // With k = 1.5 and dayIndex 25, share is 2.5, a1 = 10 and a2 = 15.
  const std::int16_t a1 = vb::cint(race.dayIndex / share);
  const std::int16_t a2 = vb::cint(race.dayIndex / share * k);
  const std::int16_t b1 = vb::cint(race.dayValue / share);
  const std::int16_t b2 = vb::cint(race.dayValue / share * k);
  // Both gaps are positive when the runner beats the base. paceGap compares the part of the run
  // before the last three furlongs, and finishGap compares the last three furlongs themselves.
  const std::int16_t paceGap = vb::i16(vb::i16(race.baseTime - b3) - vb::i16(t - l));
  const std::int16_t finishGap = vb::i16(b3 - l);
  const std::int16_t p = vb::cint(paceGap * k - a2);
  const std::int16_t f = vb::cint(finishGap * k - a1);
  const std::int16_t p2 = vb::cint(paceGap * k - b2);
  const std::int16_t f2 = vb::cint(finishGap * k - b1);
  const std::int16_t floor = race.pace.floor;
  x.timed = true;
  // A pace below the floor is replaced by the floor in the speed index, and the work speed gains
  // the shortfall. With p = -40 and floor = -30, speed = f - 30 and workSpeed = f2 + p2 + 10.
  if (p >= floor) {
    x.speed = vb::i16(f + p);
    x.workSpeed = vb::i16(f2 + p2);
  } else {
    x.speed = vb::i16(f + floor);
    x.workSpeed = vb::i16(vb::i16(f2 + p2) + vb::i16(floor - p));
  }
  x.threeF = f;
  x.pace = p;
  x.paceLevel = vb::i16(vb::i16(p - race.secondBase) - race.pace.adjustment);
  return x;
}

bool isFrontRunner(std::string_view cornerCode) {
  if (isBlank(cornerCode)) return false;
  // Codes outside 1-7 and 41-47, such as 8 or 40, are not front runners.
  const double c = vb::number(cornerCode);
  return (c >= 1 && c <= 7) || (c >= 41 && c <= 47);
}

void fillRaceIndices(ResultsRecord& record, const ResultsRunTables& tables, int race, const RaceIndexInputs& in,
                     const RaceValues& predictedValues, const RaceValues& predictedRanks,
                     WorkSpeedValues& workSpeedValues) {
  using L = ResultsLayout;
  const RaceTimeValues& time = *in.time;
  record.set(L::turfDayValue2, in.day.turfValue);
  record.set(L::dirtDayValue2, in.day.dirtValue);
  record.set(L::turfCourseIndex, in.day.turfIndex);
  record.set(L::dirtCourseIndex, in.day.dirtIndex);
  record.set(L::raceValue, time.raceValue);
  record.set(L::raceIndex, time.raceIndex);
  record.set(L::raceLevel, in.raceLevel);

  const int n = tables.raceRunners(race);
  // Runners left untouched keep kNoTime in every index.
  vb::Array<RunnerIndices, 1, 18> runners;
  std::int16_t frontSum = 0;
  std::int16_t frontCount = 0;
  if (isTimed(in.kind) && time.hasBaseTime) {
    const bool turf = in.kind == RaceKind::Turf;
    const SpeedRace speedRace{.baseTime = time.baseTime,
                              .secondBase = time.secondBase,
                              .distance = tables.raceDistance(race),
                              .k = time.k,
                              .dayIndex = turf ? in.day.turfIndex : in.day.dirtIndex,
                              .dayValue = turf ? in.day.turfValue : in.day.dirtValue,
                              .pace = in.pace};
    for (int j = 1; j <= n; ++j) {
      const std::string& runner = tables.runnerStrings(race, j);
      RunnerIndices& x = runners(j);
      x = runnerIndicesOf(speedRace, runnerBytes(runner, 283, 4), runnerBytes(runner, 296, 3));
      // Only timed front runners feed the mean, so a front runner with a blank time is left out.
      if (x.timed && isFrontRunner(runnerBytes(runner, 305, 2))) {
        frontCount = vb::i16(frontCount + 1);
        frontSum = vb::i16(frontSum + x.pace);
      }
    }
  } else if (in.kind == RaceKind::Untimed) {
    // Runners that ran get the excluded marker in their history.
    for (int j = 1; j <= n; ++j)
      if (!isBlank(runnerBytes(tables.runnerStrings(race, j), 283, 4))) runners(j).workSpeed = kExcluded;
  }
  // Every other race (no base time, or no rule for its kind) leaves its
  // runners without an index.
  const std::int16_t frontMean = frontCount > 0 ? vb::cint(static_cast<double>(frontSum) / frontCount) : 0;
  for (int j = 1; j <= n; ++j) {
    const RunnerIndices& x = runners(j);
    record.set(L::spIndex, j, x.speed);
    record.set(L::threeFIndex, j, x.threeF);
    record.set(L::paceIndex, j, x.pace);
    record.set(L::paceLevelIndex, j, x.paceLevel);
    // The pace is taken relative to the front runners' mean: pace 12 with frontMean 8 gives 104. A
    // race without a timed front runner gets kNoTime.
    record.set(L::paceDayIndex, j,
               x.timed && frontCount > 0 ? vb::i16(vb::i16(x.pace - frontMean) + 100) : kNoTime);
    record.set(L::predictedValue1, j, predictedValues(j));
    record.set(L::predictedValue2, j, predictedRanks(j));
    workSpeedValues(j) = x.workSpeed;
  }
}

}  // namespace gallopex
