#pragma once
// The course statistics: how often a runner finished in the first three, by
// venue, distance band and surface, counted once by its fourth-corner
// position and once by its popularity. The one record of
// database\seiw_data\course_analyze.dbf.

#include <cstdint>

#include "storage/record.h"

namespace gallopex {

// A table of 16-bit counters by venue 0..9, band 10..bandUpper and
// position or popularity 1..18, venue running fastest. A subscript outside
// these bounds is error 9.
struct CourseTable {
  I16Field cells;  // the elements in storage order, from 0
  int bandUpper = 0;

  int bands() const { return bandUpper - 10 + 1; }
  long element(long venue, long band, long place) const {
    if (venue < 0 || venue > 9 || band < 10 || band > bandUpper || place < 1 || place > 18)
      vb::raise(vb::kSubscript);
    return venue + 10 * (band - 10) + 10L * bands() * (place - 1);
  }
};

struct CourseAnalysisLayout {
  static constexpr int size = 31680;
  static constexpr CourseTable turfByCorner{{.offset = 0, .d1 = {0, 4860}}, 36};
  static constexpr CourseTable turfByPopularity{{.offset = 9720, .d1 = {0, 4860}}, 36};
  static constexpr CourseTable dirtByCorner{{.offset = 19440, .d1 = {0, 3060}}, 26};
  static constexpr CourseTable dirtByPopularity{{.offset = 25560, .d1 = {0, 3060}}, 26};
};

class CourseAnalysisRecord : public Record<CourseAnalysisLayout> {
 public:
  std::int16_t count(const CourseTable& t, long venue, long band, long place) const {
    return get(t.cells, t.element(venue, band, place));
  }
  // Adds one; a counter at 32767 is error 6.
  void addOne(const CourseTable& t, long venue, long band, long place) {
    const long e = t.element(venue, band, place);
    set(t.cells, e, vb::i16(static_cast<long long>(get(t.cells, e)) + 1));
  }
};

}  // namespace gallopex
