#pragma once
// The journal file (database\umaw_data\statistics.jnl): its entries, their
// checksum, writing them at its end and making them durable, and reading
// the whole ones back.
//
// The file starts with kMagic; then come entries, each its length (four
// bytes), its body (a type byte and a payload) and a checksum of the body.
// A transaction starts with a header entry; every other entry belongs to
// the transaction before it. Invariants: entries are only added at the
// end; a torn or damaged entry ends the journal there (what it covers had
// not happened yet, since each step on disk waits for the entries that
// cover it to be durable); the file is never rewritten in place but for
// the playback, which cuts off what follows the whole entries.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/program_folder.h"

namespace gallopex::journal {

// database\umaw_data\statistics.jnl.
std::filesystem::path pathIn(const ProgramFolder& folder);

// The first bytes of a journal in force (a journal of old was voided by zeros).
constexpr std::string_view kMagic = "GXJRNL01";

constexpr char kHeaderEntry = 'H';  // whether "EndDay" was set, and its value
constexpr char kFileEntry = 'F';    // entry number, size at the start (-1: created), path
constexpr char kBytesEntry = 'B';   // file entry number, offset, old bytes
constexpr char kKeyEntry = 'K';     // a setting of the start: whether set, name, NUL, value
constexpr char kAsideEntry = 'D';   // a file removed: path, where it was set aside
constexpr char kRenameEntry = 'N';  // a file renamed: from, to
constexpr char kPlayedEntry = 'P';  // playback: old bytes back, and how many steps undone

// A checksum of an entry, eight bytes at a time (a few lines of our own
// rather than a library for them).
std::uint32_t checksum(std::string_view bytes);

template <class T>
void putValue(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

template <class T>
bool takeValue(std::string_view& in, T& v) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&v, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

void putPaths(std::string& out, const std::string& a, const std::string& b);

// The settings of a transaction's start besides "EndDay": name, and its
// value when set.
using StartKeys = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The journal file open for writing, shared by the transactions of a run.
class JournalFile {
 public:
  explicit JournalFile(std::filesystem::path path) : path_(std::move(path)) {}
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;
  ~JournalFile() { close(); }

  const std::filesystem::path& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }
  // Starts a new journal at its path, in place of any there; its first
  // bytes go out with its first entries.
  void create();
  // The bytes written so far.
  std::int64_t size() const { return end_; }
  // Where the next entry will stand.
  std::int64_t nextEntryAt() const { return end_ + static_cast<std::int64_t>(pending_.size()); }
  // The number of the next file entry, and of the next name a file is set
  // aside under, each counted from the journal's start.
  std::uint32_t newFileNumber() { return ++fileEntries_; }
  std::uint32_t newAsideNumber() { return ++asideCount_; }

  // Adds an entry. It is written at once, so that a program that is
  // killed leaves it behind, and made durable by the next makeDurable(),
  // before any step it covers. Old bytes cover pages that wait in the
  // cache until then: they are gathered and go out with the next other
  // entry or at the flush.
  void append(char type, std::string_view payload);
  // Writes the entries gathered at the end.
  void writePending();
  // Drops the entries gathered and not written, and their memory.
  void dropPending();
  // Makes what is written durable, its name included.
  void sync();
  // Writes the entries gathered and makes them durable.
  void makeDurable() {
    writePending();
    sync();
  }
  // Notes at its end how far a transaction (starting at start) has been
  // undone; see notePlayback() below.
  void notePlayback(std::int64_t start, std::uint32_t undone, bool bytesBack);
  // Closes the file, if open; all but its path start again.
  void close();
  // Closes and deletes the file; true once its removal is on the disk (its
  // folder synced after it; a folder that cannot be synced is told, not
  // raised, and a journal that may come back keeps what its playback needs).
  bool remove();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t end_ = 0;            // where the next entry goes
  bool unsynced_ = false;           // entries written since the last sync
  bool folderSynced_ = false;       // its folder synced since it was created
  std::uint32_t fileEntries_ = 0;   // file entries made (their numbers)
  std::uint32_t asideCount_ = 0;    // names of files set aside given out
  std::string pending_;             // entries gathered, not written yet
};

// Notes at end of the journal at fd how far a playback has undone the
// transaction that starts at start: its steps undone, and whether its old
// bytes went back.
void notePlayback(int fd, const std::filesystem::path& path, std::int64_t& end, std::int64_t start,
                  std::uint32_t undone, bool bytesBack);

// ---- reading ----

struct FileRecord {
  std::filesystem::path path;       // where it was when entered
  std::filesystem::path finalPath;  // where the renames after that took it
  std::int64_t originalSize = 0;
};
// A step of the namespace, undone in reverse order: a file created (from
// alone), renamed (from -> to) or set aside (from -> to).
struct NameStep {
  char type = 0;
  std::filesystem::path from;
  std::filesystem::path to;
};
struct OldBytes {
  std::uint32_t file = 0;
  std::int64_t offset = 0;
  std::string_view bytes;
};

// One transaction of the journal: its header, the settings of its start,
// what it changed, and how far playbacks have undone it.
struct Segment {
  std::int64_t start = 0;  // where its header entry stands in the journal
  std::optional<std::string> endDay;
  std::map<std::uint32_t, FileRecord> files;
  std::vector<OldBytes> olds;
  std::vector<NameStep> steps;
  StartKeys keys;
  bool bytesBack = false;
  std::uint32_t stepsUndone = 0;
  bool undone() const { return bytesBack && stepsUndone >= steps.size(); }
};

// Reads the whole entries of a journal into segments (paths relative to
// root made absolute; the old bytes view bytes); returns where the whole
// entries end.
std::int64_t parseSegments(std::string_view bytes, const std::filesystem::path& root, std::vector<Segment>& segments);

}  // namespace gallopex::journal
