/*
 * Fills a runner's five past-run cells. For each run with a venue it works out the class text and
 * slow-pace threshold, the surface with its back colour and course index, and the race key. It
 * then gathers the figures into PastRunValues and lets PastRunFields write them in the layout of
 * the display mode. The overload that takes out rewrites an existing PastRuns in place; the other
 * overload wraps it.
 */
#include "racecard/contents/past_runs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "racecard/contents/card_texts.h"
#include "racecard/contents/past_run_cell.h"
#include "storage/text.h"
#include "storage/venue_codes.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;
using H = RacehorseLayout;

// The texts below are literals or views into the racehorse record.
struct PastRunClass {
  std::string_view text;
  std::optional<std::int16_t> slowPaceThreshold;
};

// Codes 1 to 4 get fixed texts, and any other code shows its first two characters. The threshold
// is the first-half index at or below which a run counts as slow, for example -35 for 新 and 未.
PastRunClass pastRunClass(std::string_view classCode) {
  const std::int16_t n = wholeNumber(classCode);
  switch (n) {
    case 1: return {"新", -35};
    case 2:
    case 3: return {"未", -35};
    case 4: return {"OP", -15};
    case 5000: return {text::mid(classCode, 1, 2), -27};
    case 9000: return {text::mid(classCode, 1, 2), -23};
    default: return {text::mid(classCode, 1, 2), -15};
  }
}

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A Shift-JIS field as UTF-8 text: the field itself when it is ASCII (which
// stands for itself), else its conversion, kept in room.
std::string_view utf8View(std::string_view sjis, std::string& room) {
  // A converted field lives in room, so each field needs a slot of its own. Reusing a slot would
  // leave the earlier view pointing at replaced text.
  if (isAscii(sjis)) return sjis;
  room = utf8(sjis);
  return room;
}

struct PastRunSurface {
  std::string_view text;
  Rgb back = kWhite;
};

}  // namespace

std::string pastRunVenueLetter(std::string_view code) { return std::string(venueLetter(code)); }

PastRuns composePastRuns(const RaceCardDayRecord& day, int i, const RacehorseRecord& horse, DisplayMode mode) {
  PastRuns out;
  composePastRuns(day, i, horse, mode, out);
  return out;
}

void composePastRuns(const RaceCardDayRecord& day, int i, const RacehorseRecord& horse, DisplayMode mode,
                     PastRuns& out) {
  // Every cell starts blank, its text keeping its room.
  static const CardCell blank;
  // Ties the reset below to the members text, back and fore: a cell type of another size stops the
  // build until the loop is brought up to date.
  static_assert(sizeof(CardCell) == sizeof blank.text + sizeof blank.back + sizeof blank.fore,
                "a new member of a cell is set blank here too");
  // All five cells are reset, not only the runs found, so a shorter history leaves no text from
  // the replaced card. Calling clear keeps each string's room.
  for (std::size_t k = 0; k < out.cells.size(); ++k) {
    out.cells[k].text.clear();
    out.cells[k].back = blank.back;
    out.cells[k].fore = blank.fore;
    out.raceKeys[k].clear();
  }
  std::array<std::string, 5> room;  // the UTF-8 texts of fields that are not ASCII
  for (int k = 1; k <= 5; ++k) {
    const std::string_view venue = horse.text(H::pastVenueCode, k);
    // A blank venue ends the history, and the later cells stay blank with empty keys.
    if (venue == "  ") break;
    CardCell& cell = out.cells[static_cast<std::size_t>(k - 1)];

    const std::string_view letter = venueLetter(venue);
    PastRunClass cls{"－", std::nullopt};
    // Local and overseas runs show "－" and get no threshold. They are therefore never slow, and
    // their class code is never parsed.
    if (letter != "地" && letter != "外") cls = pastRunClass(horse.text(H::pastClassCode, k));

    const std::string_view track = horse.text(H::pastTrackCode, k);
    const std::string_view jump = horse.text(H::pastRunByte26, k);
    PastRunSurface surface;
    std::optional<std::int16_t> courseIndex;
    // Track "1" is turf and "0" is dirt; a jump byte of "1" marks a jump race, whose course index
    // is -555. Any other combination leaves the surface text empty, the back white and no course
    // index, which shows four blanks.
    if (track == "1" && jump == "0") {
      surface = {"芝", kWhite};
      courseIndex = day.get(D::pastInt7737, i, k);
    } else if (track == "0" && jump == "0") {
      surface = {"ダ", kLightShade};
      courseIndex = day.get(D::pastCourseIndex, i, k);
    } else if ((track == "1" || track == "0") && jump == "1") {
      surface = {"障", kGreyShade};
      courseIndex = -555;
    }
    cell.back = surface.back;
    const std::string pace = paceLetter(horse.text(H::pastPace, k));

    std::string& key = out.raceKeys[static_cast<std::size_t>(k - 1)];
    joinedInto(key, {venue, horse.text(H::pastYear, k), horse.text(H::pastMeetingNo, k),
                     horse.text(H::pastMeetingDay, k), horse.text(H::pastRaceNo, k)});
    if (!isAscii(key)) key = utf8(key);

    const std::int16_t meetingDigit = wholeNumber(text::mid(horse.text(H::pastMeetingNo, k), 2, 1));
    const std::int16_t dayDigit = wholeNumber(text::mid(horse.text(H::pastMeetingDay, k), 2, 1));
    const std::int16_t distance = wholeNumber(text::mid(horse.text(H::pastDistance, k), 1, 4));

    // The record's texts as UTF-8: the fields themselves when they are ASCII.
    PastRunValues v;
    v.corner = utf8View(horse.text(H::pastCorner4, k), room[0]);
    v.markCode = day.get(D::pastMarkCode, i, k);
    v.finish = utf8View(horse.text(H::pastRunByte367, k), room[1]);
    v.popularity = utf8View(horse.text(H::pastRunByte360, k), room[2]);
    v.firstHalf = day.get(D::pastFirstHalfIndex, i, k);
    v.speed = day.get(D::pastSpeedIndex, i, k);
    v.last3F = day.get(D::pastLast3FIndex, i, k);
    v.predicted = day.get(D::pastPredicted, i, k);
    v.timeDiff = utf8View(day.text(D::pastTimeDiffIndex, i, k), room[3]);
    v.vun = day.get(D::pastVunPoint, i, k);
    v.level = day.get(D::pastLevel, i, k);
    v.raceIndex = day.get(D::pastRaceIndex, i, k);
    v.courseIndex = courseIndex;
    v.slowPaceThreshold = cls.slowPaceThreshold;
    // Codes compare as two-character strings, so "10" to "99" covers both local and overseas runs.
    // Their race and course indices become -888, overriding the course index picked above.
    if (venue >= "10" && venue <= "99") {  // a local or overseas race
      v.raceIndex = -888;
      v.courseIndex = -888;
    }

    // The cell is written field after field over its own text.
    const PastRunFields f(v);
    // A slow run is marked only by its text colour; any other run keeps the blank fore colour.
    if (f.slowPace()) cell.fore = kSlowPace;
    const std::string_view runners = utf8View(horse.text(H::pastRunByte124, k), room[4]);
    std::string& t = cell.text;
    switch (mode) {
      case DisplayMode::Sp:
        appendIndexText(t, v.firstHalf, 3);
        t += '/';
        appendIndexText(t, v.last3F, 3);
        t += '/';
        appendIndexText(t, v.predicted, 3);
        t += '/';
        appendIndexText(t, v.speed, 3);
        t += '\n';
        f.corner(t);
        t += '/';
        f.markCode(t);
        t += '/';
        f.popularity(t);
        t += '/';
        f.finish(t);
        t += '/';
        // The pace letter follows the runner count directly, with no separator.
        t += runners;
        t += pace;
        break;
      case DisplayMode::Vp:
        f.courseIndex(t);
        t += '/';
        appendIndexText(t, v.raceIndex, 4);
        t += '\n';
        appendIndexText(t, v.level, 4);
        t += '/';
        f.timeDiff(t);
        t += '/';
        f.vun(t);
        break;
      case DisplayMode::Conditions: {
        const std::string_view weight = horse.text(H::pastWeightCarried, k);
        // Meeting digit 3, letter 京, day digit 5, turf and distance 1600 start the line as
        // "3京5芝1600". A stored weight of "570" ends it as "57.0".
        t += decimal(meetingDigit);
        t += letter;
        t += decimal(dayDigit);
        t += surface.text;
        t += decimal(distance);
        t += ' ';
        t += cls.text;
        t += ' ';
        t += decimal(day.get(D::weeksBetweenRuns, i, k));
        t += '\n';
        f.popularity(t);
        t += ' ';
        f.finish(t);
        t += ' ';
        t += runners;
        t += ' ';
        t += text::mid(weight, 1, 2);
        t += '.';
        t += text::mid(weight, 3, 1);
        break;
      }
    }
  }
}

}  // namespace gallopex::card
