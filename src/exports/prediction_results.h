#pragma once
// The prediction-result CSV of the shown day, Csv&Trov\<DayKey>res.csv: for
// each meeting of buttons 0..2 a head line, one row per race scoring the
// card's picks against the race's pair result, a totals line and a
// return-rate line. Three bets are scored: the flow ("流し": the axis with
// each further overall pick), the box ("ＢＯＸ": every pair of the first
// four picks) and the longshot ("穴": a longshot pick with an overall pick,
// scored but not totalled).

#include <array>
#include <cstdint>
#include <string>

#include "context/app_context.h"
#include "exports/race_card_driver.h"

namespace gallopex {

// The score of one race.
struct RaceScore {
  bool scored = false;         // the race has picks and shows a pair result
  std::string payoutText;      // the result's payout cell without its "円"
  std::int32_t payout = 0;     // the same as a number (yen per 100-yen ticket)
  bool flowHit = false;
  bool boxHit = false;
  int flowTickets = 0;         // the tickets the picks make
  int boxTickets = 0;
  std::string longshotFlag;    // "1" hit, "0" a longshot pick in the pair, "" none
  std::string firstMark;       // the popularity marks of the two numbers of the pair
  std::string secondMark;
};

// Scores the race of a built card against its payout line cells. A quinella
// result ("馬連 03-05") is compared with the runner numbers of the picks, a
// bracket-quinella result ("枠連 3-5") with the brackets of the picked
// runners. A pick or a result number that is no number is error 13.
RaceScore scoreRace(const CardContents& card, const std::array<std::string, 9>& payoutLines);

// The race row of race raceNo: the score, the result and payout cells and
// the runner count.
std::string predictionRow(int raceNo, const RaceScore& score, const std::array<std::string, 9>& payoutLines,
                          const std::string& runnerCount);

// The return rate of a bet in percent, in the general form of at most 15
// significant digits ("17.0833333333333%"); "0%" when no ticket was bought.
std::string returnRateText(std::int64_t payoutTotal, std::int64_t tickets);

// The file name: the DayKey and "res.csv". A DayKey that is no date is error 52.
std::string predictionResultFileName(const RaceCardStateCells& state);

// The command "予想結果CSV出力": rebuilds every race of meeting buttons
// 0..2 through the session, writes the file, then presses meeting button 0
// so that its race 1 is shown. A race whose build fails has shown its error
// box and is written as a race without picks. The export's own failure (the
// file, a conversion, a meeting that cannot be selected) shows the error
// box once and leaves no file. True when the file was written.
bool exportPredictionResults(AppContext& ctx, RaceCardDriver& session);

}  // namespace gallopex
