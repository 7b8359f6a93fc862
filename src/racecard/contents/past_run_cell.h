#pragma once
// The figures of one past run as its cell shows them: indices padded to a
// fixed width, the index sentinels as their symbols, a missing placing as
// "++", and whether the run was slow in its first half.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gallopex::card {

// An index three characters wide ("  7", " -7", " 45"; -99..-10 and
// 100..999 as they are); -555 "+++", -666 "---", -777 "___", -888 "***",
// -999 "///"; -500..-100 "-99"; any other value as it is.
std::string formatIndexText3(int v);
// The same four characters wide for 0..9, -9..-1 and 10..99.
std::string formatIndexText4(int v);
// The text of either width (3 or 4) appended to out.
void appendIndexText(std::string& out, int v, int width);

// The texts are UTF-8 and must outlive the values.
struct PastRunValues {
  std::string_view corner;      // fourth-corner position, two characters as stored
  std::int16_t markCode = 0;
  std::string_view finish;      // two characters as stored; a number
  std::string_view popularity;  // two characters as stored
  std::int16_t firstHalf = 0;
  std::int16_t speed = 0;
  std::int16_t last3F = 0;
  std::int16_t predicted = 0;
  std::string_view timeDiff;    // three characters as stored
  std::int16_t vun = 0;
  std::int16_t level = 0;
  std::int16_t raceIndex = 0;
  std::optional<std::int16_t> courseIndex;  // none for a run of no known surface
  // The first-half index at or below which the run counts as slow; none
  // for a run without a class of its own (local and overseas races).
  std::optional<std::int16_t> slowPaceThreshold;
};

// The text of each field of one run, appended where a cell shows it. A
// finishing position that is no number, or a time difference that is
// neither blank, "-88" nor a number, is error 13 (when the fields are made).
class PastRunFields {
 public:
  explicit PastRunFields(const PastRunValues& v);
  void corner(std::string& out) const;
  void markCode(std::string& out) const;
  void finish(std::string& out) const;
  void popularity(std::string& out) const;
  void timeDiff(std::string& out) const;
  void vun(std::string& out) const;
  void courseIndex(std::string& out) const;
  // The indices: firstHalf, speed, last3F and predicted three wide, level
  // and raceIndex four wide (appendIndexText).
  bool slowPace() const;

 private:
  const PastRunValues& v_;
  bool noPlacing_;             // a missing placing, or a speed index of -555
  std::int16_t timeDiff_ = 0;  // a time difference that is a number
};

struct PastRunTexts {
  std::string corner, markCode, finish, popularity;
  std::string firstHalf, speed, last3F, predicted;
  std::string timeDiff, vun, level, raceIndex, courseIndex;
  bool slowPace = false;
};

// Every field's text, as PastRunFields writes it.
PastRunTexts formatPastRunCell(const PastRunValues& v);

}  // namespace gallopex::card
