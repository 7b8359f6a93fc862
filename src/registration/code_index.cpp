/*
 * Maps a numeric code to a record number in a data file through an index file of fixed-size
 * entries, where code k sits at record k + 1 and zero means no record yet. createCodeIndex writes
 * a zero-filled index while updating the caption. ensureCodeIndex creates a missing index or grows
 * a short one to full length. storeByCode writes a record into the data file and writes its record
 * number back under the code.
 */
#include "registration/code_index.h"

#include <cstring>
#include <string>

#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

std::string entryBytes(std::int32_t v) {
  // The entry is the integer's own bytes in memory order; entryValue reads them back the same way.
  std::string b(kCodeIndexEntryBytes, '\0');
  std::memcpy(b.data(), &v, kCodeIndexEntryBytes);
  return b;
}

std::int32_t entryValue(const std::string& b) {
  std::int32_t v = 0;
  std::memcpy(&v, b.data(), kCodeIndexEntryBytes);
  return v;
}

}  // namespace

void createCodeIndex(AppContext& ctx, const std::filesystem::path& indexPath) {
  const std::string before = ctx.start.caption;
  static const std::string kCaption = "新規インデックス作成中";
  ctx.setCaption(kCaption);
  {
    // The zero entries are written in blocks; the captions change where a
    // one-by-one write would have reached entries 10,000, 20,000, ...
    constexpr std::int32_t kBlock = 10000;
    const std::string block(static_cast<std::size_t>(kBlock) * kCodeIndexEntryBytes, '\0');
    // Records here are whole blocks, so each write lays down kBlock zero entries at once.
    auto raw = RecordFile::openForWriting(indexPath, kBlock * kCodeIndexEntryBytes);
    for (std::int32_t b = 1; b <= kCodeIndexEntries / kBlock; ++b) {
      raw.write(b, block);
      const std::int32_t i = b * kBlock;
      if (i == 100000) break;
      // The dots cycle 1, 2, 3: 10,000 gives one, 20,000 two, 30,000 three, and 40,000 one again.
      const int dots = static_cast<int>((i / kBlock - 1) % 3) + 1;
      std::string caption = kCaption + " ";
      for (int d = 0; d < dots; ++d) caption += "・";
      ctx.setCaption(caption);
    }
  }
  // The caption saved before the build is put back.
  ctx.setCaption(before);
}

void ensureCodeIndex(AppContext& ctx, const std::filesystem::path& indexPath) {
  std::error_code ec;
  if (!std::filesystem::exists(indexPath, ec)) {
    createCodeIndex(ctx, indexPath);
    return;
  }
  // The size as the journal sees it; the last entry written (zero when
  // beyond the end) grows the file, the gap reading as zeros.
  auto index = RecordFile::openForWriting(indexPath, kCodeIndexEntryBytes);
  // An index with all its entries is left as it is.
  if (index.recordCount() >= kCodeIndexEntries) return;
  std::string last;
  // Writing the last entry back grows the file to full length without changing any entry already
  // stored.
  index.read(kCodeIndexEntries, last);
  index.write(kCodeIndexEntries, last);
}

std::int32_t readIndexEntry(const std::filesystem::path& indexPath, std::int32_t code) {
  // The code is checked before the file is opened, so a bad code never touches it.
  if (code < 0 || code >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  return readIndexEntry(RecordFile::openForReading(indexPath, kCodeIndexEntryBytes), code);
}

std::int32_t readIndexEntry(const RecordFile& index, std::int32_t code) {
  if (code < 0 || code >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  std::string b;
  // Record numbers start at 1, so code 0 is record 1.
  index.read(code + 1, b);
  return entryValue(b);
}

void writeIndexEntry(const std::filesystem::path& indexPath, std::int32_t code, std::int32_t entry) {
  if (code < 0 || code >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  auto index = RecordFile::openForWriting(indexPath, kCodeIndexEntryBytes);
  index.write(code + 1, entryBytes(entry));
}

RecordFile openCodeIndexForWriting(const std::filesystem::path& indexPath) {
  return RecordFile::openForWriting(indexPath, kCodeIndexEntryBytes);
}

std::int32_t storeByCode(const std::filesystem::path& indexPath, RecordFile& data, std::string_view record,
                         std::string_view code) {
  // A bad code is refused before the index file is opened (or created).
  const std::int32_t key = vb::int32Of(code);
  if (key < 0 || key >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  auto index = openCodeIndexForWriting(indexPath);
  return storeByCode(index, data, record, code);
}

std::int32_t storeByCode(RecordFile& index, RecordFile& data, std::string_view record, std::string_view code) {
  const std::int32_t key = vb::int32Of(code);
  if (key < 0 || key >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  std::string b;
  index.read(key + 1, b);
  std::int32_t entry = entryValue(b);
  std::int32_t written = 0;
  // An existing entry is overwritten in place, and a zero entry gets a newly appended record. A
  // negative entry writes no data, returns 0, and is written back unchanged.
  if (entry > 0) {
    data.write(entry, record);
    written = entry;
  } else if (entry == 0) {
    entry = data.appendNumber();
    data.write(entry, record);
    written = entry;
  }
  index.write(key + 1, entryBytes(entry));
  return written;
}

}  // namespace gallopex
