/*
 * Builds the lap-time line and the nine passing-order lines from fixed field tables. lapTimeLine
 * turns each of 18 lap fields into a five-character cell. A blank lap gets blanks, and the cell
 * before it loses its dash. passingOrderLines joins each passing slot's lap word, point name and
 * trimmed order text. A code missing from a table adds nothing.
 */
#include "results_sheet/laps_and_passing.h"

#include "results_sheet/sheet_text.h"
#include "storage/text.h"

namespace gallopex::sheet {

namespace {

using L = ResultsLayout;

// The 18 lap fields in lap order; the cell index follows this order.
constexpr std::array<TextField, 18> kLaps{
    L::lapTime1,  L::lapTime2,  L::lapTime3,  L::lapTime4,  L::lapTime5,  L::lapTime6,
    L::lapTime7,  L::lapTime8,  L::lapTime9,  L::lapTime10, L::lapTime11, L::lapTime12,
    L::lapTime13, L::lapTime14, L::lapTime15, L::lapTime16, L::lapTime17, L::lapTime18};

struct PassingFields {
  TextField lapCode;
  TextField pointCode;
  TextField order;
};
// Passing slot k's three fields, in the order of the output lines.
constexpr std::array<PassingFields, 9> kPassing{{
    {L::passingLapCode1, L::passingPointCode1, L::passingOrder1},
    {L::passingLapCode2, L::passingPointCode2, L::passingOrder2},
    {L::passingLapCode3, L::passingPointCode3, L::passingOrder3},
    {L::passingLapCode4, L::passingPointCode4, L::passingOrder4},
    {L::passingLapCode5, L::passingPointCode5, L::passingOrder5},
    {L::passingLapCode6, L::passingPointCode6, L::passingOrder6},
    {L::passingLapCode7, L::passingPointCode7, L::passingOrder7},
    {L::passingLapCode8, L::passingPointCode8, L::passingOrder8},
    {L::passingLapCode9, L::passingPointCode9, L::passingOrder9},
}};

constexpr CodeText kLapWords[]{{"1", "　逆　"}, {"2", "１週　"}, {"3", "逆１週"}, {"4", "２週　"}};
constexpr CodeText kPointNames[]{
    {" 0", "スタンド前： "}, {" 1", "向　正　面： "}, {" 2", "　２　角　： "}, {" 3", "　３　角　： "},
    {" 4", "　４　角　： "}, {" 5", "タ　ス　キ： "}, {" 6", "バンケット： "}, {" 7", "　水　濠　： "},
    {" 8", "大　竹　柵： "}, {" 9", "大　土　塁： "}, {"10", "赤レンガ　： "}, {"11", "　発　馬　： "},
    {"12", "　１　角　： "}, {"13", "大　生　垣： "}};

}  // namespace

std::string lapTimeLine(const ResultsRecord& r) {
  std::array<std::string, 18> cells;
  for (std::size_t k = 0; k < kLaps.size(); ++k) {
    const std::string_view field = r.text(kLaps[k]);
    // Three blanks mark a lap that was not run.
    if (field == "   ") {
      cells[k] = std::string(5, ' ');
      // The lap before a missing one loses its dash.
      if (k > 0) cells[k - 1] = fitChars(chars(cells[k - 1], 1, 4), 5);
    } else {
      const std::string c = decoded(field);
      const std::string lap = chars(c, 1, 2) + "." + chars(c, 3);
      // "123" becomes "12.3-"; the 18th lap gets no dash.
      cells[k] = fitChars(k + 1 < kLaps.size() ? lap + "-" : lap, 5);
    }
  }
  std::string line = "ラップタイム： ";
  for (const std::string& cell : cells) line += cell;
  return line;
}

std::array<std::string, 9> passingOrderLines(const ResultsRecord& r) {
  std::array<std::string, 9> lines;
  for (std::size_t k = 0; k < kPassing.size(); ++k) {
    const PassingFields& f = kPassing[k];
    // An unknown lap or point code adds nothing, so the line may start with the order alone.
    lines[k] = std::string(lookUp(r.text(f.lapCode), kLapWords)) + std::string(lookUp(r.text(f.pointCode), kPointNames)) +
               std::string(text::trim(decoded(r.text(f.order))));
  }
  return lines;
}

}  // namespace gallopex::sheet
