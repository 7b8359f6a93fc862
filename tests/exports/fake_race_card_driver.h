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
  std::string raceDate;                     // the race's own date; empty: the DayKey
};

struct FakeMeeting {
  std::string caption;      // the meeting button
  std::string venueDigit;
  std::vector<FakeRace> races;
};

class FakeRaceCardDriver : public RaceCardDriver {
 public:
  explicit FakeRaceCardDriver(UserInterface& ui, std::string dayKey) : ui_(ui) { state_.dayKey = std::move(dayKey); }

  std::array<FakeMeeting, 6> meetings;        // by venue slot
  std::array<int, 6> buttonSlots{0, 1, 2, 3, 4, 5};  // the slot behind each meeting button, -1 none
  std::vector<std::string> calls;  // "select 0", "button 1", "build 3"

  const RaceCardStateCells& state() const override { return state_; }
  std::array<std::string, 6> meetingCaptions() const override {
    std::array<std::string, 6> c;
    for (std::size_t k = 0; k < 6; ++k) c[k] = meetings[k].caption;
    return c;
  }
  std::array<std::string, 6> meetingButtonCaptions() const override {
    std::array<std::string, 6> c;
    for (std::size_t k = 0; k < 6; ++k)
      if (buttonSlots[k] >= 0) c[k] = meetings[static_cast<std::size_t>(buttonSlots[k])].caption;
    return c;
  }
  std::string raceDate() const override { return raceDate_.empty() ? state_.dayKey : raceDate_; }
  const CardContents& card() const override { return card_; }
  std::array<std::string, 9> payoutLines() const override { return payouts_; }

  RaceBuild selectMeeting(int k) override {
    calls.push_back("select " + std::to_string(k));
    return enter(k);
  }
  RaceBuild pressMeetingButton(int button) override {
    calls.push_back("button " + std::to_string(button));
    return enter(buttonSlots[static_cast<std::size_t>(button)]);
  }
  RaceBuild buildRace(int i) override {
    calls.push_back("build " + std::to_string(i));
    return build(i);
  }

  // Shows race i of meeting k without a log entry (the card the user looks at).
  void show(int k, int i) {
    enter(k);
    build(i);
    calls.clear();
  }

 private:
  RaceBuild enter(int k) {
    slot_ = k;
    state_.venueSlot = std::to_string(k);
    state_.venueDigit = meetings[static_cast<std::size_t>(k)].venueDigit;
    return build(0);
  }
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
    raceDate_ = race.raceDate;
    state_.runnerCount = std::to_string(race.card.runnerCount);
    return RaceBuild::Built;
  }
  RaceBuild clear(RaceBuild outcome) {
    card_ = CardContents{};
    payouts_ = {};
    state_.raceIndex = "12";
    state_.runnerCount.clear();
    raceDate_.clear();
    return outcome;
  }

  UserInterface& ui_;
  int slot_ = 0;
  RaceCardStateCells state_;
  CardContents card_;
  std::array<std::string, 9> payouts_;
  std::string raceDate_;
};

}  // namespace gallopex::testing
