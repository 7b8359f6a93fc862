/*
 * Checks the runtime helpers: rounding conversions to 16- and 32-bit integers, reading digit
 * fields as numbers, tables that check their bounds, division, dates, and the number and text each
 * raised Error carries. Every failing call goes through errorOf, so one EXPECT_EQ compares the
 * thrown number with its named constant.
 */
#include <gtest/gtest.h>

#include "storage/vb_runtime.h"

namespace gallopex::vb {
namespace {

// Runs f and returns the number of the Error it throws, or 0 if it returns; any other exception
// passes through.
int errorOf(auto&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

TEST(VbRuntime, CIntRoundsHalfToEvenAndOverflowsPast16Bits) {
  struct Case { double in; int out; };
  // Halves go to the even neighbour: 2.5 gives 2 and -1.5 gives -2.
  for (const auto& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2},
                        Case{2.4999, 2}, Case{32767.4, 32767}, Case{-32768.0, -32768}})
    EXPECT_EQ(cint(c.in), c.out) << c.in;
  // 32767.5 rounds to the even 32768, one past the 16-bit top, so it overflows.
  EXPECT_EQ(errorOf([] { cint(32767.5); }), kOverflow);
  EXPECT_EQ(errorOf([] { cint(-32768.6); }), kOverflow);
  EXPECT_EQ(errorOf([] { i16(40000); }), kOverflow);
  EXPECT_EQ(i16(-32768), -32768);
  EXPECT_EQ(clng(2.5), 2);
  EXPECT_EQ(errorOf([] { clng(3e9); }), kOverflow);
}

TEST(VbRuntime, DigitFieldsReadAsNumbersOrMismatch) {
  struct Case { const char* in; double out; };
  // Spaces may stand around the number and between sign and digits ("- 5" is -5); a trailing point
  // is allowed.
  for (const auto& c : {Case{"0012", 12}, Case{"  7 ", 7}, Case{"-10", -10}, Case{" +3", 3},
                        Case{"12.5", 12.5}, Case{"- 5", -5}, Case{"999999999999999", 999999999999999.0},
                        Case{"12345678901234567", 12345678901234567.0}, Case{"000000000000000000042", 42},
                        Case{"0.5", 0.5}, Case{"5.", 5}})
    EXPECT_DOUBLE_EQ(number(c.in), c.out) << c.in;
  for (const char* bad : {"", "   ", "1 2", "12a", "A", "1.2.3", "-", "."})
    EXPECT_EQ(errorOf([&] { number(bad); }), kTypeMismatch) << '"' << bad << '"';
  // " 2.5" gives 2, and 99999 fits 32 bits but not 16.
  EXPECT_EQ(int16Of(" 2.5"), 2);
  EXPECT_EQ(errorOf([] { int16Of("99999"); }), kOverflow);
  EXPECT_EQ(int32Of("99999"), 99999);
}

TEST(VbRuntime, TablesCheckTheirBounds) {
  // Both bounds are inclusive, so 0 and 19 are out.
  Array<int, 1, 18> a;
  a(1) = 5;
  a(18) = 7;
  EXPECT_EQ(a(1) + a(18), 12);
  EXPECT_EQ(errorOf([&] { a(0); }), kSubscript);
  EXPECT_EQ(errorOf([&] { a(19); }), kSubscript);
  Array2<short, 1, 3, 0, 1> b;
  b(3, 1) = 4;
  EXPECT_EQ(b(3, 1), 4);
  EXPECT_EQ(errorOf([&] { b(3, 2); }), kSubscript);
}

TEST(VbRuntime, DivisionAndDates) {
  EXPECT_EQ(errorOf([] { divide(1, 0); }), kDivisionByZero);
  EXPECT_DOUBLE_EQ(divide(1, 4), 0.25);
  EXPECT_EQ(intDivide(7, 2), 3);
  EXPECT_EQ(intDivide(7.5, 2), 4);  // 7.5 rounds to 8 first
  EXPECT_EQ(errorOf([] { intDivide(1, 0.4); }), kDivisionByZero);
  EXPECT_EQ(dateDiffDays("2000/12/24", "2001/01/06"), 13);
  // 2000 is a leap year, so Feb 28 to Mar 1 is two days.
  EXPECT_EQ(dateDiffDays("2000/02/28", "2000/03/01"), 2);
  EXPECT_EQ(dateDiffDays("2001/01/06", "2000/12/30"), -7);
  EXPECT_EQ(dateSerial("1899/12/30"), 0);
  EXPECT_EQ(dateSerial("2000/01/01"), 36526);
  EXPECT_EQ(errorOf([] { dateSerial("2001/02/29"); }), kTypeMismatch);
  // Takes eight digits without slashes; month 13 fails.
  EXPECT_TRUE(isValidDate("20001224"));
  EXPECT_FALSE(isValidDate("20001324"));
}

TEST(VbRuntime, ErrorsCarryNumberAndJapaneseText) {
  const Error e(kTypeMismatch);
  EXPECT_EQ(e.number(), 13);
  EXPECT_EQ(e.text(), "型が一致しません。");
  EXPECT_EQ(Error(kOverflow).text(), "オーバーフローしました。");
  EXPECT_EQ(Error(kSubscript).text(), "インデックスが有効範囲にありません。");
}

}  // namespace
}  // namespace gallopex::vb
