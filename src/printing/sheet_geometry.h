#pragma once
// The page layout of the newspaper sheet, in twips: the header band
// (0-700), the column-head band (700-1400), one 700-high row per runner and
// the footer under the last row; columns 0-250 (bracket and number),
// 250-1050 (marks and odds), 1050-3450 (names), 3450-4450 (records) and
// five past-run columns of 1400 from 4450, the oldest run first.

namespace gallopex {

inline constexpr int kSheetRowPitch = 700;
inline constexpr int kSheetRight = 11450;
inline constexpr int kPastRunColumnLeft = 4450;
inline constexpr int kPastRunColumnWidth = 1400;

// The top of runner row i (1..18).
constexpr int sheetRowTop(int i) { return kSheetRowPitch * i + 700; }
// Where the text of past run k (1 the previous run .. 5) starts.
constexpr int pastRunTextX(int k) { return 10100 - kPastRunColumnWidth * (k - 1); }
// The first footer line: where it would stand for 8 runners, else 300
// under the last row.
constexpr int sheetFooterTop(int runners) { return runners < 9 ? 7300 : kSheetRowPitch * runners + 1700; }

}  // namespace gallopex
