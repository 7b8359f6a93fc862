// The odds lines come from the intake's line builders, kept apart from the
// race-card line builders (both name their byte writer put).
#include "masters/register_odds.h"
#include "sheet_race.h"
#include "support/intake_lines.h"

namespace gallopex::testing {

void registerSheetOdds(ProgramFixture& fx) {
  writeFile(fx / "ReName\\20200112OD.lzh", "odds");
  writeFile(fx / "Work\\zep_ods.zd2",
            crlf({oddsLine("04", 11, "20200112",
                           {"00035", "00123", "00058", "00210", "00089", "*    ", "00456", "01520", "00077", "00310"})}));
  registerOdds(fx.ctx, fx / "ReName\\20200112OD.lzh");
}

}  // namespace gallopex::testing
