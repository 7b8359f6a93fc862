// Writes the 3828-byte base-time record from its readable table.
//
// Input lines (blank lines and lines starting with '#' are skipped):
//   version <n>                 the table version times 100
//   row <r> <v0> ... <v18>      row r (0..99), one value per venue column
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream s(line);
    std::string word;
    if (!(s >> word) || word[0] == '#') continue;
    if (word == "version") {
      long v = 0;
      s >> v;
      put16(3800, v);
    } else if (word == "row") {
      int r = -1;
      s >> r;
      if (r < 0 || r > 99) {
        std::cerr << argv[1] << ":" << lineNo << ": bad row\n";
        return 1;
      }
      for (int c = 0; c < 19; ++c) {
        long v = 0;
        if (!(s >> v)) {
          std::cerr << argv[1] << ":" << lineNo << ": row needs 19 values\n";
          return 1;
        }
        put16(38 * r + 2 * c, v);
      }
    } else {
      std::cerr << argv[1] << ":" << lineNo << ": unknown line\n";
      return 1;
    }
  }
  // Six empty variable-length texts follow the version and the spare integer.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  return out ? 0 : 1;
}
