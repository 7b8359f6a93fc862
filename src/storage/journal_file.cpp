/*
 * Frames, writes and reads back the journal's entries. putEntry frames each one as a four-byte
 * length, a type byte and payload, and a checksum of those. JournalFile gathers frames in pending_
 * and writes them at end_, noting what awaits a sync; create() must come first to open the file.
 * parseSegments reads the frames back after kMagic, groups each under the last header into a
 * Segment, and stops at the first torn, damaged or unknown one.
 */
#include "storage/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/folder_sync.h"
#include "storage/journal_io.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

namespace {
// Old bytes gathered up to this much go out without waiting.
constexpr std::size_t kPendingBytes = 1 << 20;
}  // namespace

fs::path pathIn(const ProgramFolder& folder) { return folder / "database\\umaw_data\\statistics.jnl"; }

// The length seeds the hash. Eight-byte words, read in the host's byte order, go in with a
// multiply and a shift-xor, the last bytes go in one at a time, and the two halves of the 64-bit
// result are xored down to 32 bits.
std::uint32_t checksum(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Only a's length is stored and b is all that follows, so a pair must end its payload: a = "x/a",
// b = "y" gives the length 3, then "x/ay".
void putPaths(std::string& out, const std::string& a, const std::string& b) {
  putValue(out, static_cast<std::uint32_t>(a.size()));
  out += a;
  out += b;
}

namespace {

bool takePaths(std::string_view p, std::string& a, std::string& b) {
  std::uint32_t n = 0;
  if (!takeValue(p, n) || p.size() < n) return false;
  a = std::string(p.substr(0, n));
  b = std::string(p.substr(n));
  return !a.empty() && !b.empty();
}

// Adds an entry at the end of out: its length, its body (the type and the
// payload) and the body's checksum.
void putEntry(std::string& out, char type, std::string_view payload) {
  // The length counts the type byte: a 10-byte payload gives 11, and the entry takes 4 + 11 + 4 =
  // 19 bytes. The checksum leaves the length out.
  putValue(out, static_cast<std::uint32_t>(payload.size() + 1));
  const std::size_t bodyAt = out.size();
  out += type;
  out += payload;
  putValue(out, checksum(std::string_view(out).substr(bodyAt)));
}

}  // namespace

// close() resets end_ and the counts, so the new journal starts at 0. kMagic waits in pending_ and
// goes out with the first entries.
void JournalFile::create() {
  close();
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) raiseFromErrno(path_);
  pending_ = kMagic;
}

void JournalFile::append(char type, std::string_view payload) {
  putEntry(pending_, type, payload);
  // Old-bytes entries wait until 1 << 20 = 1048576 bytes gather. Any other entry goes out at once,
  // taking the waiting ones with it, in order.
  if (type != kBytesEntry || pending_.size() >= kPendingBytes) writePending();
}

void JournalFile::writePending() {
  if (pending_.empty()) return;
  // end_ moves and pending_ empties only once the write returns, so a write that raises leaves the
  // entries to go out again.
  writeAll(fd_, pending_, end_, path_);
  end_ += static_cast<std::int64_t>(pending_.size());
  pending_.clear();
  unsynced_ = true;
}

void JournalFile::dropPending() { std::string().swap(pending_); }

void JournalFile::sync() {
  if (unsynced_) {
    syncData(fd_, path_);
    unsynced_ = false;
  }
  // The journal's own name is durable once its folder is synced.
  if (!folderSynced_) {
    syncFolder(path_.parent_path());
    folderSynced_ = true;
  }
}

void JournalFile::notePlayback(std::int64_t start, std::uint32_t undone, bool bytesBack) {
  writePending();
  journal::notePlayback(fd_, path_, end_, start, undone, bytesBack);
}

void JournalFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  end_ = 0;
  unsynced_ = false;
  folderSynced_ = false;
  fileEntries_ = 0;
  asideCount_ = 0;
  dropPending();
}

bool JournalFile::remove() {
  close();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path_);
  return syncFolder(path_.parent_path(), FolderSyncFailure::Told);
}

void notePlayback(int fd, const fs::path& path, std::int64_t& end, std::int64_t start, std::uint32_t undone,
                  bool bytesBack) {
  // The payload is start (8 bytes), undone (4), then '1' or '0': 13 bytes in all, making an entry
  // of 4 + 14 + 4 = 22.
  std::string payload;
  putValue(payload, start);
  putValue(payload, undone);
  payload += bytesBack ? '1' : '0';
  std::string entry;
  putEntry(entry, kPlayedEntry, payload);
  writeAll(fd, entry, end, path);
  end += static_cast<std::int64_t>(entry.size());
  syncData(fd, path);
}

std::int64_t parseSegments(std::string_view bytes, const fs::path& root, std::vector<Segment>& segments) {
  const auto absolute = [&](std::string_view p) {
    const fs::path rel{std::string(p)};
    return rel.is_absolute() ? rel : root / rel;
  };
  std::string_view in(bytes);
  const bool valid = in.substr(0, kMagic.size()) == kMagic;
  if (valid) in.remove_prefix(kMagic.size());
  while (valid) {
    // The offset is counted from the file's start, magic included, so the first header stands at
    // 8, matching nextEntryAt() at the time the header was appended. A playback note finds its
    // segment by this offset.
    const std::int64_t at = static_cast<std::int64_t>(bytes.size() - in.size());
    std::uint32_t length = 0;
    std::string_view rest = in;
    // The size_t keeps length + 4 from wrapping near the 32-bit limit. A body or checksum that is
    // cut short ends the parse.
    if (!takeValue(rest, length) || rest.size() < std::size_t{length} + 4) break;
    const std::string_view body = rest.substr(0, length);
    rest.remove_prefix(length);
    std::uint32_t sum = 0;
    takeValue(rest, sum);
    if (length == 0 || sum != checksum(body)) break;
    const char type = body[0];
    std::string_view p = body.substr(1);
    if (type == kHeaderEntry) {
      if (p.empty()) break;
      Segment segment;
      segment.start = at;
      if (p[0] == '1') segment.endDay = std::string(p.substr(1));
      segments.push_back(std::move(segment));
      in = rest;
      continue;
    }
    // Everything else counts only after a whole header.
    if (segments.empty()) break;
    Segment& seg = segments.back();
    if (type == kFileEntry) {
      std::uint32_t number = 0;
      std::int64_t size = 0;
      if (!takeValue(p, number) || !takeValue(p, size)) break;
      const fs::path path = absolute(p);
      // A repeated number replaces the earlier record. A size below zero marks a created file,
      // whose step has no to.
      seg.files[number] = {path, path, size};
      if (size < 0) seg.steps.push_back({kFileEntry, path, {}});
    } else if (type == kBytesEntry) {
      OldBytes old;
      if (!takeValue(p, old.file) || !takeValue(p, old.offset) || old.offset < 0) break;
      // The bytes view the caller's buffer, which must outlive segments.
      old.bytes = p;
      seg.olds.push_back(old);
    } else if (type == kKeyEntry) {
      const auto nul = p.find('\0');
      if (p.empty() || nul == std::string_view::npos) break;
      std::string key(p.substr(1, nul - 1));
      if (p[0] == '1') seg.keys.emplace_back(std::move(key), std::string(p.substr(nul + 1)));
      else seg.keys.emplace_back(std::move(key), std::nullopt);
    } else if (type == kAsideEntry || type == kRenameEntry) {
      std::string from, to;
      if (!takePaths(p, from, to)) break;
      // A rename a → b followed by b → c leaves the finalPath of a file entered at a at c.
      seg.steps.push_back({type, absolute(from), absolute(to)});
      // Where the renames so far have taken the files entered so far.
      for (auto& [n, f] : seg.files)
        if (f.finalPath == seg.steps.back().from) f.finalPath = seg.steps.back().to;
    } else if (type == kPlayedEntry) {
      // A playback's note: the segment (by where it starts), how many of
      // its steps are undone, and whether its old bytes went back.
      std::int64_t of = 0;
      std::uint32_t undone = 0;
      char bytesBack = 0;
      if (!takeValue(p, of) || !takeValue(p, undone) || !takeValue(p, bytesBack)) break;
      const auto noted =
          std::find_if(segments.begin(), segments.end(), [&](const Segment& s) { return s.start == of; });
      if (noted == segments.end()) break;
      if (bytesBack == '1') noted->bytesBack = true;
      // A later note never lowers the count nor clears bytesBack, so the furthest playback noted
      // stands.
      noted->stepsUndone = std::max(noted->stepsUndone, undone);
    } else {
      break;
    }
    in = rest;
  }
  // A file without the magic gives 0, and one holding the magic alone gives 8.
  return static_cast<std::int64_t>(bytes.size() - in.size());
}

}  // namespace gallopex::journal
