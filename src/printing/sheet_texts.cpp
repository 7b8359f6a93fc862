#include "printing/sheet_texts.h"

#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"

namespace gallopex {

std::string sjisCut(std::string_view sjis, int bytes) { return text::sjisToUtf8(figures::sjisLeft(sjis, bytes)); }

std::string sjisText(std::string_view sjis) { return text::sjisToUtf8(sjis); }

}  // namespace gallopex
