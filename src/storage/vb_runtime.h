#pragma once
// The numeric and table rules of the original runtime, which the stored
// figures depend on: 16-bit counters that overflow with error 6, rounding
// half to even, digit fields read as numbers (error 13 when they are not),
// tables with declared bounds (error 9) and division by zero (error 11).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gallopex::vb {

// Runtime error numbers used by the program.
enum ErrorNumber : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kSubscript = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kBadFileName = 52,
  kFileNotFound = 53,
  kDeviceIo = 57,
  kFileExists = 58,
  kDiskFull = 61,
  kPastEnd = 62,
  kBadRecordNumber = 63,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  kNoPrinter = 484,  // no printer to be had from the system
};

// The Japanese text the error box shows for an error number.
std::string errorText(int number);

// A runtime error: the number and its text (UTF-8), as the error box shows them.
class Error : public std::runtime_error {
 public:
  explicit Error(int number, std::string detail = {});
  int number() const { return number_; }
  // The text shown to the user (the standard text of the number).
  const std::string& text() const { return text_; }
  // Extra context for developers (file names); never shown in the box.
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string text_;
  std::string detail_;
};

[[noreturn]] void raise(int number, std::string detail = {});

// Round half to even, as every conversion to an integer does.
double roundHalfEven(double v);

// A value that must fit a signed 16-bit integer (error 6 otherwise).
std::int16_t i16(long long v);
// A value that must fit a signed 32-bit integer (error 6 otherwise).
std::int32_t i32(long long v);
// Conversion of a number to a 16-bit integer, half to even (CInt).
std::int16_t cint(double v);
// Conversion of a number to a 32-bit integer, half to even (CLng).
std::int32_t clng(double v);

// Numeric read of a digit field: blanks around the number are allowed, an
// optional sign and decimal point too; anything else, an all-blank field
// included, is a type mismatch (error 13).
double number(std::string_view field);
// The same, converted to a 16-bit integer half to even (CInt of the text).
std::int16_t int16Of(std::string_view field);
// The same, converted to a 32-bit integer half to even (CLng of the text).
std::int32_t int32Of(std::string_view field);
// Whether number() would accept the field.
bool isNumeric(std::string_view field);

// Division with the runtime's error 11 for a zero divisor.
double divide(double a, double b);
// Integer division (the "\" operator): both sides rounded half to even first.
long long intDivide(double a, double b);

// Days from date a to date b, both "yyyy/mm/dd" (b - a). A text that is no
// real date is a type mismatch.
long dateDiffDays(std::string_view a, std::string_view b);
// Days since 1899-12-30 of a "yyyy/mm/dd" text (the runtime's date serial).
long dateSerial(std::string_view date);
// Whether a "yyyy/mm/dd" or "yyyymmdd" text names a real date.
bool isValidDate(std::string_view date);

// A table with declared bounds lo..hi; any other subscript is error 9.
template <class T, int Lo, int Hi>
class Array {
 public:
  static_assert(Hi >= Lo);
  static constexpr int lower = Lo;
  static constexpr int upper = Hi;
  T& operator()(long i) { return data_[slot(i)]; }
  const T& operator()(long i) const { return data_[slot(i)]; }
  void fill(const T& v) { data_.fill(v); }
  T* begin() { return data_.data(); }
  T* end() { return data_.data() + data_.size(); }
  const T* begin() const { return data_.data(); }
  const T* end() const { return data_.data() + data_.size(); }

 private:
  static std::size_t slot(long i) {
    if (i < Lo || i > Hi) raise(kSubscript);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, Hi - Lo + 1> data_{};
};

// A two-subscript table with declared bounds for each subscript.
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
class Array2 {
 public:
  T& operator()(long i, long j) { return data_[slot(i, j)]; }
  const T& operator()(long i, long j) const { return data_[slot(i, j)]; }
  void fill(const T& v) { data_.fill(v); }

 private:
  static constexpr std::size_t kRows = Hi1 - Lo1 + 1;
  static std::size_t slot(long i, long j) {
    if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) raise(kSubscript);
    return static_cast<std::size_t>(i - Lo1) + kRows * static_cast<std::size_t>(j - Lo2);
  }
  std::array<T, kRows*(Hi2 - Lo2 + 1)> data_{};
};

}  // namespace gallopex::vb
