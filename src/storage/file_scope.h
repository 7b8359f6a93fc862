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
// record file is created there.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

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

  // What resolving a path found there.
  enum class Found { File, Nothing, Other };
  // A path resolved before under key, or nullptr; remembers one, and what
  // was found there.
  const std::filesystem::path* resolved(const std::string& key) const;
  void rememberResolved(std::string key, const std::filesystem::path& path, Found found);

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
  Keep keep_;
  bool outermost_;
  std::unordered_map<std::string, std::filesystem::path> resolved_;
  std::unordered_map<std::string, int> open_;
  std::unordered_set<std::string> files_;    // files found by resolving
  std::unordered_set<std::string> nothing_;  // paths where nothing was found (a scope keeping files)
};

// Whether something exists at path; a file the scope in force found or
// holds open, or a path where it found nothing, does without asking the
// system again.
bool fileExists(const std::filesystem::path& path);

}  // namespace gallopex
