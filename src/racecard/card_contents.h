#pragma once
// The contents of one race card: the race header, one row of cells per
// runner, the picks and the comment, composed from the race-day record, the
// stored odds, the result of a run race and each runner's racehorse record.
// Every text is exactly what the window shows (UTF-8; the lines of a
// two-line cell are joined by '\n'); the numbers behind the texts are kept
// beside them for the exports and the print.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "context/settings_globals.h"
#include "racecard/race_card_state.h"
#include "storage/odds_record.h"
#include "storage/program_folder.h"
#include "storage/race_card_day_record.h"

namespace gallopex {

// Colours as 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kWindowText = 0x000000;

// What the past-run cells show: 0 "SP表示", 1 "VP表示", 2 "条件".
enum class DisplayMode { Sp = 0, Vp = 1, Conditions = 2 };

struct CardCell {
  std::string text;
  Rgb back = kWhite;
  Rgb fore = kWindowText;
  bool operator==(const CardCell&) const = default;
};

// The point components that the overall index adds to the SP index while
// their settings are 1.
struct PredictionPoints {
  std::int16_t style = 0;       // running style
  std::int16_t popularity = 0;  // popularity in the stored odds
  std::int16_t zep = 0;         // the data service's mark
  std::int16_t horseRate = 0;   // the horse's top-three rate
  std::int16_t jockeyRate = 0;  // the jockey's rank in the race
  bool operator==(const PredictionPoints&) const = default;
};

// The cells of the row of one horse number.
struct RunnerRow {
  CardCell number;                  // bracket circle, line break, horse number
  CardCell marks;                   // the mark column, the finishing position at its end
  CardCell nameJockey;              // horse name, line break, jockey, blinkers, weight
  CardCell sp;                      // the SP column
  CardCell odds;                    // stored odds, or the final odds / "取消" of a run race
  std::array<CardCell, 5> pastRuns; // [0] the previous run .. [4] the fifth run before
  CardCell overallIndex;            // caption: the overall index; bracket colours
  int overallBarWidth = 0;          // the index bar in twips; 0 shows nothing
  CardCell position;                // 位置
  CardCell weeks;                   // 週
  // The alternative texts of the name column, cycled by its head.
  std::string nameJockeyCopy;
  std::string results;
  std::string placeRecord;
  std::string memo;
  // The numbers behind the texts.
  int bracket = 0;                    // 1..8
  std::int16_t popularity = 0;        // the stored popularity rank, 0 for none
  float winOdds = 0;                  // the stored win odds, 0 for none, 999.9 scratched
  std::int16_t finish = 0;            // the finishing position of a run race, 0 for none
  std::int16_t weeksSinceLastRun = 0;
  PredictionPoints points;
  bool racehorseRecordFound = false;  // the past runs and the memo come from it
  bool operator==(const RunnerRow&) const = default;
};

struct CardContents {
  std::array<std::string, 2> header;            // the two header lines of the race
  int runnerCount = 0;
  std::int16_t classScaleTop = 0;
  std::int16_t classScaleBase = 0;
  std::array<RunnerRow, 18> rows;                // rows[i - 1] is horse number i
  // The overall index behind each row's caption; empty for a runner without
  // a figure.
  std::array<std::optional<std::int16_t>, 18> overallIndex;
  // The pick cells: 0-6 overall picks, 7-10 and 19-21 SP picks, 11-14
  // longshot picks; 15-18 are the notices and the ticker, kept by the window.
  std::array<std::string, 22> picks;
  bool oddsNoticeVisible = false;                // "オッズ未入力です。…" in 総合
  bool longshotNoticeVisible = false;            // "オッズ未入力" in 穴馬
  std::string comment = "　　　";
  // The horse numbers behind the SP frame, by SP rank 1..7: 0 where nobody
  // holds the rank (the horse stands here even when its cell is empty for
  // want of an SP index); all 0 in a race without picks.
  std::array<std::int16_t, 7> spPickRunners{};
  // Whether the race gets picks at all (not 新馬 or 未出走, a flat race).
  bool racePicked = false;
  PastRunKeyTable pastRunKeys;
  // The commands the contents decide; empty leaves the command as it was.
  std::optional<bool> courseAnalysisEnabled;     // edit_d_p, by the race's category
  std::optional<bool> oddsAnalysisEnabled;       // edit_d_o
  std::optional<bool> oddsButtonEnabled;         // Command4
  bool operator==(const CardContents&) const = default;
};

// What the contents are composed from.
struct CardContentsInput {
  const ProgramFolder& folder;
  const SettingsGlobals& settings;
  const RaceCardDayRecord& day;   // the shown race's record of the race-day file
  const OddsRecord& odds;         // the stored odds of the venue and day
  CardSource source = CardSource::RacehorseFile;
  DisplayMode mode = DisplayMode::Sp;
  // The result of a run race, by horse number - 1: finishing position (0 for
  // none) and the five characters of the final win odds ("     " for a
  // scratched runner); every odds text is empty when the race has no result.
  std::array<std::int16_t, 18> runnerFinish{};
  std::array<std::string, 18> runnerFinalOdds;
};

// Composes the header, the rows, the comment and the picks of the race whose
// record has a twelve-digit race key. A run-time error of a step (a field
// that is no number, an overflow) is thrown as vb::Error.
CardContents composeCardContents(const CardContentsInput& in);
// The same written over out (a card shown after another is composed over
// the one it replaces), whose texts keep their room: out ends as the
// returning form's contents, with nothing left of what it held. On an
// error out is left part composed.
void composeCardContents(const CardContentsInput& in, CardContents& out);

}  // namespace gallopex
