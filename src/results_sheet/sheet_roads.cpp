/*
 * Turns the two entry points of the result sheet into a SheetRoad and follows a road to a built
 * sheet. menuSheetRoad and pastRunSheetRoad only check and assemble a twelve-digit key.
 * loadResultsRecord reads that race's record from its meeting file. prepareResultsSheet runs the
 * load, shows the message boxes for the ends that stop before a sheet, and builds the sheet.
 */
#include "results_sheet/sheet_roads.h"

#include <filesystem>

#include "context/message_boxes.h"
#include "racecard/contents/card_texts.h"
#include "registration/input_checks.h"
#include "results/results_run.h"
#include "storage/record_file.h"

namespace gallopex {

namespace {

SheetRoad raceRoad(std::string key) {
  // A key that is not twelve digits becomes the default road, Silent.
  if (!card::isTwelveDigits(key)) return {};
  return {SheetRoad::End::Race, std::move(key)};
}

}  // namespace

SheetRoad menuSheetRoad(const RaceCardStateCells& cells, std::string_view shownRaceKey) {
  if (!cells.raceShown()) return {SheetRoad::End::NoRaceSelected, {}};
  // The "0", the venue digit and the DayKey must make exactly ten digits, or the road ends
  // silently below.
  const std::string venueAndDay = "0" + cells.venueDigit + cells.dayKey;
  if (venueAndDay.size() != 10 || !allDigits(venueAndDay)) return {};
  // Only the last two characters of the shown key are used; raceRoad then rejects them if they are
  // not digits.
  if (shownRaceKey.size() != 12) return {};
  // The shown race's own number: a graded race of slots 3 to 5 is race
  // index 0 of its slot, not race 1 of its meeting.
  return raceRoad("0" + cells.venueDigit + cells.dayKey.substr(0, 4) + cells.meetingNo + cells.meetingDay +
                  std::string(shownRaceKey.substr(10, 2)));
}

SheetRoad pastRunSheetRoad(const PastRunKeyTable& keys, int row, int k) {
  // row is 1-based into the table, so row 0 (the heading) falls out here. k picks one of the five
  // past runs; anything outside these ranges is Silent.
  if (row < 1 || row > static_cast<int>(keys.size()) || k < 0 || k > 4) return {};
  return raceRoad(keys[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(k)]);
}

LoadedResults loadResultsRecord(const ProgramFolder& folder, std::string_view raceKey) {
  LoadedResults loaded;
  if (!card::isTwelveDigits(raceKey)) return loaded;
  // From here every early return is NoResults; only the invalid-key return above stays InvalidKey.
  loaded.end = LoadedResults::End::NoResults;

  // The first ten digits name the meeting's file; the last two pick the record within it.
  const std::filesystem::path path = resultsFilePath(folder, raceKey.substr(0, 10));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return loaded;
  // The race number comes from the last two digits: "…07" gives 7, and "00" gives 0, which the
  // next line turns away.
  const int raceNo = (raceKey[10] - '0') * 10 + (raceKey[11] - '0');
  if (raceNo < 1) return loaded;

  const RecordFile file = RecordFile::openForReading(path, ResultsRecord::kSize);
  // A read that fails, such as one beyond the end of the file, leaves NoResults.
  if (!file.read(raceNo, loaded.record)) return loaded;
  // A race not registered between registered ones reads as zeros.
  if (loaded.record.bytes().find_first_not_of('\0') == std::string::npos) return loaded;
  loaded.end = LoadedResults::End::Loaded;
  return loaded;
}

std::optional<ResultsSheet> prepareResultsSheet(const ProgramFolder& folder, UserInterface& ui,
                                                const SheetRoad& road) {
  switch (road.end) {
    case SheetRoad::End::Silent: return std::nullopt;
    case SheetRoad::End::NoRaceSelected: showNoRaceSelectedBox(ui); return std::nullopt;
    case SheetRoad::End::Race: break;
  }
  LoadedResults loaded;
  // When the load raises, runWithErrorBox shows the error through ui and returns false, and the
  // road ends with nothing to show.
  if (!runWithErrorBox(ui, [&] { loaded = loadResultsRecord(folder, road.raceKey); })) return std::nullopt;
  switch (loaded.end) {
    case LoadedResults::End::InvalidKey: return std::nullopt;
    case LoadedResults::End::NoResults: showResultsMissingBox(ui); return std::nullopt;
    case LoadedResults::End::Loaded: break;
  }
  // The sheet is returned even when it carries a build error; the caller shows the sheet and then
  // the error.
  return buildResultsSheet(loaded.record);
}

}  // namespace gallopex
