#pragma once
// The double-click on the head of the race card's name column: the column
// steps through the name and jockey, the results, the top-three rate and
// the memo of every runner, the head naming what it shows.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"

namespace gallopex {

inline constexpr std::string_view kNameColumnHeads[] = {"馬　名／騎　手", "成　　績", "複　勝　率", "メ　モ"};

// The new head caption and the texts of rows 1..18 (rows[i - 1]), hidden
// rows included.
struct NameColumnTexts {
  std::string head;
  std::array<std::string, 18> rows;
};

// The column after a double-click on its head, which now reads head: the
// next of the four heads with each row's text for it. Nothing (no change)
// while no race is shown or when head is none of the four. A race index
// that is no number is error 13 (thrown as vb::Error).
std::optional<NameColumnTexts> nextNameColumn(const RaceCardStateCells& cells, std::string_view head,
                                         const std::array<RunnerRow, 18>& rows);

}  // namespace gallopex
