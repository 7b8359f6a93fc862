/*
 * Maps distances and class codes to row offsets, then reads the base-time table's cells in a
 * venue's column. Turf distance rows start at cell 0 and dirt rows at 20, and each base time's
 * second value lies 40 cells later. Class adjustments start at 80 (turf) or 85 (dirt), and the
 * second adjustment lies 10 cells later. The table comes from record 1 of time.dbf, and the two
 * wrappers turn a failed read into an error box.
 */
#include "results/base_times.h"

#include <array>
#include <filesystem>

#include "context/message_boxes.h"
#include "storage/record_file.h"

namespace gallopex {

namespace {
constexpr std::array<long, 20> kDistances{1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100,
                                          2200, 2300, 2400, 2500, 2600, 2700, 2800, 3000, 3200, 3600};
}  // namespace

std::optional<int> baseTimeDistanceRow(long distance) {
  for (std::size_t i = 0; i < kDistances.size(); ++i)
    if (kDistances[i] == distance) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> baseTimeClassRow(double classCode) {
  if (classCode == 1 || classCode == 2 || classCode == 3) return 0;
  if (classCode == 5000) return 1;
  if (classCode == 9000) return 2;
  if (classCode == 15000 || classCode == 16000) return 3;
  if (classCode == 4) return 4;
  return std::nullopt;
}

std::optional<BaseTime> lookupBaseTime(const BaseTimeRecord& table, Surface surface, long distance, long venue) {
  const auto row = baseTimeDistanceRow(distance);
  if (!row) return std::nullopt;
  // Example: dirt at 1600 m is row 4, so cell 24 holds B and cell 64 holds B2.
  const int first = (surface == Surface::Turf ? 0 : 20) + *row;
  const std::int16_t baseTime = table.get(BaseTimeLayout::baseTimes, venue, first);
  // A cell of 0: the venue has no base time for that course.
  if (baseTime == 0) return std::nullopt;
  return BaseTime{baseTime, table.get(BaseTimeLayout::baseTimes, venue, first + 40)};
}

std::optional<ClassAdjustments> lookupClassAdjustments(const BaseTimeRecord& table, Surface surface,
                                                       double classCode, long venue) {
  const auto row = baseTimeClassRow(classCode);
  if (!row) return std::nullopt;
  // Example: class code 9000 on turf is row 2, so c1 is cell 82 and c2 is cell 92.
  const int first = (surface == Surface::Turf ? 80 : 85) + *row;
  return ClassAdjustments{table.get(BaseTimeLayout::baseTimes, venue, first),
                          table.get(BaseTimeLayout::baseTimes, venue, first + 10)};
}

float distanceCoefficient(long distance) {
  switch (distance) {
    case 1000: return 1.6f;
    case 1200: return 1.4f;
    case 1400: return 1.2f;
    case 1500: return 1.1f;
    case 1600: return 1.0f;
    case 1700:
    case 1800: return 0.9f;
    case 1900:
    case 2000:
    case 2100: return 0.8f;
    case 2200:
    case 2300:
    case 2400: return 0.7f;
    case 2500:
    case 2600:
    case 2800: return 0.6f;
    case 3000:
    case 3200: return 0.5f;
    case 3600: return 0.4f;
    // Caught before the default case so that the fallback never divides by zero.
    case 0: return 0.0f;
    // A distance with no case, such as 1100 m, gives 1600 / 1100, about 1.4545.
    default: return static_cast<float>(1600.0 / static_cast<double>(distance));
  }
}

BaseTimeRecord loadBaseTimes(const AppContext& ctx) {
  const auto path = ctx.folder / "time.dbf";
  std::error_code ec;
  // Checked before opening, so a missing table is reported as file-not-found with the table's
  // name.
  if (!std::filesystem::is_regular_file(path, ec)) vb::raise(vb::kFileNotFound, "time.dbf");
  const auto file = RecordFile::openForReading(path, BaseTimeRecord::kSize);
  BaseTimeRecord table;
  // A file shorter than one record gives no read, reported as a read past the end.
  if (!file.read(1, table)) vb::raise(vb::kPastEnd, "time.dbf");
  return table;
}

std::optional<BaseTimeRecord> baseTimesOrErrorBox(const AppContext& ctx) {
  try {
    return loadBaseTimes(ctx);
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e, kBaseTimeTableName);
    return std::nullopt;
  }
}

std::optional<BaseTimeRecord> baseTimesForRegistration(RegistrationFrame& frame) {
  auto table = baseTimesOrErrorBox(frame.ctx());
  // Only on failure: the caption and bar are cleared, and the archive and work files are left
  // alone.
  if (!table) frame.clearProgress();
  return table;
}

}  // namespace gallopex
