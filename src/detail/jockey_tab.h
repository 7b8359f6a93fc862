#pragma once
// The jockey tab of the detail window: the jockey's profile (names, birth
// date, region, stable, this year's prize money) and thirteen statistics
// panels, from the jockey's master record.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/jockey_record.h"

namespace gallopex::runner_detail {

// What the stable line shows after "所属厩舎：" for a stable (trainer) code
// of 1..99999: the trainer's name, "？" for a trainer who is not
// registered, or nothing when the line is left out.
using StableName = std::function<std::optional<std::string>(std::int32_t trainerCode)>;

// Appends the profile to caption line by line. A code or prize that is no
// number stops it with the lines built so far left in caption.
void appendJockeyProfile(const JockeyRecord& jockey, const StableName& stableName, std::string& caption);

// The captions of Label2(1) to Label2(13): results, running styles, course,
// straight course, going on turf, dirt and jumps, turf distance this and
// last year, dirt distance this and last year, racecourses this and last
// year. A count of a rated group that is no number gives none of them.
std::array<std::string, 13> jockeyStatisticCaptions(const JockeyRecord& jockey);

}  // namespace gallopex::runner_detail
