// The record fields a card reads as whole numbers: plain digits are read
// directly, and every field reads exactly as the runtime reads it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "racecard/contents/card_texts.h"
#include "storage/vb_runtime.h"
#include "vb_error.h"

namespace gallopex {
namespace {

TEST(CardTexts, WholeNumbersReadAsTheRuntimeReadsThem) {
  const std::vector<std::string> fields = {"0",  "7",   "00",   "09",    "42",  "99",   "0012", "1600", "9999",
                                           " 5", "5 ",  "-3",    "+4",  "2.5",  "3.5",  "12345", "-0",
                                           "01", "-88", "  12", " 3 ", "00000", "5000", "9000", " 12345", "\t5",
                                           "05000", "09000", "32767", " 32767 ", "9", " 0", "0 ", " 9",
                                           "9 "};
  for (const auto& f : fields) EXPECT_EQ(card::wholeNumber(f), vb::int16Of(f)) << "'" << f << "'";
}

TEST(CardTexts, AFieldThatIsNoNumberIsError13) {
  for (const char* f : {"", "  ", "ab", "1a", "a1", "1 2", "\x82\x4f"})
    testing::expectVbError([&] { card::wholeNumber(f); }, vb::kTypeMismatch);
  for (const char* f : {"99999", "32768", " 40000"})
    testing::expectVbError([&] { card::wholeNumber(f); }, vb::kOverflow);
}

// The odds texts of a card: a single-precision number in seven significant
// digits, as printf's "%.7g" writes it, and "-0" as "0".
TEST(CardTexts, OddsTextsAreTheSevenDigitTextsOfTheNumber) {
  std::vector<float> values = {0.0f,    -0.0f, 1.0f,        3.5f,         12.0f,     999.9f,     0.1f,  1.05f,
                               9999.9f, 1e7f,  16777216.0f, 1.234567e-5f, 123456.7f, 9999999.0f, 1e-7f, -2.5f};
  // And some 1,500 numbers spread over 1 .. 2^23.
  for (std::uint32_t bits = 0x3F800000u; bits < 0x4B000000u; bits += 0x1F3F1u)
    values.push_back(std::bit_cast<float>(bits));
  for (const float v : values) {
    char want[32];
    std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
    EXPECT_EQ(card::shortestDecimal(v), std::string(want) == "-0" ? "0" : want) << want;
  }
}

}  // namespace
}  // namespace gallopex
