/*
 * Holds the runtime's error numbers and texts, its range-checked integer conversions, its numeric
 * reading of text fields and its date arithmetic. Every failing check throws Error through raise,
 * whose what() text joins the number, the standard text and any detail. Field text goes through
 * parseNumber and may then be rounded half to even by cint or clng. Dates are validated by
 * splitDate and counted in days by a civil-calendar formula shifted to the runtime's day 0.
 */
#include "storage/vb_runtime.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gallopex::vb {

std::string errorText(int number) {
  switch (number) {
    case kInvalidCall: return "プロシージャの呼び出し、または引数が不正です。";
    case kOverflow: return "オーバーフローしました。";
    case kSubscript: return "インデックスが有効範囲にありません。";
    case kDivisionByZero: return "0 で除算しました。";
    case kTypeMismatch: return "型が一致しません。";
    case kBadFileName: return "ファイル名または番号が不正です。";
    case kFileNotFound: return "ファイルが見つかりません。";
    case kDeviceIo: return "デバイス I/O エラーです。";
    case kFileExists: return "既に同名のファイルが存在しています。";
    case kDiskFull: return "ディスクの空き容量が不足しています。";
    case kPastEnd: return "ファイルにこれ以上データがありません。";
    case kBadRecordNumber: return "レコード番号が不正です。";
    case kPermissionDenied: return "書き込みできません。";
    case kPathFileAccess: return "パス名が無効です。";
    case kPathNotFound: return "パスが見つかりません。";
    case kNoPrinter: return "プリンタがインストールされていません。";
    // Every number without a text of its own gets this generic text.
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

// what() reads as the number, a space, the standard text and, only when detail is not empty, the
// detail in parentheses, as in "61 <text> (path: message)".
Error::Error(int number, std::string detail)
    : std::runtime_error(std::to_string(number) + " " + errorText(number) +
                         (detail.empty() ? "" : " (" + detail + ")")),
      number_(number),
      text_(errorText(number)),
      detail_(std::move(detail)) {}

void raise(int number, std::string detail) { throw Error(number, std::move(detail)); }

// nearbyint rounds by the current floating-point mode, which is half to even under the default:
// 2.5 becomes 2 and 3.5 becomes 4.
double roundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST

std::int16_t i16(long long v) {
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    raise(kOverflow);
  return static_cast<std::int16_t>(v);
}

std::int32_t i32(long long v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    raise(kOverflow);
  return static_cast<std::int32_t>(v);
}

std::int16_t cint(double v) {
  if (!std::isfinite(v)) raise(kOverflow);
  const double r = roundHalfEven(v);
  // The range is checked after rounding: 32767.4 gives 32767, while 32767.5 rounds to 32768 and is
  // an overflow.
  if (r < -32768.0 || r > 32767.0) raise(kOverflow);
  return static_cast<std::int16_t>(r);
}

std::int32_t clng(double v) {
  if (!std::isfinite(v)) raise(kOverflow);
  const double r = roundHalfEven(v);
  if (r < -2147483648.0 || r > 2147483647.0) raise(kOverflow);
  return static_cast<std::int32_t>(r);
}

namespace {

bool parseNumber(std::string_view s, double& out) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  s = s.substr(b, e - b);
  if (s.empty()) return false;
  bool negative = false;
  std::size_t i = 0;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;  // "- 5" reads as -5
  }
  std::string_view body = s.substr(i);
  int digits = 0, dots = 0;
  for (char c : body) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++dots;
    else return false;
  }
  // "." alone has no digits and "1.2.3" has two dots; letters, exponents and inner blanks were
  // already rejected above.
  if (digits == 0 || dots > 1) return false;
  double v = 0;
  // Longer or decimal text goes to from_chars, which must consume the whole body.
  if (dots == 0 && digits <= 15) {
    // Whole numbers of up to 15 digits are exact as doubles.
    long long whole = 0;
    for (char c : body) whole = whole * 10 + (c - '0');
    v = static_cast<double>(whole);
  } else {
    auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return false;
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

double number(std::string_view field) {
  double v = 0;
  if (!parseNumber(field, v)) raise(kTypeMismatch);
  return v;
}

std::int16_t int16Of(std::string_view field) { return cint(number(field)); }
std::int32_t int32Of(std::string_view field) { return clng(number(field)); }

bool isNumeric(std::string_view field) {
  double v = 0;
  return parseNumber(field, v);
}

double divide(double a, double b) {
  if (b == 0) raise(kDivisionByZero);
  return a / b;
}

long long intDivide(double a, double b) {
  const long long d = clng(b);
  if (d == 0) raise(kDivisionByZero);
  return clng(a) / d;
}

namespace {

bool splitDate(std::string_view d, int& y, int& m, int& day) {
  auto digits = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    out = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  if (d.size() == 10 && d[4] == '/' && d[7] == '/') {
    if (!digits(d.substr(0, 4), y) || !digits(d.substr(5, 2), m) || !digits(d.substr(8, 2), day))
      return false;
  } else if (d.size() == 8) {
    if (!digits(d.substr(0, 4), y) || !digits(d.substr(4, 2), m) || !digits(d.substr(6, 2), day))
      return false;
  } else {
    return false;
  }
  // Years below 100 are rejected, and the day is checked against the month's length, with February
  // 29 allowed only when the year is divisible by 4 and not by 100, or by 400.
  if (y < 100 || m < 1 || m > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int max = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  return day <= max;
}

// Days from 1970-01-01 (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
  // Counting the year from March moves the leap day to its end; the formula works in 400-year eras
  // of 146097 days, and its last constant places day 0 at 1970-01-01.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

}  // namespace

bool isValidDate(std::string_view date) {
  int y = 0, m = 0, d = 0;
  return splitDate(date, y, m, d);
}

long dateSerial(std::string_view date) {
  int y = 0, m = 0, d = 0;
  if (!splitDate(date, y, m, d)) raise(kTypeMismatch);
  // Adding 25569 moves day 0 back to 1899-12-30, so "1970/01/01" gives 25569.
  return daysFromCivil(y, m, d) + 25569;  // 1899-12-30 is day 0
}

// Either text failing splitDate raises 13; the result is negative when b comes before a.
long dateDiffDays(std::string_view a, std::string_view b) { return dateSerial(b) - dateSerial(a); }

}  // namespace gallopex::vb
