#pragma once
// The payout lines of the result sheet: win, place, bracket quinella and
// quinella on one line, the wide payouts on two more.

#include <array>
#include <string>
#include <string_view>

#include "storage/results_record.h"

namespace gallopex::sheet {

struct PayoutLines {
  std::string payouts;              // 単, 複, 枠 and 馬
  std::array<std::string, 2> wide;  // ﾜｲﾄﾞ entries 1-4, then 5-7
};

// The three lines, built whole. The entries of a bet type are its entries
// from the first upward as long as their keys are not blank; a type without
// an entry adds nothing. A number field of a shown entry that is no number
// raises vb::Error.
PayoutLines payoutLines(const ResultsRecord& record);

// One entry of a pair bet: the pair, a blank, the payout, "円 ", the
// popularity and "番人気  ".
std::string pairPayoutEntry(std::string_view pair, std::string_view payout, std::string_view popularity);

}  // namespace gallopex::sheet
