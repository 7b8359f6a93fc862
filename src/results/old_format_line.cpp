/*
 * Maps one 3176-byte old-format line onto a ResultsRecord through fixed tables of position, width
 * and member: the race header and trailer, 18 three-byte lap times, and 38 members for each runner
 * block. fillFromOldFormatLine first blanks every race and runner member, then copies each mapped
 * slice into it. oldFormatLineNamesAreSound checks the bytes that choose files and record numbers,
 * and registration calls it before any of the line is written. resultsRunnerTextOf rebuilds the
 * current-format runner text from the record, so later stages read old and current results the
 * same way.
 */
#include "results/old_format_line.h"

#include <array>

#include "registration/input_checks.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using L = ResultsLayout;

// Where a member's bytes come from: line (or block) bytes pos..pos+width-1.
struct Source {
  // A 1-based byte position within the line or runner block, as text::mid takes it.
  int pos;
  // The number of bytes copied. Where the member is wider (raceLine351, quinellaPayout1/2), its
  // last byte keeps the blank laid down by fillFromOldFormatLine.
  int width;
  TextField member;
};

// Race header and trailer. Header bytes 25-28 are not read.
constexpr std::array<Source, 73> kRaceSources{{
    {1, 2, L::venueCode},
    {3, 4, L::raceYear},
    {7, 2, L::meetingNo},
    {9, 2, L::meetingDay},
    {11, 2, L::raceNo},
    {13, 8, L::raceDate},
    {21, 1, L::raceLine24},
    {22, 1, L::raceLine25},
    {23, 1, L::raceLine26},
    {24, 1, L::raceLine23},
    {29, 1, L::raceLine124},
    {30, 4, L::raceLine133},
    {34, 20, L::raceLine756},
    {54, 3, L::editionNo},
    {57, 30, L::raceTitle},
    {87, 1, L::gradeCode},
    {88, 1, L::surfaceCode},
    {89, 1, L::raceLine117},
    {90, 1, L::raceLine118},
    {91, 1, L::raceLine119},
    {92, 4, L::distance},
    {96, 2, L::runnerCount},
    {98, 2, L::raceLine368},
    {100, 1, L::weatherCode},
    {101, 1, L::goingCode},
    {102, 1, L::raceLine378},
    {103, 1, L::raceLine381},
    {104, 1, L::categoryCode},
    {105, 1, L::raceLine100},
    {106, 5, L::classCode},
    {111, 2, L::raceLine106},
    {113, 1, L::raceLine108},
    {114, 5, L::raceLine109},
    {119, 2, L::raceLine114},
    {121, 2, L::raceLine95},
    {123, 2, L::raceLine97},
    {125, 18, L::conditionName},
    {143, 9, L::raceLine288},
    {152, 9, L::raceLine297},
    {161, 9, L::raceLine306},
    {170, 9, L::raceLine315},
    {179, 9, L::raceLine324},
    {188, 9, L::raceLine333},
    {197, 8, L::raceLine351},  // 9-byte member: the 8 bytes and a blank
    {205, 2, L::bracketQuinellaComb1},
    {207, 6, L::bracketQuinellaPayout1},
    {213, 2, L::bracketQuinellaPop1},
    {215, 2, L::bracketQuinellaComb2},
    {217, 6, L::bracketQuinellaPayout2},
    {223, 2, L::bracketQuinellaPop2},
    {225, 4, L::quinellaComb1},
    {229, 6, L::quinellaPayout1},  // 7-byte member: the 6 bytes and a blank
    {235, 3, L::quinellaPop1},
    {238, 4, L::quinellaComb2},
    {242, 6, L::quinellaPayout2},  // likewise
    {248, 3, L::quinellaPop2},
    {251, 2, L::winPayHorseNo1},
    {253, 6, L::winPayout1},
    {259, 2, L::winPayHorseNo2},
    {261, 6, L::winPayout2},
    {267, 2, L::placeHorseNo1},
    {269, 6, L::placePayout1},
    {275, 2, L::placeHorseNo2},
    {277, 6, L::placePayout2},
    {283, 2, L::placeHorseNo3},
    {285, 6, L::placePayout3},
    {291, 2, L::placeHorseNo4},
    {293, 6, L::placePayout4},
    {353, 110, L::passingOrder1},
    {463, 110, L::passingOrder2},
    {573, 110, L::passingOrder3},
    {683, 110, L::passingOrder4},
    {3169, 8, L::raceLine2327},
}};

// The 18 lap times: line bytes 299 + 3 (k - 1), members lapTime1.. in turn.
constexpr int kFirstLapByte = 299;
// Lap k starts at byte 299 + 3(k-1): lap 1 is bytes 299-301 and lap 18 is bytes 350-352, just
// before passingOrder1 at byte 353.
constexpr std::array<TextField, 18> kLapTimes{
    L::lapTime1,  L::lapTime2,  L::lapTime3,  L::lapTime4,  L::lapTime5,  L::lapTime6,
    L::lapTime7,  L::lapTime8,  L::lapTime9,  L::lapTime10, L::lapTime11, L::lapTime12,
    L::lapTime13, L::lapTime14, L::lapTime15, L::lapTime16, L::lapTime17, L::lapTime18};

// One runner block to element i of the runner members. Block bytes 38-41
// are not read.
constexpr std::array<Source, 38> kRunnerSources{{
    {1, 7, L::horseId},
    {8, 30, L::horseName},
    {42, 1, L::sexCode},
    {43, 2, L::age},
    {45, 2, L::finishPosition},
    {47, 2, L::abnormalCode},
    {49, 2, L::statsPlacing},
    {51, 1, L::bracketNo},
    {52, 2, L::horseNo},
    {54, 2, L::runnerLine26},
    {56, 3, L::weightCarried},
    {59, 1, L::apprenticeCode},
    {60, 5, L::jockeyCode},
    {65, 1, L::runnerLine217},
    {66, 2, L::popularity},
    {68, 5, L::winOdds},
    {73, 3, L::bodyWeight},
    {76, 3, L::bodyWeightChange},
    {79, 5, L::trainerCode},
    {84, 1, L::serviceMark},
    {85, 1, L::runnerLine150},
    {86, 1, L::runnerLine282},
    {87, 4, L::runTime},
    {91, 2, L::marginLengths},
    {93, 1, L::marginCode},
    {94, 3, L::runnerLine290},
    {97, 3, L::first3F},
    {100, 3, L::last3F},
    {103, 2, L::runnerLine299},
    {105, 2, L::runnerLine301},
    {107, 2, L::runnerLine303},
    {109, 2, L::runnerLine305},
    {111, 1, L::runnerLine307},
    {112, 3, L::runnerLine160},
    {115, 1, L::runnerLine384},
    {116, 8, L::runnerLine200},
    {124, 8, L::runnerLine255},
    {132, 1, L::runnerLine281},
}};

}  // namespace

// Block 1 is bytes 793-924 and block 18 is bytes 3037-3168, so the blocks end just before the
// trailer at byte 3169. An index outside 1..18 raises a subscript error.
std::string_view oldRunnerBlock(std::string_view line, int i) {
  if (i < 1 || i > kOldRunnerBlocks) vb::raise(vb::kSubscript);
  return text::mid(line, kOldFirstBlockByte + kOldRunnerBlockBytes * (i - 1), kOldRunnerBlockBytes);
}

void fillFromOldFormatLine(ResultsRecord& record, std::string_view line) {
  // Every member the line does not feed is blank: the race and runner
  // members together are the record's bytes up to the computed members.
  const std::string blanks(static_cast<std::size_t>(kResultsComputedOffset), ' ');
  // Blanking first makes every member that no table names read as spaces, not as what the file
  // held before. The computed members from kResultsComputedOffset on are left untouched.
  record.setSpan(0, blanks);

  for (const Source& s : kRaceSources) record.setText(s.member, text::mid(line, s.pos, s.width));
  for (int k = 1; k <= 18; ++k)
    record.setText(kLapTimes[static_cast<std::size_t>(k - 1)], text::mid(line, kFirstLapByte + 3 * (k - 1), 3));

  // All 18 blocks are copied whatever the runner count, so elements beyond that count take
  // whatever those blocks hold.
  for (int i = 1; i <= kOldRunnerBlocks; ++i) {
    const std::string_view block = oldRunnerBlock(line, i);
    for (const Source& s : kRunnerSources) record.setText(s.member, i, text::mid(block, s.pos, s.width));
  }
}

bool oldFormatLineNamesAreSound(std::string_view line) {
  if (static_cast<int>(line.size()) < kOldResultsLineBytes) return false;
  // Bytes 1-12 must all be digits: the meeting key in bytes 1-10 and the race number in bytes
  // 11-12.
  if (!allDigits(text::mid(line, 1, 12))) return false;
  // Race number 00 is refused because it becomes the record number in writeRecord.
  if (text::mid(line, 11, 2) == "00") return false;
  // Both tests must pass: the bytes must be digits and must also form a real calendar date, so a
  // month of 13 fails.
  if (!allDigits(text::mid(line, 13, 8)) || !vb::isValidDate(text::mid(line, 13, 8))) return false;
  const std::string_view runners = text::mid(line, 96, 2);
  // A runner count that is not a number skips the HorseId checks and still returns true. A count
  // of 5 checks blocks 1-5, and a count above 18 checks only the 18 blocks.
  if (vb::isNumeric(runners)) {
    const double n = vb::number(runners);
    for (int i = 1; i <= kOldRunnerBlocks && i <= n; ++i) {
      if (!isHorseIdPrefix(text::mid(oldRunnerBlock(line, i), 1, 2))) return false;
    }
  }
  return true;
}

// Joins runner i's members in kResultsRunnerMembers order and drops the first 22 characters, so
// the text starts at byte 23 of the current-format runner line.
std::string resultsRunnerTextOf(const ResultsRecord& record, int i) {
  std::string line;
  line.reserve(ResultsLayout::runnerBytes);
  for (const TextField& member : kResultsRunnerMembers) line.append(record.text(member, i));
  return line.substr(22);
}

// Only rearranges the digits and does not check them. In registration the line has already passed
// oldFormatLineNamesAreSound.
std::string oldFormatRaceDate(std::string_view line) {
  std::string date;
  date.append(text::mid(line, 13, 4)).append("/").append(text::mid(line, 17, 2)).append("/").append(
      text::mid(line, 19, 2));
  return date;
}

}  // namespace gallopex
