#pragma once
// The race-card session as the exports drive it: races are built by the
// session itself (the window redraws through the session's change listener),
// a build that stopped at an error shows the error box here, and a refused
// race of a graded-race meeting shows nothing.
//
// The race-card CSV and the pick file name a meeting by its venue slot (the
// state cell): caption k of meetingCaptions is the caption of the meeting
// button behind slot k, and selectMeeting(k) presses that button. The
// prediction-result CSV goes by the buttons themselves.

#include "exports/race_card_driver.h"
#include "racecard/race_card_session.h"

namespace gallopex {

class SessionCardDriver : public RaceCardDriver {
 public:
  explicit SessionCardDriver(RaceCardSession& session) : session_(session) {}

  const RaceCardStateCells& state() const override { return session_.cells(); }
  std::array<std::string, 6> meetingCaptions() const override;
  std::string raceDate() const override;
  std::array<std::string, 6> meetingButtonCaptions() const override;
  const CardContents& card() const override { return session_.card().contents; }
  std::array<std::string, 9> payoutLines() const override;

  RaceBuild selectMeeting(int k) override;
  RaceBuild pressMeetingButton(int button) override;
  RaceBuild buildRace(int i) override;

 private:
  RaceBuild outcome(const RaceCard& card) const;

  RaceCardSession& session_;
};

// The payout line cells of a card: 0 the ticker state, 1..4 the payout
// lines, 5..8 their amounts.
std::array<std::string, 9> payoutLineCells(const PayoutLineCells& payouts);

}  // namespace gallopex
