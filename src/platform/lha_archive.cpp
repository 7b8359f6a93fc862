#include "platform/lha_archive.h"

#include <endian.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "storage/storage_errors.h"

extern "C" {
#include <lhasa.h>
}

namespace gallopex {

namespace {

namespace fs = std::filesystem;

// The archives of the service hold a few megabytes; anything much larger
// is not one of them.
constexpr std::uintmax_t kMaxArchiveBytes = std::uintmax_t{1} << 30;
constexpr std::size_t kChunkBytes = 64 * 1024;
// A first line is kept as far as this: a line of the service is far shorter.
constexpr std::size_t kFirstLineBytes = 64 * 1024;

struct StreamDeleter {
  void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};
struct ReaderDeleter {
  void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Tables for sixteen bytes at a time: table k takes a byte k places ahead.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 16>;
constexpr CrcTables crcTables() {
  CrcTables t{};
  for (unsigned i = 0; i < 256; ++i) {
    std::uint16_t crc = static_cast<std::uint16_t>(i);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    t[0][i] = crc;
  }
  for (std::size_t k = 1; k < 16; ++k)
    for (unsigned i = 0; i < 256; ++i)
      t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  return t;
}
constexpr CrcTables kCrcTables = crcTables();

// The folder the members are unpacked into before they are moved: beside
// the extraction folder, on the same file system. It is removed when the
// extraction ends, whichever way.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& folder) {
    std::string name = ".";
    name += folder.filename().string();
    name += ".part";
    path_ = folder.parent_path() / name;
    std::error_code ec;
    fs::remove_all(path_, ec);
    ok_ = fs::create_directory(path_, ec) && !ec;
  }
  ~StagingFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  bool ok() const { return ok_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool ok_ = false;
};

// The archive file as the reader reads it, with the position it has reached.
struct Source {
  std::FILE* file = nullptr;
  std::uint64_t position = 0;
};

int sourceRead(void* handle, void* buf, std::size_t length) {
  auto* source = static_cast<Source*>(handle);
  const std::size_t got = std::fread(buf, 1, length, source->file);
  if (got == 0 && !std::feof(source->file)) return -1;
  source->position += got;
  return static_cast<int>(got);
}

int sourceSkip(void* handle, std::size_t length) {
  auto* source = static_cast<Source*>(handle);
  if (fseeko(source->file, static_cast<off_t>(length), SEEK_CUR) != 0) return 0;
  source->position += length;
  return 1;
}

LHAInputStreamType kSourceType = {sourceRead, sourceSkip, nullptr};

// Whether a member is stored as it is: its bytes follow its header.
bool isStored(const LHAFileHeader& header) {
  return std::strcmp(header.compress_method, "-lh0-") == 0 && header.os_type != LHA_OS_TYPE_MACOS &&
         header.compressed_length == header.length;
}

// Streams the member at hand into out (or nowhere when out is null) and
// checks its length and CRC against the header. A stored member is read
// straight from the archive file, where the reader stands after its header.
// Where its bytes go: a file, the member's first line, or nowhere.
struct Sink {
  std::FILE* file = nullptr;
  std::string* firstLine = nullptr;  // the bytes before the first CR or LF, as far as kFirstLineBytes
  bool lineEnded = false;
  bool put(const char* bytes, std::size_t n) {
    if (firstLine && !lineEnded) {
      const std::string_view got(bytes, n);
      const std::size_t end = got.find_first_of("\r\n");
      firstLine->append(got.substr(0, std::min(end, kFirstLineBytes - firstLine->size())));
      lineEnded = end != std::string_view::npos || firstLine->size() == kFirstLineBytes;
    }
    return !file || std::fwrite(bytes, 1, n, file) == n;
  }
};

bool copyMember(LHAReader* reader, const Source& source, const LHAFileHeader& header, Sink& out,
                std::vector<char>& buffer) {
  std::uintmax_t got = 0;
  std::uint16_t crc = 0;
  const bool stored = isStored(header);
  for (;;) {
    std::size_t n = 0;
    if (stored) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uintmax_t>(buffer.size(), header.length - got));
      if (want == 0) break;
      const ssize_t r = ::pread(fileno(source.file), buffer.data(), want, static_cast<off_t>(source.position + got));
      if (r <= 0) return false;
      n = static_cast<std::size_t>(r);
    } else {
      n = lha_reader_read(reader, buffer.data(), buffer.size());
      if (n == 0) break;
    }
    got += n;
    if (got > header.length) return false;
    crc = lhaCrc16(std::string_view(buffer.data(), n), crc);
    if (!out.put(buffer.data(), n)) return false;
  }
  return got == header.length && crc == header.crc;
}

}  // namespace

namespace {

// Sixteen bytes a step through the tables, then byte by byte.
std::uint16_t crcByTables(const char* p, std::size_t n, std::uint16_t crc) {
  const auto& t = kCrcTables;
  for (; n >= 16; p += 16, n -= 16) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    a = le64toh(a) ^ crc;
    b = le64toh(b);
    crc = static_cast<std::uint16_t>(
        t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][(a >> 24) & 0xFF] ^
        t[11][(a >> 32) & 0xFF] ^ t[10][(a >> 40) & 0xFF] ^ t[9][(a >> 48) & 0xFF] ^ t[8][a >> 56] ^
        t[7][b & 0xFF] ^ t[6][(b >> 8) & 0xFF] ^ t[5][(b >> 16) & 0xFF] ^ t[4][(b >> 24) & 0xFF] ^
        t[3][(b >> 32) & 0xFF] ^ t[2][(b >> 40) & 0xFF] ^ t[1][(b >> 48) & 0xFF] ^ t[0][b >> 56]);
  }
  for (; n > 0; ++p, --n)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ t[0][(crc ^ static_cast<unsigned char>(*p)) & 0xFF]);
  return crc;
}

#if defined(__x86_64__)

// Folding with carry-less multiplication. The CRC is the remainder of the
// bytes (first byte highest, each byte's low bit first) times x^16 modulo
// P = x^16 + x^15 + x^2 + 1. A block of 16 bytes followed by n more bits
// may be replaced by its remainder of x^128 (or of any further distance)
// moved into the next block, which leaves the CRC as it is. Loaded as
// they stand, bit j of a block is the coefficient of x^(127-j); a
// multiplication of such reflected values comes out one place low, so
// the constants are taken one degree lower.

// x^n mod P, reflected into 64 bits: bit k is the coefficient of x^(63-k).
constexpr std::uint64_t foldConstant(int n) {
  std::uint32_t r = 1;
  for (int i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x18005;
  }
  std::uint64_t reflected = 0;
  for (int e = 0; e < 16; ++e)
    if (r & (1u << e)) reflected |= std::uint64_t{1} << (63 - e);
  return reflected;
}

// Moving a block 16 bytes on: its first half by x^192, its second by x^128.
constexpr std::uint64_t kFold16High = foldConstant(192 - 1);
constexpr std::uint64_t kFold16Low = foldConstant(128 - 1);
// Moving a block 64 bytes on (four blocks folded side by side).
constexpr std::uint64_t kFold64High = foldConstant(576 - 1);
constexpr std::uint64_t kFold64Low = foldConstant(512 - 1);

__attribute__((target("pclmul,sse2"))) inline __m128i fold(__m128i block, __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00), _mm_clmulepi64_si128(block, constants, 0x11));
}

__attribute__((target("pclmul,sse2"))) std::uint16_t crcByFolding(const char* p, std::size_t n, std::uint16_t crc) {
  const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  // The CRC so far joins the first two bytes.
  __m128i a = _mm_xor_si128(load(p), _mm_cvtsi32_si128(crc));
  __m128i b = load(p + 16);
  __m128i c = load(p + 32);
  __m128i d = load(p + 48);
  p += 64;
  n -= 64;
  const __m128i by64 = _mm_set_epi64x(static_cast<long long>(kFold64Low), static_cast<long long>(kFold64High));
  for (; n >= 64; p += 64, n -= 64) {
    a = _mm_xor_si128(fold(a, by64), load(p));
    b = _mm_xor_si128(fold(b, by64), load(p + 16));
    c = _mm_xor_si128(fold(c, by64), load(p + 32));
    d = _mm_xor_si128(fold(d, by64), load(p + 48));
  }
  const __m128i by16 = _mm_set_epi64x(static_cast<long long>(kFold16Low), static_cast<long long>(kFold16High));
  a = _mm_xor_si128(fold(a, by16), b);
  a = _mm_xor_si128(fold(a, by16), c);
  a = _mm_xor_si128(fold(a, by16), d);
  for (; n >= 16; p += 16, n -= 16) a = _mm_xor_si128(fold(a, by16), load(p));
  // What is left: the folded block, then the bytes after it.
  alignas(16) char last[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(last), a);
  return crcByTables(p, n, crcByTables(last, 16, 0));
}

const bool kFoldingAtHand = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");

#endif

}  // namespace

std::uint16_t lhaCrc16(std::string_view bytes, std::uint16_t crc) {
#if defined(__x86_64__)
  if (bytes.size() >= 128 && kFoldingAtHand) return crcByFolding(bytes.data(), bytes.size(), crc);
#endif
  return crcByTables(bytes.data(), bytes.size(), crc);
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

namespace {

// An archive open for reading, member after member.
struct ArchiveReader {
  File file;
  Source source;
  std::unique_ptr<LHAInputStream, StreamDeleter> stream;
  std::unique_ptr<LHAReader, ReaderDeleter> reader;

  bool open(const fs::path& archive) {
    file.reset(std::fopen(archive.c_str(), "rb"));
    if (!file) return false;
    source.file = file.get();
    stream.reset(lha_input_stream_new(&kSourceType, &source));
    if (!stream) return false;
    reader.reset(lha_reader_new(stream.get()));
    if (!reader) return false;
    // Directory entries are reported once, as they appear.
    lha_reader_set_dir_policy(reader.get(), LHA_READER_DIR_PLAIN);
    return true;
  }

  // Visits each file member in archive order, with the name it lands under
  // (empty: not to be written, but still read and checked), until visit
  // says false. False when the members hold more than any archive of the
  // service would.
  template <class Visit>
  bool eachMember(Visit visit) {
    std::uintmax_t total = 0;
    while (LHAFileHeader* header = lha_reader_next_file(reader.get())) {
      if (std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0 || header->symlink_target != nullptr ||
          header->filename == nullptr)
        continue;
      if (header->length > kMaxArchiveBytes - total) return false;
      total += header->length;
      if (!visit(*header, lhaMemberFileName(header->filename))) return true;
    }
    return true;
  }
};

}  // namespace

std::vector<ArchivedFile> listLhaArchive(const fs::path& archive) {
  std::vector<ArchivedFile> members;
  ArchiveReader in;
  if (!in.open(archive)) return {};
  std::vector<char> buffer(kChunkBytes);
  bool good = true;
  const bool whole = in.eachMember([&](const LHAFileHeader& header, const std::string& name) {
    ArchivedFile member{name, header.length, {}};
    Sink sink{nullptr, &member.firstLine};
    good = copyMember(in.reader.get(), in.source, header, sink, buffer);
    if (good && !name.empty()) {
      std::erase_if(members, [&](const ArchivedFile& m) { return m.name == name; });
      members.push_back(std::move(member));
    }
    return good;
  });
  if (!whole || !good) return {};
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return members;
}

LhaExtraction extractLhaArchive(const fs::path& archive, const fs::path& folder) {
  const auto notWritten = [](int err) {
    LhaExtraction failed;
    failed.writeError = err == 0 ? EIO : err;
    return failed;
  };
  const StagingFolder staging(folder);
  if (!staging.ok()) return notWritten(errno);
  // The members in archive order; a name met again replaces the earlier member.
  std::vector<std::string> names;
  {
    ArchiveReader in;
    if (!in.open(archive)) return {};
    std::vector<char> buffer(kChunkBytes);
    int writeError = 0;
    bool good = true;
    // A member that cannot be written stops the extraction with its error.
    const auto notWrittenHere = [&](int err) {
      writeError = err == 0 ? EIO : err;
      return false;
    };
    const bool whole = in.eachMember([&](const LHAFileHeader& header, const std::string& name) {
      File out;
      if (!name.empty()) {
        if (const int err = injectedStorageError(StorageStep::Write)) return notWrittenHere(err);
        out.reset(std::fopen((staging.path() / name).c_str(), "wb"));
        if (!out) return notWrittenHere(errno);
      }
      Sink sink{out.get()};
      if (!copyMember(in.reader.get(), in.source, header, sink, buffer)) {
        if (out && std::ferror(out.get())) return notWrittenHere(errno);
        good = false;
        return false;
      }
      if (out && std::fclose(out.release()) != 0) return notWrittenHere(errno);
      if (!name.empty()) {
        std::erase(names, name);
        names.push_back(name);
      }
      return true;
    });
    if (writeError != 0) return notWritten(writeError);
    if (!whole || !good) return {};
    // Nothing readable, or a stream that stopped before its end mark.
    if (names.empty()) return {};
  }

  LhaExtraction result;
  std::error_code ec;
  for (const auto& name : names) {
    const auto target = folder / name;
    // A link or folder of that name is removed, never followed.
    if (fs::is_symlink(target, ec) || fs::is_directory(target, ec)) fs::remove_all(target, ec);
    fs::rename(staging.path() / name, target, ec);
    if (ec) {
      const int err = ec.value();
      for (const auto& moved : result.files) fs::remove(folder / moved, ec);
      return notWritten(err);
    }
    result.files.push_back(name);
  }
  result.ok = true;
  return result;
}

}  // namespace gallopex
