#pragma once
// Four-count statistics in the jockey and trainer records: firsts, seconds,
// thirds and unplaced as fixed-width digit texts, one field each.

#include "storage/record.h"

// Declares name##First, name##Second, name##Third and name##Other, each
// width bytes wide, from offset on.
#define GALLOPEX_FOUR_COUNT(name, offsetValue, widthValue)                                     \
  static constexpr TextField name##First{.offset = (offsetValue), .width = (widthValue)};      \
  static constexpr TextField name##Second{.offset = (offsetValue) + (widthValue), .width = (widthValue)}; \
  static constexpr TextField name##Third{.offset = (offsetValue) + 2 * (widthValue), .width = (widthValue)}; \
  static constexpr TextField name##Other{.offset = (offsetValue) + 3 * (widthValue), .width = (widthValue)};

// The yearly blocks share their head: three four-count groups (flat, jumps,
// exchange races) and the prize and added money of flat and jump races.
#define GALLOPEX_YEAR_BLOCK_HEAD(year, base)                                  \
  GALLOPEX_FOUR_COUNT(year##Flat, (base) + 0, 3)                              \
  GALLOPEX_FOUR_COUNT(year##Jumps, (base) + 12, 3)                            \
  GALLOPEX_FOUR_COUNT(year##Exchange, (base) + 24, 3)                         \
  static constexpr TextField year##PrizeFlat{.offset = (base) + 36, .width = 7};  \
  static constexpr TextField year##AddedFlat{.offset = (base) + 43, .width = 6};  \
  static constexpr TextField year##PrizeJumps{.offset = (base) + 49, .width = 7}; \
  static constexpr TextField year##AddedJumps{.offset = (base) + 56, .width = 6};

// Distance bands of turf then dirt, then the ten racecourses in VenueCode
// order, from base on (twelve bytes a group).
#define GALLOPEX_YEAR_BLOCK_BANDS_AND_COURSES(year, base)      \
  GALLOPEX_FOUR_COUNT(year##TurfTo1000, (base) + 0, 3)         \
  GALLOPEX_FOUR_COUNT(year##TurfTo1200, (base) + 12, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfTo1400, (base) + 24, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfTo1600, (base) + 36, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfTo1800, (base) + 48, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfTo2000, (base) + 60, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfTo2200, (base) + 72, 3)        \
  GALLOPEX_FOUR_COUNT(year##TurfOver2200, (base) + 84, 3)      \
  GALLOPEX_FOUR_COUNT(year##DirtTo1000, (base) + 96, 3)        \
  GALLOPEX_FOUR_COUNT(year##DirtTo1200, (base) + 108, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtTo1400, (base) + 120, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtTo1600, (base) + 132, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtTo1800, (base) + 144, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtTo2000, (base) + 156, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtTo2200, (base) + 168, 3)       \
  GALLOPEX_FOUR_COUNT(year##DirtOver2200, (base) + 180, 3)     \
  GALLOPEX_FOUR_COUNT(year##Kyoto, (base) + 192, 3)            \
  GALLOPEX_FOUR_COUNT(year##Hanshin, (base) + 204, 3)          \
  GALLOPEX_FOUR_COUNT(year##Chukyo, (base) + 216, 3)           \
  GALLOPEX_FOUR_COUNT(year##Kokura, (base) + 228, 3)           \
  GALLOPEX_FOUR_COUNT(year##Tokyo, (base) + 240, 3)            \
  GALLOPEX_FOUR_COUNT(year##Nakayama, (base) + 252, 3)         \
  GALLOPEX_FOUR_COUNT(year##Fukushima, (base) + 264, 3)        \
  GALLOPEX_FOUR_COUNT(year##Niigata, (base) + 276, 3)          \
  GALLOPEX_FOUR_COUNT(year##Sapporo, (base) + 288, 3)          \
  GALLOPEX_FOUR_COUNT(year##Hakodate, (base) + 300, 3)

// The eight career counts: flat then jump races, four characters each.
#define GALLOPEX_CAREER_COUNTS(base)              \
  GALLOPEX_FOUR_COUNT(careerFlat, (base) + 0, 4) \
  GALLOPEX_FOUR_COUNT(careerJumps, (base) + 16, 4)
