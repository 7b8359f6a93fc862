// Writes the 3828-byte base-time record ("time.dbf") from its readable table.
//
// Input lines (blank lines and everything after '#' are skipped); each table
// line gives the values of the venue columns 0, 1, 2, ... in turn (at most
// 19; missing columns are 0):
//   version <n>                           the table version times 100
//   base   <turf|dirt> <metres> <v0> ...  base time, tenths of a second
//   second <turf|dirt> <metres> <v0> ...  second base value, index points
//   class1 <turf|dirt> <class> <v0> ...   first class adjustment
//   class2 <turf|dirt> <class> <v0> ...   second class adjustment
//   row <r> <v0> ...                      row r (0..99) as it is stored
// <class> is one of "1-3", "5000", "9000", "15000-16000", "4".
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kDistances[20] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100,
                            2200, 2300, 2400, 2500, 2600, 2700, 2800, 3000, 3200, 3600};
const char* const kClasses[5] = {"1-3", "5000", "9000", "15000-16000", "4"};

int distanceRow(const std::string& word) {
  for (int i = 0; i < 20; ++i)
    if (word == std::to_string(kDistances[i])) return i;
  return -1;
}

int classRow(const std::string& word) {
  for (int i = 0; i < 5; ++i)
    if (word == kClasses[i]) return i;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_time_table <table.txt> <time.dbf>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<char> record(3828, 0);
  auto put16 = [&](int offset, long v) {
    const auto x = static_cast<std::int16_t>(v);
    std::memcpy(record.data() + offset, &x, 2);
  };
  bool haveVersion = false;
  std::string line;
  int lineNo = 0;
  auto fail = [&](const char* what) {
    std::cerr << argv[1] << ":" << lineNo << ": " << what << "\n";
    return 1;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream s(line);
    std::string word;
    if (!(s >> word)) continue;
    if (word == "version") {
      long v = 0;
      if (!(s >> v) || v < -32768 || v > 32767) return fail("bad version");
      put16(3800, v);
      haveVersion = true;
      continue;
    }
    int row = -1;
    if (word == "row") {
      if (!(s >> row) || row < 0 || row > 99) return fail("bad row");
    } else if (word == "base" || word == "second" || word == "class1" || word == "class2") {
      std::string surface, key;
      s >> surface >> key;
      int turfBase = 0, dirtBase = 0, offset = -1;
      if (word == "base" || word == "second") {
        turfBase = word == "base" ? 0 : 40;
        dirtBase = turfBase + 20;
        offset = distanceRow(key);
        if (offset < 0) return fail("distance without a row");
      } else {
        turfBase = word == "class1" ? 80 : 90;
        dirtBase = turfBase + 5;
        offset = classRow(key);
        if (offset < 0) return fail("unknown class");
      }
      if (surface == "turf") row = turfBase + offset;
      else if (surface == "dirt") row = dirtBase + offset;
      else return fail("surface must be turf or dirt");
    } else {
      return fail("unknown line");
    }
    long v = 0;
    int c = 0;
    while (s >> v) {
      if (c == 19) return fail("more than 19 columns");
      if (v < -32768 || v > 32767) return fail("value outside 16 bits");
      put16(38 * row + 2 * c, v);
      ++c;
    }
    if (!s.eof()) return fail("not a number");
  }
  if (!haveVersion) {
    std::cerr << argv[1] << ": no version line\n";
    return 1;
  }
  // The spare integer and the six empty variable-length texts stay zero.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  return out ? 0 : 1;
}
