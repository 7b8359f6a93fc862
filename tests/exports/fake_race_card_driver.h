#pragma once
// A race-card session for the export tests: meetings of prepared cards,
// built on request as the race-card window builds them, with a log of the
// calls that the exports make.

#include <array>
#include <string>
#include <vector>

#include "context/message_boxes.h"
#include "exports/race_card_driver.h"
#include "storage/text.h"

namespace gallopex::testing {

struct FakeRace {
  std::string raceNo;                       // the race's own number, two digits
  CardContents card;
  std::array<std::string, 9> payouts;       // the payout line cells
  bool fails = false;                       // the build stops at an error
};

struct FakeMeeting {
  std::string caption;      // the meeting button
  std::string venueDigit;
  std::vector<FakeRace> races;
};

class FakeRaceCardDriver : public RaceCardDriver {
 public:
  explicit FakeRaceCardDriver(UserInterface& ui, std::string dayKey) : ui_(ui) { state_.dayKey = std::move(dayKey); }

  std::array<FakeMeeting, 6> meetings;
  std::vector<std::string> calls;  // "select 0", "build 3"

  const RaceCardStateCells& state() const override { return state_; }
  std::array<std::string, 6> meetingCaptions() const override {
    std::array<std::string, 6> c;
    for (std::size_t k = 0; k < 6; ++k) c[k] = meetings[k].caption;
    return c;
  }
  const CardContents& card() const override { return card_; }
  std::array<std::string, 9> payoutLines() const override { return payouts_; }

  RaceBuild selectMeeting(int k) override {
    calls.push_back("select " + std::to_string(k));
    slot_ = k;
    state_.venueSlot = std::to_string(k);
    state_.venueDigit = meetings[static_cast<std::size_t>(k)].venueDigit;
    return build(0);
  }
  RaceBuild buildRace(int i) override {
    calls.push_back("build " + std::to_string(i));
    return build(i);
  }

  // Shows race i of meeting k without a log entry (the card the user looks at).
  void show(int k, int i) {
    selectMeeting(k);
    build(i);
    calls.clear();
  }

 private:
  RaceBuild build(int i) {
    const auto& races = meetings[static_cast<std::size_t>(slot_)].races;
    if (slot_ >= 3 && i >= 1) return clear(RaceBuild::Refused);
    if (i >= static_cast<int>(races.size())) return clear(RaceBuild::Cleared);
    const FakeRace& race = races[static_cast<std::size_t>(i)];
    if (race.fails) {
      showErrorBox(ui_, vb::Error(vb::kOverflow));
      return RaceBuild::Failed;
    }
    card_ = race.card;
    payouts_ = race.payouts;
    state_.raceIndex = std::to_string(i);
    state_.raceNo = race.raceNo;
    state_.runnerCount = std::to_string(race.card.runnerCount);
    return RaceBuild::Built;
  }
  RaceBuild clear(RaceBuild outcome) {
    card_ = CardContents{};
    payouts_ = {};
    state_.raceIndex = "12";
    state_.runnerCount.clear();
    return outcome;
  }

  UserInterface& ui_;
  int slot_ = 0;
  RaceCardStateCells state_;
  CardContents card_;
  std::array<std::string, 9> payouts_;
};

}  // namespace gallopex::testing
