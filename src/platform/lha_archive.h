#pragma once
// Unpacking of the service's LHA archives (.lzh) with liblhasa.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gallopex {

// Unpacks every file of the archive directly into folder, under the base
// name of the member in lower case, replacing a file of that name. Member
// names come from outside: directory parts are dropped, and members named
// empty, "." or "..", directories and links are not written. Each member
// is streamed into a folder beside folder while its length and CRC are
// checked; only when the whole archive is good are the members moved into
// folder, so an archive that cannot be read writes nothing there, and no
// member is ever held whole in memory. Returns the names written, or
// nothing when the archive could not be read or its members could not be
// written (then writeError holds the system error: the disk is at fault,
// not the archive).
struct LhaExtraction {
  bool ok = false;
  std::vector<std::string> files;
  int writeError = 0;
};
LhaExtraction extractLhaArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);

// A member as extraction would write it: its name, its length and its
// first line (the bytes before its first CR or LF, at most 64 KB).
struct ArchivedFile {
  std::string name;
  std::uintmax_t bytes = 0;
  std::string firstLine;
};
// The members of the archive that extraction would write, read and checked
// the same way but written nowhere, in name order; none when the archive
// could not be read.
std::vector<ArchivedFile> listLhaArchive(const std::filesystem::path& archive);

// The CRC16 an LHA header keeps of a member's bytes (polynomial 0xA001,
// reflected, starting from 0); crc continues the CRC of earlier bytes.
std::uint16_t lhaCrc16(std::string_view bytes, std::uint16_t crc = 0);

// The name a member lands under in the extraction folder, or empty when the
// member must not be written.
std::string lhaMemberFileName(const std::string& memberName);

}  // namespace gallopex
