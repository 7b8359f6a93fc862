#pragma once
// Look-ups in the base-time table (time.dbf): base time and second base
// value by surface, distance and venue; the two class adjustments by
// surface, class code and venue; and the distance coefficient of a race.

#include <cstdint>
#include <optional>
#include <string_view>

#include "context/app_context.h"
#include "registration/registration_frame.h"
#include "storage/base_time_record.h"

namespace gallopex {

enum class Surface { Turf, Dirt };

// The table's row offset (0..19) of a distance in metres; nothing for a
// distance without a row (an exact match is needed).
std::optional<int> baseTimeDistanceRow(long distance);
// The row offset (0..4) of a class code; nothing for a class without a row.
std::optional<int> baseTimeClassRow(double classCode);

struct BaseTime {
  std::int16_t baseTime = 0;    // B, tenths of a second
  std::int16_t secondBase = 0;  // B2, index points
};
struct ClassAdjustments {
  std::int16_t first = 0;   // c1
  std::int16_t second = 0;  // c2
};

// B and B2 of a surface and distance in a venue's column (0..18; another
// column is error 9); nothing when the distance has no row or its base
// time is 0 (no base time for that course at the venue).
std::optional<BaseTime> lookupBaseTime(const BaseTimeRecord& table, Surface surface, long distance, long venue);
// c1 and c2 of a surface and class in a venue's column; nothing when the
// class has no row.
std::optional<ClassAdjustments> lookupClassAdjustments(const BaseTimeRecord& table, Surface surface,
                                                       double classCode, long venue);

// The distance coefficient k in single precision: the table's value, or
// 1600 / distance for a distance it does not list (0 for a distance of 0,
// which no table row can match).
float distanceCoefficient(long distance);

// Reads record 1 of time.dbf in the program folder. A missing file or one
// shorter than a record is a runtime error whose text names the table
// (number 53 or 62); nothing is created.
BaseTimeRecord loadBaseTimes(const AppContext& ctx);
// What the error box of a base-time table that cannot be read or written
// names as its third line.
inline constexpr std::string_view kBaseTimeTableName = "基準タイムファイル time.dbf";
// The table, or nothing after the error box with the error's number and
// text and the table it concerns.
std::optional<BaseTimeRecord> baseTimesOrErrorBox(const AppContext& ctx);
// The table for a results registration, read before any line. When it
// cannot be read: nothing, after an error box with the error's number and
// text and the table it concerns, the caption and bar cleared; the archive
// stays for the intake run to set aside.
std::optional<BaseTimeRecord> baseTimesForRegistration(RegistrationFrame& frame);

}  // namespace gallopex
