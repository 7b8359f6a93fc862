/*
 * Gives the name column's next head and the row texts for it, cycling through the four heads in
 * kNameColumnHeads order.
 */
#include "detail/name_column_cycle.h"

#include "storage/vb_runtime.h"

namespace gallopex {

std::optional<NameColumnTexts> nextNameColumn(const RaceCardStateCells& cells, std::string_view head,
                                         const std::array<RunnerRow, 18>& rows) {
  // A race index of 12 or more gives no change.
  if (vb::int16Of(cells.raceIndex) >= 12) return std::nullopt;
  // sources[h] supplies the text for the head that follows head h. Head 0 moves to results and
  // head 3 (memo) wraps round to head 0 with the name and jockey copy.
  std::string RunnerRow::*const sources[] = {&RunnerRow::results, &RunnerRow::placeRecord, &RunnerRow::memo,
                                             &RunnerRow::nameJockeyCopy};
  for (std::size_t h = 0; h < std::size(kNameColumnHeads); ++h) {
    if (head != kNameColumnHeads[h]) continue;
    NameColumnTexts column;
    column.head = kNameColumnHeads[(h + 1) % std::size(kNameColumnHeads)];
    for (std::size_t i = 0; i < rows.size(); ++i) column.rows[i] = rows[i].*sources[h];
    return column;
  }
  return std::nullopt;
}

}  // namespace gallopex
