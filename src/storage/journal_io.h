#pragma once
// The system calls of the journal, its page cache and the record files it
// does not keep: whole writes and reads at an offset, and the sync of a
// file's data, each raising the runtime error of a failure
// (storage_errors.h) and meeting the storage faults the tests inject; the
// switch that turns the syncs off for the tests (a folder's sync is
// folder_sync.h).
// Every write below the database folders passes detail::beforeRecordWrite()
// first (record_file.h).

#include <sys/uio.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace gallopex::journal {

[[noreturn]] void raiseFromErrno(const std::filesystem::path& path);
void writeAll(int fd, std::string_view bytes, std::int64_t at, const std::filesystem::path& path);
// Writes the pieces one after another from at, as few calls as they allow.
void writeAllPieces(int fd, std::vector<iovec>& pieces, std::int64_t at, const std::filesystem::path& path);
// Reads up to n bytes at at into into, as far as the file goes; returns
// how many it read.
std::size_t readAt(int fd, char* into, std::size_t n, std::int64_t at, const std::filesystem::path& path);
// Whether the syncs reach the disk (on unless the tests turn them off).
void setSyncToDisk(bool on);
bool syncToDisk();
void syncData(int fd, const std::filesystem::path& path);
// Whether a file (or a link) is at path.
bool isThere(const std::filesystem::path& path);

}  // namespace gallopex::journal
