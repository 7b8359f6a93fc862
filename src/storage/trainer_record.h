#pragma once
// The master record of one trainer: the trainer line as delivered, cut end
// to end, except that each of the eight five-byte career counts keeps its
// first four bytes. Kept in database/cho_data/choukyousi.dbf through
// choukyousi.idx.

#include <string>
#include <string_view>

#include "storage/four_count_fields.h"

namespace gallopex {

struct TrainerLayout {
  static constexpr int size = 1238;
  static constexpr int lineBytes = 1246;

  static constexpr TextField trainerCode{.offset = 0, .width = 5};
  static constexpr TextField trainerName{.offset = 5, .width = 32};
  static constexpr TextField trainerLine38{.offset = 37, .width = 8};
  static constexpr TextField trainerName2{.offset = 45, .width = 48};
  static constexpr TextField birthDate{.offset = 93, .width = 8};
  static constexpr TextField trainerLine102{.offset = 101, .width = 4};
  static constexpr TextField regionCode{.offset = 105, .width = 1};
  static constexpr TextField trainerLine107{.offset = 106, .width = 2};
  static constexpr TextField centreCode{.offset = 108, .width = 1};
  static constexpr TextField trainerLine110{.offset = 109, .width = 1};
  static constexpr TextField dataDate{.offset = 110, .width = 8};
  static constexpr TextField trainerLine119{.offset = 118, .width = 40};
  GALLOPEX_CAREER_COUNTS(158)

  // This year's block from 190, last year's from 714, 524 bytes each.
#define GALLOPEX_TRAINER_YEAR_BLOCK(year, base, closingText) \
  GALLOPEX_YEAR_BLOCK_HEAD(year, base)                       \
  GALLOPEX_YEAR_BLOCK_BANDS_AND_COURSES(year, (base) + 62)   \
  static constexpr TextField closingText{.offset = (base) + 374, .width = 150};

  GALLOPEX_TRAINER_YEAR_BLOCK(thisYear, 190, thisYearText564)
  GALLOPEX_TRAINER_YEAR_BLOCK(lastYear, 714, lastYearText1088)
#undef GALLOPEX_TRAINER_YEAR_BLOCK
};
using TrainerRecord = Record<TrainerLayout>;

// The record of a trainer line (1246 bytes), cut as for a jockey.
TrainerRecord trainerRecordOf(std::string_view line);

}  // namespace gallopex
