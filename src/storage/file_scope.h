#pragma once
// What one race-card build or the figures of one race keep for their
// duration: each path resolved below the program folder is resolved once,
// and (unless the scope keeps paths only) each record file opened for
// reading is opened once and stays open until the scope ends. A scope
// belongs to the thread that made it; a scope made inside another adds
// nothing (the outermost one decides). Within a scope a name found keeps
// its spelling and a file opened stays the same file, so a scope never
// spans a step that unpacks, replaces or removes the files it reads. A
// scope that keeps files also remembers where it found nothing, until a
// record file is created there, and a file it finds when resolving a path
// is found by opening it, and held open for the reads that follow.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gallopex {

class FileScope {
 public:
  // What the scope keeps: the paths only, or the paths and the files read.
  enum class Keep { Paths, PathsAndFiles };
  explicit FileScope(Keep keep = Keep::PathsAndFiles);
  ~FileScope();
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

  // The scope in force on this thread, or nullptr.
  static FileScope* active();

  // What resolving a path found there: a file (a regular file, or whatever
  // opened for reading), nothing, or something else (a folder).
  enum class Found { File, Nothing, Other };
  // The path resolved before by folder under relative (as its text), or
  // nullptr; remembers one, what was found there and the descriptor it was
  // opened as (-1 when it was not opened; the scope then closes it).
  const std::string* resolved(const void* folder, std::string_view relative) const;
  void rememberResolved(const void* folder, std::string_view relative, const std::filesystem::path& path, Found found,
                        int fd = -1);

  bool keepsFiles() const { return keep_ == Keep::PathsAndFiles; }
  // The descriptor of path open for reading, opened at the first call;
  // -1 (with errno set) when it cannot be opened. The scope closes it.
  int openForReading(const std::filesystem::path& path);
  // Whether path is a file the scope found when resolving it or holds open.
  bool knowsFile(const std::filesystem::path& path) const;
  // Whether the scope found nothing at path (and nothing was created there since).
  bool knowsNothingAt(const std::filesystem::path& path) const;
  // A file was created at path.
  void created(const std::filesystem::path& path);

 private:
  // What the scope knows at one path.
  struct Known {
    std::string path;
    Found found = Found::Other;
    int fd = -1;  // held open for reading
  };
  struct Resolved {
    const void* folder;
    std::string relative;
    std::string path;
  };
  Known* known(const std::filesystem::path& path);
  const Known* known(const std::filesystem::path& path) const;

  Keep keep_;
  bool outermost_;
  // A build resolves and opens a handful of paths: plain lists serve best.
  std::vector<Resolved> resolved_;
  std::vector<Known> known_;
};

// Whether something exists at path; a file the scope in force found or
// holds open, or a path where it found nothing, does without asking the
// system again.
bool fileExists(const std::filesystem::path& path);

}  // namespace gallopex
