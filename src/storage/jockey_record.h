/*
 * Gives the byte layout of a jockey's master record as constant TextField entries, each an offset
 * and width within the record, with the career counts and the two yearly blocks placed by the
 * field macros of four_count_fields.h, and names Record<JockeyLayout> as the record type. The
 * fields lie end to end from 0 to size, so moving or widening one shifts every field after it.
 */
#pragma once
// The master record of one jockey: the jockey line as delivered, cut end to
// end, except that each of the eight five-byte career counts keeps its
// first four bytes. Kept in database/kis_data/kishu.dbf through kishu.idx.

#include <string>
#include <string_view>

#include "storage/four_count_fields.h"

namespace gallopex {

// Offsets are counted in the record. Up to the career counts they match the line, and past them
// each is the line's offset less the 8 bytes the counts lose.
struct JockeyLayout {
  // 1727 - 8 = 1719: the line less one byte for each of the eight career counts.
  static constexpr int size = 1719;
  static constexpr int lineBytes = 1727;

  // The fields before the career counts run without gaps: 0+5=5, 5+32=37, 37+8=45 and so on, up to
  // 167+40=207.
  static constexpr TextField jockeyCode{.offset = 0, .width = 5};
  static constexpr TextField jockeyName{.offset = 5, .width = 32};
  static constexpr TextField jockeyLine38{.offset = 37, .width = 8};
  static constexpr TextField jockeyName2{.offset = 45, .width = 48};
  static constexpr TextField birthDate{.offset = 93, .width = 8};
  static constexpr TextField jockeyLine102{.offset = 101, .width = 4};
  static constexpr TextField regionCode{.offset = 105, .width = 1};
  static constexpr TextField jockeyLine107{.offset = 106, .width = 2};
  static constexpr TextField jockeyLine109{.offset = 108, .width = 1};
  static constexpr TextField jockeyLine110{.offset = 109, .width = 1};
  static constexpr TextField stableCode{.offset = 110, .width = 5};
  static constexpr TextField stableName{.offset = 115, .width = 32};
  static constexpr TextField jockeyLine148{.offset = 147, .width = 8};
  static constexpr TextField jockeyLine156{.offset = 155, .width = 2};
  static constexpr TextField jockeyLine158{.offset = 157, .width = 1};
  static constexpr TextField jockeyLine159{.offset = 158, .width = 1};
  static constexpr TextField dataDate{.offset = 159, .width = 8};
  static constexpr TextField jockeyLine168{.offset = 167, .width = 40};
  // The eight four-byte counts take 8 × 4 = 32 bytes, so this year's block starts at 207 + 32 =
  // 239. Inside each block the four-count groups stand 12 bytes apart, from +74 to +278, and the
  // closing text at +590, 150 wide, ends at 740. The two blocks therefore end at 979 + 740 = 1719,
  // which is size.
  GALLOPEX_CAREER_COUNTS(207)

  // This year's block from 239, last year's from 979, 740 bytes each.
#define GALLOPEX_JOCKEY_YEAR_BLOCK(year, base, closingText)              \
  GALLOPEX_YEAR_BLOCK_HEAD(year, base)                                   \
  static constexpr TextField year##StyleEscape{.offset = (base) + 62, .width = 3}; \
  static constexpr TextField year##StyleFront{.offset = (base) + 65, .width = 3};  \
  static constexpr TextField year##StyleStalk{.offset = (base) + 68, .width = 3};  \
  static constexpr TextField year##StyleCloser{.offset = (base) + 71, .width = 3}; \
  GALLOPEX_FOUR_COUNT(year##TurfRight, (base) + 74, 3)                   \
  GALLOPEX_FOUR_COUNT(year##TurfLeft, (base) + 86, 3)                    \
  GALLOPEX_FOUR_COUNT(year##DirtRight, (base) + 98, 3)                   \
  GALLOPEX_FOUR_COUNT(year##DirtLeft, (base) + 110, 3)                   \
  GALLOPEX_FOUR_COUNT(year##Straight, (base) + 122, 3)                   \
  GALLOPEX_FOUR_COUNT(year##TurfGood, (base) + 134, 3)                   \
  GALLOPEX_FOUR_COUNT(year##TurfYielding, (base) + 146, 3)               \
  GALLOPEX_FOUR_COUNT(year##TurfHeavy, (base) + 158, 3)                  \
  GALLOPEX_FOUR_COUNT(year##TurfBad, (base) + 170, 3)                    \
  GALLOPEX_FOUR_COUNT(year##DirtGood, (base) + 182, 3)                   \
  GALLOPEX_FOUR_COUNT(year##DirtYielding, (base) + 194, 3)               \
  GALLOPEX_FOUR_COUNT(year##DirtHeavy, (base) + 206, 3)                  \
  GALLOPEX_FOUR_COUNT(year##DirtBad, (base) + 218, 3)                    \
  GALLOPEX_FOUR_COUNT(year##JumpGood, (base) + 230, 3)                   \
  GALLOPEX_FOUR_COUNT(year##JumpYielding, (base) + 242, 3)               \
  GALLOPEX_FOUR_COUNT(year##JumpHeavy, (base) + 254, 3)                  \
  GALLOPEX_FOUR_COUNT(year##JumpBad, (base) + 266, 3)                    \
  GALLOPEX_YEAR_BLOCK_BANDS_AND_COURSES(year, (base) + 278)              \
  static constexpr TextField closingText{.offset = (base) + 590, .width = 150};

  GALLOPEX_JOCKEY_YEAR_BLOCK(thisYear, 239, thisYearText829)
  GALLOPEX_JOCKEY_YEAR_BLOCK(lastYear, 979, lastYearText1569)
#undef GALLOPEX_JOCKEY_YEAR_BLOCK
};
using JockeyRecord = Record<JockeyLayout>;

// The record of a jockey line (1727 bytes): the line cut end to end, each
// career count keeping the first four of its five bytes.
JockeyRecord jockeyRecordOf(std::string_view line);

}  // namespace gallopex
