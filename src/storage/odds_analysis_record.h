#pragma once
// The odds statistics: record 1 of database\seiw_data\odds_analyze.dbf.
// Every table is indexed by field size s (8..18) and odds category c
// (1 AA, 2 AB, 3 BA, 4 BB), element (s, c) at (s - 8) + 11 * (c - 1).

#include <array>

#include "storage/record.h"

namespace gallopex {

struct OddsAnalysisLayout {
  static constexpr int size = 3888;
  static constexpr Dim kFieldSizes{8, 11};
  static constexpr Dim kCategories{1, 4};

  // Races counted, all classes together.
  static constexpr F64Field racesAll{.offset = 0};
  // Races counted per field size and category.
  static constexpr F64Field races{.offset = 8, .d1 = kFieldSizes, .d2 = kCategories};

  // winPop<t>: races whose winner had win popularity t, plus races whose
  // runner-up had win popularity t.
  static constexpr I16Field winPop1{.offset = 360, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop2{.offset = 448, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop3{.offset = 536, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop4{.offset = 624, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop5{.offset = 712, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop6{.offset = 800, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop7{.offset = 888, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop8{.offset = 976, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop9{.offset = 1064, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop10{.offset = 1152, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop11{.offset = 1240, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop12{.offset = 1328, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop13{.offset = 1416, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop14{.offset = 1504, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop15{.offset = 1592, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop16{.offset = 1680, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop17{.offset = 1768, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field winPop18{.offset = 1856, .d1 = kFieldSizes, .d2 = kCategories};

  // quinellaPayBand<k>: races whose pair-bet payout fell in band k
  // (100-990, 1000-1990, 2000-2990, 3000-4990, 5000-9990, over 9990 yen).
  static constexpr I16Field quinellaPayBand1{.offset = 1944, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPayBand2{.offset = 2032, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPayBand3{.offset = 2120, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPayBand4{.offset = 2208, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPayBand5{.offset = 2296, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPayBand6{.offset = 2384, .d1 = kFieldSizes, .d2 = kCategories};

  // placePayBand<k>: place payouts in band k (100-190, 200-290, 300-390,
  // 400-490, 500-690, 700-990, over 990 yen); up to three per race.
  static constexpr I16Field placePayBand1{.offset = 2472, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand2{.offset = 2560, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand3{.offset = 2648, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand4{.offset = 2736, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand5{.offset = 2824, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand6{.offset = 2912, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field placePayBand7{.offset = 3000, .d1 = kFieldSizes, .d2 = kCategories};

  // quinellaPopBand<k>: races whose pair-bet popularity fell in band k
  // (1-9, 10-19, 20-29, 30-39, 40 and more).
  static constexpr I16Field quinellaPopBand1{.offset = 3088, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPopBand2{.offset = 3176, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPopBand3{.offset = 3264, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPopBand4{.offset = 3352, .d1 = kFieldSizes, .d2 = kCategories};
  static constexpr I16Field quinellaPopBand5{.offset = 3440, .d1 = kFieldSizes, .d2 = kCategories};

  // Sum of pair-bet payouts / 100,000,000, all classes and per class.
  static constexpr F64Field payoutSumAll{.offset = 3528};
  static constexpr F64Field payoutSums{.offset = 3536, .d1 = kFieldSizes, .d2 = kCategories};

  // The numbered tables in order, for indexed use (element 0 = table 1).
  static constexpr std::array<I16Field, 18> winPop{
      winPop1,  winPop2,  winPop3,  winPop4,  winPop5,  winPop6,  winPop7,  winPop8,  winPop9,
      winPop10, winPop11, winPop12, winPop13, winPop14, winPop15, winPop16, winPop17, winPop18};
  static constexpr std::array<I16Field, 6> quinellaPayBand{quinellaPayBand1, quinellaPayBand2,
                                                           quinellaPayBand3, quinellaPayBand4,
                                                           quinellaPayBand5, quinellaPayBand6};
  static constexpr std::array<I16Field, 7> placePayBand{placePayBand1, placePayBand2, placePayBand3,
                                                        placePayBand4, placePayBand5, placePayBand6,
                                                        placePayBand7};
  static constexpr std::array<I16Field, 5> quinellaPopBand{
      quinellaPopBand1, quinellaPopBand2, quinellaPopBand3, quinellaPopBand4, quinellaPopBand5};
};
using OddsAnalysisRecord = Record<OddsAnalysisLayout>;

}  // namespace gallopex
