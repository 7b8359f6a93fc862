#pragma once
// The keyboard odds entry of the shown race, without its dialog: the odds
// are typed horse by horse (Enter takes a value and moves on), can be
// stepped back and corrected, reloaded from the odds file or taken from the
// final odds of a run race, and are stored with their popularity ranks into
// the race's column of the venue-day's odds file.

#include <array>
#include <string>
#include <string_view>

#include "context/app_context.h"
#include "racecard/race_card_session.h"
#include "storage/program_folder.h"

namespace gallopex {

class OddsEntry {
 public:
  // finalOddsShown: the final-odds button is offered (the setting "odds" is
  // not 1, so builds do not take the final odds themselves).
  OddsEntry(const ProgramFolder& folder, OddsEntryContext context, bool finalOddsShown);

  const OddsEntryContext& context() const { return context_; }
  int raceNo() const { return raceNo_; }
  // The race number as the header shows it: its two digits of the race key ("01").
  std::string raceNoText() const;
  int runnerCount() const { return context_.runnerCount; }
  // The header: the meeting caption, the race number and "R", the runners and "頭立".
  std::string headerRaceText() const;

  int currentHorse() const { return current_; }
  // The odds text of horse h (1..18) as its cell shows it.
  const std::string& oddsText(int horse) const { return cells_.at(static_cast<std::size_t>(horse - 1)); }
  bool typingEnabled() const { return typing_; }
  bool storeEnabled() const { return store_; }
  bool finalOddsShown() const { return finalOddsShown_; }

  // Whether a key may be typed into the box: Backspace (8), Enter (13),
  // "." and the digits.
  static bool acceptsKey(int key);

  enum class Entered {
    Taken,       // the value went into the current horse's cell; the box is emptied
    Ignored,     // an empty box or one that starts with ".": nothing changes
    NotANumber,  // not a value (such as 1.2.3): nothing changes, the text stays to be corrected
  };
  // Enter with the box's text.
  Entered enter(std::string_view boxText);
  // The previous horse, typing enabled again so that its value can be corrected.
  void stepBack();
  // The next horse; reaching the last enables storing.
  void stepForward();

  // The stored odds of the race into the cells (horses with odds above 0);
  // nothing changes when none are stored. A file that cannot be read is an error.
  void reload();
  enum class FinalOdds { Taken, NotRun };
  // The final odds of the race's result into every cell and storing enabled.
  // NotRun when the race has no result; a value that cannot be read is an
  // error and leaves every cell as it was.
  FinalOdds takeFinalOdds();
  // Stores the cells (an empty cell is 0, no odds) with their ranks into
  // the race's column of the odds file read afresh (created when missing);
  // the other races and horses keep their values. A cell that is no number
  // or a file that cannot be written is an error, and nothing is written.
  void store();

 private:
  const ProgramFolder& folder_;
  OddsEntryContext context_;
  int raceNo_ = 0;
  bool finalOddsShown_ = false;
  int current_ = 1;
  std::array<std::string, 18> cells_;
  bool typing_ = true;
  bool store_ = false;
};

// The store button: a run left waiting for its playback is played back
// first, then the entry is stored; a playback or a store that fails shows
// the error box and stores nothing. True when stored (the window closes).
bool storeOddsEntry(AppContext& ctx, OddsEntry& entry);

// The shortest decimal text of stored odds: 12.3, 5, 999.9.
std::string oddsCellText(float odds);

}  // namespace gallopex
