#pragma once
// The one procedure behind the jockey and the trainer registration: every
// line of the input replaces the stored record of its code or is appended.

#include <filesystem>
#include <functional>
#include <string>

#include "context/app_context.h"

namespace gallopex {

struct MasterRegistration {
  std::string caption;      // "騎手データを登録中　："
  std::string kindWord;     // "騎手"
  std::string workFile;     // "zep_kis.zd2"
  int lineBytes = 0;        // 1727
  int recordBytes = 0;      // 1719
  int datePos = 0;          // 1-based position of dataDate in the line
  std::filesystem::path (*dataFile)(const ProgramFolder&) = nullptr;   // jockeyFilePath
  std::filesystem::path (*indexFile)(const ProgramFolder&) = nullptr;  // jockeyIndexPath
  std::function<std::string(std::string_view line)> recordOf;
};

void registerMasterFile(AppContext& ctx, const MasterRegistration& m, const std::filesystem::path& archive);

}  // namespace gallopex
