#include "exports/session_card_driver.h"

#include "context/message_boxes.h"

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

std::array<std::string, 9> SessionCardDriver::payoutLines() const { return payoutLineCells(session_.card().payouts); }

RaceBuild SessionCardDriver::selectMeeting(int k) {
  const MeetingButtons& buttons = session_.meetingButtons();
  for (std::size_t button = 0; button < buttons.size(); ++button)
    if (buttons[button].slot == k) return outcome(session_.selectMeeting(static_cast<int>(button)));
  // No meeting sits in that slot: there is nothing to build.
  return RaceBuild::Cleared;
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
