#pragma once
// Recognition and renaming of downloaded archives. Each archive at hand lies
// in Lzh/; a rename step reads the data date and kind from the data files
// the archive holds (listed from it, not unpacked) and copies the archive
// into ReName/ as <DayKey><kind><scope>.Lzh, so that the names sort oldest
// data first.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_context.h"
#include "platform/lha_archive.h"

namespace gallopex {

// The first data file among names in name order: the first "*.dat" file,
// else the first "*.zd2" file, in lower case; empty when there is none. Of
// Work/ (the registration phase), or of the files an archive holds.
std::string recognisedName(const std::vector<std::string>& names);
std::string recognisedName(const AppContext& ctx);
std::string recognisedName(const std::vector<ArchivedFile>& files);

// The number of races of a data file: its length over the bytes of one race
// line (CR LF included), rounded half to even.
long raceCount(std::uintmax_t fileBytes, int lineBytesWithCrLf);

// The scope code for races R: "Z" for 1, the second byte of the first line
// (the venue digit) for 3 to 12, "A" for 20 to 36, empty otherwise. Nothing
// when the venue byte is no digit.
std::optional<std::string> scopeCode(long races, std::string_view firstLine);

// RenamedArchive: DayKey, kind code, scope code and ".Lzh".
std::string renamedArchiveName(std::string_view dayKey, std::string_view kind, std::string_view scope);

// The rename steps. archive is the file in Lzh/ that holds files. On
// success the archive has been copied into ReName/ (under a free name when
// its name is taken) and deleted; on refusal, bad input or an error the
// archive stays in Lzh/. A race archive without race cards or results
// (racehorses alone) has no date: it is bad input, with a data-error box
// that says so.
void renameRaceArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive);
void renameOldFormatArchive(AppContext& ctx, const std::vector<ArchivedFile>& files,
                            const std::filesystem::path& archive);
void renameJockeyArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive);
void renameTrainerArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive);
void renameOddsArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive);

// Moves an archive as copyThenDelete does. When the move fails, the
// archive stays where it was and nothing of it is left at to (a copy cut
// short by a full disk would be taken for an archive by the next press).
void moveArchive(const std::filesystem::path& from, const std::filesystem::path& to);

// The "旧フォーマット" box.
void showOldFormatBox(UserInterface& ui);

}  // namespace gallopex
