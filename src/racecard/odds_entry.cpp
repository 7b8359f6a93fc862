/*
 * Keeps one race's odds-entry cells, cursor and button states, and moves odds between those cells
 * and the venue-day odds file. enter, stepBack and stepForward move current_ through horses
 * 1..runnerCount, and the last horse turns typing off and storing on. reload and takeFinalOdds
 * fill the cells from the stored record or from a run race's result, and store turns the cells
 * into floats and writes them into the race's column. raceNo_ is derived once in the constructor;
 * 0 there makes reload do nothing and store raise.
 */
#include "racecard/odds_entry.h"

#include <algorithm>
#include <charconv>

#include "masters/register_odds.h"
#include "racecard/race_odds.h"
#include "racecard/race_result.h"
#include "context/message_boxes.h"
#include "registration/input_checks.h"
#include "registration/pass_recovery.h"
#include "storage/record_file.h"
#include "storage/results_record.h"

namespace gallopex {

namespace {

// The last two characters of a twelve-digit key as a number, so a key ending in "07" gives 7; a
// key of another length, one with a non-digit, or a number outside 1..12 gives 0, which the class
// treats as no race.
int raceNoOf(const std::string& raceKey) {
  if (raceKey.size() != 12 || !allDigits(raceKey)) return 0;
  const int n = (raceKey[10] - '0') * 10 + (raceKey[11] - '0');
  return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

std::string oddsCellText(float odds) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, odds);
  return std::string(buf, r.ptr);
}

OddsEntry::OddsEntry(const ProgramFolder& folder, OddsEntryContext context, bool finalOddsShown)
    : folder_(folder), context_(std::move(context)), raceNo_(raceNoOf(context_.raceKey)), finalOddsShown_(finalOddsShown) {
  // A runner count outside 0..18 becomes 0, so every loop over horses and every cells_ index stays
  // within the 18 cells.
  if (context_.runnerCount < 0 || context_.runnerCount > 18) context_.runnerCount = 0;
}

// Empty when the key gave no race number, so the header then starts with "R".
std::string OddsEntry::raceNoText() const { return raceNo_ == 0 ? std::string() : context_.raceKey.substr(10, 2); }

std::string OddsEntry::headerRaceText() const {
  return raceNoText() + "R " + std::to_string(context_.runnerCount) + "頭立";
}

bool OddsEntry::acceptsKey(int key) { return key == 8 || key == 13 || key == '.' || (key >= '0' && key <= '9'); }

OddsEntry::Entered OddsEntry::enter(std::string_view box) {
  const int n = context_.runnerCount;
  // current_ starts at 1 and never passes n otherwise, so it exceeds n only when n is 0: a race
  // without runners takes nothing. A box that starts with '.' or any other non-digit is ignored.
  if (!typing_ || box.empty() || box[0] < '0' || current_ > n) return Entered::Ignored;
  if (!vb::isNumeric(box)) return Entered::NotANumber;
  cells_[static_cast<std::size_t>(current_ - 1)] = std::string(box);
  // With 3 runners the first two Enters move the cursor on, and the third leaves current_ at 3
  // with typing off and storing on.
  if (current_ < n) {
    ++current_;
  } else {
    typing_ = false;
    store_ = true;
  }
  return Entered::Taken;
}

void OddsEntry::stepBack() {
  // Typing is turned back on even at horse 1, so a value entered on the last horse can be retyped;
  // store_ keeps its state.
  if (current_ > 1) --current_;
  typing_ = true;
}

void OddsEntry::stepForward() {
  if (current_ < context_.runnerCount) ++current_;
  // Storing is enabled whenever the cursor sits on the last horse, even if it was already there;
  // with 0 runners current_ stays 1 and storing stays off.
  if (current_ == context_.runnerCount) store_ = true;
}

void OddsEntry::reload() {
  if (raceNo_ == 0) return;
  // The record is chosen by the venue (the key's first two characters) and the race date. Only
  // horses whose stored value is above 0 overwrite their cell; the others keep what was typed.
  const OddsRecord stored = readStoredOdds(folder_, context_.raceKey.substr(0, 2), context_.raceDate);
  for (int h = 1; h <= context_.runnerCount; ++h) {
    const float v = stored.get(OddsLayout::winOdds, raceNo_, h);
    if (v > 0) cells_[static_cast<std::size_t>(h - 1)] = oddsCellText(v);
  }
}

OddsEntry::FinalOdds OddsEntry::takeFinalOdds() {
  const auto results = readRunRace(folder_, context_.raceKey);
  if (!results) return FinalOdds::NotRun;
  // The copy starts from the current cells, so cells beyond the runner count keep their text when
  // the copy is assigned back.
  std::array<std::string, 18> taken = cells_;
  for (int h = 1; h <= context_.runnerCount; ++h) {
    const std::string_view t = results->text(ResultsLayout::winOdds, h);
    finalOddsValue(t);  // a text that is no odds stops here, before any cell changes
    taken[static_cast<std::size_t>(h - 1)] = finalOddsText(t);
  }
  cells_ = taken;
  store_ = true;
  return FinalOdds::Taken;
}

void OddsEntry::store() {
  // std::min keeps substr from throwing on a key shorter than two characters, so the check below
  // raises the file-name error instead.
  const std::string venue = context_.raceKey.substr(0, std::min<std::size_t>(2, context_.raceKey.size()));
  if (raceNo_ == 0 || !isJraVenueCode(venue) || !isDayKey(context_.raceDate)) vb::raise(vb::kBadFileName);
  RaceOdds odds{};
  for (int h = 1; h <= context_.runnerCount; ++h) {
    const std::string& cell = cells_[static_cast<std::size_t>(h - 1)];
    // An empty cell is stored as 0, which the ranking treats as no odds. A cell that vb::number
    // rejects raises here, before the file is opened.
    odds[static_cast<std::size_t>(h - 1)] = cell.empty() ? 0.0f : static_cast<float>(vb::number(cell));
  }
  // The venue-day's own record, read afresh: what this race's column
  // replaces never comes from another day.
  OddsRecord record = readStoredOdds(folder_, venue, context_.raceDate);
  putRaceOdds(record, raceNo_, odds, context_.runnerCount);
  auto file = RecordFile::openForWriting(oddsFilePath(folder_, venue, context_.raceDate), OddsLayout::size);
  // The whole record is written back as record 1 of a file opened with the record length
  // OddsLayout::size.
  file.write(1, record);
  file.close();
}

bool storeOddsEntry(AppContext& ctx, OddsEntry& entry) {
  // Odds stored over a run left waiting would be taken back by its playback.
  return playBackBeforeUse(ctx) && runWithErrorBox(ctx.ui, [&] { entry.store(); });
}

}  // namespace gallopex
