/*
 * Builds the paths of the jockey and trainer master files and their code indexes by joining one
 * backslash-separated relative name to the program folder.
 */
#include "storage/master_files.h"

namespace gallopex {

std::filesystem::path jockeyFilePath(const ProgramFolder& folder) { return folder / "database\\kis_data\\kishu.dbf"; }
std::filesystem::path jockeyIndexPath(const ProgramFolder& folder) { return folder / "database\\kis_data\\kishu.idx"; }

std::filesystem::path trainerFilePath(const ProgramFolder& folder) {
  return folder / "database\\cho_data\\choukyousi.dbf";
}
std::filesystem::path trainerIndexPath(const ProgramFolder& folder) {
  return folder / "database\\cho_data\\choukyousi.idx";
}

}  // namespace gallopex
