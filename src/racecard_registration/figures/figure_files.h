#pragma once
// The database files the per-runner figures read, opened once per
// registration run and kept open for it: the jockey, horse-work and
// racehorse files with their index files, and the results files. None of
// them is written while race cards are registered, so what was found
// missing stays missing for the run.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/program_folder.h"
#include "storage/record_file.h"

namespace gallopex::figures {

class FigureFiles {
 public:
  explicit FigureFiles(const ProgramFolder& folder) : folder_(folder) {}

  // The file below the program folder ("database\\kis_data\\kishu.dbf"),
  // open for reading; nullptr when it does not exist.
  RecordFile* file(const std::string& relative, int recordLength);

  // The entry of a code in an index file: the record number, 0 when none;
  // empty when the index file does not exist. A code outside 0..99999 is
  // error 63.
  std::optional<std::int32_t> indexEntry(const std::string& relative, std::int32_t code);

 private:
  const ProgramFolder& folder_;
  std::map<std::string, std::unique_ptr<RecordFile>> open_;
};

}  // namespace gallopex::figures
