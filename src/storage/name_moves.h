#pragma once
// The name moves of a registration: files removed, renamed, copied over
// and filed, through the journal while one is in force (set aside until
// the end rather than deleted, so that an undone registration gets them
// back), and the moves that wait for a run's checkpoint.
//
// Invariant: while moves wait for the checkpoint, the registration sees
// the names as the moves will leave them (stillThere, nameTaken), though
// the files have not moved yet.

#include <filesystem>
#include <vector>

#include "storage/name_steps.h"

namespace gallopex {

// Removes a file; while a journal is in force it is set aside instead, to
// come back if the registration is undone. A missing file is no error.
void removeFile(const std::filesystem::path& path);
// Renames a file, replacing a file of the new name (set aside the same way).
void renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The moves in order, as renameFile() and removeFile() make them; while a
// journal is in force, one sync of it covers them all.
void moveFiles(const std::vector<NameMove>& moves);
// A move of a file that nothing reads again before the registration is
// stored for good: within a run of the data button it waits for the
// run's checkpoint (see RollbackJournal::moveAtCheckpoint), else it is
// made at once, as moveFiles() makes it.
void moveWhenStored(const NameMove& move);
// Whether the file at path is still there for the registration: there,
// and not waiting to be moved away at the checkpoint.
bool stillThere(const std::filesystem::path& path);
// Whether the name is taken: a file is there, or a move waiting for the
// checkpoint brings one.
bool nameTaken(const std::filesystem::path& path);
// Copies a file over any file of the new name (a copy is never part of a
// transaction: the journal's files stay on one file system, where they are
// renamed), through a ReplacingFile: the copy replaces an earlier file of
// the new name only once it is whole and synced. Its errors are those of
// its reads and writes, a full disk 61 wherever it is met; a copy that
// fails leaves the earlier file as it was and nothing beside it. A copy
// over the file itself is raised (75) and leaves it whole.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace gallopex
