/*
 * Opens a race day for the race-card window. It checks the day key and the day's race-day file,
 * reads the first record of each of the six venue slots to caption and enable the six meeting
 * buttons, chooses the button to select first, and reads that meeting's number and day from its
 * race key. A day can be picked in two ways. A recent-card button takes the day and venue name
 * from its list row and takes racehorse records from the master file. A past-day file name takes
 * them from the day's horse file and accepts only files whose size is a whole number of records.
 * openDay reports trouble as a Refused outcome with a notice, or as a Failed outcome carrying the
 * error.
 */
#include "racecard/race_day_opening.h"

#include <exception>
#include <filesystem>

#include "racecard_registration/race_day_file.h"
#include "registration/input_checks.h"
#include "storage/race_card_day_record.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

// The notice for a day that cannot be shown: a bad day key, a missing or empty file, or no meeting
// to select.
MessageBoxSpec noRaceDayNotice() {
  return {"出馬表ﾃﾞｰﾀが登録されていない為、この日の出馬表は表示できません。", "出馬表ﾃﾞｰﾀﾁｪｯｸ",
          MessageIcon::Information, MessageButtons::Ok, 1};
}

// Used only by the past-day road, when the file size is not a whole number of records.
MessageBoxSpec olderLayoutNotice() {
  return {"このﾃﾞｰﾀはVer1.11以前の可能性があります。\rVer1.11以前のデータは表示できません。", "Ver不一致",
          MessageIcon::Information, MessageButtons::Ok, 1};
}

// A Refused opening carries only its notice; its buttons and keys stay at their defaults.
RaceDayOpening refused(MessageBoxSpec notice) {
  RaceDayOpening o;
  o.outcome = DayOpeningOutcome::Refused;
  o.notice = std::move(notice);
  return o;
}

// How the day was picked. It decides which buttons are enabled, where racehorse records come from,
// whether the file size is checked, and where the venue name comes from.
enum class Road { RecentCard, PastDay };

// The slot scan: the first record of each venue slot names its meeting.
void readMeetings(RaceDayOpening& o, const RecordFile& file, Road road) {
  RaceCardDayRecord r;
  // The counters start one below their first button, so the first regular meeting takes button 0
  // and the first graded race takes button 3. For example, regular meetings in slots 0 and 2 and a
  // graded race in slot 4 give buttons 0, 1 and 3.
  int regular = -1;
  int graded = 2;
  std::array<std::string, 6> markers;
  for (int slot = 0; slot <= 5; ++slot) {
    file.read(dayRecordNumber(slot, 1), r);
    // A flag of " " marks a regular meeting and "1" a graded race; a slot with any other flag is
    // skipped and gives no button.
    const std::string_view flag = r.text(D::dayFlag);
    const std::string_view label = r.text(D::meetingLabel);
    int button;
    std::string caption;
    if (flag == " ") {
      button = ++regular;
      caption = text::sjisToUtf8(label);
    } else if (flag == "1") {
      button = ++graded;
      // Offsets count bytes of the label as stored, before it is converted.
      caption = text::sjisToUtf8(label.substr(5, 4));
    } else {
      continue;
    }
    // A fourth regular meeting takes the first graded button; a fourth
    // graded race has no button.
    if (button > 5) vb::raise(vb::kSubscript, "venue slot " + std::to_string(slot));
    const auto k = static_cast<std::size_t>(button);
    o.buttons[k].caption = caption;
    o.buttons[k].slot = slot;
    // Bytes 1-2 of the label; the past-day road enables a button only when these read "回".
    markers[k] = text::sjisToUtf8(label.substr(1, 2));
  }
  // The recent-card road enables every button that got a caption; buttons no slot filled stay
  // disabled with an empty caption.
  for (std::size_t k = 0; k < o.buttons.size(); ++k)
    o.buttons[k].enabled = road == Road::RecentCard ? !o.buttons[k].caption.empty() : markers[k] == "回";
}

// The meeting number and day of the meeting behind the first button.
void readFirstMeeting(RaceDayOpening& o, const RecordFile& file) {
  RaceCardDayRecord r;
  // Record 1 of the slot behind the selected button, not the slot with the button's index.
  file.read(dayRecordNumber(o.buttons[static_cast<std::size_t>(o.firstButton)].slot, 1), r);
  // Characters 6-7 of the race key give the meeting number and characters 8-9 the day of the
  // meeting.
  o.meetingNo = std::string(r.text(D::raceKey).substr(6, 2));
  o.meetingDay = std::string(r.text(D::raceKey).substr(8, 2));
}

RaceDayOpening openDay(const AppContext& ctx, std::string dayKey, int firstButton, Road road,
                       std::string_view venueName) {
  // A day key that fails the check gets the same notice as a missing file.
  if (!isDayKey(dayKey)) return refused(noRaceDayNotice());
  const auto path = raceDayFilePath(ctx.folder, dayKey);
  // A missing or empty day has nothing to show, and no file is created for it.
  std::error_code ec;
  // With an error code, file_size reports a missing file through ec instead of throwing.
  const auto bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes == 0) return refused(noRaceDayNotice());
  // Only the past-day road checks the size.
  if (road == Road::PastDay && bytes % RaceCardDayRecord::kSize != 0) return refused(olderLayoutNotice());

  RaceDayOpening o;
  o.dayKey = dayKey;
  o.firstButton = firstButton;
  o.source = road == Road::PastDay ? CardSource::DayHorseFile : CardSource::RacehorseFile;
  try {
    // The file is opened for reading only, so opening a day never writes to it.
    const auto file = RecordFile::openForReading(path, RaceCardDayRecord::kSize);
    readMeetings(o, file, road);
    // A day without a meeting to select is refused; from the past-day list
    // the first meeting the day has is selected.
    if (!o.buttons[static_cast<std::size_t>(o.firstButton)].enabled) {
      // The recent-card road insists on the button it was pressed for.
      if (road == Road::RecentCard) return refused(noRaceDayNotice());
      // The first enabled button is chosen. For example, with buttons 0-2 disabled and 3 enabled,
      // firstButton becomes 3.
      int first = -1;
      for (std::size_t k = 0; k < o.buttons.size() && first < 0; ++k)
        if (o.buttons[k].enabled) first = static_cast<int>(k);
      if (first < 0) return refused(noRaceDayNotice());
      o.firstButton = first;
    }
    readFirstMeeting(o, file);
  } catch (const vb::Error& e) {
    o.outcome = DayOpeningOutcome::Failed;
    o.error = e;
    return o;
  } catch (const std::exception& e) {
    o.outcome = DayOpeningOutcome::Failed;
    o.error = vb::Error(vb::kDeviceIo, e.what());
    return o;
  }
  // The recent-card road takes the venue from its list row. The past-day road takes it from
  // characters 4-5 of button 0's caption, which gives an empty digit when button 0 has no caption.
  o.venueDigit = venueDigitOfName(road == Road::RecentCard ? venueName : text::utf8Mid(o.buttons[0].caption, 4, 2));
  o.outcome = DayOpeningOutcome::Opened;
  return o;
}

}  // namespace

// A name's position in the table is its digit. Only an exact match counts.
std::string venueDigitOfName(std::string_view name) {
  static constexpr const char* kNames[] = {"京都", "阪神", "中京", "小倉", "東京",
                                           "中山", "福島", "新潟", "札幌", "函館"};
  for (int v = 0; v < 10; ++v)
    if (name == kNames[v]) return std::to_string(v);
  return {};
}

std::string venueDigitOfCaption(std::string_view caption) {
  const std::string digit = venueDigitOfName(text::utf8Mid(caption, 4, 2));
  // The whole caption is the fallback, which matches a graded race's button, whose caption is just
  // the venue name.
  return digit.empty() ? venueDigitOfName(caption) : digit;
}

RaceDayOpening openRecentRaceDay(const AppContext& ctx, int button) {
  // An out-of-range button, or one the start window left empty, gives the default Ignored opening.
  if (button < 0 || button > 5 || ctx.start.venueButtons[static_cast<std::size_t>(button)].empty()) return {};
  const auto row = static_cast<std::size_t>(button);
  // A row missing from the list gives an empty entry, which the day-key check then refuses.
  const std::string entry = row < ctx.start.recentCardList.size() ? ctx.start.recentCardList[row] : std::string();
  // The last eight bytes of the entry form the day key; a shorter entry gives an empty key.
  const std::string dayKey = entry.size() >= 8 ? entry.substr(entry.size() - 8) : std::string();
  return openDay(ctx, dayKey, button, Road::RecentCard, text::utf8Mid(entry, 5, 2));
}

RaceDayOpening openPastRaceDay(const AppContext& ctx, std::string_view fileName) {
  // The first eight characters of the file name are the day key. No venue name is passed, because
  // this road reads the venue from button 0's caption.
  return openDay(ctx, std::string(fileName.substr(0, 8)), 0, Road::PastDay, {});
}

}  // namespace gallopex
