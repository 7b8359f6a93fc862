#pragma once
// The base-time table, the one record of the read-only "time.dbf".

#include "storage/record.h"

namespace gallopex {

struct BaseTimeLayout {
  static constexpr int size = 3828;
  // Column 0..18 (venue, runs fastest) by row 0..99: cell (c, r) at 38 * r + 2 * c.
  static constexpr I16Field baseTimes{.offset = 0, .d1 = {0, 19}, .d2 = {0, 100}};
  static constexpr I16Field tableVersion{.offset = 3800};
  static constexpr I16Field baseTimeInt3802{.offset = 3802};
  // Six variable-length texts (2-byte length and bytes) follow from 3804.
  static constexpr int textsOffset = 3804;
};
using BaseTimeRecord = Record<BaseTimeLayout>;

}  // namespace gallopex
