/*
 * Turns one past run's stored figures into the fixed-width texts of its cell. PastRunFields keeps
 * a reference to the values and settles at construction whether the placing is missing and what
 * the time difference is. Each of its methods then appends one field to the caller's string.
 * formatPastRunCell gathers every field into its own string from a single PastRunFields.
 */
#include "racecard/contents/past_run_cell.h"

#include <charconv>

#include "racecard/contents/card_texts.h"
#include "storage/text.h"

namespace gallopex::card {

namespace {

const char* sentinelSymbol(int v) {
  switch (v) {
    case -555: return "+++";
    case -666: return "---";
    case -777: return "___";
    case -888: return "***";
    case -999: return "///";
    default: return nullptr;
  }
}

// Decimal text of v right-aligned in width characters.
void appendRightAligned(std::string& out, int v, int width) {
  // Twelve characters hold any int with its sign, so to_chars cannot run out of room. A width at
  // or below the digit count adds no padding.
  char digits[12];
  const auto n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
  if (width > n) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(digits, static_cast<std::size_t>(n));
}

void appendDecimal(std::string& out, int v) { appendRightAligned(out, v, 0); }

// Runs one appending method on an empty string, so that a field can be had as a text of its own.
std::string made(void (PastRunFields::*field)(std::string&) const, const PastRunFields& fields) {
  std::string out;
  (fields.*field)(out);
  return out;
}

std::string indexText(int v, int width) {
  std::string out;
  appendIndexText(out, v, width);
  return out;
}

}  // namespace

void appendIndexText(std::string& out, int v, int width) {
  // With width 3, -7 gives " -7" and -120 gives "-99". Values such as -50, 150 and -501 fall
  // through to the last branch and show as they are.
  if (v >= -9 && v <= 99) appendRightAligned(out, v, width);
  else if (const char* s = sentinelSymbol(v)) out += s;
  else if (v >= -500 && v <= -100) out += "-99";
  else appendDecimal(out, v);
}

std::string formatIndexText3(int v) { return indexText(v, 3); }
std::string formatIndexText4(int v) { return indexText(v, 4); }

PastRunFields::PastRunFields(const PastRunValues& v)
    : v_(v), noPlacing_(wholeNumber(v.finish) == 0 || v.speed == -555) {
  // Blank and "-88" never reach wholeNumber, so only a time difference meant to be a number can
  // raise error 13. In those two cases timeDiff_ stays 0.
  if (v.timeDiff != "   " && v.timeDiff != "-88") timeDiff_ = wholeNumber(v.timeDiff);
}

void PastRunFields::corner(std::string& out) const {
  out += noPlacing_ ? std::string_view("++") : v_.corner == "  " ? std::string_view("**") : v_.corner;
}

// A predicted index of -888 or -666 overrides the mark code.
void PastRunFields::markCode(std::string& out) const {
  // The checks run in order, so a predicted sentinel wins over a speed of -555, and both win over
  // the code. A code of 0..9 gets a leading zero, so 5 gives "05".
  if (v_.predicted == -666) out += "--";
  else if (v_.predicted == -888) out += "**";
  else if (v_.speed == -555) out += "++";
  else if (v_.markCode >= 0 && v_.markCode <= 9) appendRightAligned(out += '0', v_.markCode, 1);
  else appendDecimal(out, v_.markCode);
}

void PastRunFields::finish(std::string& out) const { out += noPlacing_ ? std::string_view("++") : v_.finish; }

void PastRunFields::popularity(std::string& out) const {
  out += noPlacing_ ? std::string_view("++") : v_.popularity;
}

void PastRunFields::timeDiff(std::string& out) const {
  const int d = timeDiff_;
  // Numbers 0..999 all come out three characters wide: 5 gives " -5", 12 gives "-12" and 150 gives
  // "-99". Negative or larger numbers show the stored text.
  if (v_.timeDiff == "   ") out += "+++";
  else if (v_.timeDiff == "-88") out += "***";
  else if (d >= 0 && d <= 9) appendDecimal(out += " -", d);
  else if (d >= 10 && d <= 99) appendDecimal(out += '-', d);
  else if (d >= 100 && d <= 999) out += "-99";
  else out += v_.timeDiff;
}

void PastRunFields::vun(std::string& out) const {
  const int v = v_.vun;
  if (v >= -9 && v <= 99) appendRightAligned(out, v, 3);
  else if ((v >= -99 && v <= -10) || (v >= 100 && v <= 999)) appendDecimal(out, v);
  else out += "***";
}

void PastRunFields::courseIndex(std::string& out) const {
  if (v_.courseIndex) appendIndexText(out, *v_.courseIndex, 4);
  else out += "    ";
}

bool PastRunFields::slowPace() const {
  // The -500 floor keeps the index sentinels from counting as slow. With a threshold of -35, a
  // first half of -40 is slow and -555 is not.
  return v_.slowPaceThreshold && v_.firstHalf <= *v_.slowPaceThreshold && v_.firstHalf >= -500;
}

PastRunTexts formatPastRunCell(const PastRunValues& v) {
  const PastRunFields f(v);
  return PastRunTexts{.corner = made(&PastRunFields::corner, f),
                      .markCode = made(&PastRunFields::markCode, f),
                      .finish = made(&PastRunFields::finish, f),
                      .popularity = made(&PastRunFields::popularity, f),
                      .firstHalf = indexText(v.firstHalf, 3),
                      .speed = indexText(v.speed, 3),
                      .last3F = indexText(v.last3F, 3),
                      .predicted = indexText(v.predicted, 3),
                      .timeDiff = made(&PastRunFields::timeDiff, f),
                      .vun = made(&PastRunFields::vun, f),
                      .level = indexText(v.level, 4),
                      .raceIndex = indexText(v.raceIndex, 4),
                      .courseIndex = made(&PastRunFields::courseIndex, f),
                      .slowPace = f.slowPace()};
}

}  // namespace gallopex::card
