#pragma once
// A readable text of the whole contents of a race card, for the golden
// snapshot: every cell of every shown row with its colours, the numbers
// behind them, the picks, the comment and the commands.

#include <string>

#include "racecard/card_contents.h"

namespace gallopex::testing {

// A text with its line breaks shown as "⏎", in quotes so that blanks show.
std::string quoted(const std::string& text);

std::string dumpCardContents(const CardContents& c);

}  // namespace gallopex::testing
