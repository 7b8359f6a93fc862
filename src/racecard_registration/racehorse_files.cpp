#include "racecard_registration/racehorse_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

namespace {

// Where each byte run of a racehorse line goes in the record: the horse
// part as it stands, the past-run and older-run blocks transposed into
// their tables (element k of a block field holds its bytes of block k).
struct Move {
  int from;
  int to;
  int width;
};

const std::vector<Move>& lineMoves() {
  static const std::vector<Move> moves = [] {
    std::vector<Move> m{{0, 0, kHorsePartBytes}};
    for (int k = 1; k <= 5; ++k) {
      const int block = kHorsePartBytes + kPastRunBlockBytes * (k - 1);
      for (const auto& f : RacehorseLayout::pastRunFields) {
        const int b = (f.offset - kPastRunBlocksOffset) / 5;  // 0-based block byte
        m.push_back({block + b, f.at(1, k), f.width});
      }
    }
    for (int k = 6; k <= 55; ++k) {
      const int block = kHorsePartBytes + 5 * kPastRunBlockBytes + kOlderRunBlockBytes * (k - 6);
      for (const auto& f : RacehorseLayout::olderRunFields) {
        const int b = (f.offset - kOlderRunBlocksOffset) / 50;
        m.push_back({block + b, f.at(1, k), f.width});
      }
    }
    // In the record's order: a field's elements follow one another, all of
    // one width.
    std::sort(m.begin(), m.end(), [](const Move& a, const Move& b) { return a.to < b.to; });
    return m;
  }();
  return moves;
}

// Copies a move's bytes; most are a few bytes wide, copied in two
// overlapping pieces without a call.
void copyMove(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

}  // namespace

void fillRacehorseFromLine(RacehorseRecord& record, std::string_view line) {
  if (static_cast<int>(line.size()) != kRacehorseLineBytes) vb::raise(vb::kInvalidCall);
  char* out = record.bytes().data();
  for (const Move& m : lineMoves()) copyMove(out + m.to, line.data() + m.from, static_cast<std::size_t>(m.width));
}

}  // namespace gallopex
