#include "platform/lha_archive.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

extern "C" {
#include <lhasa.h>
}

namespace gallopex {

namespace {

// The archives of the service hold a few megabytes; anything much larger
// is not one of them.
constexpr std::size_t kMaxArchiveBytes = std::size_t{1} << 30;

struct StreamDeleter {
  void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};
struct ReaderDeleter {
  void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::uint16_t lhaCrc16(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

std::string lhaMemberFileName(const std::string& memberName) {
  std::string name = memberName;
  const auto cut = name.find_last_of("/\\");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  if (name.empty() || name == "." || name == "..") return {};
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == ':') return {};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

LhaExtraction extractLhaArchive(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  struct Member {
    std::string name;
    std::string bytes;
  };
  std::vector<Member> members;
  {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(archive.c_str(), "rb"));
    if (!file) return {};
    std::unique_ptr<LHAInputStream, StreamDeleter> stream(lha_input_stream_from_FILE(file.get()));
    if (!stream) return {};
    std::unique_ptr<LHAReader, ReaderDeleter> reader(lha_reader_new(stream.get()));
    if (!reader) return {};
    // Directory entries are reported once, as they appear.
    lha_reader_set_dir_policy(reader.get(), LHA_READER_DIR_PLAIN);

    std::size_t total = 0;
    while (LHAFileHeader* header = lha_reader_next_file(reader.get())) {
      if (std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0 || header->symlink_target != nullptr ||
          header->filename == nullptr)
        continue;
      if (header->length > kMaxArchiveBytes - total) return {};
      std::string bytes(header->length, '\0');
      std::size_t got = 0;
      while (got < bytes.size()) {
        const std::size_t n = lha_reader_read(reader.get(), bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
      }
      char extra;
      if (got != bytes.size() || lha_reader_read(reader.get(), &extra, 1) != 0) return {};
      if (lhaCrc16(bytes) != header->crc) return {};
      total += bytes.size();
      const std::string name = lhaMemberFileName(header->filename);
      if (!name.empty()) members.push_back({name, std::move(bytes)});
    }
  }
  // Nothing readable, or a stream that stopped before its end mark.
  if (members.empty()) return {};

  LhaExtraction result;
  std::error_code ec;
  for (const auto& m : members) {
    const auto target = folder / m.name;
    // A link or folder of that name is removed, never followed.
    if (std::filesystem::is_symlink(target, ec) || std::filesystem::is_directory(target, ec))
      std::filesystem::remove_all(target, ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(m.bytes.data(), static_cast<std::streamsize>(m.bytes.size()));
    out.close();
    if (!out) {
      for (const auto& written : result.files) std::filesystem::remove(folder / written, ec);
      return {};
    }
    result.files.push_back(m.name);
  }
  result.ok = true;
  return result;
}

}  // namespace gallopex
