/*
 * Builds the position and hidden results cells of a runner row from the day record. runnerResults
 * reads runner i's horse text, and when bytes 19-20 are blank it leaves the result empty.
 * Otherwise it takes the overall top-three rate from the four counts at byte 35. For a turf or
 * dirt course flag it also writes the counts on that surface (byte 19 for flag 1, byte 27 for flag
 * 0) and the overall counts, each with its rate.
 */
#include "racecard/contents/position_results.h"

#include "racecard/contents/card_texts.h"
#include "racecard/contents/place_records.h"
#include "storage/text.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

// The four two-digit counts of the horse text from 1-based byte pos.
PlaceCounts storedCounts(std::string_view horseText, int pos) {
  PlaceCounts counts{};
  // Each count is two bytes, so the four start at pos, pos+2, pos+4 and pos+6: from 35 they are
  // bytes 35-36 through 41-42.
  for (int p = 0; p < 4; ++p) counts[static_cast<std::size_t>(p)] = wholeNumber(text::mid(horseText, pos + 2 * p, 2));
  return counts;
}

// The same counts as stored, joined by "-", added to out.
void appendStoredCounts(std::string& out, std::string_view horseText, int pos) {
  for (int p = 0; p < 4; ++p) {
    if (p) out += '-';
    text::appendSjisAsUtf8(out, text::mid(horseText, pos + 2 * p, 2));
  }
}

}  // namespace

std::string rateText(int rate) { return placeRateText(rate) + "%"; }

std::string positionText(const RaceCardDayRecord& day, int i) {
  return decimal(day.get(D::positionValue2, i)) + "\n" + decimal(day.get(D::positionTrend, i));
}

RunnerResults runnerResults(const RaceCardDayRecord& day, int i) {
  RunnerResults r;
  runnerResults(day, i, r);
  return r;
}

void runnerResults(const RaceCardDayRecord& day, int i, RunnerResults& out) {
  // Both fields are reset first, so a reused out never keeps the previous runner's rate or text
  // when a check below returns early.
  out.horseTopThreeRate.reset();
  out.text.clear();
  const std::string_view horse = day.text(D::horseText, i);
  if (text::mid(horse, 19, 2) == "  ") return;
  const PlaceRate overall = placeRate(storedCounts(horse, 35));
  out.horseTopThreeRate = overall.rate;
  const std::string_view surface = text::mid(day.text(D::courseFlags), 1, 1);
  if (surface != "1" && surface != "0") return;
  const int surfacePos = surface == "1" ? 19 : 27;
  const PlaceRate onSurface = placeRate(storedCounts(horse, surfacePos));
  std::string& t = out.text;
  appendStoredCounts(t, horse, surfacePos);
  t += ' ';
  t += onSurface.text;
  t += "%\n";
  appendStoredCounts(t, horse, 35);
  t += ' ';
  t += overall.text;
  t += '%';
}

}  // namespace gallopex::card
