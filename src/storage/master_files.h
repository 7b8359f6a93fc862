#pragma once
// The jockey and trainer master files below database/ and their code
// indexes: kis_data/kishu.dbf through kishu.idx, cho_data/choukyousi.dbf
// through choukyousi.idx.

#include <filesystem>

#include "storage/program_folder.h"

namespace gallopex {

std::filesystem::path jockeyFilePath(const ProgramFolder& folder);
std::filesystem::path jockeyIndexPath(const ProgramFolder& folder);
std::filesystem::path trainerFilePath(const ProgramFolder& folder);
std::filesystem::path trainerIndexPath(const ProgramFolder& folder);

}  // namespace gallopex
