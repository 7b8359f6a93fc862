#pragma once
// The figures of one past run as its cell shows them: indices padded to a
// fixed width, the index sentinels as their symbols, a missing placing as
// "++", and whether the run was slow in its first half.

#include <cstdint>
#include <optional>
#include <string>

namespace gallopex::card {

// An index three characters wide ("  7", " -7", " 45"; -99..-10 and
// 100..999 as they are); -555 "+++", -666 "---", -777 "___", -888 "***",
// -999 "///"; -500..-100 "-99"; any other value as it is.
std::string formatIndexText3(int v);
// The same four characters wide for 0..9, -9..-1 and 10..99.
std::string formatIndexText4(int v);

struct PastRunValues {
  std::string corner;      // fourth-corner position, two characters as stored
  std::int16_t markCode = 0;
  std::string finish;      // two characters as stored; a number
  std::string popularity;  // two characters as stored
  std::int16_t firstHalf = 0;
  std::int16_t speed = 0;
  std::int16_t last3F = 0;
  std::int16_t predicted = 0;
  std::string timeDiff;    // three characters as stored
  std::int16_t vun = 0;
  std::int16_t level = 0;
  std::int16_t raceIndex = 0;
  std::optional<std::int16_t> courseIndex;  // none for a run of no known surface
  // The first-half index at or below which the run counts as slow; none
  // for a run without a class of its own (local and overseas races).
  std::optional<std::int16_t> slowPaceThreshold;
};

struct PastRunTexts {
  std::string corner, markCode, finish, popularity;
  std::string firstHalf, speed, last3F, predicted;
  std::string timeDiff, vun, level, raceIndex, courseIndex;
  bool slowPace = false;
};

// A finishing position that is no number, or a time difference that is
// neither blank, "-88" nor a number, is error 13.
PastRunTexts formatPastRunCell(PastRunValues v);

}  // namespace gallopex::card
