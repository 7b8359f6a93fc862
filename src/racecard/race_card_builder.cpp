#include "racecard/race_card_builder.h"

#include <exception>
#include <string>
#include <utility>

#include "racecard/race_odds.h"
#include "racecard/race_result.h"
#include "racecard_registration/race_day_file.h"
#include "registration/input_checks.h"
#include "registration/pass_recovery.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

constexpr const char* kGradedRaceNotice = "日曜日重賞レースは、レース選択ボタン [１] を選択してください。";

void emptyPayouts(PayoutLineCells& p) {
  p.lines = {};
  p.amounts = {};
  p.tickerState = 0;
  p.tickerVisible = false;
  p.tickerAmount.clear();
  p.tickerLine.clear();
}

// The result step: the payout lines, the ticker and each runner's finish and
// final odds; the final odds go into the odds file when the setting says so.
void takeResult(RaceCard& card, const AppContext& app, const std::string& raceKey, const std::string& raceDate,
                int runners) {
  card.payouts.lines = {};
  card.payouts.amounts = {};
  card.result = RaceResult{};
  // The results record is read into the thread's own buffer, card after card.
  thread_local ResultsRecord results;
  if (!readRunRace(app.folder, raceKey, results)) {
    card.payouts.tickerVisible = false;
    card.payouts.tickerState = 0;
    return;
  }
  card.payouts.tickerVisible = true;
  card.payouts.tickerState = 1;
  card.payouts.tickerAmount.clear();
  card.payouts.tickerLine.clear();
  fillPayoutLines(card.payouts, results);
  card.result = raceResultOf(results, runners);
  if (app.globals.odds == 1)
    writeFinalOdds(app.folder, raceKey.substr(0, 2), raceDate, vb::int16Of(raceKey.substr(10, 2)), card.result,
                   runners);
}

void fail(RaceCard& card, int raceIndex, const vb::Error& error) {
  const std::string index = card.cells.raceIndex;
  clearRaceCard(card, raceIndex);
  card.cells.raceIndex = index;
  emptyPayouts(card.payouts);
  card.result = RaceResult{};
  card.commands.predictionCsv = false;
  card.outcome = RaceCardOutcome::Failed;
  card.error = error;
}

void buildRace(RaceCard& card, const RaceCardBuildContext& context, int raceIndex) {
  // The card's files are resolved and opened once for the build.
  const FileScope files;
  const AppContext& app = context.app;
  // The race's record of the race-day file.
  const std::string& dayKey = card.cells.dayKey;
  if (!isDayKey(dayKey)) vb::raise(vb::kBadFileName, "race day " + dayKey);
  const std::int16_t slot = vb::int16Of(card.cells.venueSlot);
  if (slot < 0 || slot > 5) vb::raise(vb::kSubscript);
  {
    const auto file = RecordFile::openForReading(raceDayFilePath(app.folder, dayKey), D::size);
    file.read(dayRecordNumber(slot, raceIndex + 1), card.day);
  }
  const std::string raceKey(card.day.text(D::raceKey));
  card.statusPanels = true;

  // No race under this record (a race beyond the meeting's last, a slot
  // the day does not use): the card is cleared without a word, and no path
  // is ever made from such a key. The prediction-result CSV, which covers
  // the whole day, keeps its state.
  if (!allDigits(raceKey) || raceKey.size() != 12) {
    emptyPayouts(card.payouts);
    card.result = RaceResult{};
    clearRaceCard(card, raceIndex);
    card.outcome = RaceCardOutcome::Cleared;
    return;
  }
  const std::int16_t runners = card.day.get(D::runnerCount);
  if (runners < 0 || runners > 18) vb::raise(vb::kSubscript, "runner count " + std::to_string(runners));
  const std::string raceDate(card.day.text(D::raceDate));

  takeResult(card, app, raceKey, raceDate, runners);
  readStoredOdds(app.folder, raceKey.substr(0, 2), raceDate, card.odds);

  card.oddsEntryDayKey = raceDate;
  card.cells.raceNo = raceKey.substr(10, 2);
  card.cells.distance = std::to_string(card.day.get(D::distance));
  card.cells.courseFlags = text::sjisToUtf8(card.day.text(D::courseFlags));
  card.commands.raceCardCsv = true;
  card.commands.newspaperPrint = true;
  card.commands.resultSheet = true;
  card.cells.runnerCount = std::to_string(runners);

  CardContentsInput input{.folder = app.folder,
                          .settings = app.globals,
                          .day = card.day,
                          .odds = card.odds,
                          .source = context.source,
                          .mode = context.mode,
                          .runnerFinish = card.result.finish,
                          .runnerFinalOdds = card.result.finalOdds};
  card.rowHighlights = {};
  // The contents are composed over those of the card shown before. A build
  // that fails leaves the two odds notices as they stood, as they are never
  // cleared.
  const bool oddsNotice = card.contents.oddsNoticeVisible;
  const bool longshotNotice = card.contents.longshotNoticeVisible;
  try {
    composeCardContents(input, card.contents);
  } catch (...) {
    card.contents.oddsNoticeVisible = oddsNotice;
    card.contents.longshotNoticeVisible = longshotNotice;
    throw;
  }
  if (card.contents.courseAnalysisEnabled) card.commands.courseAnalysis = *card.contents.courseAnalysisEnabled;
  if (card.contents.oddsAnalysisEnabled) card.commands.oddsAnalysis = *card.contents.oddsAnalysisEnabled;
  if (card.contents.oddsButtonEnabled) card.commands.oddsButton = *card.contents.oddsButtonEnabled;

  card.commands.predictionCsv = app.globals.odds == 1 && card.payouts.hasResult();
  card.rowsVisible = true;
  card.outcome = RaceCardOutcome::Built;
}

}  // namespace

void emptyPickCells(CardContents& contents) {
  for (std::size_t k = 0; k < contents.picks.size(); ++k)
    if (k <= 14 || k >= 19) contents.picks[k].clear();
}

void clearRaceCard(RaceCard& card, int raceButton) {
  card.cells.raceIndex = "12";
  card.cells.runnerCount.clear();
  card.cells.distance = "0000";
  card.cells.courseFlags = "0";
  // Nothing of the race stays behind the hidden rows; the two odds notices
  // keep their state, as they are never cleared.
  CardContents empty;
  empty.oddsNoticeVisible = card.contents.oddsNoticeVisible;
  empty.longshotNoticeVisible = card.contents.longshotNoticeVisible;
  card.contents = std::move(empty);
  card.commands.raceCardCsv = false;
  if (card.boldRace == raceButton) card.boldRace = -1;
  card.commands.oddsButton = false;
  card.commands.newspaperPrint = false;
  card.commands.resultSheet = false;
  card.commands.oddsAnalysis = false;
  card.commands.courseAnalysis = false;
  card.rowsVisible = false;
  card.rowHighlights = {};
}

void buildRaceCard(const RaceCardBuildContext& context, RaceCard& card, int raceIndex) {
  card.error.reset();
  card.notice.reset();
  if (raceIndex < 0 || raceIndex > kNoRace) {
    fail(card, raceIndex, vb::Error(vb::kSubscript, "race index " + std::to_string(raceIndex)));
    return;
  }
  card.boldRace = raceIndex;
  card.nameColumn = NameColumn::NameJockey;
  emptyPickCells(card.contents);
  card.contents.comment = "　　　";
  if (raceIndex == kNoRace) {
    card.outcome = RaceCardOutcome::Cleared;
    return;
  }
  card.cells.raceIndex = std::to_string(raceIndex);
  if (context.meetingButton >= 3 && context.meetingButton <= 5 && raceIndex >= 1) {
    clearRaceCard(card, raceIndex);
    card.outcome = RaceCardOutcome::Refused;
    card.notice = MessageBoxSpec{kGradedRaceNotice, "出馬表", MessageIcon::Information, MessageButtons::Ok, 1};
    return;
  }
  try {
    // The card shows the database as the playback of a run left waiting
    // leaves it, and the final odds it writes are never taken back by it.
    playBackInterruptedPass(context.app);
    buildRace(card, context, raceIndex);
  } catch (const vb::Error& e) {
    fail(card, raceIndex, e);
  } catch (const std::exception& e) {
    fail(card, raceIndex, vb::Error(vb::kDeviceIo, e.what()));
  }
}

}  // namespace gallopex
