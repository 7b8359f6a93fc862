#include <cstring>

#include "storage/jockey_record.h"
#include "storage/trainer_record.h"

namespace gallopex {

namespace {

// The line up to the career counts as it is, each of the eight five-byte
// counts as its first four bytes, the rest of the line as it is.
template <class Layout>
Record<Layout> cutMasterLine(std::string_view line, int careerOffset) {
  Record<Layout> r;
  std::string& b = r.bytes();
  if (static_cast<int>(line.size()) != Layout::lineBytes) vb::raise(vb::kInvalidCall);
  std::memcpy(b.data(), line.data(), static_cast<std::size_t>(careerOffset));
  for (int k = 0; k < 8; ++k)
    std::memcpy(b.data() + careerOffset + 4 * k, line.data() + careerOffset + 5 * k, 4);
  const int restRecord = careerOffset + 32;
  const int restLine = careerOffset + 40;
  std::memcpy(b.data() + restRecord, line.data() + restLine, static_cast<std::size_t>(Layout::size - restRecord));
  return r;
}

}  // namespace

JockeyRecord jockeyRecordOf(std::string_view line) { return cutMasterLine<JockeyLayout>(line, 207); }
TrainerRecord trainerRecordOf(std::string_view line) { return cutMasterLine<TrainerLayout>(line, 158); }

}  // namespace gallopex
