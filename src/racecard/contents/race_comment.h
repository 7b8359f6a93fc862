#pragma once
// The race comment: the kind of race on its first line (no axis horse, a
// flow bet from the SP leader, a close contest at the top, or a single
// ticket between the two leading favourites) and on its second the leading
// favourites, cut where the odds jump.

#include <string>

#include "racecard/contents/mark_column.h"

namespace gallopex::card {

// The list of the leading favourites: up to seven horse numbers joined by
// "-" (the fourth keeps its dash before the line break that follows it);
// popularity positions nobody holds are passed over.
std::string favouriteList(const RaceMarks& marks, int runnerCount);

// The two lines of the comment.
std::string composeRaceComment(const RaceMarks& marks, int runnerCount);

}  // namespace gallopex::card
