/*
 * Reads and writes a racehorse's memo field. locate() finds the runner through the shown race's
 * record of the race-day file, giving its HorseId, master record number, and day-copy file and
 * record. openHorseRecord() uses a record only when it still holds that HorseId. Text going in is
 * filtered by limitMemoText() and stored as blank-padded Shift-JIS with CR LF breaks; it is read
 * back with the CRs removed. The commands first call playBackBeforeUse(), run the file work inside
 * runWithErrorBox() and report NoIndex or NoRecord with a box.
 */
#include "exports/horse_memo.h"

#include <filesystem>

#include "context/message_boxes.h"
#include "exports/export_text.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "registration/input_checks.h"
#include "registration/pass_recovery.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;
using H = RacehorseLayout;

bool encodable(std::string_view ch) {
  // A line break is kept here even though it is a control character; its weight is set in
  // limitMemoText.
  if (ch == "\n") return true;
  if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) return false;
  // Conversion to "?" marks a character Shift-JIS cannot hold, except for "?" itself.
  return ch == "?" || text::utf8ToSjis(ch) != "?";
}

// Where the runner's records are: its HorseId, the master record number
// and the day copy's file and record number, as the race-day record names
// them.
struct RunnerRecords {
  std::string horseId;
  bool validId = false;
  bool hasIndex = false;
  std::int32_t masterNo = 0;
  std::filesystem::path dayFile;  // empty when the race date cannot name one
  std::int32_t dayNo = 0;
};

RunnerRecords locate(const AppContext& ctx, const MemoRunner& runner) {
  const int slot = exports::smallIndex(runner.state.venueSlot, 6);
  const int race = exports::smallIndex(runner.state.raceIndex, 12);
  if (slot < 0 || race < 0) vb::raise(vb::kBadRecordNumber, "no race shown");
  if (!isDayKey(runner.state.dayKey)) vb::raise(vb::kBadFileName, "DayKey '" + runner.state.dayKey + "'");
  if (runner.horseNo < 1 || runner.horseNo > 18) vb::raise(vb::kSubscript);

  RaceCardDayRecord day;
  RunnerRecords r;
  // There are six venue slots of twelve races, so slot 1, race 3 is record 16. A record that
  // cannot be read leaves validId false, so the callers answer NoRecord.
  if (!RecordFile::openForReading(raceDayFilePath(ctx.folder, runner.state.dayKey), RaceCardDayRecord::kSize)
           .read(slot * 12 + race + 1, day))
    return r;
  r.horseId = std::string(day.text(D::horseId, runner.horseNo));
  r.validId = isValidHorseId(r.horseId);
  if (!r.validId) return r;
  const auto masterNo = card::RunnerRacehorseReader(ctx.folder, day).masterRecordNumber(runner.horseNo);
  r.hasIndex = masterNo.has_value();
  r.masterNo = masterNo.value_or(0);
  // The day copy where the card reads it: for a race flagged for the next
  // day, in the horse file of the day before the race.
  if (isDayKey(day.text(D::raceDate))) r.dayFile = card::runnerDayHorseFile(ctx.folder, day);
  r.dayNo = day.get(D::dayHorseRecordNo, runner.horseNo);
  return r;
}

enum class Access { Read, Write };

// Reads record n of a racehorse file when the file exists, the record is
// there and it holds the horse; the file is left open, for a write back
// when opened for writing. Showing a memo opens for reading only, so that
// a read-only file still shows it.
std::optional<RecordFile> openHorseRecord(const std::filesystem::path& path, std::int32_t n, const std::string& horseId,
                                          RacehorseRecord& record, Access access) {
  if (path.empty() || n < 1 || !std::filesystem::exists(path)) return std::nullopt;
  RecordFile file = access == Access::Write ? RecordFile::openForWriting(path, RacehorseRecord::kSize)
                                            : RecordFile::openForReading(path, RacehorseRecord::kSize);
  // A record past the end, an unreadable one or one that now holds another horse is not used.
  if (n > file.recordCount() || !file.read(n, record) || record.text(H::horseId) != horseId) return std::nullopt;
  return file;
}

void tell(AppContext& ctx, MemoStatus status) {
  if (status == MemoStatus::NoIndex)
    ctx.ui.message({"競走馬ｲﾝﾃﾞｯｸｽﾌｧｲﾙがありません。", "競走馬メモ", MessageIcon::Information, MessageButtons::Ok, 1});
  else if (status == MemoStatus::NoRecord)
    ctx.ui.message({"競走馬ﾃﾞｰﾀがありません。", "競走馬メモ", MessageIcon::Information, MessageButtons::Ok, 1});
}

}  // namespace

std::string limitMemoText(std::string_view utf8) {
  std::string out;
  int used = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t next = text::utf8Next(utf8, i);
    const std::string_view ch = utf8.substr(i, next - i);
    i = next;
    // CR is dropped so that a pasted CR LF counts as one line break.
    if (ch == "\r" || !encodable(ch)) continue;
    const int weight = ch == "\n" ? 2 : 1;
    // The loop stops at the first character that would pass 100. After 99 characters, a line break
    // ends the text, and nothing after it is kept even if it would fit.
    if (used + weight > kMemoCharacters) break;
    used += weight;
    out += ch;
  }
  return out;
}

std::string memoFieldBytes(std::string_view utf8) {
  std::string text;
  for (char c : limitMemoText(utf8)) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  // Each kept character is one or two Shift-JIS bytes and a line break exactly two, so the limit
  // of 100 keeps the text within the 200 bytes.
  return text::fixedWidth(text::utf8ToSjis(text), H::memo.width);
}

std::string memoFieldText(std::string_view field) {
  std::string out;
  // Removing CR turns the stored CR LF back into the line feed the edit uses.
  for (char c : text::sjisToUtf8(text::trim(field)))
    if (c != '\r') out += c;
  return out;
}

std::string memoWindowTitle(const MemoRunner& runner) { return "競走馬メモ " + text::utf8Mid(runner.horseName, 1, 9); }

LoadedMemo loadHorseMemo(const AppContext& ctx, const MemoRunner& runner) {
  const RunnerRecords at = locate(ctx, runner);
  if (!at.validId) return {MemoStatus::NoRecord, {}};
  if (!at.hasIndex && runner.source != CardSource::DayHorseFile) return {MemoStatus::NoIndex, {}};
  RacehorseRecord record;
  // The day copy is tried only when the master record is absent or not found. Without an index
  // only the day copy is tried, which the check above allows only for a day-horse-file card.
  if ((at.hasIndex && openHorseRecord(racehorseFilePath(ctx.folder), at.masterNo, at.horseId, record, Access::Read)) ||
      openHorseRecord(at.dayFile, at.dayNo, at.horseId, record, Access::Read))
    return {MemoStatus::Done, memoFieldText(record.text(H::memo))};
  return {at.hasIndex ? MemoStatus::NoRecord : MemoStatus::NoIndex, {}};
}

MemoStatus storeHorseMemo(const AppContext& ctx, const MemoRunner& runner, std::string_view utf8) {
  const RunnerRecords at = locate(ctx, runner);
  if (!at.validId) return MemoStatus::NoRecord;
  if (!at.hasIndex) return MemoStatus::NoIndex;
  const std::string field = memoFieldBytes(utf8);
  bool written = false;
  RacehorseRecord record;
  // The same record buffer is reused, but each file's own record is read into it first, so only
  // the memo span changes in what is written back.
  for (const auto& [path, n] : {std::pair{racehorseFilePath(ctx.folder), at.masterNo}, std::pair{at.dayFile, at.dayNo}}) {
    if (auto file = openHorseRecord(path, n, at.horseId, record, Access::Write)) {
      record.setSpan(H::memo.offset, field);
      file->write(n, record);
      written = true;
    }
  }
  return written ? MemoStatus::Done : MemoStatus::NoRecord;
}

std::optional<std::string> openHorseMemo(AppContext& ctx, const MemoRunner& runner) {
  LoadedMemo memo;
  // Playback comes first; an error inside the load has already shown its box, so nothing more is
  // said.
  if (!playBackBeforeUse(ctx) || !runWithErrorBox(ctx.ui, [&] { memo = loadHorseMemo(ctx, runner); }))
    return std::nullopt;
  if (memo.status != MemoStatus::Done) {
    tell(ctx, memo.status);
    return std::nullopt;
  }
  return memo.text;
}

bool saveHorseMemo(AppContext& ctx, const MemoRunner& runner, std::string_view utf8) {
  MemoStatus status = MemoStatus::NoRecord;
  // A memo stored over a run left waiting would be taken back by its playback.
  if (!playBackBeforeUse(ctx) || !runWithErrorBox(ctx.ui, [&] { status = storeHorseMemo(ctx, runner, utf8); }))
    return false;
  // Done shows no box.
  tell(ctx, status);
  return status == MemoStatus::Done;
}

bool deleteHorseMemo(AppContext& ctx, const MemoRunner& runner) {
  const Answer answer = ctx.ui.message(
      {"このメモを削除しますか？", "メモ削除", MessageIcon::Question, MessageButtons::OkCancel, 1});
  if (answer != Answer::Ok) return false;
  // An empty text stores a memo field of blanks only.
  return saveHorseMemo(ctx, runner, "");
}

}  // namespace gallopex
