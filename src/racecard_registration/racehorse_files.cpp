#include "racecard_registration/racehorse_files.h"

#include <algorithm>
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

// Where the bytes of a racehorse line go in the record: the horse part as
// it stands, the past-run and older-run blocks transposed into their
// tables (element k of a block field holds its bytes of block k). A run
// copies one field of consecutive blocks: element e of count comes from
// from + e * stride in the line and goes to to + e * width in the record.
struct Run {
  int from;
  int stride;
  int to;
  int count;
  int width;
};

const std::vector<Run>& lineRuns() {
  static const std::vector<Run> runs = [] {
    struct Move {
      int from;
      int to;
      int width;
    };
    std::vector<Move> moves{{0, 0, kHorsePartBytes}};
    for (int k = 1; k <= 5; ++k) {
      const int block = kHorsePartBytes + kPastRunBlockBytes * (k - 1);
      for (const auto& f : RacehorseLayout::pastRunFields) {
        const int b = (f.offset - kPastRunBlocksOffset) / 5;  // 0-based block byte
        moves.push_back({block + b, f.at(1, k), f.width});
      }
    }
    for (int k = 6; k <= 55; ++k) {
      const int block = kHorsePartBytes + 5 * kPastRunBlockBytes + kOlderRunBlockBytes * (k - 6);
      for (const auto& f : RacehorseLayout::olderRunFields) {
        const int b = (f.offset - kOlderRunBlocksOffset) / 50;
        moves.push_back({block + b, f.at(1, k), f.width});
      }
    }
    // In the record's order, the elements of a field joined into runs.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.to < b.to; });
    std::vector<Run> r;
    for (const Move& m : moves) {
      if (!r.empty()) {
        Run& last = r.back();
        const int stride = last.count == 1 ? m.from - last.from : last.stride;
        if (m.width == last.width && m.to == last.to + last.count * last.width &&
            m.from == last.from + last.count * stride) {
          last.stride = stride;
          ++last.count;
          continue;
        }
      }
      r.push_back({m.from, 0, m.to, 1, m.width});
    }
    return r;
  }();
  return runs;
}

// Copies a run whose width is known here: each element is a move or two.
template <int Width>
void copyRun(char* out, const char* line, const Run& r) {
  const char* from = line + r.from;
  char* to = out + r.to;
  for (int e = 0; e < r.count; ++e, from += r.stride, to += Width) std::memcpy(to, from, Width);
}

void copyRunOfAnyWidth(char* out, const char* line, const Run& r) {
  const char* from = line + r.from;
  char* to = out + r.to;
  for (int e = 0; e < r.count; ++e, from += r.stride, to += r.width)
    std::memcpy(to, from, static_cast<std::size_t>(r.width));
}

}  // namespace

void fillRacehorseFromLine(RacehorseRecord& record, std::string_view line) {
  if (static_cast<int>(line.size()) != kRacehorseLineBytes) vb::raise(vb::kInvalidCall);
  char* out = record.bytes().data();
  for (const Run& r : lineRuns()) {
    switch (r.width) {
      case 1: copyRun<1>(out, line.data(), r); break;
      case 2: copyRun<2>(out, line.data(), r); break;
      case 3: copyRun<3>(out, line.data(), r); break;
      case 4: copyRun<4>(out, line.data(), r); break;
      case 5: copyRun<5>(out, line.data(), r); break;
      case 6: copyRun<6>(out, line.data(), r); break;
      case 8: copyRun<8>(out, line.data(), r); break;
      default: copyRunOfAnyWidth(out, line.data(), r);
    }
  }
}

}  // namespace gallopex
