/*
 * Checks fillFromOldFormatLine byte by byte against a line made of position-dependent bytes. It
 * covers the race fields, each of the 18 runner blocks, the members the old format lacks and the
 * header and block bytes it skips. A Cut pairs a 1-based line position and width with a 0-based
 * record offset and the width of the member there. The last test breaks one naming field at a time
 * in a line built by oldLineOf and checks oldFormatLineNamesAreSound and oldFormatRaceDate.
 */
#include <gtest/gtest.h>

#include "old_format/old_format_lines.h"
#include "results/old_format_line.h"

namespace gallopex {
namespace {

using L = ResultsLayout;

// A line whose every byte tells its position, so that a misplaced cut shows.
std::string patternLine() {
  std::string line(static_cast<std::size_t>(kOldResultsLineBytes), ' ');
  for (int p = 1; p <= kOldResultsLineBytes; ++p)
    line[static_cast<std::size_t>(p - 1)] = static_cast<char>('!' + (p * 7) % 90);
  return line;
}

// linePos is 1-based in the line and recordOffset 0-based in the record, as the first race cut,
// from line byte 1 to offset 0, shows.
struct Cut {
  int linePos;
  int width;
  int recordOffset;
  int memberWidth;
};

TEST(OldFormatLine, RaceBytesLandInTheirMembers) {
  const std::string line = patternLine();
  ResultsRecord r;
  fillFromOldFormatLine(r, line);
  // Line bytes, record offsets and widths of the race members.
  const Cut cuts[] = {
      {1, 2, 0, 2},       {3, 4, 2, 4},       {11, 2, 10, 2},     {13, 8, 12, 8},     {21, 1, 23, 1},
      {22, 1, 24, 1},     {23, 1, 25, 1},     {24, 1, 22, 1},     {29, 1, 123, 1},    {34, 20, 755, 20},
      {54, 3, 26, 3},     {57, 30, 29, 30},   {87, 1, 73, 1},     {88, 1, 115, 1},    {92, 4, 119, 4},
      {96, 2, 365, 2},    {101, 1, 379, 1},   {102, 1, 377, 1},   {104, 1, 98, 1},    {106, 5, 100, 5},
      {121, 2, 94, 2},    {125, 18, 76, 18},  {197, 8, 350, 9},   {207, 6, 447, 6},   {213, 2, 453, 2},
      {229, 6, 479, 7},   {235, 3, 486, 3},   {242, 6, 493, 7},   {253, 6, 383, 6},   {269, 6, 407, 6},
      {285, 6, 423, 6},   {293, 6, 431, 6},   {299, 3, 775, 3},   {350, 3, 826, 3},   {353, 110, 832, 110},
      {683, 110, 1171, 110}, {3169, 8, 2326, 8},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.linePos);
    std::string expected(line.substr(static_cast<std::size_t>(c.linePos - 1), static_cast<std::size_t>(c.width)));
    // A member wider than its line field, such as the 9-byte member fed by 8 line bytes from 197,
    // is padded with blanks.
    expected.resize(static_cast<std::size_t>(c.memberWidth), ' ');
    EXPECT_EQ(r.span(c.recordOffset, c.memberWidth), expected);
  }
}

TEST(OldFormatLine, EveryBlockFillsItsRunnerElement) {
  const std::string line = patternLine();
  ResultsRecord r;
  fillFromOldFormatLine(r, line);
  // Block bytes, width and the offset of element 1 of the runner member.
  const Cut cuts[] = {
      {1, 7, 2960, 7},   {8, 30, 3086, 30}, {42, 1, 3662, 1},  {43, 2, 3680, 2},  {45, 2, 7406, 2},
      {47, 2, 7442, 2},  {49, 2, 7478, 2},  {51, 1, 2870, 1},  {52, 2, 2888, 2},  {54, 2, 2924, 2},
      {56, 3, 5174, 3},  {59, 1, 6344, 1},  {60, 5, 5390, 5},  {65, 1, 6362, 1},  {66, 2, 7280, 2},
      {68, 5, 7316, 5},  {73, 3, 5228, 3},  {76, 3, 5282, 3},  {79, 5, 6380, 5},  {84, 1, 7262, 1},
      {85, 1, 5156, 1},  {86, 1, 7532, 1},  {87, 4, 7550, 4},  {91, 2, 7622, 2},  {93, 1, 7658, 1},
      {94, 3, 7676, 3},  {97, 3, 7730, 3},  {100, 3, 7784, 3}, {103, 2, 7838, 2}, {105, 2, 7874, 2},
      {107, 2, 7910, 2}, {109, 2, 7946, 2}, {111, 1, 7982, 1}, {112, 3, 5336, 3}, {115, 1, 9368, 1},
      {116, 8, 6056, 8}, {124, 8, 7046, 8}, {132, 1, 7514, 1},
  };
  // Eighteen blocks of 132 bytes after byte 792 end at byte 3168, which is why the race cuts take
  // byte 3169 as the field after the blocks.
  for (int i = 1; i <= 18; ++i) {
    for (const Cut& c : cuts) {
      SCOPED_TRACE(::testing::Message() << "runner " << i << " block byte " << c.linePos);
      // For example, runner 2, block byte 8 lies at line byte 792 + 132 + 8 = 932.
      const int linePos = 792 + 132 * (i - 1) + c.linePos;
      // Element i of a member lies (i - 1) member widths past element 1, so runner 3's 30-byte
      // horse name starts at 3086 + 60 = 3146.
      EXPECT_EQ(r.span(c.recordOffset + (i - 1) * c.memberWidth, c.memberWidth),
                line.substr(static_cast<std::size_t>(linePos - 1), static_cast<std::size_t>(c.width)));
    }
  }
}

TEST(OldFormatLine, MembersTheFormatLacksAreBlankAndUnreadBytesChangeNothing) {
  std::string line = patternLine();
  ResultsRecord r;
  // Filling the record with 'x' first makes any member the fill leaves alone stand out.
  r.bytes().assign(static_cast<std::size_t>(ResultsRecord::kSize), 'x');
  fillFromOldFormatLine(r, line);
  const std::string blank140(140, ' ');
  EXPECT_EQ(r.text(L::winPayHorseNo3), "  ");
  EXPECT_EQ(r.text(L::placePayout5), "      ");
  EXPECT_EQ(r.text(L::quinellaPayout3), "       ");
  // These are offsets 517 to 614, seven payouts of 14 bytes.
  EXPECT_EQ(r.span(517, 98), std::string(98, ' '));  // all seven wide payouts
  EXPECT_EQ(r.text(L::passingLapCode1), " ");
  EXPECT_EQ(r.text(L::passingPointCode4), "  ");
  EXPECT_EQ(r.text(L::passingOrder5), std::string(110, ' '));
  // These are offsets 1846 to 2325, ending just before the member fed by line byte 3169.
  EXPECT_EQ(r.span(1846, 480), std::string(480, ' '));  // comment lines
  EXPECT_EQ(r.text(L::raceLine2335), blank140);
  for (int i = 1; i <= 18; ++i) {
    EXPECT_EQ(r.text(L::runnerVenueCode, i), "  ");
    EXPECT_EQ(r.text(L::runnerRaceDate, i), "        ");
    EXPECT_EQ(r.text(L::jockeyName, i), std::string(32, ' '));
    EXPECT_EQ(r.text(L::trainerName, i), std::string(32, ' '));
    EXPECT_EQ(r.text(L::runnerLine385, i), std::string(40, ' '));
    EXPECT_EQ(r.text(L::runnerLine433, i), std::string(40, ' '));
  }
  // The computed members keep what the record held.
  EXPECT_EQ(r.span(kResultsComputedOffset, kResultsComputedBytes),
            std::string(static_cast<std::size_t>(kResultsComputedBytes), 'x'));

  // Header bytes 25-28 and block bytes 38-41 are not read.
  const std::string before = r.bytes();
  // Zero-based 24 is line byte 25, so bytes 25-28 change.
  line.replace(24, 4, "@@@@");
  // Zero-based 792 + 132 (i - 1) + 37 is block byte 38 of runner i, so block bytes 38-41 change.
  for (int i = 1; i <= 18; ++i) line.replace(static_cast<std::size_t>(792 + 132 * (i - 1) + 37), 4, "@@@@");
  fillFromOldFormatLine(r, line);
  EXPECT_EQ(r.bytes(), before);
}

TEST(OldFormatLine, NamingBytesAreChecked) {
  testing::OldRace race;
  // With two runners only blocks 1 and 2 name horses; an all-digit horse id still passes.
  race.runners = {{"AB12345", "01", "01", "00023", "1345"}, {"1234567", "02", "02", "00045", "1350"}};
  const std::string good = testing::oldLineOf(race);
  EXPECT_TRUE(oldFormatLineNamesAreSound(good));
  // The date comes from line bytes 13-20, written as yyyymmdd.
  EXPECT_EQ(oldFormatRaceDate(good), "2001/01/06");

  struct Case {
    int pos;
    std::string bytes;
  } bad[] = {
      {1, "0A"},                     // venue
      {3, "20.1"},                   // year
      {9, "/."},                     // day of the meeting
      {11, "00"},                    // race number 0 names no record
      {11, " 1"},                    // race number with a blank
      {13, "20010230"},              // no such date
      {793, ".."},                   // prefix of runner 1
      {793 + 132, "\\x"},            // prefix of runner 2
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.bytes);
    std::string line = good;
    // Each case breaks one field of an otherwise good line, so a failure points at that field.
    line.replace(static_cast<std::size_t>(c.pos - 1), c.bytes.size(), c.bytes);
    EXPECT_FALSE(oldFormatLineNamesAreSound(line));
  }
  // Blocks beyond the runner count are not names of anything.
  std::string line = good;
  // Zero-based 793 + 264 - 1 is the prefix of runner 3, past the two runners the line counts at
  // byte 96.
  line.replace(static_cast<std::size_t>(793 + 2 * 132 - 1), 2, "..");
  EXPECT_TRUE(oldFormatLineNamesAreSound(line));
}

}  // namespace
}  // namespace gallopex
