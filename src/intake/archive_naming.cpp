#include "intake/archive_naming.h"

#include <algorithm>

#include "context/message_boxes.h"
#include "registration/input_checks.h"
#include "registration/registration_frame.h"
#include "storage/storage_errors.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

// A data file of the archive: its length and its first line (without the
// line end); a file the archive does not hold is error 53.
const ArchivedFile& dataFile(const std::vector<ArchivedFile>& files, std::string_view name) {
  for (const ArchivedFile& f : files)
    if (f.name == name) return f;
  vb::raise(vb::kFileNotFound, std::string(name));
}

bool holds(const std::vector<ArchivedFile>& files, std::string_view name) {
  return std::any_of(files.begin(), files.end(), [&](const ArchivedFile& f) { return f.name == name; });
}

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool hasExtension(const std::string& name, std::string_view ext) {
  const std::string lower = lowerAscii(name);
  return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
}

// Copies the archive into ReName/ under the new name (a free one when it
// is taken) and deletes it from Lzh/.
void fileRenamed(AppContext& ctx, const std::filesystem::path& archive, const std::string& newName) {
  moveArchive(archive, freeName(ctx.folder / "ReName", newName));
}

constexpr std::string_view kReasonRacehorsesAlone =
    "このﾃﾞｰﾀは競走馬ﾃﾞｰﾀのみで、日付がありません。成績または出馬表と一緒にﾀﾞｳﾝﾛｰﾄﾞしたﾃﾞｰﾀを登録してください。";

void showRefusalBox(UserInterface& ui) {
  ui.message({"現在この形式（１開催８日分データ）には対応していません。データは　Err-BackUp　にバックアップします。", "エラー",
              MessageIcon::Information, MessageButtons::Ok, 1});
}

// Runs a rename step with its traps: bad input shows the data-error box,
// a runtime error the error box; the archive then stays in Lzh/. A full or
// failing disk is no fault of the archive: it ends the run, whose error box
// tells it, and the archive waits in Lzh/ for the next press.
template <class Body>
void renameStep(AppContext& ctx, Body body) {
  try {
    try {
      body();
    } catch (const std::filesystem::filesystem_error& e) {
      throw vb::Error(errorNumberOf(e.code()), e.what());
    }
  } catch (const DataError& e) {
    showDataErrorBox(ctx.ui, e.reason);
  } catch (const vb::Error& e) {
    if (isStorageFailure(e.number())) throw;
    showErrorBox(ctx.ui, e);
  }
}

// The data files of one race-archive format.
struct RaceFormat {
  std::string_view raceCards;        // read for date and scope
  std::string_view raceCardsSecond;  // deleted with it (may be empty)
  int raceCardLineBytes;
  std::string_view racehorses;
  std::string_view results;
  std::string_view resultsSecond;
  int resultsLineBytes;
  bool raceCardsAreOldFormat;
};

void renameRaces(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive,
                 const RaceFormat& f) {
  const bool cards = holds(files, f.raceCards);
  const bool horses = holds(files, f.racehorses);
  const bool results = holds(files, f.results);
  // Only race cards and results carry the day: an archive of neither would
  // be named ".Lzh" and registered ahead of every dated archive.
  if (!cards && !results)
    throw DataError{horses ? std::string(kReasonRacehorsesAlone) : std::string(kReasonIncomplete)};
  std::string dayKey, kind, scope;
  if (cards) {
    const ArchivedFile& d = dataFile(files, f.raceCards);
    dayKey = std::string(text::mid(d.firstLine, 13, 8));
    requireDayKey(dayKey);
    const auto s = scopeCode(raceCount(d.bytes, f.raceCardLineBytes), d.firstLine);
    if (!s) throw DataError{std::string(kReasonLayout)};
    scope = *s;
    kind = horses ? "DU" : "DD";
    if (f.raceCardsAreOldFormat) showOldFormatBox(ctx.ui);
  }
  if (results) {
    const ArchivedFile& d = dataFile(files, f.results);
    dayKey = std::string(text::mid(d.firstLine, 13, 8));
    requireDayKey(dayKey);
    kind = horses ? "SU" : "SS";
    const long races = raceCount(d.bytes, f.resultsLineBytes);
    if (races > 36) {
      showRefusalBox(ctx.ui);
      return;
    }
    if (races == 1 || (races >= 3 && races <= 12) || races >= 20) {
      const auto s = scopeCode(races, d.firstLine);
      if (!s) throw DataError{std::string(kReasonLayout)};
      scope = *s;
    }
  }
  fileRenamed(ctx, archive, renamedArchiveName(dayKey, kind, scope));
}

// Jockeys, trainers and odds: one data file, the date at a fixed position.
void renameMaster(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive,
                  std::string_view name, int datePos, std::string_view kind) {
  const std::string dayKey(text::mid(dataFile(files, name).firstLine, datePos, 8));
  requireDayKey(dayKey);
  fileRenamed(ctx, archive, renamedArchiveName(dayKey, kind, ""));
}

}  // namespace

void moveArchive(const std::filesystem::path& from, const std::filesystem::path& to) {
  try {
    copyThenDelete(from, to);
  } catch (const vb::Error&) {
    std::error_code ec;
    if (std::filesystem::exists(from, ec)) std::filesystem::remove(to, ec);
    throw;
  }
}

std::string recognisedName(const std::vector<std::string>& names) {
  for (std::string_view ext : {".dat", ".zd2"})
    for (const std::string& name : names)
      if (hasExtension(name, ext)) return lowerAscii(name);
  return {};
}

std::string recognisedName(const AppContext& ctx) {
  std::vector<std::string> names;
  for (const auto& p : listFiles(ctx.folder / "Work")) names.push_back(p.filename().string());
  return recognisedName(names);
}

std::string recognisedName(const std::vector<ArchivedFile>& files) {
  std::vector<std::string> names;
  for (const ArchivedFile& f : files) names.push_back(f.name);
  return recognisedName(names);
}

long raceCount(std::uintmax_t fileBytes, int lineBytesWithCrLf) {
  return static_cast<long>(vb::roundHalfEven(static_cast<double>(fileBytes) / lineBytesWithCrLf));
}

std::optional<std::string> scopeCode(long races, std::string_view firstLine) {
  if (races == 1) return "Z";
  if (races >= 3 && races <= 12) {
    const std::string_view venue = text::mid(firstLine, 2, 1);
    if (!allDigits(venue)) return std::nullopt;
    return std::string(venue);
  }
  if (races >= 20 && races <= 36) return "A";
  return "";
}

std::string renamedArchiveName(std::string_view dayKey, std::string_view kind, std::string_view scope) {
  return std::string(dayKey) + std::string(kind) + std::string(scope) + ".Lzh";
}

void showOldFormatBox(UserInterface& ui) {
  ui.message({"旧フォーマットが使用できるのは成績のみです。", "旧フォーマット", MessageIcon::None, MessageButtons::Ok, 1});
}

void renameRaceArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive) {
  renameStep(ctx, [&] {
    renameRaces(ctx, files, archive,
                {"zep_den1.zd2", "zep_den2.zd2", 779, "zep_uma.zd2", "zep_sei1.zd2", "zep_sei2.zd2", 2756, false});
  });
}

void renameOldFormatArchive(AppContext& ctx, const std::vector<ArchivedFile>& files,
                            const std::filesystem::path& archive) {
  renameStep(ctx, [&] {
    renameRaces(ctx, files, archive, {"zep_den.dat", "", 1537, "zep_uma.dat", "zep_sei.dat", "", 3178, true});
  });
}

void renameJockeyArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive) {
  renameStep(ctx, [&] { renameMaster(ctx, files, archive, "zep_kis.zd2", 160, "K"); });
}

void renameTrainerArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive) {
  renameStep(ctx, [&] { renameMaster(ctx, files, archive, "zep_kyu.zd2", 111, "C"); });
}

void renameOddsArchive(AppContext& ctx, const std::vector<ArchivedFile>& files, const std::filesystem::path& archive) {
  renameStep(ctx, [&] { renameMaster(ctx, files, archive, "zep_ods.zd2", 13, "OD"); });
}

}  // namespace gallopex
