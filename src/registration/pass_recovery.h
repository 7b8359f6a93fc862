#pragma once
// Taking up after a registration that did not end (the program was
// killed, the machine lost power): its journal is played back before
// anything reads "EndDay" or the database again, at start-up and at the
// start of every registration.

#include "context/app_context.h"

namespace gallopex {

// Plays back the journal of a registration that did not end, if there is
// one, and shows the restored "EndDay" on the last-results label. True when there was one. A file error is a runtime error (the
// journal then stays).
bool playBackInterruptedPass(AppContext& ctx);

}  // namespace gallopex
