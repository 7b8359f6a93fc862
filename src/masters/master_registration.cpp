#include "masters/master_registration.h"

#include <optional>
#include <string>

#include "registration/code_index.h"
#include "registration/input_checks.h"
#include "registration/registration_frame.h"
#include "storage/name_moves.h"
#include "storage/rollback_journal.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

void registerLines(AppContext& ctx, const MasterRegistration& m, RegistrationFrame& frame) {
  auto input = frame.open(m.workFile);
  auto data = RecordFile::openForWriting(m.dataFile(ctx.folder), m.recordBytes);
  const auto indexPath = m.indexFile(ctx.folder);
  // The index is made (when missing) and opened at the first line that
  // passes its checks, then kept open for the run.
  std::optional<RecordFile> index;
  std::string year;
  while (const auto line = frame.nextLine(input)) {
    const std::string_view code = text::mid(*line, 1, 5);
    const std::string_view lineYear = text::mid(*line, m.datePos, 4);
    requireDigits(code, 5);
    requireDigits(lineYear, 4);
    if (!index) {
      ensureCodeIndex(ctx, indexPath);
      index.emplace(openCodeIndexForWriting(indexPath));
    }
    storeByCode(*index, data, m.recordOf(*line), code);
    year = std::string(lineYear);
  }
  if (index) index->close();
  data.close();
  frame.succeed(year);
}

}  // namespace

void registerMasterFile(AppContext& ctx, const MasterRegistration& m, const std::filesystem::path& archive) {
  // With a "Folder" value that names no backup folder the archive stays in
  // ReName/ for the intake run to set aside.
  RegistrationFrame frame(ctx, {m.caption, m.kindWord, m.lineBytes, WithoutBackup::Leave}, archive);
  frame.addWorkFile(m.workFile);
  // A runtime error sets the archive aside, with its work file deleted,
  // before the error box is shown.
  auto setAside = [&] {
    if (stillThere(archive)) moveToErrBackUp(ctx, archive);
    frame.deleteWorkFiles();
  };
  frame.run([&] {
    try {
      registerLines(ctx, m, frame);
    } catch (const DataError&) {
      throw;
    } catch (...) {
      setAside();
      throw;
    }
  });
}

}  // namespace gallopex
