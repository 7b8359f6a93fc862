/*
 * Holds the race-card window's state and routes each click through a build, keeping card_, the
 * meeting buttons, the bold meeting, the source, the mode and the legend together. Opening a day
 * first plays back a waiting run. adopt then resets to a fresh card and arms activationPending_,
 * so refreshOnActivate later calls selectMeeting, which reads the slot's first record and builds
 * race index 0. Every change ends in notify. Failures come back as the card's outcome and error,
 * never as exceptions from these calls.
 */
#include "racecard/race_card_session.h"

#include <exception>
#include <optional>
#include <utility>

#include "racecard_registration/race_day_file.h"
#include "registration/pass_recovery.h"
#include "storage/record_file.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;

// A run left waiting for its playback is played back before a day's files
// are read: what stopped the playback, if anything did.
std::optional<vb::Error> playBackWaitingRun(AppContext& ctx) {
  // Any other std exception becomes a device I/O error carrying its message, so both opening calls
  // can report it without throwing.
  try {
    playBackInterruptedPass(ctx);
  } catch (const vb::Error& e) {
    return e;
  } catch (const std::exception& e) {
    return vb::Error(vb::kDeviceIo, e.what());
  }
  return std::nullopt;
}

// Only the outcome and the error are set; the rest of the opening keeps its defaults.
RaceDayOpening failedOpening(const vb::Error& error) {
  RaceDayOpening opening;
  opening.outcome = DayOpeningOutcome::Failed;
  opening.error = error;
  return opening;
}

}  // namespace

std::string displayModeLegend(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Sp: return "前半/上がり/予想/ｽﾋﾟｰﾄﾞ\nｺｰﾅｰ/予想/人気/着順/頭数\n/ﾍﾟｰｽ　赤字はスロー";
    case DisplayMode::Vp: return "馬場指数 ﾚｰｽ指数\nﾚﾍﾞﾙ ﾀｲﾑ差指数 VUNﾎﾟｲﾝﾄ";
    case DisplayMode::Conditions: return "回 場 日 ｺｰｽ Ｍ ｸﾗｽ 中週\n人気 着順 頭数 斤量";
  }
  return {};
}

// Unlike the Sp legend this is one line ending in "スローペース", so choosing Sp later changes the text.
std::string initialLegend() { return "前半/上がり/予想/ｽﾋﾟｰﾄﾞ ｺｰﾅｰ/予想/人気/着順/頭数/ﾍﾟｰｽ　赤字はスローペース"; }

RaceCardSession::RaceCardSession(AppContext& ctx) : ctx_(ctx), legend_(initialLegend()) {
  card_.commands.bettingPicks = true;
}

RaceDayOpening RaceCardSession::openRecentDay(int button) {
  // A playback failure stops the opening before any file is read, leaving the session's current
  // day as it was.
  if (const auto error = playBackWaitingRun(ctx_)) return failedOpening(*error);
  RaceDayOpening opening = openRecentRaceDay(ctx_, button);
  // Only an opened day replaces the session's state; other outcomes are returned untouched.
  if (opening.outcome == DayOpeningOutcome::Opened) adopt(opening);
  return opening;
}

RaceDayOpening RaceCardSession::openPastDay(const std::string& fileName) {
  if (const auto error = playBackWaitingRun(ctx_)) return failedOpening(*error);
  RaceDayOpening opening = openPastRaceDay(ctx_, fileName);
  if (opening.outcome == DayOpeningOutcome::Opened) adopt(opening);
  return opening;
}

void RaceCardSession::adopt(const RaceDayOpening& o) {
  // Everything as in a freshly loaded window, then what the pick writes.
  card_ = RaceCard{};
  card_.commands.bettingPicks = true;
  buttons_ = o.buttons;
  boldMeeting_ = o.firstButton;
  source_ = o.source;
  mode_ = DisplayMode::Sp;
  legend_ = initialLegend();
  memoRunner_ = 0;
  // The slot behind the bold button is kept as text, which buildRace reads back with int16Of.
  card_.cells.venueSlot = std::to_string(buttons_[static_cast<std::size_t>(o.firstButton)].slot);
  card_.cells.dayKey = o.dayKey;
  card_.cells.meetingNo = o.meetingNo;
  card_.cells.meetingDay = o.meetingDay;
  // An empty digit keeps the value the fresh card holds.
  if (!o.venueDigit.empty()) card_.cells.venueDigit = o.venueDigit;
  // Arms refreshOnActivate, which builds race 1 on the next activation while the race index reads
  // "12".
  activationPending_ = true;
  notify();
}

RaceCardBuildContext RaceCardSession::buildContext() const {
  // A bold meeting of -1 (no day open) is passed as 0, which is not one of the graded-race buttons
  // 3..5, so no race is refused for it.
  return {.app = ctx_, .source = source_, .mode = mode_, .meetingButton = boldMeeting_ < 0 ? 0 : boldMeeting_};
}

const RaceCard& RaceCardSession::build(int raceIndex) {
  // The card is built in place, so whatever the build does not set carries over from the race
  // shown before.
  buildRaceCard(buildContext(), card_, raceIndex);
  // A refused or missing race shows race 1 of the meeting again when the
  // window is next activated; a failure is never retried that way.
  if (raceIndex != kNoRace && (card_.outcome == RaceCardOutcome::Refused || card_.outcome == RaceCardOutcome::Cleared))
    activationPending_ = true;
  notify();
  return card_;
}

const RaceCard& RaceCardSession::selectMeeting(int button) {
  // The old notice and error are dropped first, so a successful selection does not show them
  // again.
  card_.error.reset();
  card_.notice.reset();
  try {
    if (button < 0 || button > 5) vb::raise(vb::kSubscript, "meeting button " + std::to_string(button));
    // The playback runs before any part of the card changes, so a failing playback leaves the
    // previous meeting's display.
    playBackInterruptedPass(ctx_);
    emptyPickCells(card_.contents);
    boldMeeting_ = button;
    card_.boldRace = -1;
    card_.commands.oddsButton = button < 3;
    card_.rowsVisible = false;
    card_.contents.header = {};
    card_.cells.raceIndex = "12";
    const MeetingButton& b = buttons_[static_cast<std::size_t>(button)];
    // A negative slot means no venue is behind the button; raising here stops before the race-day
    // file is opened.
    if (b.slot < 0) vb::raise(vb::kTypeMismatch, "no venue slot behind meeting button " + std::to_string(button));
    card_.cells.venueSlot = std::to_string(b.slot);
    card_.commands.raceCardCsv = false;
    card_.commands.bettingPicks = true;
    RaceCardDayRecord first;
    // Race 1's record of the slot: key characters 6..7 and 8..9 give the meeting number and day,
    // so "0507" there gives meeting "05", day "07".
    RecordFile::openForReading(raceDayFilePath(ctx_.folder, card_.cells.dayKey), D::size)
        .read(dayRecordNumber(b.slot, 1), first);
    card_.cells.meetingNo = std::string(first.text(D::raceKey).substr(6, 2));
    card_.cells.meetingDay = std::string(first.text(D::raceKey).substr(8, 2));
    if (const std::string digit = venueDigitOfCaption(b.caption); !digit.empty()) card_.cells.venueDigit = digit;
  } catch (const vb::Error& e) {
    // No build follows a failure: the card keeps what the earlier steps already changed, with its
    // outcome set to Failed.
    card_.outcome = RaceCardOutcome::Failed;
    card_.error = e;
    notify();
    return card_;
  } catch (const std::exception& e) {
    card_.outcome = RaceCardOutcome::Failed;
    card_.error = vb::Error(vb::kDeviceIo, e.what());
    notify();
    return card_;
  }
  return build(0);
}

const RaceCard& RaceCardSession::selectRace(int raceIndex) { return build(raceIndex); }

const RaceCard& RaceCardSession::rebuild() {
  // A race index that is not a number, such as an empty cell, rebuilds as kNoRace, which only
  // empties the picks and the comment.
  const auto index = vb::isNumeric(card_.cells.raceIndex) ? vb::int16Of(card_.cells.raceIndex) : kNoRace;
  return build(index);
}

const RaceCard* RaceCardSession::refreshOnActivate() {
  // The flag is dropped before selectMeeting, so a selection that fails is not tried again on the
  // next activation.
  if (card_.cells.raceIndex != "12" || !activationPending_ || boldMeeting_ < 0) return nullptr;
  activationPending_ = false;
  return &selectMeeting(boldMeeting_);
}

const RaceCard* RaceCardSession::setDisplayMode(DisplayMode mode) {
  mode_ = mode;
  legend_ = displayModeLegend(mode);
  // Only a bold race button 0..11 is rebuilt; with none bold (-1) or the hidden 12, only the
  // legend changes and the listener is told.
  if (card_.boldRace >= 0 && card_.boldRace < kNoRace) return &build(card_.boldRace);
  notify();
  return nullptr;
}

void RaceCardSession::clear() {
  // Passing the bold race lets clearRaceCard unbold it; boldMeeting_ is left alone, which keeps
  // the meeting selected.
  clearRaceCard(card_, card_.boldRace);
  card_.outcome = RaceCardOutcome::Cleared;
  notify();
}

void RaceCardSession::toggleRowHighlight(int row) {
  // Row 0 (the head) and rows beyond 18 are ignored without a notification.
  if (row < 1 || row > 18) return;
  auto& bar = card_.rowHighlights[static_cast<std::size_t>(row - 1)];
  bar = !bar;
  notify();
}

std::string RaceCardSession::meetingCaption() const {
  return boldMeeting_ >= 0 ? buttons_[static_cast<std::size_t>(boldMeeting_)].caption : std::string();
}

OddsEntryContext RaceCardSession::oddsEntryContext() const {
  // Without a built card the context is left at its defaults with 0 runners, so an OddsEntry over
  // it ignores every Enter.
  if (!card_.built()) return {};
  return {.meetingCaption = meetingCaption(),
          .raceKey = card_.raceKey(),
          .raceDate = card_.oddsEntryDayKey,
          .runnerCount = card_.contents.runnerCount};
}

void RaceCardSession::notify() {
  if (changed_) changed_();
}

}  // namespace gallopex
