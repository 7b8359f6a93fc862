// The record fields a card reads as whole numbers: plain digits are read
// directly, and every field reads exactly as the runtime reads it.

#include <gtest/gtest.h>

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
                                           "05000", "09000", "32767", " 32767 "};
  for (const auto& f : fields) EXPECT_EQ(card::wholeNumber(f), vb::int16Of(f)) << "'" << f << "'";
}

TEST(CardTexts, AFieldThatIsNoNumberIsError13) {
  for (const char* f : {"", "  ", "ab", "1a", "a1", "1 2", "\x82\x4f"})
    testing::expectVbError([&] { card::wholeNumber(f); }, vb::kTypeMismatch);
  for (const char* f : {"99999", "32768", " 40000"})
    testing::expectVbError([&] { card::wholeNumber(f); }, vb::kOverflow);
}

}  // namespace
}  // namespace gallopex
