/*
 * Writes test values into fixed-width racehorse lines. Each UTF-8 text becomes Shift-JIS fitted to
 * a field's width and is written over the line's bytes at that field, in the horse part or in one
 * of five past-run blocks. putHorseProfile fills the horse part from a HorseProfileSpec, and
 * putPastRuns blanks every block before filling one block per run.
 */
#include "support/horse_lines.h"

#include "storage/text.h"

namespace gallopex::testing {

namespace {

using H = RacehorseLayout;

void setBytes(std::string& line, int pos, std::string_view bytes) {
  // pos is 1-based, so byte 1 is index 0; replacing bytes.size() bytes with as many keeps the
  // line's length.
  line.replace(static_cast<std::size_t>(pos - 1), bytes.size(), bytes);
}

std::string sjis(std::string_view utf8, int width) { return text::fixedWidth(text::utf8ToSjis(utf8), width); }

}  // namespace

void putHorseField(std::string& line, const TextField& field, std::string_view utf8) {
  setBytes(line, field.offset + 1, sjis(utf8, field.width));
}

void putPastRun(std::string& line, int k, const TextField& field, std::string_view utf8) {
  // The field's offset from the start of the blocks, divided by five, is its byte within one
  // block; block k starts (k-1) block lengths on. E.g. 50 bytes past the start gives byte 10 of
  // every block.
  const int blockByte = (field.offset - kPastRunBlocksOffset) / 5;
  setBytes(line, kPastRunBlocksOffset + kPastRunBlockBytes * (k - 1) + blockByte + 1, sjis(utf8, field.width));
}

void putHorseProfile(std::string& line, const HorseProfileSpec& h) {
  putHorseField(line, H::birthYear, h.birthYear);
  putHorseField(line, H::birthMonthDay, h.birthMonthDay);
  putHorseField(line, H::coatColourCode, h.coatColour);
  putHorseField(line, H::breedingMarkCode, h.breedingMark);
  putHorseField(line, H::sexCode, h.sex);
  putHorseField(line, H::horseLine96, h.age);
  putHorseField(line, H::sireName, h.sire);
  putHorseField(line, H::damName, h.dam);
  putHorseField(line, H::damSireName, h.damSire);
  putHorseField(line, H::damDamName, h.damDam);
  putHorseField(line, H::ownerName, h.owner);
  putHorseField(line, H::horseLine384, h.owner);  // the owner's short name
  putHorseField(line, H::breederName, h.breeder);
  putHorseField(line, H::horseLine526, h.trainer);
  putHorseField(line, H::mainPrize, h.mainPrize);
  putHorseField(line, H::prizeEarned, h.prizeEarned);
  putHorseField(line, H::prizeAdded, h.prizeAdded);
  // Career counts and running styles are paired by index, so these arrays must keep the spec's
  // order: first, second, third, other; escape, front, stalk, closer.
  const TextField* career[] = {&H::careerTotalFirst, &H::careerTotalSecond, &H::careerTotalThird, &H::careerTotalOther};
  const TextField* styles[] = {&H::styleTop2Escape, &H::styleTop2Front, &H::styleTop2Stalk, &H::styleTop2Closer};
  for (std::size_t k = 0; k < 4; ++k) {
    putHorseField(line, *career[k], h.careerTotal[k]);
    putHorseField(line, *styles[k], h.styles[k]);
  }
}

void putPastRuns(std::string& line, const std::vector<PastRunSpec>& runs) {
  // Every field of each block is blanked first, so a reused line keeps no earlier run; blocks past
  // the given runs stay blank, and runs beyond five are ignored.
  for (int k = 1; k <= 5; ++k) {
    for (const auto& f : H::pastRunFields) putPastRun(line, k, f, "");
    if (k > static_cast<int>(runs.size())) continue;
    const PastRunSpec& r = runs[static_cast<std::size_t>(k - 1)];
    // The 12-digit key splits as venue 2, year 4, meeting 2, day 2, race 2: 042020010611 gives 04,
    // 2020, 01, 06, 11.
    putPastRun(line, k, H::pastVenueCode, r.key.substr(0, 2));
    putPastRun(line, k, H::pastYear, r.key.substr(2, 4));
    putPastRun(line, k, H::pastMeetingNo, r.key.substr(6, 2));
    putPastRun(line, k, H::pastMeetingDay, r.key.substr(8, 2));
    putPastRun(line, k, H::pastRaceNo, r.key.substr(10, 2));
    putPastRun(line, k, H::pastRaceDate, r.date);
    putPastRun(line, k, H::pastRunByte26, r.kind);
    putPastRun(line, k, H::pastRaceName, r.name);
    putPastRun(line, k, H::pastGradeCode, r.grade);
    putPastRun(line, k, H::pastClassCode, r.classCode);
    putPastRun(line, k, H::pastTrackCode, r.track);
    putPastRun(line, k, H::pastDistance, r.distance);
    putPastRun(line, k, H::pastRunByte124, r.runners);
    putPastRun(line, k, H::pastPace, r.pace);
    putPastRun(line, k, H::pastGoing, r.going);
    putPastRun(line, k, H::pastHorseNo, r.horseNo);
    putPastRun(line, k, H::pastWeightCarried, r.weight);
    putPastRun(line, k, H::pastRunByte246, r.bodyWeight);
    putPastRun(line, k, H::pastRunByte292, r.jockey);
    putPastRun(line, k, H::pastRunByte359, r.mark);
    putPastRun(line, k, H::pastRunByte360, r.popularity);
    // The same finish is written to both of these fields.
    putPastRun(line, k, H::pastRunByte367, r.finish);
    putPastRun(line, k, H::pastRunByte371, r.finish);
    putPastRun(line, k, H::pastRunByte375, r.time);
    putPastRun(line, k, H::pastRunByte382, r.timeDiff);
    putPastRun(line, k, H::pastCorner1, r.corners[0]);
    putPastRun(line, k, H::pastCorner2, r.corners[1]);
    putPastRun(line, k, H::pastCorner3, r.corners[2]);
    putPastRun(line, k, H::pastCorner4, r.corners[3]);
    putPastRun(line, k, H::pastRunByte517, r.other);
  }
}

}  // namespace gallopex::testing
