#include "printing/newspaper_sheet.h"

#include <string>

#include "context/message_boxes.h"
#include "printing/sheet_column_heads.h"
#include "printing/sheet_geometry.h"
#include "printing/sheet_header.h"
#include "printing/sheet_past_runs.h"
#include "printing/sheet_runner_block.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard/race_odds.h"
#include "racecard_registration/race_day_file.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

RaceCardDayRecord readDayRecord(const AppContext& ctx, const RaceCardStateCells& cells) {
  const int n = vb::i16(vb::int16Of(cells.venueSlot) * 12LL + vb::int16Of(cells.raceIndex) + 1);
  RaceCardDayRecord day;
  RecordFile::openForReading(raceDayFilePath(ctx.folder, cells.dayKey), RaceCardDayRecord::kSize).read(n, day);
  return day;
}

// The race's column in the odds record: its own race number.
int oddsColumn(const RaceCardDayRecord& day) { return vb::int16Of(text::mid(day.text(D::raceKey), 11, 2)); }

void printRunnerRows(const AppContext& ctx, const NewspaperSheetInput& in, const RaceCardDayRecord& day,
                     const OddsRecord& odds, SheetPrinter& p) {
  const int race = oddsColumn(day);
  const int runners = day.get(D::runnerCount);
  // One reader for the sheet: each file is opened once, not once a runner.
  card::RunnerRacehorseReader reader(ctx.folder, day);
  RacehorseRecord horse, copy;
  for (int i = 1; i <= runners; ++i) {
    printRunnerFrame(p, day, odds, race, i);
    // The names, records and counts from the master record, whatever the
    // card's source; a horse not found there ends its row after the frames.
    if (!reader.read(CardSource::RacehorseFile, i, horse)) continue;
    printRunnerHorse(p, day, horse, i);
    // The past runs as the card shows them: on a past-day card from the
    // day copy, which a runner without one (its file missing, record
    // number 0) goes without.
    if (in.source != CardSource::DayHorseFile) {
      printPastRunCells(p, horse, day, i);
    } else if (day.get(D::dayHorseRecordNo, i) >= 1) {
      if (reader.read(CardSource::DayHorseFile, i, copy)) printPastRunCells(p, copy, day, i);
    }
  }
}

}  // namespace

OddsRecord loadSheetOdds(const AppContext& ctx, const RaceCardDayRecord& day) {
  return readStoredOdds(ctx.folder, text::mid(day.text(D::raceKey), 1, 2), day.text(D::raceDate));
}

void printSheetFooter(SheetPrinter& p, int runners, const CardContents& card) {
  p.setCurrentX(100);
  p.setCurrentY(sheetFooterTop(runners));
  p.setFontSize(10);
  std::string overall = card.picks[0];
  for (std::size_t n = 1; n <= 6; ++n) overall += " - " + card.picks[n];
  p.print(overall);
  std::string longshots = card.picks[11];
  for (std::size_t n = 12; n <= 14; ++n) longshots += " - " + card.picks[n];
  printUnder(p, 100, longshots);
}

void drawNewspaperSheet(const AppContext& ctx, const NewspaperSheetInput& in, SheetPrinter& printer) {
  printer.setPortrait();
  printer.setPenWidth(2);
  const RaceCardDayRecord day = readDayRecord(ctx, in.cells);
  printSheetHeader(printer, day, in.cells.venueDigit);
  printSheetColumnHeads(printer);
  const OddsRecord odds = loadSheetOdds(ctx, day);
  printRunnerRows(ctx, in, day, odds, printer);
  printSheetFooter(printer, day.get(D::runnerCount), in.card);
}

void printNewspaperSheet(AppContext& ctx, const NewspaperSheetInput& in, SheetPrinter& printer) {
  if (!in.cells.raceShown()) {
    showNoRaceSelectedBox(ctx.ui);
    return;
  }
  if (ctx.ui.message({"印刷しますか。", "印刷確認", MessageIcon::None, MessageButtons::OkCancel, 1}) != Answer::Ok) {
    printer.endDocument();
    return;
  }
  try {
    drawNewspaperSheet(ctx, in, printer);
    printer.endDocument();
  } catch (const vb::Error& e) {
    printer.abort();
    showErrorBox(ctx.ui, e);
  } catch (const std::exception& e) {
    printer.abort();
    showErrorBox(ctx.ui, vb::Error(vb::kDeviceIo, e.what()));
  }
}

}  // namespace gallopex
