#pragma once
// Taking up after a registration that did not end (the program was
// killed, the machine lost power, or a run whose roll-back could not
// write was left for its playback): its journal is played back before
// anything reads "EndDay" or the database again, at start-up, at the
// start of every registration, and before every command that writes the
// database outside a registration and every view that reads it.

#include "context/app_context.h"

namespace gallopex {

// Plays back the journal of a registration that did not end, if there is
// one, shows the restored "EndDay" on the last-results label and tells
// the start window (`playedBack`), which lists the past race days again.
// True when there was one. A file error is a runtime error (the journal then
// stays).
bool playBackInterruptedPass(AppContext& ctx);

// At start-up and at the press of the data button: plays back as
// playBackInterruptedPass() does, then deletes the files set aside that
// no journal names any more (left by a run whose journal's removal did not
// reach the disk, that could not delete them, or that was killed before
// deleting them; see RollbackJournal::deleteSetAsideLeftBehind).
bool recoverInterruptedPass(AppContext& ctx);

// The gate of the commands that write the database outside a registration
// (the memo, the odds entry and import, the initial reset) and of the
// views that read it: a run left waiting for its playback is played back
// first, as the next press would, so that nothing such a command stores is
// taken back later and no view shows the half-written records of a run
// that failed. False after the error box when the playback cannot finish
// (the disk still full): the caller then writes and reads nothing, and the
// journal stays for the next try. Without a journal it costs one failed
// open and writes nothing (a read-only database shows everything).
bool playBackBeforeUse(AppContext& ctx);

}  // namespace gallopex
