#pragma once
// The texts of the about box: the program version and the version of the
// base-time table in time.dbf.

#include <cstdint>
#include <string>

#include "storage/program_folder.h"

namespace gallopex {

// A table version field (version × 100) as the shortest decimal text of
// version × 0.01: 113 -> "1.13", 120 -> "1.2", 100 -> "1".
std::string tableVersionText(std::int16_t tableVersion);

// The about box's version line, read afresh from time.dbf (opened read-only,
// never created): "ﾀｲﾑﾃﾞｰﾀ　Ver. 1.13", or "ﾀｲﾑﾃﾞｰﾀ　Ver. 不明" when the file
// is missing, shorter than its record or cannot be read.
std::string baseTimeVersionLine(const ProgramFolder& folder);

}  // namespace gallopex
