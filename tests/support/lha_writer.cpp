/*
 * Builds stored-only LHA archives in memory, one member after another. Each header is assembled
 * from the method id on, then prefixed by its length byte and a one-byte sum of its bytes, and the
 * member's raw bytes follow. A single zero byte ends the archive, and writeLhaArchive only writes
 * these bytes to a file.
 */
#include "support/lha_writer.h"

#include <cstdint>
#include <stdexcept>

#include "platform/lha_archive.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

namespace {

// Little-endian, low byte first: 0x1234 goes in as 0x34 then 0x12.
void put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

}  // namespace

std::string lhaArchiveBytes(const std::vector<LhaMember>& members, int headerLevel) {
  if (headerLevel != 0 && headerLevel != 1) throw std::invalid_argument("header level 0 or 1");
  std::string out;
  for (const auto& m : members) {
    // The header length must fit its one leading byte. Fixed fields take 22 bytes (25 at level 1),
    // so a 200-byte name gives at most 225.
    if (m.name.size() > 200) throw std::invalid_argument("member name too long");
    std::string h;  // from the method on; size and checksum go in front
    h += "-lh0-";
    put32(h, static_cast<std::uint32_t>(m.bytes.size()));  // compressed = original when stored
    put32(h, static_cast<std::uint32_t>(m.bytes.size()));
    put32(h, 0x2B5B5800);  // 2001-10-27 11:00 as an MS-DOS time stamp
    h.push_back(0x20);     // archive attribute
    h.push_back(static_cast<char>(headerLevel));
    h.push_back(static_cast<char>(m.name.size()));
    h += m.name;
    put16(h, lhaCrc16(m.bytes));
    if (headerLevel == 1) {
      h.push_back('M');  // operating system
      put16(h, 0);       // no extended headers
    }
    // The checksum sums every header byte after the two prefix bytes, keeping only the low 8 bits.
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    // The length counts the header from the method id on, without the length and checksum bytes
    // themselves.
    out.push_back(static_cast<char>(h.size()));
    out.push_back(static_cast<char>(sum & 0xFF));
    out += h;
    out += m.bytes;
  }
  // A header length of zero marks the end of the archive.
  out.push_back('\0');
  return out;
}

void writeLhaArchive(const std::filesystem::path& path, const std::vector<LhaMember>& members, int headerLevel) {
  writeFile(path, lhaArchiveBytes(members, headerLevel));
}

}  // namespace gallopex::testing
