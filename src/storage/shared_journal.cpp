/*
 * Keeps the run in force as one pointer, which stays null until setInForce names a run.
 */
#include "storage/shared_journal.h"

namespace gallopex {

namespace {
SharedJournal* g_inForce = nullptr;
}  // namespace

SharedJournal* SharedJournal::inForce() { return g_inForce; }

void SharedJournal::setInForce(SharedJournal* run) { g_inForce = run; }

}  // namespace gallopex
