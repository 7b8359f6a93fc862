#pragma once
// The race card of the shown race as one value: what the race-card window
// shows and what every other view, export and print reads back. The window
// draws it; nothing else of the card lives in widgets.

#include <array>
#include <optional>
#include <string>

#include "platform/user_interface.h"
#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"
#include "racecard/race_result.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// How the last operation on the card ended.
enum class RaceCardOutcome {
  Built,    // the race's card is shown
  Cleared,  // no race shown: the clear-only index 12, or no race under this record
  Refused,  // races 2..12 of a graded-race meeting: notice says why
  Failed,   // a file or a field stopped it: error says what; the card is cleared
};

// The commands whose state the card decides (true = enabled).
struct RaceCardCommands {
  bool raceCardCsv = false;     // edit_d_c  "CSVﾃｷｽﾄ出力(&C)"
  bool bettingPicks = false;    // edit_d_w  "TROV式買い目出力(&W)": enabled once the window is loaded
  bool predictionCsv = false;   // edit_d_y  "予想結果CSV出力(&Y)"
  bool newspaperPrint = false;  // edit_o_n  "新聞印刷(&N)"
  bool resultSheet = false;     // edit_d_s  "成績表示(&S)"
  bool oddsAnalysis = false;    // edit_d_o  "ｵｯｽﾞ分析(&O)"
  bool courseAnalysis = false;  // edit_d_p  "競馬場分析(&P)"
  bool oddsButton = false;      // Command4  "ｵｯｽﾞ"
};

// What the name column shows: the build starts it on the name and jockey;
// the head's double-click steps through the other three texts of the row.
enum class NameColumn { NameJockey, Results, PlaceRecord, Memo };
// The head caption of each: "馬　名／騎　手", "成　　績", "複　勝　率", "メ　モ".
const char* nameColumnHead(NameColumn column);

struct RaceCard {
  RaceCardOutcome outcome = RaceCardOutcome::Cleared;
  std::optional<vb::Error> error;         // Failed
  std::optional<MessageBoxSpec> notice;   // Refused: the box the window shows

  RaceCardStateCells cells;               // the identity of the shown race
  int boldRace = -1;                      // race button in bold: 0..11, 12 the hidden one, -1 none
  bool rowsVisible = false;               // rows 1..contents.runnerCount are shown
  std::array<bool, 18> rowHighlights{};   // the highlight bar of each row
  NameColumn nameColumn = NameColumn::NameJockey;
  bool statusPanels = false;              // the status bar shows its two hints (after the first card)

  CardContents contents;                  // header lines, rows, picks, comment, past-run keys
  RaceCardDayRecord day;                  // the shown race's record of the race-day file
  RaceResult result;                      // finishing positions and final odds of a run race
  PayoutLineCells payouts;                // payout lines and ticker
  OddsRecord odds;                        // the stored odds of the venue and day as the card read them
  std::string oddsEntryDayKey;            // the shown race's own date (its odds file's day)
  RaceCardCommands commands;

  bool built() const { return outcome == RaceCardOutcome::Built; }
  // The shown race's key (12 digits) while a card is built, else empty.
  std::string raceKey() const;
  // The rows that are shown: runnerCount while rowsVisible, else 0.
  int visibleRows() const { return rowsVisible ? contents.runnerCount : 0; }
};

}  // namespace gallopex
