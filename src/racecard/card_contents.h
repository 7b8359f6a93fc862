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
  PastRunKeyTable pastRunKeys;
  // The commands the contents decide; empty leaves the command as it was.
  std::optional<bool> courseAnalysisEnabled;     // edit_d_p, by the race's category
  std::optional<bool> oddsAnalysisEnabled;       // edit_d_o
  std::optional<bool> oddsButtonEnabled;         // Command4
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

}  // namespace gallopex
