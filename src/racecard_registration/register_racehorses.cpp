#include "racecard_registration/register_racehorses.h"

#include <exception>
#include <functional>
#include <map>
#include <string>

#include "context/message_boxes.h"
#include "registration/code_index.h"
#include "registration/registration_frame.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_race_cards.h"
#include "results/horse_work_history.h"
#include "storage/name_moves.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/text.h"

namespace gallopex {

namespace {

// Every file of Work/ but the hidden ones goes; read-only ones too.
void emptyWorkFolder(const AppContext& ctx) {
  for (const auto& file : listFiles(ctx.folder / "Work")) {
    if (file.filename().string().starts_with('.')) continue;
    std::error_code ec;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove(file, ec);
  }
}

void registerLines(RegistrationFrame& frame) {
  AppContext& ctx = frame.ctx();
  InputLines input = frame.open("zep_uma.zd2");
  auto horses = RecordFile::openForWriting(racehorseFilePath(ctx.folder), RacehorseRecord::kSize);
  auto dayHorses = RecordFile::openForWriting(pendingDayHorseFilePath(ctx.folder), RacehorseRecord::kSize);
  // The racehorse index of each prefix met, made (with the prefix's
  // horse-work index) when missing and kept open; a few at a time.
  constexpr std::size_t kOpenIndexesKept = 64;
  std::map<std::string, RecordFile, std::less<>> indexes;
  auto indexOf = [&](std::string_view prefix) -> RecordFile& {
    if (const auto at = indexes.find(prefix); at != indexes.end()) return at->second;
    const auto path = racehorseIndexPath(ctx.folder, prefix);
    ensureCodeIndex(ctx, path);
    ensureHorseWorkIndex(ctx, prefix);
    if (indexes.size() >= kOpenIndexesKept) indexes.clear();
    return indexes.emplace(std::string(prefix), openCodeIndexForWriting(path)).first->second;
  };
  RacehorseRecord buffer;
  std::int16_t lineNumber = 0;
  while (const auto line = frame.nextLine(input)) {
    lineNumber = vb::i16(lineNumber + 1);
    const std::string_view horseId = line->substr(0, 7);
    // The prefix names the index files: it must be two letters or digits.
    if (!isValidHorseId(horseId)) throw DataError{std::string(kReasonLayout)};
    RecordFile& index = indexOf(horseId.substr(0, 2));

    const std::int32_t entry = readIndexEntry(index, vb::int32Of(horseId.substr(2, 5)));
    bool keepStored = false;
    if (entry > 0) {
      horses.read(entry, buffer);
      const auto stored = text::slashedDate(buffer.text(RacehorseLayout::dataDate));
      const auto delivered = text::slashedDate(line->substr(RacehorseLayout::dataDate.offset, 8));
      // A line older than the stored horse leaves the stored record as it
      // is; the day's horse file still gets the line, so that its records
      // keep the order of the delivery.
      keepStored = vb::dateDiffDays(stored, delivered) < 0;
    } else {
      buffer.setText(RacehorseLayout::memo, std::string(200, ' '));
    }
    fillRacehorseFromLine(buffer, *line);
    if (!keepStored) storeByCode(index, horses, buffer.bytes(), horseId.substr(2, 5));
    dayHorses.write(lineNumber, buffer);
  }
}

}  // namespace

void registerRacehorses(AppContext& ctx, const std::filesystem::path& archive) {
  removeFile(pendingDayHorseFilePath(ctx.folder));

  RegistrationFrame frame(ctx, {"競走馬データを登録中　：", "", 5164, WithoutBackup::Leave}, archive);
  frame.addWorkFile("zep_uma.zd2");
  try {
    registerLines(frame);
  } catch (const DataError& e) {
    showDataErrorBox(ctx.ui, e.reason);
    if (stillThere(archive)) moveToErrBackUp(ctx, archive);
    emptyWorkFolder(ctx);
    frame.clearProgress();
    return;
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e);
    emptyWorkFolder(ctx);
    frame.clearProgress();
    return;
  } catch (const std::exception&) {
    showErrorBox(ctx.ui, vb::Error(vb::kDeviceIo));
    emptyWorkFolder(ctx);
    frame.clearProgress();
    return;
  }
  frame.clearProgress();
  frame.deleteWorkFiles();
  // Race cards that came with the horses are registered now; that
  // registration files the archive.
  if (std::filesystem::exists(workFilePath(ctx, "zep_den1.zd2"))) registerRaceCards(ctx, archive);
}

}  // namespace gallopex
