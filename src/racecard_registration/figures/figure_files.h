#pragma once
// The database files the per-runner figures read, opened once per
// registration run and kept open for it: the jockey, horse-work and
// racehorse files with their index files. None of
// them is written while race cards are registered, so what was found
// missing stays missing for the run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "storage/record_file.h"

namespace gallopex::figures {

class FigureFiles {
 public:
  // The file at path (resolved below the program folder), open for
  // reading; nullptr when it does not exist.
  RecordFile* file(const std::filesystem::path& path, int recordLength);

  // The entry of a code in an index file: the record number, 0 when none;
  // empty when the index file does not exist. A code outside 0..99999 is
  // error 63.
  std::optional<std::int32_t> indexEntry(const std::filesystem::path& path, std::int32_t code);

 private:
  // By the path's text: looked up for every runner.
  std::unordered_map<std::string, std::unique_ptr<RecordFile>> open_;
};

}  // namespace gallopex::figures
