#include "racecard_registration/racehorse_files.h"

#include <cstring>
#include <string>

#include "registration/code_index.h"
#include "registration/input_checks.h"

namespace gallopex {

std::filesystem::path racehorseFilePath(const ProgramFolder& folder) {
  return folder / "database\\uma_data\\kyousouba.dbf";
}

std::filesystem::path racehorseIndexPath(const ProgramFolder& folder, std::string_view prefix) {
  return folder / ("database\\uma_data\\" + std::string(prefix) + "uma.idx");
}

std::filesystem::path pendingDayHorseFilePath(const ProgramFolder& folder) {
  return folder / "database\\uma_data\\dummy_data.dbf";
}

std::filesystem::path dayHorseFilePath(const ProgramFolder& folder, std::string_view dayKey) {
  return folder / ("database\\uma_data\\" + std::string(dayKey) + ".dbf");
}

bool isValidHorseId(std::string_view horseId) {
  return horseId.size() == 7 && isHorseIdPrefix(horseId.substr(0, 2)) && allDigits(horseId.substr(2));
}

std::int32_t racehorseRecordNumber(const ProgramFolder& folder, std::string_view horseId) {
  const auto index = racehorseIndexPath(folder, horseId.substr(0, 2));
  const std::int32_t serial = vb::int32Of(horseId.substr(2, 5));
  if (!std::filesystem::exists(index)) return 0;
  return readIndexEntry(index, serial);
}

void fillRacehorseFromLine(RacehorseRecord& record, std::string_view line) {
  if (static_cast<int>(line.size()) != kRacehorseLineBytes) vb::raise(vb::kInvalidCall);
  record.setSpan(0, line.substr(0, kHorsePartBytes));
  // Block field at block byte b (offset o = base + count * (b - 1)) of
  // width w: element k holds w bytes of block k from byte b.
  for (int k = 1; k <= 5; ++k) {
    const auto block = line.substr(kHorsePartBytes + kPastRunBlockBytes * (k - 1), kPastRunBlockBytes);
    for (const auto& f : RacehorseLayout::pastRunFields) {
      const int b = (f.offset - kPastRunBlocksOffset) / 5;  // 0-based block byte
      record.setSpan(f.at(1, k), block.substr(b, f.width));
    }
  }
  for (int k = 6; k <= 55; ++k) {
    const auto block =
        line.substr(kHorsePartBytes + 5 * kPastRunBlockBytes + kOlderRunBlockBytes * (k - 6), kOlderRunBlockBytes);
    for (const auto& f : RacehorseLayout::olderRunFields) {
      const int b = (f.offset - kOlderRunBlocksOffset) / 50;
      record.setSpan(f.at(1, k), block.substr(b, f.width));
    }
  }
}

}  // namespace gallopex
