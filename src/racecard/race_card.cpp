/*
 * Gives each name column's head caption, and the shown race's key, which is read from its race-day
 * record only while the card is built.
 */
#include "racecard/race_card.h"

namespace gallopex {

const char* nameColumnHead(NameColumn column) {
  switch (column) {
    case NameColumn::NameJockey: return "馬　名／騎　手";
    case NameColumn::Results: return "成　　績";
    case NameColumn::PlaceRecord: return "複　勝　率";
    case NameColumn::Memo: return "メ　モ";
  }
  return "";
}

std::string RaceCard::raceKey() const {
  return built() ? std::string(day.text(RaceCardDayLayout::raceKey)) : std::string();
}

}  // namespace gallopex
