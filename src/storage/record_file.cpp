#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "storage/file_scope.h"
#include "storage/journal_io.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

std::function<void()>& writeHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(const std::filesystem::path&, std::int64_t, int)>& readHook() {
  static std::function<void(const std::filesystem::path&, std::int64_t, int)> hook;
  return hook;
}

using journal::raiseFromErrno;

// The one ambient hook of the record files: the journal of the
// registration under way and the file scope of the card build or delivery
// under way, each set up once at its start and in force on the one thread
// until its end. A record file is opened for a moment in very many places
// of every floor; handing both down to each of them would thread two
// parameters through most of the program for what is set once.
RollbackJournal* journalInForce() { return RollbackJournal::active(); }
FileScope* scopeInForce() { return FileScope::active(); }

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, int fd, int recordLength, bool ownsFd)
    : path_(std::move(path)), fd_(fd), length_(recordLength), ownsFd_(ownsFd) {}

RecordFile RecordFile::openForReading(const std::filesystem::path& path, int recordLength) {
  if (FileScope* scope = scopeInForce(); scope && scope->keepsFiles()) {
    const int fd = scope->openForReading(path);
    if (fd < 0) raiseFromErrno(path);
    return RecordFile(path, fd, recordLength, false);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raiseFromErrno(path);
  return RecordFile(path, fd, recordLength);
}

RecordFile RecordFile::openForWriting(const std::filesystem::path& path, int recordLength) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // A file about to be created is entered in the journal first.
    if (RollbackJournal* journal = journalInForce()) journal->beforeOpenForWriting(path);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (FileScope* scope = scopeInForce(); scope && fd >= 0) scope->created(path);
  }
  if (fd < 0) {
    if (errno == ENOENT) vb::raise(vb::kPathNotFound, path.string());
    raiseFromErrno(path);
  }
  return RecordFile(path, fd, recordLength);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(other.fd_),
      length_(other.length_),
      ownsFd_(other.ownsFd_),
      journalId_(other.journalId_) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    length_ = other.length_;
    ownsFd_ = other.ownsFd_;
    journalId_ = other.journalId_;
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
}

const RollbackJournalFileId& RecordFile::journalId() const {
  if (!journalId_) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) raiseFromErrno(path_);
    journalId_ = RollbackJournalFileId{st.st_dev, st.st_ino};
  }
  return *journalId_;
}

std::int64_t RecordFile::sizeInBytes() const {
  if (const RollbackJournal* journal = journalInForce())
    if (const auto size = journal->size(journalId())) return *size;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) raiseFromErrno(path_);
  return st.st_size;
}

std::int32_t RecordFile::recordCount() const {
  return static_cast<std::int32_t>(sizeInBytes() / length_);
}

std::int32_t RecordFile::appendNumber() const {
  return vb::clng(static_cast<double>(sizeInBytes()) / length_) + 1;
}

bool RecordFile::read(std::int32_t n, std::string& out) const {
  if (n < 1) vb::raise(vb::kBadRecordNumber);
  const off_t at = static_cast<off_t>(n - 1) * length_;
  if (readHook()) readHook()(path_, at, length_);
  out.resize(static_cast<std::size_t>(length_));
  // The journal fills the whole record (zeros past the file's end).
  if (RollbackJournal* journal = journalInForce())
    if (const auto got = journal->read(journalId(), fd_, path_, at, out)) return *got == out.size();
  // What the file does not hold reads as zeros; what it holds is read over
  // the buffer as it is.
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t r = ::pread(fd_, out.data() + got, out.size() - got, at + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), '\0');
      raiseFileError(err, path_);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), '\0');
  return got == out.size();
}

void RecordFile::write(std::int32_t n, std::string_view bytes) {
  if (n < 1) vb::raise(vb::kBadRecordNumber);
  // A record of another length is cut or padded with zeros to it.
  std::string padded;
  std::string_view rec = bytes;
  if (bytes.size() != static_cast<std::size_t>(length_)) {
    padded.assign(bytes.substr(0, static_cast<std::size_t>(length_)));
    padded.resize(static_cast<std::size_t>(length_), '\0');
    rec = padded;
  }
  const off_t at = static_cast<off_t>(n - 1) * length_;
  if (RollbackJournal* journal = journalInForce())
    if (journal->write(journalId(), fd_, path_, at, rec)) return;
  detail::beforeRecordWrite();
  journal::writeAll(fd_, rec, at, path_);
}

void setRecordWriteHook(std::function<void()> hook) { writeHook() = std::move(hook); }

void setRecordReadHook(std::function<void(const std::filesystem::path&, std::int64_t, int)> hook) {
  readHook() = std::move(hook);
}

void detail::beforeRecordWrite() {
  if (writeHook()) writeHook()();
}

bool hasRecord(const std::filesystem::path& path, int recordLength) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size >= static_cast<std::uintmax_t>(recordLength);
}

}  // namespace gallopex
