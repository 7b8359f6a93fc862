#pragma once
// The memo of a racehorse, kept in the memo field of its master record
// (kyousouba.dbf, through the index of its HorseId prefix) and of its copy
// in the race day's horse file. The runner is found through the shown
// race's record of the race-day file; a memo is written only into records
// that exist and that hold the same horse.

#include <optional>
#include <string>
#include <string_view>

#include "context/app_context.h"
#include "racecard/race_card_state.h"

namespace gallopex {

// The runner the memo commands act on: the shown race (venue slot, race
// index and DayKey of the state cells), the row right-clicked (horse
// number 1..18), the row's horse name as the card shows it and where the
// card's racehorse records come from.
struct MemoRunner {
  RaceCardStateCells state;
  int horseNo = 0;
  std::string horseName;
  CardSource source = CardSource::RacehorseFile;
};

// How a memo read or write ended.
enum class MemoStatus {
  Done,
  NoIndex,   // the racehorse index of the horse's prefix does not exist
  NoRecord,  // neither the master record nor the day copy of the horse was found
};

inline constexpr int kMemoCharacters = 100;

// The text of an edit limited as the memo keeps it: characters that
// Shift-JIS can encode (others are left out), at most 100 of them, a line
// break counting two.
std::string limitMemoText(std::string_view utf8);
// The 200 bytes of the memo field for a text (limited as above, line breaks
// stored as CR LF, blank-padded).
std::string memoFieldBytes(std::string_view utf8);
// The text a memo field shows: without the blanks at both ends.
std::string memoFieldText(std::string_view field);

// The title of the memo window: "競走馬メモ", a blank and the first nine
// characters of the horse name.
std::string memoWindowTitle(const MemoRunner& runner);

struct LoadedMemo {
  MemoStatus status = MemoStatus::NoRecord;
  std::string text;
};

// The memo to show: the master record's when the horse has one (so that an
// older day copy never replaces a newer memo), else the day copy's. Without
// an index of the horse's prefix a card of the recent list shows nothing
// (NoIndex); a past-day card shows the day copy's memo. File errors are
// raised as vb::Error.
LoadedMemo loadHorseMemo(const AppContext& ctx, const MemoRunner& runner);
// Writes the memo into the master record (when the horse has one) and into
// the day copy. Done when at least one was written.
MemoStatus storeHorseMemo(const AppContext& ctx, const MemoRunner& runner, std::string_view utf8);

// The commands, with their boxes (a missing index or record says so, a file
// error shows the error box):
// the memo to edit, or nothing when it cannot be shown;
std::optional<std::string> openHorseMemo(AppContext& ctx, const MemoRunner& runner);
// saves the text; true when it was stored (the window then closes);
bool saveHorseMemo(AppContext& ctx, const MemoRunner& runner, std::string_view utf8);
// asks "このメモを削除しますか？" and on OK stores a blank memo; true when deleted.
bool deleteHorseMemo(AppContext& ctx, const MemoRunner& runner);

}  // namespace gallopex
