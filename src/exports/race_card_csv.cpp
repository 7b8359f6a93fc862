/*
 * Builds the race-card CSV of the shown race and writes it. exportRaceCardCsv reads the state
 * cells, race date, meeting captions and card contents from the session. raceCardCsvName composes
 * the file name, and raceCardCsvLines composes the title line, the two header lines, the column
 * heads and one line per runner. The name and every line are computed before ExportFile is opened,
 * so an error while building them stops the export before any file is created.
 */
#include "exports/race_card_csv.h"

#include "exports/export_file.h"
#include "exports/export_text.h"
#include "exports/export_title.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

constexpr const char* kColumnLine =
    "枠番,馬番,人ＳＲ馬騎ＳＯ脚,馬名,騎手,総合,ＳＰ,ＳＰ,展開,先行,オッズ,中週,５走前,４走前,３走前,２走前,１走前";

// A cell of two values on two lines as two fields: the line break becomes
// "," (the first line is looked for within 12 characters, the second
// taken up to 12 characters).
std::string twoFields(const std::string& cell) {
  // The break is looked for only within the first 12 characters. Because head is a prefix of cell,
  // its byte index brk points at the same byte in cell.
  const std::string head = text::utf8Mid(cell, 1, 12);
  const auto brk = head.find_first_of("\r\n");
  // With no break, the whole cell becomes the first field and the second field is left empty, so
  // the line keeps its column count.
  if (brk == std::string::npos) return cell + ",";
  // A CRLF pair is skipped as one break, so "12.3\r\n45.6" gives "12.3,45.6" rather than a field
  // that starts with a line feed.
  const std::size_t after = brk + (cell.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
  return cell.substr(0, brk) + "," + text::utf8Mid(cell.substr(after), 1, 12);
}

}  // namespace

std::string raceCardCsvName(const RaceCardStateCells& state, const std::string& raceDate) {
  const std::string day = exportFileDate(state, raceDate);
  const int race = exports::smallIndex(state.raceNo, 13);
  const std::string raceNo = race >= 1 ? text::zeroPadded(race, 2) : std::string();
  return (exports::isSingleDigit(state.venueDigit) ? state.venueDigit : std::string()) + day + raceNo + ".csv";
}

std::vector<std::string> raceCardCsvLines(const RaceCardStateCells& state,
                                          const std::array<std::string, 6>& meetingCaptions,
                                          const CardContents& card) {
  std::vector<std::string> lines{exportTitleLine(state, meetingCaptions), card.header[0], card.header[1], kColumnLine};
  const int runners = vb::int16Of(state.runnerCount);
  // The runner count comes from the state cell, not from the card, and at most 18 rows exist; a
  // higher count raises the subscript error.
  for (int i = 1; i <= runners; ++i) {
    if (i > 18) vb::raise(vb::kSubscript);
    const RunnerRow& row = card.rows[static_cast<std::size_t>(i - 1)];
    std::string line = text::utf8Mid(row.number.text, 1, 1);
    line += "," + std::to_string(i);
    line += "," + exports::firstSjisBytes(row.marks.text, 21);
    // The name and jockey share one cell: the name is its first 18 Shift-JIS bytes and the jockey
    // its last 17.
    line += "," + exports::firstSjisBytes(row.nameJockey.text, 18);
    line += "," + exports::lastSjisBytes(row.nameJockey.text, 17);
    line += "," + row.overallIndex.text;
    line += "," + twoFields(row.sp.text);
    line += "," + twoFields(row.position.text);
    line += "," + row.odds.text;
    line += "," + row.weeks.text;
    // Past runs are walked from index 4 down to 0, so the fields follow the column heads ５走前..１走前.
    // Each field is the 3 characters starting at character 13.
    for (int run = 4; run >= 0; --run) line += "," + text::utf8Mid(row.pastRuns[static_cast<std::size_t>(run)].text, 13, 3);
    lines.push_back(std::move(line));
  }
  return lines;
}

bool exportRaceCardCsv(AppContext& ctx, const RaceCardDriver& session) {
  return runExport(ctx, [&] {
    const RaceCardStateCells& state = session.state();
    const std::string name = raceCardCsvName(state, session.raceDate());
    const auto lines = raceCardCsvLines(state, session.meetingCaptions(), session.card());
    ExportFile file(ctx.folder, name);
    for (const auto& line : lines) file.writeLine(line);
    file.finish();
  });
}

}  // namespace gallopex
