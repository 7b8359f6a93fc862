#include "exports/trov_picks.h"

#include <algorithm>

#include "exports/export_file.h"
#include "exports/export_text.h"
#include "exports/export_title.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

// A number in two columns, left-aligned: "7 ", "12".
std::string twoColumns(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s += ' ';
  return s;
}

// The pair field of two picks, the lower number first.
std::string pairField(int a, int b, bool fullField) {
  const int low = std::min(a, b), high = std::max(a, b);
  if (!fullField) return "    " + std::to_string(low % 10) + std::to_string(high % 10);
  return " " + twoColumns(low) + "-" + twoColumns(high);
}

}  // namespace

std::string trovPickFileName(const RaceCardStateCells& state, const std::string& raceDate) {
  const std::string day = exportFileDate(state, raceDate);
  return (exports::isSingleDigit(state.venueDigit) ? state.venueDigit : std::string()) + day + ".trv";
}

std::string trovPickLine(int raceNo, int runnerCount, const std::array<std::string, 7>& cells) {
  const bool fullField = runnerCount > 8;
  const std::size_t usable = fullField ? 7 : 6;
  std::vector<int> picks;
  for (std::size_t k = 0; k < usable && !cells[k].empty(); ++k) picks.push_back(vb::int16Of(cells[k]));

  std::string line = "R  " + twoColumns(raceNo);
  line += picks.empty() ? std::string("  ") : twoColumns(picks[0]);
  const std::size_t k = picks.size();
  if (k <= 1) return line + std::string(36, ' ');
  if (fullField && k == 3) {
    // Three picks make three pairs: the axis with each of the others, and
    // the second with the third.
    return line + pairField(picks[0], picks[1], true) + pairField(picks[0], picks[2], true) +
           pairField(picks[1], picks[2], true) + std::string(18, ' ');
  }
  for (std::size_t j = 1; j < k; ++j) line += pairField(picks[0], picks[j], fullField);
  if (fullField && k == 2) line += std::string(29, ' ');
  return line;
}

bool exportBettingPicks(AppContext& ctx, RaceCardDriver& session) {
  int slot = -1;
  return runExport(ctx, [&] {
    const RaceCardStateCells& start = session.state();
    slot = exports::smallIndex(start.venueSlot, 6);
    const std::string name = trovPickFileName(start, session.raceDate());
    const std::string title = exportTitleLine(start, session.meetingCaptions());
    ExportFile file(ctx.folder, name);
    const std::string hyphens(76, '-');
    file.writeLine(hyphens);
    file.writeLine(title);
    file.writeLine(hyphens);
    for (int r = 0; r < 12; ++r) {
      const RaceBuild built = session.buildRace(r);
      if (built == RaceBuild::Failed) throw ReportedFailure{};
      if (built != RaceBuild::Built) break;  // the meeting has no further race
      std::array<std::string, 7> picks;
      std::copy_n(session.card().picks.begin(), 7, picks.begin());
      // The race's own number: a Sunday graded race is not race 1 of its venue.
      const int own = exports::smallIndex(session.state().raceNo, 13);
      file.writeLine(trovPickLine(own >= 1 ? own : r + 1, vb::int16Of(session.state().runnerCount), picks));
    }
    file.finish();
  }, [&] {
    if (slot >= 0) session.selectMeeting(slot);
  });
}

}  // namespace gallopex
