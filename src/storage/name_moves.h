#pragma once
// The name moves of a registration: files removed, renamed, copied over
// and filed, through the journal while one is in force (set aside until
// the end rather than deleted, so that an undone registration gets them
// back), and the moves that wait for a run's checkpoint.
//
// Invariant: while moves wait for the checkpoint, the registration sees
// the names as the moves will leave them (stillThere, nameTaken), though
// the files have not moved yet.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "storage/journal_file.h"

namespace gallopex {

// A change of a file's name: from is renamed to to, or removed (set aside
// until the end) when to is empty.
struct NameMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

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
// Copies a file over any file of the new name, as part of the journal's
// transaction when one is in force; a copy that fails leaves no file of
// the new name.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

namespace journal {
// The steps that make the moves in order, each finding the names as the
// steps before it leave them: a file in the way of a rename, or the file
// removed, is set aside under a free name (numbered on from asideCount).
std::vector<NameStep> stepsOf(const std::vector<NameMove>& moves, std::uint32_t& asideCount);
}  // namespace journal

}  // namespace gallopex
