#pragma once
// The odds analysis of the shown race: the race is placed in a field-size
// class and an odds category from its runner count and the odds of the
// rows marked as first ("◎") and second ("○") favourite, and the odds
// statistics that the results registration gathered for that class are
// turned into the texts and bar widths of the window "オッズ分析".

#include <array>
#include <optional>
#include <string>

#include "racecard/race_card_state.h"
#include "storage/odds_analysis_record.h"
#include "storage/program_folder.h"

namespace gallopex {

// What the command takes from the race card: the shown race and, by horse
// number - 1, each row's mark string and odds caption.
struct OddsAnalysisInput {
  RaceCardStateCells state;
  std::array<std::string, 18> marks;
  std::array<std::string, 18> odds;
};

// A field-size class 8..18 and an odds category 1 "AA" .. 4 "BB".
struct OddsClass {
  int fieldSize = 8;
  int category = 1;
  bool operator==(const OddsClass&) const = default;
};

// The class of the shown race; nothing when the card lacks a "◎" or a "○"
// row (odds not entered). A runner count that is no 16-bit number, or the
// odds of a marked row that are no number, is error 13. A later row with
// the same mark decides.
std::optional<OddsClass> classifyOddsRace(const OddsAnalysisInput& in);

// A value label drawn as a bar: its caption and its width in twips.
struct RateBar {
  std::string text;
  int width = 510;
};

struct OddsAnalysisView {
  std::array<RateBar, 6> quinellaPayBands;   // Label1(1..6)
  std::array<RateBar, 5> quinellaPopBands;   // Label2(1..5)
  std::array<std::string, 7> placePayBands;  // Label6(1..7)
  std::array<RateBar, 18> winPops;           // Label3(1..18)
  std::array<std::string, 4> totals;         // Label4(0..3): races and mean payout, all and the class
};

// The rate of count in races as shown: per mille rounded half to even,
// written with at most one decimal and "%" ("6.2%", "100%"); scale 1000
// for the full rate, 500 for the half rate of the win-popularity group.
// "0%" when no race was counted.
std::string rateText(double count, double races, double scale);

// The texts and bars of the class. A class without counted races shows
// "0%" bars and "－" as its mean payout.
OddsAnalysisView oddsAnalysisView(const OddsAnalysisRecord& statistics, OddsClass cls);

// Record 1 of database\seiw_data\odds_analyze.dbf; all zero when the file
// is missing or empty (it is never created here).
OddsAnalysisRecord readOddsStatistics(const ProgramFolder& folder);

}  // namespace gallopex
