#pragma once
// The trainer part of the detail window's third tab: the trainer's profile
// (names, birth date, region, training centre, this year's prize money) and
// seven statistics panels, from the trainer's master record.

#include <array>
#include <string>

#include "storage/trainer_record.h"

namespace gallopex::runner_detail {

// Appends the profile to caption: the names, birth date, region and centre
// one line at a time, then the flat prize lines together and the jump prize
// lines together. A prize that is no number stops it with the lines built
// so far left in caption.
void appendTrainerProfile(const TrainerRecord& trainer, std::string& caption);

// The captions of Label3(1) and Label3(8) to Label3(13): results, turf
// distance this and last year, dirt distance this and last year,
// racecourses this and last year. A count of a rated group that is no
// number gives none of them.
std::array<std::string, 7> trainerStatisticCaptions(const TrainerRecord& trainer);

}  // namespace gallopex::runner_detail
