/*
 * Turns a composed CardContents into line-oriented text, so that a whole card can be compared
 * against a stored snapshot and a difference shows on a single line. dumpCardContents first writes
 * the card-wide fields: headers, runner count, command states, notices, comment, pick cells and SP
 * pick runners. It then writes one block for each row from 1 to runnerCount. Cells print as their
 * back and fore colours followed by their quoted text. Rows past runnerCount, and pick indices
 * that are not listed, never reach the text.
 */
#include "card_dump.h"

#include <cstdio>
#include <sstream>

namespace gallopex::testing {

namespace {

// Six or more zero-padded uppercase hex digits, e.g. 0x123456 gives "123456". The 8-byte buffer
// leaves room for six digits and the terminator.
std::string colour(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", c);
  return buf;
}

// Prints the form [back/fore] "text", e.g. [FFFFFF/000000] "3.5", so colour-only differences still
// show.
std::string cell(const CardCell& c) { return "[" + colour(c.back) + "/" + colour(c.fore) + "] " + quoted(c.text); }

// Reads three states: an empty optional gives "unchanged", true gives "enabled" and false gives
// "disabled".
std::string onOff(const std::optional<bool>& b) { return !b ? "unchanged" : *b ? "enabled" : "disabled"; }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace

// Replaces each '\n' byte with "⏎" and copies every other byte as it is, so Shift-JIS and UTF-8
// texts pass through unchanged. For example, a\nb becomes "a⏎b", and an empty text still shows as
// "".
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '\n') out += "⏎";
    else out += ch;
  }
  return out + "\"";
}

std::string dumpCardContents(const CardContents& c) {
  std::ostringstream o;
  o << "header 0: " << quoted(c.header[0]) << "\n";
  o << "header 1: " << quoted(c.header[1]) << "\n";
  // The runner count printed here is also the bound of the row loop below.
  o << "runners: " << c.runnerCount << "   class scale: " << c.classScaleTop << " / " << c.classScaleBase << "\n";
  o << "course analysis: " << onOff(c.courseAnalysisEnabled) << "   odds analysis: " << onOff(c.oddsAnalysisEnabled)
    << "   odds button: " << onOff(c.oddsButtonEnabled) << "\n";
  o << "race picked: " << (c.racePicked ? "yes" : "no") << "   odds notice: "
    << (c.oddsNoticeVisible ? "shown" : "hidden") << "   longshot notice: "
    << (c.longshotNoticeVisible ? "shown" : "hidden") << "\n";
  o << "comment: " << quoted(c.comment) << "\n";
  // Prints the pick cells at the listed indices, in list order. Groups need not be contiguous: the
  // SP group takes 7 to 10, then 19 to 21.
  const auto cells = [&](std::initializer_list<int> at) {
    std::string s;
    for (const int k : at) s += " " + quoted(c.picks[static_cast<std::size_t>(k)]);
    return s;
  };
  o << "picks 総合 (0-6):" << cells({0, 1, 2, 3, 4, 5, 6}) << "\n";
  o << "picks SP (7-10, 19-21):" << cells({7, 8, 9, 10, 19, 20, 21}) << "\n";
  o << "picks 穴馬 (11-14):" << cells({11, 12, 13, 14}) << "\n";
  o << "SP pick runners:";
  for (const auto h : c.spPickRunners) o << " " << h;
  o << "\n";
  // Output rows are numbered from 1, while the arrays are indexed by at = i - 1. A count of zero
  // or less prints no rows.
  for (int i = 1; i <= c.runnerCount; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    const RunnerRow& r = c.rows[at];
    o << "\nrow " << i << "\n";
    o << "  number      " << cell(r.number) << "\n";
    o << "  marks       " << cell(r.marks) << "\n";
    o << "  name        " << cell(r.nameJockey) << "\n";
    o << "  sp          " << cell(r.sp) << "\n";
    o << "  odds        " << cell(r.odds) << "\n";
    for (std::size_t k = 0; k < 5; ++k)
      o << "  past " << k + 1 << "      " << cell(r.pastRuns[k]) << "  key " << quoted(c.pastRunKeys[at][k]) << "\n";
    // The stored overall index is optional: it prints as a number, or as "none" when empty.
    o << "  index       " << cell(r.overallIndex) << "  bar " << r.overallBarWidth << "  value "
      << (c.overallIndex[at] ? std::to_string(*c.overallIndex[at]) : std::string("none")) << "\n";
    o << "  position    " << cell(r.position) << "\n";
    o << "  weeks       " << cell(r.weeks) << "\n";
    o << "  name copy   " << quoted(r.nameJockeyCopy) << "\n";
    o << "  results     " << quoted(r.results) << "\n";
    o << "  place rec.  " << quoted(r.placeRecord) << "\n";
    o << "  memo        " << quoted(r.memo) << "\n";
    o << "  numbers     bracket " << r.bracket << ", popularity " << r.popularity << ", odds " << number(r.winOdds)
      << ", finish " << r.finish << ", weeks " << r.weeksSinceLastRun << ", record "
      << (r.racehorseRecordFound ? "found" : "missing") << "\n";
    o << "  points      style " << r.points.style << ", popularity " << r.points.popularity << ", zep "
      << r.points.zep << ", horse " << r.points.horseRate << ", jockey " << r.points.jockeyRate << "\n";
  }
  return o.str();
}

}  // namespace gallopex::testing
