#pragma once
// Bucket statistics of a runner: its firsts, seconds, thirds and unplaced
// runs by popularity bucket and by predicted-rank bucket, copied from its
// horse-work record as two-character cells, with each bucket's top-three
// rate as a three-character cell.
//
// The race-card registration runs this step second in each runner's visit
// (RaceFigureSteps::visitRunner). A horse without a horse-work record, or
// whose horse-work index file is missing, gets "00" and "  0" cells.

#include <array>
#include <cstdint>
#include <string>

namespace gallopex::figures {

// Counters (kind, bucket, place): kind 0 popularity, 1 predicted rank;
// bucket 0..6 (1, 2, 3, 4-5, 6-7, 8-10, other); place 0..3 (first,
// second, third, other).
using BucketCounters = std::array<std::array<std::array<std::int16_t, 4>, 7>, 2>;

// The cells of one runner, in the same order; empty counters give no record.
struct BucketCells {
  std::array<std::array<std::array<std::string, 4>, 7>, 2> counts;
  std::array<std::array<std::string, 7>, 2> rates;
};

// A counter as a two-character cell: decimal, left-aligned ("0 ", "7 ",
// "12"); a counter of 100 or more keeps its first two digits.
std::string bucketCountText(std::int16_t count);
// The top-three rate of a bucket, whole per cent right-aligned in three
// characters ("  0".."100"), half to even; "  0" when nothing was placed.
std::string bucketRateText(std::int16_t first, std::int16_t second, std::int16_t third, std::int16_t other);

// The cells of a horse with its counters.
BucketCells bucketCells(const BucketCounters& counters);
// The cells of a horse without a horse-work record: "00" and "  0".
BucketCells noRecordBucketCells();

}  // namespace gallopex::figures
