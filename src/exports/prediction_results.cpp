#include "exports/prediction_results.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "exports/export_file.h"
#include "exports/export_title.h"
#include "registration/input_checks.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using Pair = std::pair<int, int>;
Pair unordered(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }

// The bracket of a runner row: its circled bracket number "①".."⑧"; 0 when
// the row shows none.
int bracketOf(const CardContents& card, int horseNo) {
  if (horseNo < 1 || horseNo > 18) return 0;
  const std::string first = text::utf8Mid(card.rows[static_cast<std::size_t>(horseNo - 1)].number.text, 1, 1);
  // U+2460..U+2467: E2 91 A0..A7.
  if (first.size() != 3 || first[0] != '\xE2' || first[1] != '\x91') return 0;
  const int k = static_cast<unsigned char>(first[2]) - 0xA0;
  return k >= 0 && k < 8 ? k + 1 : 0;
}

// The first character of the mark cell of horse number n; empty beyond the rows.
std::string markOf(const CardContents& card, int horseNo) {
  if (horseNo < 1 || horseNo > 18) return {};
  return text::utf8Mid(card.rows[static_cast<std::size_t>(horseNo - 1)].marks.text, 1, 1);
}

// A longshot cell as a runner number; 0 when it holds none.
int longshotNumber(const std::string& cell) { return allDigits(cell) && cell.size() <= 2 ? std::stoi(cell) : 0; }

}  // namespace

RaceScore scoreRace(const CardContents& card, const std::array<std::string, 9>& payoutLines) {
  RaceScore s;
  if (card.picks[0].empty()) return s;
  const std::string& result = payoutLines[1];
  const std::string kind = text::utf8Mid(result, 1, 2);
  const bool horses = kind == "馬連";
  if (!horses && kind != "枠連") return s;

  s.scored = true;
  int a = 0, b = 0;
  if (horses) {
    a = vb::int16Of(text::utf8Mid(result, 4, 2));
    b = vb::int16Of(text::utf8Mid(result, 7, 2));
  } else {
    a = vb::int16Of(text::utf8Mid(result, 4, 1));
    b = vb::int16Of(text::utf8Mid(result, 6, 1));
  }
  const std::string& payoutCell = payoutLines[5];
  // Everything but the last character (the "円").
  std::size_t last = payoutCell.size();
  while (last > 0 && (static_cast<unsigned char>(payoutCell[last - 1]) & 0xC0) == 0x80) --last;
  s.payoutText = payoutCell.substr(0, last > 0 ? last - 1 : 0);
  s.payout = vb::int32Of(s.payoutText);
  s.firstMark = markOf(card, a);
  s.secondMark = markOf(card, b);

  // What a pick stands for in the result: its runner number, or its bracket.
  auto unit = [&](int horseNo) { return horses ? horseNo : bracketOf(card, horseNo); };
  std::vector<int> units;
  for (int k = 0; k < 7 && !card.picks[static_cast<std::size_t>(k)].empty(); ++k)
    units.push_back(unit(vb::int16Of(card.picks[static_cast<std::size_t>(k)])));

  std::set<Pair> flow, box;
  for (std::size_t j = 1; j < units.size(); ++j) flow.insert(unordered(units[0], units[j]));
  const std::size_t boxPicks = std::min<std::size_t>(units.size(), 4);
  for (std::size_t i = 0; i < boxPicks; ++i)
    for (std::size_t j = i + 1; j < boxPicks; ++j) box.insert(unordered(units[i], units[j]));
  const Pair hit = unordered(a, b);
  s.flowHit = flow.count(hit) > 0;
  s.boxHit = box.count(hit) > 0;
  s.flowTickets = static_cast<int>(flow.size());
  s.boxTickets = static_cast<int>(box.size());

  auto picked = [&](int u) {
    for (int v : units)
      if (v == u) return true;
    return false;
  };
  for (int cell = 11; cell <= 14; ++cell) {
    const int n = longshotNumber(card.picks[static_cast<std::size_t>(cell)]);
    if (n == 0) continue;
    const int u = unit(n);
    if (u == a) s.longshotFlag = picked(b) ? "1" : "0";
    else if (u == b) s.longshotFlag = picked(a) ? "1" : "0";
  }
  return s;
}

std::string predictionRow(int raceNo, const RaceScore& s, const std::array<std::string, 9>& payoutLines,
                          const std::string& runnerCount) {
  auto paid = [&](bool hit) { return hit ? s.payoutText : std::string("0"); };
  std::string row = std::to_string(raceNo) + "R";
  row += "," + paid(s.scored && s.flowHit) + "," + (s.scored ? std::to_string(s.flowTickets) : "");
  row += "," + paid(s.scored && s.boxHit) + "," + (s.scored ? std::to_string(s.boxTickets) : "");
  row += "," + paid(s.scored && s.longshotFlag == "1") + "," + (s.scored ? s.longshotFlag : "");
  row += "," + payoutLines[1] + "," + payoutLines[5];
  row += "," + (s.scored ? s.firstMark : "") + "," + (s.scored ? s.secondMark : "");
  row += "," + runnerCount;
  return row;
}

std::string returnRateText(std::int64_t payoutTotal, std::int64_t tickets) {
  if (tickets <= 0) return "0%";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", static_cast<double>(payoutTotal) / static_cast<double>(tickets));
  return std::string(buf) + "%";
}

std::string predictionResultFileName(const RaceCardStateCells& state) { return checkedDayKey(state) + "res.csv"; }

bool exportPredictionResults(AppContext& ctx, RaceCardDriver& session) {
  bool selected = false, written = false;
  runExport(ctx, [&] {
    ExportFile file(ctx.folder, predictionResultFileName(session.state()));
    // One block per meeting button 0..2 that has a caption, whichever slot
    // stands behind it.
    const auto captions = session.meetingButtonCaptions();
    for (int k = 0; k < 3; ++k) {
      const std::string& caption = captions[static_cast<std::size_t>(k)];
      if (caption.empty()) continue;
      selected = true;
      const RaceBuild first = session.pressMeetingButton(k);
      if (first == RaceBuild::NotSelected) throw ReportedFailure{};
      file.writeLine(caption + ",流し,点数,ＢＯＸ,点数,穴,点数,結果,配当");
      std::int64_t flowPaid = 0, flowTickets = 0, boxPaid = 0, boxTickets = 0;
      for (int r = 0; r < 12; ++r) {
        // A race whose build failed has shown its error box once (race 1
        // is not built again after the selection built it in vain) and is
        // written as a race without picks; the export goes on.
        const RaceBuild built = r == 0 && first == RaceBuild::Failed ? first : session.buildRace(r);
        if (built != RaceBuild::Built) {
          file.writeLine(predictionRow(r + 1, RaceScore{}, {}, ""));
          continue;
        }
        const auto payouts = session.payoutLines();
        const RaceScore score = scoreRace(session.card(), payouts);
        file.writeLine(predictionRow(r + 1, score, payouts, session.state().runnerCount));
        if (!score.scored) continue;
        flowTickets += score.flowTickets;
        boxTickets += score.boxTickets;
        if (score.flowHit) flowPaid += score.payout;
        if (score.boxHit) boxPaid += score.payout;
      }
      file.writeLine("合計," + std::to_string(flowPaid) + "," + std::to_string(flowTickets) + "," +
                     std::to_string(boxPaid) + "," + std::to_string(boxTickets));
      file.writeLine("回収率,," + returnRateText(flowPaid, flowTickets) + ",," + returnRateText(boxPaid, boxTickets));
    }
    file.finish();
    written = true;
  }, [&] {
    // After a complete export the window shows race 1 of meeting button 0.
    if (selected && written) session.pressMeetingButton(0);
  });
  return written;
}

}  // namespace gallopex
