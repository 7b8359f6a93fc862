#include "exports/session_card_driver.h"

#include <filesystem>

#include "context/message_boxes.h"
#include "racecard_registration/race_day_file.h"
#include "registration/input_checks.h"
#include "storage/record_file.h"

namespace gallopex {

std::array<std::string, 9> payoutLineCells(const PayoutLineCells& payouts) {
  std::array<std::string, 9> cells;
  cells[0] = std::to_string(payouts.tickerState);
  for (std::size_t k = 0; k < 4; ++k) {
    cells[1 + k] = payouts.lines[k];
    cells[5 + k] = payouts.amounts[k];
  }
  return cells;
}

std::array<std::string, 6> SessionCardDriver::meetingCaptions() const {
  std::array<std::string, 6> captions;
  for (const MeetingButton& b : session_.meetingButtons())
    if (b.slot >= 0 && b.slot <= 5) captions[static_cast<std::size_t>(b.slot)] = b.caption;
  return captions;
}

std::array<std::string, 6> SessionCardDriver::meetingButtonCaptions() const {
  std::array<std::string, 6> captions;
  for (std::size_t k = 0; k < captions.size(); ++k) captions[k] = session_.meetingButtons()[k].caption;
  return captions;
}

std::string SessionCardDriver::raceDate() const {
  // The races of a meeting share their date: with no race shown (a race
  // refused or missing) it is the date of the meeting's race 1.
  const RaceCardStateCells& cells = session_.cells();
  RaceCardDayRecord first;
  const RaceCardDayRecord* race = session_.shownRace();
  if (!race && isDayKey(cells.dayKey) && vb::isNumeric(cells.venueSlot)) {
    const auto slot = vb::int16Of(cells.venueSlot);
    const auto path = raceDayFilePath(session_.context().folder, cells.dayKey);
    if (slot >= 0 && slot <= 5 && std::filesystem::exists(path) &&
        RecordFile::openForReading(path, RaceCardDayRecord::kSize).read(dayRecordNumber(slot, 1), first))
      race = &first;
  }
  const std::string date = race ? std::string(race->text(RaceCardDayLayout::raceDate)) : std::string();
  return isDayKey(date) ? date : cells.dayKey;
}

std::array<std::string, 9> SessionCardDriver::payoutLines() const { return payoutLineCells(session_.card().payouts); }

RaceBuild SessionCardDriver::selectMeeting(int k) {
  const MeetingButtons& buttons = session_.meetingButtons();
  for (std::size_t button = 0; button < buttons.size(); ++button)
    if (buttons[button].slot == k) return pressMeetingButton(static_cast<int>(button));
  // No meeting sits in that slot: there is nothing to build.
  return RaceBuild::Cleared;
}

RaceBuild SessionCardDriver::pressMeetingButton(int button) {
  const RaceCard& card = session_.selectMeeting(button);
  // A selection that failed never reached the build of race 1, so no race
  // index stands; a failed build keeps the index of its race.
  if (card.outcome == RaceCardOutcome::Failed && !card.cells.raceShown()) {
    if (card.error) showErrorBox(session_.context().ui, *card.error);
    return RaceBuild::NotSelected;
  }
  return outcome(card);
}

RaceBuild SessionCardDriver::buildRace(int i) { return outcome(session_.selectRace(i)); }

RaceBuild SessionCardDriver::outcome(const RaceCard& card) const {
  switch (card.outcome) {
    case RaceCardOutcome::Built: return RaceBuild::Built;
    case RaceCardOutcome::Cleared: return RaceBuild::Cleared;
    case RaceCardOutcome::Refused: return RaceBuild::Refused;
    case RaceCardOutcome::Failed: break;
  }
  if (card.error) showErrorBox(session_.context().ui, *card.error);
  return RaceBuild::Failed;
}

}  // namespace gallopex
