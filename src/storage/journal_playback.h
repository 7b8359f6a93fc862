#pragma once
// The playback of a journal: what a registration left undone (killed,
// power lost, failed) is undone from the journal file. Each transaction,
// the last first, gets back the old bytes of its files, each file its old
// length (wherever its renames took it), then its renames and removals
// are undone in reverse order and the files it created are removed. The
// settings then take their values of the first transaction's start.
//
// Invariants: each step undone is on the disk (its folders synced) and
// then noted in the journal before the next, so a playback cut short
// goes on where it stopped and does nothing twice, and a power cut takes
// back no step noted; steps a transaction undid itself (noted without its old bytes)
// leave its files where they were at its start.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/journal_file.h"
#include "storage/settings_store.h"

namespace gallopex::journal {

// Undoes a step of the namespace: a file created is removed, a file
// renamed or set aside (from -> to) goes back unless that was done; then
// syncs the folders it changed, so that the step is on the disk before
// it is noted undone.
void undoNameStep(const NameStep& step);

// Gives "EndDay" and the keys the values of a transaction's start, in one
// save.
void restoreSettings(SettingsStore& settings, const std::optional<std::string>& endDay, const StartKeys& keys);

// Plays back the journal at fd, the last transaction first (see above);
// false when it holds no whole transaction.
bool playBackJournal(int fd, const std::filesystem::path& path, const std::filesystem::path& root,
                     SettingsStore& settings);

}  // namespace gallopex::journal
