#pragma once
// A fabricated race day for the export tests, Saturday 2005/07/23, as the
// race-card session would show it: 札幌 (slot 0, twelve races with picks
// and quinella or bracket-quinella results), 新潟 (slot 1, eleven races)
// and 小倉 (slot 2, twelve races whose results are not registered yet).

#include <cstdio>
#include <string>
#include <vector>

#include "fake_race_card_driver.h"

namespace gallopex::testing {

// What one race of the day shows.
struct RaceSketch {
  int runners = 16;
  std::vector<int> picks;      // overall picks in pick order
  std::vector<int> longshots;  // longshot picks
  std::string result;          // "馬連 03-05", "枠連 3-6" or "" (no result)
  int payout = 0;
};

// Circled bracket number "①".."⑧".
inline std::string circled(int bracket) {
  std::string s = "①";  // U+2460: E2 91 A0
  s[2] = static_cast<char>(static_cast<unsigned char>(s[2]) + (bracket - 1));
  return s;
}

// The bracket of horse number i of n runners: one horse a bracket up to 8
// runners, the later brackets taking the extra horses of a larger field.
inline int bracketOf(int i, int n) {
  if (n <= 8) return i;
  const int base = n / 8, extra = n % 8;
  int horse = 0;
  for (int b = 1; b <= 8; ++b) {
    horse += base + (b > 8 - extra ? 1 : 0);
    if (i <= horse) return b;
  }
  return 8;
}

inline std::string markSymbol(int code) {
  static const char* kMarks[] = {"◎", "○", "▲", "△", "×", "＋", "－"};
  return code >= 1 && code <= 7 ? kMarks[code - 1] : "・";
}

inline std::string padName(std::string name, int characters) {
  while (static_cast<int>(text::utf8ToSjis(name).size()) < 2 * characters) name += "　";
  return name;
}

// The card of race raceNo (1..12) of a meeting as the window shows it.
inline CardContents sketchCard(const std::string& meeting, int raceNo, const RaceSketch& r) {
  static const char* kHorses[] = {"サクラチヨノオー", "ニシノフラワー", "マチカネタンホイザ", "ダイタクヘリオス",
                                  "メジロパーマー",   "ヤマニンゼファー", "ナイスネイチャ",   "イクノディクタス",
                                  "レガシーワールド", "ライスシャワー",   "ツインターボ",     "ホクトベガ",
                                  "ミホノブルボン",   "ビワハヤヒデ",     "セキテイリュウオー", "ウイニングチケット",
                                  "マーベラスクラウン", "アイルトンシンボリ"};
  static const char* kJockeys[] = {"武豊", "岡部幸雄", "ﾖｺﾔﾏﾉﾘ", "南井克巳", "田原成貴", "ｶﾜﾁﾋﾛｼ"};
  CardContents c;
  c.runnerCount = r.runners;
  c.header[0] = meeting + " " + std::to_string(raceNo) + "R 発走 " + std::to_string(9 + raceNo) + ":35";
  c.header[1] = raceNo % 2 ? "３歳上５００万下　芝1800m" : "３歳未勝利　ダ1700m";
  for (int i = 1; i <= r.runners; ++i) {
    RunnerRow& row = c.rows[static_cast<std::size_t>(i - 1)];
    const int rank = (i - 1 + raceNo) % r.runners + 1;  // win popularity
    row.number.text = circled(bracketOf(i, r.runners)) + "\n" + std::to_string(i);
    row.marks.text = markSymbol(rank);
    for (int k = 0; k < 6; ++k) row.marks.text += markSymbol((i + k * 3 + raceNo) % 9);
    row.marks.text += "・";
    if (!r.result.empty()) row.marks.text += " " + std::to_string(rank <= 3 ? rank : rank + 2);
    std::string jockey = text::utf8ToSjis(kJockeys[(i + raceNo) % 6]);
    jockey.resize(10, ' ');
    char weight[8];
    std::snprintf(weight, sizeof weight, "%.1f", 52.0 + (i % 5));
    row.nameJockey.text = padName(kHorses[(i + raceNo) % 18], 9) + "\n" + text::sjisToUtf8(jockey) +
                          (i % 7 == 3 ? " B " : "   ") + weight;
    row.sp.text = i % 4 == 0 ? "---\n58" : std::to_string(60 - i) + "\n" + std::to_string(50 + i);
    row.overallIndex.text = std::to_string(48 + (i * 7 + raceNo) % 23);
    row.position.text = std::to_string(i % 5 + 1) + "\n" + std::to_string((i + 2) % 5 + 1);
    char odds[16];
    std::snprintf(odds, sizeof odds, "%.1f", 1.1 + rank * rank * 0.7);
    row.odds.text = odds;
    row.weeks.text = std::to_string((i * 3) % 9 + 1);
    for (int k = 0; k < 5; ++k) {
      if (k >= i % 6 + 1) continue;  // a horse with fewer runs
      char line[64];
      const int fourth = 40 + (i * 11 + k * 5 + raceNo) % 30;
      std::snprintf(line, sizeof line, "%3d/%3d/---/%3d\n%s", 45 + k, 50 - k, fourth, "札幌芝1800良");
      row.pastRuns[static_cast<std::size_t>(k)].text = line;
    }
  }
  for (std::size_t k = 0; k < r.picks.size(); ++k) c.picks[k] = std::to_string(r.picks[k]);
  for (std::size_t k = 0; k < r.longshots.size(); ++k) c.picks[11 + k] = std::to_string(r.longshots[k]);
  return c;
}

inline std::array<std::string, 9> sketchPayouts(const RaceSketch& r) {
  std::array<std::string, 9> p;
  if (r.result.empty()) return p;
  const std::string paid = std::to_string(r.payout) + "円";
  if (r.result.rfind("枠連", 0) == 0) {
    for (int k = 1; k <= 4; ++k) p[static_cast<std::size_t>(k)] = r.result;
    for (int k = 5; k <= 8; ++k) p[static_cast<std::size_t>(k)] = paid;
    return p;
  }
  p[1] = r.result;
  for (int k = 1; k <= 3; ++k) p[static_cast<std::size_t>(1 + k)] = "ﾜｲﾄﾞ" + std::to_string(k) + " 01-0" + std::to_string(k + 1);
  p[5] = paid;
  for (int k = 1; k <= 3; ++k) p[static_cast<std::size_t>(5 + k)] = std::to_string(150 * k) + "円";
  return p;
}

inline FakeMeeting sketchMeeting(const std::string& caption, const std::string& venueDigit, const std::string& name,
                                 const std::vector<RaceSketch>& races) {
  FakeMeeting m{caption, venueDigit, {}};
  for (std::size_t i = 0; i < races.size(); ++i) {
    const int raceNo = static_cast<int>(i) + 1;
    FakeRace race;
    race.raceNo = text::zeroPadded(raceNo, 2);
    race.card = sketchCard(name, raceNo, races[i]);
    race.payouts = sketchPayouts(races[i]);
    m.races.push_back(std::move(race));
  }
  return m;
}

inline std::vector<RaceSketch> sapporoRaces() {
  return {
      {16, {3, 8, 5, 1, 12, 7, 10}, {14}, "馬連 03-05", 1230},    // flow and box hit
      {12, {3, 8, 5, 1, 12, 7, 10}, {}, "馬連 05-08", 890},       // box hit
      {14, {7, 2, 11, 5}, {13}, "馬連 07-13", 4560},              // longshot hit
      {10, {}, {}, "馬連 01-02", 560},                            // no picks
      {14, {7, 2, 11, 5, 9, 1, 3}, {}, "馬連 02-07", 720},        // flow and box hit
      {8, {3, 6, 1}, {}, "枠連 3-6", 340},                        // bracket quinella
      {8, {1, 2, 3, 4, 5, 6, 7}, {}, "馬連 04-06", 1500},         // seven picks in a small field
      {16, {12, 4}, {}, "馬連 04-12", 35000},                     // one big hit
      {15, {9, 2, 14}, {}, "馬連 02-14", 2890},                   // three picks
      {16, {12, 4}, {16, 1}, "馬連 01-16", 12340},                // longshots in the pair
      {18, {18, 1, 17, 2, 16, 3, 15}, {}, "", 0},                 // no result
      {13, {5}, {}, "馬連 05-06", 980},                           // one pick
  };
}

inline std::vector<RaceSketch> niigataRaces() {
  std::vector<RaceSketch> races;
  for (int i = 1; i <= 11; ++i) {
    const int n = 9 + i % 8;
    races.push_back({n, {i % n + 1, (i + 3) % n + 1, (i + 5) % n + 1, (i + 1) % n + 1, (i + 7) % n + 1},
                     {},
                     "馬連 " + text::zeroPadded(i % n + 1 < (i + 5) % n + 1 ? i % n + 1 : (i + 5) % n + 1, 2) + "-" +
                         text::zeroPadded(i % n + 1 < (i + 5) % n + 1 ? (i + 5) % n + 1 : i % n + 1, 2),
                     400 + 130 * i});
  }
  races[4].result = "馬連 01-02";  // a miss
  return races;
}

inline std::vector<RaceSketch> kokuraRaces() {
  std::vector<RaceSketch> races;
  for (int i = 1; i <= 12; ++i) races.push_back({10 + i % 7, {1 + i % 5, 2 + i % 5, 8, 9}, {}, "", 0});
  return races;
}

inline constexpr const char* kDayKey = "20050723";

// The whole day in a session, race 1 of 札幌 shown.
inline void fillDay(FakeRaceCardDriver& session) {
  session.meetings[0] = sketchMeeting("1回　札幌　3日目", "8", "1回札幌3日", sapporoRaces());
  session.meetings[1] = sketchMeeting("3回　新潟　2日目", "7", "3回新潟2日", niigataRaces());
  session.meetings[2] = sketchMeeting("2回　小倉　4日目", "3", "2回小倉4日", kokuraRaces());
  session.show(0, 0);
}

}  // namespace gallopex::testing
