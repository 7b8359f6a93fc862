#pragma once
// The frame every registration runs in: its caption and progress bar, the
// length tests of its input, and the filing of the archive it came from
// (a backup folder on success, Err-BackUp/ on bad input).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_context.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// Bad input: the registration stops with the data-error box and this reason.
struct DataError {
  std::string reason;  // kReasonIncomplete, kReasonLayout or a registration's own text
};

// What to do with the archive when "Folder" names no backup folder.
enum class WithoutBackup { Delete, Leave };

struct RegistrationKind {
  std::string caption;   // "成績データを登録中　："
  std::string kindWord;  // "成績"; empty = the registration files nothing
  int lineBytes = 0;     // line length without CR LF
  WithoutBackup withoutBackup = WithoutBackup::Delete;
};

// The fixed-length lines of one input file of Work/, read whole.
class InputLines {
 public:
  // Reads the file; a missing file is error 53.
  InputLines(const std::filesystem::path& path, int lineBytes);
  InputLines(InputLines&& other) noexcept;
  InputLines& operator=(InputLines&&) = delete;
  ~InputLines();
  int lineBytes() const { return lineBytes_; }
  // Whether the length is a whole number of lines with CR LF.
  bool wholeLines() const;
  // Number of lines (length / (line bytes + 2)).
  int lineCount() const;
  // The next line without its line end, or nothing at the end of the file.
  // A line of another length throws DataError{kReasonLayout}.
  std::optional<std::string_view> next();
  // Lines read so far.
  int linesRead() const { return read_; }
  // Back to the first line, to read the lines again.
  void rewind() {
    at_ = 0;
    read_ = 0;
  }

 private:
  // The file's bytes: the start of a buffer kept for the next file read.
  std::string buffer_;
  std::string_view bytes_;
  std::size_t at_ = 0;
  int lineBytes_;
  int read_ = 0;
};

class RegistrationFrame {
 public:
  // archive: the file in ReName/ this registration was started for.
  RegistrationFrame(AppContext& ctx, RegistrationKind kind, std::filesystem::path archive);

  AppContext& ctx() { return ctx_; }
  const std::filesystem::path& archive() const { return archive_; }
  const RegistrationKind& kind() const { return kind_; }

  // Work/ files deleted when the registration ends (its input files).
  void addWorkFile(std::string_view name);
  std::filesystem::path workPath(std::string_view name) const;

  // Start and whole-file test: shows the caption, reads the first input
  // file of Work/ and sets the bar's maximum to its lines; a length that is
  // no whole number of lines throws DataError{kReasonIncomplete}.
  InputLines open(std::string_view workFile);
  // The next line of input, one step on the bar (painted at most every
  // 50 ms); nothing at the end.
  std::optional<std::string_view> nextLine(InputLines& input);

  // Success end: files the archive by "Folder" (year = the year folder's
  // four digits), deletes the work files, clears the caption and the bar.
  void succeed(std::string_view year);
  // Data-error exit: the box, then the stop exit.
  void dataErrorExit(std::string_view reason);
  // Stop exit, after the registration's own boxes if any: the archive to
  // Err-BackUp/, the work files deleted, caption and bar cleared.
  void stopExit();
  // Error exit for a runtime error: the error box, caption and bar cleared;
  // archive and work files are left to the intake run.
  void errorExit(const vb::Error& error);

  // Runs body with the frame's traps: DataError takes the data-error exit,
  // vb::Error (and any other failure, as a device error) the error exit.
  // Returns true when body returned normally.
  bool run(const std::function<void()>& body);

  // Clears the caption and sets the bar to 0.
  void clearProgress();
  // Deletes the work files named with addWorkFile.
  void deleteWorkFiles();

 private:
  AppContext& ctx_;
  RegistrationKind kind_;
  std::filesystem::path archive_;
  std::vector<std::string> workFiles_;
  std::chrono::steady_clock::time_point lastPaint_{};
};

// A file of Work/, where the archive at hand is unpacked.
std::filesystem::path workFilePath(const AppContext& ctx, std::string_view name);
// Whether Work/ holds a file of that name.
bool inWork(const AppContext& ctx, std::string_view name);

// Copies the archive into BackUp/<year?><kindWord>/ and deletes it, by the
// "Folder" setting; see WithoutBackup. A name taken there is never
// replaced: the archive gets a free name (see freeName).
void fileArchive(AppContext& ctx, const std::filesystem::path& archive, std::string_view kindWord,
                 std::string_view year, WithoutBackup withoutBackup);
// Copies a file over any file of the same name, then removes the original
// (a runtime error named by the failure when either fails); on one file
// system, one rename. While a registration's journal is in force the move
// is one of its steps, undone with it.
void copyThenDelete(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves a file into Err-BackUp/ under a name that no file there has yet.
std::filesystem::path moveToErrBackUp(AppContext& ctx, const std::filesystem::path& file);
// A free name in folder for name: the name itself, or the name with "_2",
// "_3", ... before its extension, so that it sorts right after it.
std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& name);

}  // namespace gallopex
