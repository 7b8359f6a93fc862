#include "printing/newspaper_sheet.h"

#include <filesystem>
#include <string>

#include "context/message_boxes.h"
#include "printing/sheet_column_heads.h"
#include "printing/sheet_geometry.h"
#include "printing/sheet_header.h"
#include "printing/sheet_past_runs.h"
#include "printing/sheet_runner_block.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard_registration/race_day_file.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

RaceCardDayRecord readDayRecord(const AppContext& ctx, const RaceCardStateCells& cells) {
  const int n = vb::i16(vb::int16Of(cells.venueSlot) * 12LL + vb::int16Of(cells.raceIndex) + 1);
  RaceCardDayRecord day;
  RecordFile::openForReading(raceDayFilePath(ctx, cells.dayKey), RaceCardDayRecord::kSize).read(n, day);
  return day;
}

void printRunnerRows(const AppContext& ctx, const NewspaperSheetInput& in, const RaceCardDayRecord& day,
                     const OddsRecord& odds, SheetPrinter& p) {
  const int race = vb::int16Of(in.cells.raceIndex) + 1;
  const int runners = day.get(D::runnerCount);
  for (int i = 1; i <= runners; ++i) {
    printRunnerFrame(p, day, odds, race, i);
    // The racehorse record from the same source as the card's.
    const auto horse = card::readRunnerRacehorse(ctx.folder, in.source, day, i);
    if (!horse) continue;
    printRunnerHorse(p, day, *horse, i);
    printPastRunCells(p, *horse, day, i);
  }
}

}  // namespace

OddsRecord loadSheetOdds(const AppContext& ctx, const RaceCardStateCells& cells, const RaceCardDayRecord& day) {
  OddsRecord odds;  // all zero
  const auto path = ctx.folder / ("database\\odds_data\\0" + cells.venueDigit + cells.dayKey + ".dbf");
  if (!std::filesystem::exists(path)) return odds;
  const auto venue = text::mid(day.text(D::raceKey), 1, 2);
  if (venue.size() == 2 && venue[0] == '0' && venue[1] >= '0' && venue[1] <= '9')
    RecordFile::openForReading(path, OddsRecord::kSize).read(1, odds);
  return odds;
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
  const OddsRecord odds = loadSheetOdds(ctx, in.cells, day);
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
