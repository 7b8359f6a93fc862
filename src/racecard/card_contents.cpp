/*
 * Composes a race card's contents into a CardContents, always emptying it first so that a reused
 * object keeps its string room. Unless the race key is twelve digits, the card stays empty.
 * Otherwise the header comes first, then two passes over runners 1..n. The first pass
 * (composeRunner) fills each row, gathers race-wide facts in RaceMarks and tracks the highest
 * overall index. The second pass uses that highest index to scale the index bars and adds
 * finishing positions and final odds. The picks come last and, for a race without picks, clear the
 * pick cells, marks and comment again.
 */
#include "racecard/card_contents.h"

#include <utility>

#include "racecard/contents/card_texts.h"
#include "racecard/contents/mark_column.h"
#include "racecard/contents/overall_index.h"
#include "racecard/contents/past_runs.h"
#include "racecard/contents/picks.h"
#include "racecard/contents/position_results.h"
#include "racecard/contents/race_comment.h"
#include "racecard/contents/race_header.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard/contents/runner_rows.h"
#include "racecard/contents/sp_column.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

// The pick cells of the SP frame, by SP rank 1..7.
constexpr std::array<std::size_t, 8> kSpPickCell = {0, 7, 8, 9, 10, 19, 20, 21};
// Longshot pick k goes to cell 11 + k, so the four longshots fill cells 11..14.
constexpr std::size_t kLongshotCell = 11;

// Every member as a fresh CardContents holds it, the texts emptied but
// keeping their room.
void emptyCell(CardCell& cell) {
  cell.text.clear();
  cell.back = kWhite;
  cell.fore = kWindowText;
}

// Each RunnerRow member is reset to its default here; a member added to RunnerRow needs a reset
// too, or a card composed over another keeps the old race's value.
void emptyRow(RunnerRow& r) {
  for (CardCell* cell : {&r.number, &r.marks, &r.nameJockey, &r.sp, &r.odds, &r.overallIndex, &r.position, &r.weeks})
    emptyCell(*cell);
  for (CardCell& cell : r.pastRuns) emptyCell(cell);
  r.overallBarWidth = 0;
  r.nameJockeyCopy.clear();
  r.results.clear();
  r.placeRecord.clear();
  r.memo.clear();
  r.bracket = 0;
  r.popularity = 0;
  r.winOdds = 0;
  r.finish = 0;
  r.weeksSinceLastRun = 0;
  r.points = {};
  r.racehorseRecordFound = false;
}

void emptyContents(CardContents& c) {
  for (std::string& line : c.header) line.clear();
  c.runnerCount = 0;
  c.classScaleTop = 0;
  c.classScaleBase = 0;
  for (RunnerRow& row : c.rows) emptyRow(row);
  c.overallIndex = {};
  for (std::string& pick : c.picks) pick.clear();
  c.oddsNoticeVisible = false;
  c.longshotNoticeVisible = false;
  c.comment = card::kBlankComment;
  c.spPickRunners = {};
  c.racePicked = false;
  for (auto& keys : c.pastRunKeys)
    for (std::string& key : keys) key.clear();
  // An empty optional means "leave the command as it was", so a race that returns early decides
  // none of the three commands.
  c.courseAnalysisEnabled.reset();
  c.oddsAnalysisEnabled.reset();
  c.oddsButtonEnabled.reset();
}

// The first loop over the runners: every column of the row, the marks and
// points, the past runs and the overall index. The row starts empty, its
// texts keeping their room.
void composeRunner(const CardContentsInput& in, int i, int n, int raceColumn, const card::MarkSymbolTables& symbols,
                   const card::RunnerRacehorses& racehorses, CardContents& out, card::RaceMarks& marks) {
  const auto& day = in.day;
  // Row i - 1 is horse i; i never exceeds 18 because composeCardContents raises on more runners.
  RunnerRow& row = out.rows[static_cast<std::size_t>(i - 1)];

  row.bracket = card::runnerBracket(day, i);
  const card::BracketColours colours = card::bracketColours(row.bracket);
  row.number = {card::numberCellText(i, row.bracket), colours.back, colours.fore};
  row.overallIndex.back = colours.back;
  row.overallIndex.fore = colours.fore;
  card::nameJockeyText(day, i, row.nameJockey.text);
  row.nameJockeyCopy = row.nameJockey.text;

  row.position.text = card::positionText(day, i);
  card::RunnerResults results;
  // The row's own string is moved into the helper's struct and back, so the helper writes over the
  // room it already has; marks, placeRecord and the past runs follow the same pattern.
  results.text = std::move(row.results);
  card::runnerResults(day, i, results);
  row.results = std::move(results.text);

  row.sp.text = card::spColumnText(day, i);
  const card::PlaceRecordGroups popularity = card::popularityPlaceGroups(day, i);
  const card::PlaceRecordGroups prediction = card::predictionPlaceGroups(day, i);

  card::RunnerMarks m;
  m.marks = std::move(row.marks.text);
  m.placeRecord = std::move(row.placeRecord);
  // Besides this runner's marks, the call records race-wide facts in marks (SP pick cells,
  // favourites, leading odds), which the comment and the picks read later.
  card::composeRunnerMarks(
      {day, i, n, raceColumn, in.odds, symbols, results.horseTopThreeRate, prediction, popularity}, marks, m);
  row.marks.text = std::move(m.marks);
  row.odds.text = std::move(m.odds);
  row.weeks.text = std::move(m.weeks);
  row.placeRecord = std::move(m.placeRecord);
  row.points = m.points;
  row.popularity = m.popularity;
  row.winOdds = m.winOdds;
  row.weeksSinceLastRun = day.get(D::weeksBetweenRuns, i, 0);

  // Only a runner whose racehorse record was read gets a memo, past runs and past-run keys; the
  // others keep the emptied values and racehorseRecordFound false.
  if (const auto& horse = racehorses.read(i)) {
    row.racehorseRecordFound = true;
    row.memo = card::memoText(*horse);
    card::PastRuns runs;
    runs.cells = std::move(row.pastRuns);
    card::composePastRuns(day, i, *horse, in.mode, runs);
    row.pastRuns = std::move(runs.cells);
    out.pastRunKeys[static_cast<std::size_t>(i - 1)] = std::move(runs.raceKeys);
  }

  // The overall index may be empty for a runner without a figure; the bar, the caption and the
  // picks all take that case into account.
  out.overallIndex[static_cast<std::size_t>(i - 1)] = card::overallIndex(day.get(D::spIndex, i), m.points, in.settings);
}

}  // namespace

CardContents composeCardContents(const CardContentsInput& in) {
  CardContents out;
  composeCardContents(in, out);
  return out;
}

void composeCardContents(const CardContentsInput& in, CardContents& out) {
  emptyContents(out);
  const auto& day = in.day;
  const std::string_view key = day.text(D::raceKey);
  // A key that is not twelve digits leaves out exactly as emptied, runnerCount 0 and no rows.
  if (!card::isTwelveDigits(key)) return;

  // The race header and the class scale.
  const card::RaceHeader header = card::composeRaceHeader(day);
  out.header = header.lines;
  out.classScaleTop = header.classScaleTop;
  out.classScaleBase = header.classScaleBase;
  out.courseAnalysisEnabled = header.courseAnalysisEnabled;

  // The runners.
  const int n = day.get(D::runnerCount);
  // rows and overallIndex hold 18 entries, so a larger count raises a subscript error before any
  // row is touched.
  if (n > 18) vb::raise(vb::kSubscript);
  out.runnerCount = n;
  // The key's last two digits give the race's column in the odds record; a key ending "07" gives
  // column 7.
  const int raceColumn = vb::int16Of(text::mid(key, 11, 2));
  const card::MarkSymbolTables symbols = card::prepareMarkSymbols(day, n);
  card::RaceMarks marks;
  // The SP values start from the prepared symbol table; each runner holding an SP rank overwrites
  // its slot in composeRunnerMarks.
  marks.spValueByMark = symbols.sp.value;
  // Because highestTotal starts at the class-scale base, the bar scale never goes below the base;
  // only an overall index above it raises the value.
  std::int16_t highestTotal = header.classScaleBase;
  card::RunnerRacehorses racehorses(in.folder, in.source, day);
  // The runners' records are read one after another before the rows; a
  // row raises the error its record's reading met.
  racehorses.readAhead(n);
  for (int i = 1; i <= n; ++i) {
    composeRunner(in, i, n, raceColumn, symbols, racehorses, out, marks);
    if (const auto t = out.overallIndex[static_cast<std::size_t>(i - 1)]; t && *t > highestTotal) highestTotal = *t;
  }
  // SP rank r goes to cell kSpPickCell[r], whose entry 0 is never used. Rank 1 lands in cell 7 and
  // rank 5 in cell 19, matching the 7-10 and 19-21 layout of the picks.
  for (std::size_t r = 1; r <= 7; ++r) {
    out.picks[kSpPickCell[r]] = marks.spPickCells[r];
    out.spPickRunners[r - 1] = marks.spPickRunners[r];
  }

  // The comment and the notices of missing odds.
  out.comment = card::composeRaceComment(marks, n);
  // leadingOdds comes from a runner of popularity 1 or 2. Below 1.0 means no odds were stored for
  // the leading favourites, so both notices are shown.
  const bool oddsEntered = marks.leadingOdds >= 1.0f;
  out.oddsAnalysisEnabled = oddsEntered;
  out.oddsNoticeVisible = out.longshotNoticeVisible = !oddsEntered;

  // The index bars, the finishing positions and the final odds.
  const card::IndexBarScale scale = card::indexBarScale(day, header.classScaleTop, header.classScaleBase, highestTotal);
  for (int i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    RunnerRow& row = out.rows[at];
    const auto& index = out.overallIndex[at];
    // A runner without an overall index gets an empty caption.
    row.overallIndex.text = index ? card::decimal(*index) : std::string();
    row.overallBarWidth = card::indexBarWidth(index, day.get(D::spIndex, i), scale);
    row.finish = in.runnerFinish[at];
    // The finishing-position text goes after every mark, so it ends the mark column.
    row.marks.text += card::finishText(row.finish);
    // With the odds setting 1, a run race's final odds text replaces the stored odds; a runner
    // without one keeps the stored text.
    if (in.settings.odds == 1)
      if (const auto final = card::finalOddsText(in.runnerFinalOdds[at])) row.odds.text = *final;
  }

  // The picks.
  const card::Picks picks = card::composePicks({day, n, raceColumn, in.odds, out.overallIndex, in.settings});
  out.oddsAnalysisEnabled = picks.favouriteFound;
  out.racePicked = picks.racePicked;
  out.oddsButtonEnabled = picks.racePicked;
  // Without picks, cells 0-14 and 19-21 are cleared, while 15-18 are left to the window. The SP
  // runners, the comment and every row's marks are cleared as well, including the finishing
  // position added above.
  if (!picks.racePicked) {
    out.oddsAnalysisEnabled = false;
    for (std::size_t c = 0; c <= 14; ++c) out.picks[c].clear();
    for (std::size_t c = 19; c <= 21; ++c) out.picks[c].clear();
    out.spPickRunners = {};
    out.comment = std::string(card::kBlankComment);
    for (auto& row : out.rows) row.marks.text.clear();
    return;
  }
  // A longshot of 0 leaves its cell empty.
  for (std::size_t k = 0; k < picks.longshots.size(); ++k)
    if (picks.longshots[k] != 0) out.picks[kLongshotCell + k] = card::decimal(picks.longshots[k]);
  // Without a first candidate the comment is blanked and the overall cells 0-6 stay empty, while
  // the SP and longshot picks stay.
  if (!picks.candidateFirst) {
    out.comment = std::string(card::kBlankComment);
    return;
  }
  // Overall pick k goes to cell k; a pick of 0 leaves its cell empty.
  for (std::size_t k = 0; k < picks.overall.size(); ++k)
    if (picks.overall[k] != 0) out.picks[k] = card::decimal(picks.overall[k]);
}

}  // namespace gallopex
