/*
 * Caches read-only record files by path text for the life of the object, remembering a missing
 * file as a null entry so the disk is not probed again. indexEntry goes through this cache to read
 * the record number of one code.
 */
#include "racecard_registration/figures/figure_files.h"

#include <filesystem>

#include "registration/code_index.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

RecordFile* FigureFiles::file(const std::filesystem::path& path, int recordLength) {
  auto it = open_.find(path.native());
  if (it == open_.end()) {
    std::unique_ptr<RecordFile> f;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
      f = std::make_unique<RecordFile>(RecordFile::openForReading(path, recordLength));
    // A null pointer is cached too, so later calls for the same path return nullptr without
    // checking the disk.
    it = open_.emplace(path.native(), std::move(f)).first;
  }
  return it->second.get();
}

std::optional<std::int32_t> FigureFiles::indexEntry(const std::filesystem::path& path, std::int32_t code) {
  // The code range is checked before any file is opened.
  if (code < 0 || code >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  RecordFile* index = file(path, kCodeIndexEntryBytes);
  if (!index) return std::nullopt;
  return readIndexEntry(*index, code);
}

}  // namespace gallopex::figures
