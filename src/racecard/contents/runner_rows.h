#pragma once
// The first cells of a runner row: the bracket circle and horse number in
// the bracket's colours, the name/jockey cell, and the mark symbols that
// the Ｓ and the first 前 positions of the race's mark column show.

#include <array>
#include <cstdint>
#include <string>

#include "racecard/card_contents.h"
#include "storage/race_card_day_record.h"

namespace gallopex::card {

struct BracketColours {
  Rgb back = kWhite;
  Rgb fore = kWindowText;
};

// Colours and circled number of brackets 1..8; any other bracket is error 9.
BracketColours bracketColours(int bracket);
std::string bracketNumber(int bracket);

// The bracket of runner i (its bracket digit as a number; error 13 when it
// is none).
int runnerBracket(const RaceCardDayRecord& day, int i);

// "①", a line break and the horse number, one blank before numbers below 10.
std::string numberCellText(int horse, int bracket);

// The horse name (trimmed, padded with ideographic spaces to exactly nine
// characters), a line break, the jockey (ten bytes as stored), the blinker
// text (" B " or three blanks) and the weight carried ("55.0").
std::string nameJockeyText(const RaceCardDayRecord& day, int i);
// The same written over out, whose room is used again.
void nameJockeyText(const RaceCardDayRecord& day, int i, std::string& out);

// The symbols of ranks 1..7 of one mark (element 0 unused): the rank's
// symbol, or the symbol of the rank above when both have the same value.
struct MarkSymbolTable {
  std::array<std::string, 8> symbol;
  std::array<std::int16_t, 8> value{};
};

struct MarkSymbolTables {
  MarkSymbolTable sp;    // by spMark, values spIndex
  MarkSymbolTable prev;  // by prevMark, values prevValue
};

// The tables of runners 1..n; a later runner of the same rank wins, a rank
// nobody holds keeps the value 0 and no symbol.
MarkSymbolTables prepareMarkSymbols(const RaceCardDayRecord& day, int n);

}  // namespace gallopex::card
