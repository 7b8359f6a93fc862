#include "racecard/contents/position_results.h"

#include "racecard/contents/card_texts.h"
#include "racecard/contents/place_records.h"
#include "storage/text.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

struct StoredRecord {
  std::string text;  // the four counts as stored, joined by "-"
  PlaceRecordTexts formatted;
};

// The four two-digit counts of the horse text from 1-based byte pos.
StoredRecord storedRecord(std::string_view horseText, int pos) {
  StoredRecord r;
  PlaceCounts counts{};
  for (int p = 0; p < 4; ++p) {
    const std::string_view field = text::mid(horseText, pos + 2 * p, 2);
    counts[static_cast<std::size_t>(p)] = wholeNumber(field);
    if (p) r.text += '-';
    r.text += utf8(field);
  }
  r.formatted = formatPlaceRecord(counts);
  return r;
}

}  // namespace

std::string rateText(int rate) { return placeRateText(rate) + "%"; }

std::string positionText(const RaceCardDayRecord& day, int i) {
  return decimal(day.get(D::positionValue2, i)) + "\n" + decimal(day.get(D::positionTrend, i));
}

RunnerResults runnerResults(const RaceCardDayRecord& day, int i) {
  RunnerResults r;
  const std::string_view horse = day.text(D::horseText, i);
  if (text::mid(horse, 19, 2) == "  ") return r;
  const StoredRecord overall = storedRecord(horse, 35);
  r.horseTopThreeRate = overall.formatted.rate;
  const std::string_view surface = text::mid(day.text(D::courseFlags), 1, 1);
  if (surface != "1" && surface != "0") return r;
  const StoredRecord onSurface = storedRecord(horse, surface == "1" ? 19 : 27);
  r.text = joined({onSurface.text, " ", onSurface.formatted.rateText, "%\n", overall.text, " ",
                   overall.formatted.rateText, "%"});
  return r;
}

}  // namespace gallopex::card
