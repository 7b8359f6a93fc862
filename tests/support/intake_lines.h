#pragma once
// Service lines of jockeys, trainers and odds, built at test time.

#include <string>
#include <vector>

#include "support/line_fields.h"

namespace gallopex::testing {

// Lines joined, each followed by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A line of a given length whose bytes vary with their position (no CR/LF).
inline std::string filler(int length, char seed = 'a') {
  std::string s(static_cast<std::size_t>(length), ' ');
  for (int i = 0; i < length; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(seed + (i * 7) % 26);
  return s;
}

// A jockey line: code at bytes 1-5, dataDate at 160-167, career counts "01234".
inline std::string jockeyLine(const std::string& code, const std::string& dataDate, char seed = 'a') {
  std::string l = filler(1727, seed);
  put(l, 1, code);
  put(l, 160, dataDate);
  for (int k = 0; k < 8; ++k) put(l, 208 + 5 * k, "01234");
  return l;
}

// A trainer line: code at bytes 1-5, dataDate at 111-118.
inline std::string trainerLine(const std::string& code, const std::string& dataDate, char seed = 'a') {
  std::string l = filler(1246, seed);
  put(l, 1, code);
  put(l, 111, dataDate);
  for (int k = 0; k < 8; ++k) put(l, 159 + 5 * k, "01234");
  return l;
}

// An odds line of one race: venue, race number, date and the runners' odds
// fields (five characters each, "00123" or "*    ").
inline std::string oddsLine(const std::string& venue, int race, const std::string& dayKey,
                            const std::vector<std::string>& odds) {
  std::string l = filler(1502, 'A');
  put(l, 1, venue + dayKey.substr(0, 4) + "0301");
  put(l, 11, (race < 10 ? "0" : "") + std::to_string(race));
  put(l, 13, dayKey);
  const int n = static_cast<int>(odds.size());
  put(l, 110, (n < 10 ? "0" : "") + std::to_string(n));
  for (int h = 0; h < n; ++h) put(l, 162 + 5 * h, odds[static_cast<std::size_t>(h)]);
  return l;
}

}  // namespace gallopex::testing
