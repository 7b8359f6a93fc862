// Opens the runner detail window for a horse with a full history (every
// statistic counted, five past runs with their workouts, a registered
// jockey with his stable and a trainer, three workouts for the race) in a
// fresh program folder, and prints the time of composing the detail alone,
// of the first open (the window built and shown) and of a refill of the
// open window, as medians over many runs.
//
//   QT_QPA_PLATFORM=offscreen bench_runner_detail [runs]

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "detail/runner_detail.h"
#include "detail/ui/runner_detail_window.h"
#include "registration/code_index.h"
#include "storage/jockey_record.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/racehorse_record.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/trainer_record.h"

using namespace gallopex;

namespace {

// Writes a one-runner database into a fresh temporary folder (day card, racehorse with index,
// jockey, trainer and eleven race-card records) and times composeRunnerDetail alone, then
// openRunnerDetail for a first open and ten refills per window. Each compose run checks that the
// detail is full: no errors, a fifth past-run line and a third workout row. If any check fails,
// the program exits with 1 so the medians always describe a full history. QuietUi counts message
// boxes, and the count is printed with the medians.
class QuietUi : public UserInterface {
 public:
  int boxes = 0;
  Answer message(const MessageBoxSpec&) override {
    ++boxes;
    return Answer::Ok;
  }
  void repaint() override {}
  void setBusy(bool) override {}
};

// Fills the whole record with spaces, so fields that are never set read as blanks rather than zero
// bytes.
template <class Layout>
Record<Layout> blank() {
  Record<Layout> r;
  r.setSpan(0, std::string(static_cast<std::size_t>(Layout::size), ' '));
  return r;
}

// Fills [from, to) with width-wide zero-padded values of (o + seed) % 7; at width 3 and seed 1,
// offset 100 gets "003".
void digits(std::string& bytes, int from, int to, int width, int seed) {
  for (int o = from; o < to; o += width)
    bytes.replace(static_cast<std::size_t>(o), static_cast<std::size_t>(width), text::zeroPadded((o + seed) % 7, width));
}

RacehorseRecord horse() {
  using H = RacehorseLayout;
  auto h = blank<H>();
  h.setText(H::horseId, "ab00001");
  h.setText(H::horseName, text::utf8ToSjis("サクラバクシンオー"));
  for (const auto& f : {H::sireName, H::damName, H::damSireName, H::damDamName, H::ownerName, H::breederName})
    h.setText(f, text::utf8ToSjis("テストネーム"));
  h.setText(H::birthYear, "2016");
  h.setText(H::birthMonthDay, "0405");
  h.setText(H::coatColourCode, "03");
  h.setText(H::breedingMarkCode, "07");
  h.setText(H::sexCode, "0");
  h.setText(H::mainPrize, "9876543210");
  h.setText(H::prizeEarned, "0004500000");
  h.setText(H::prizeAdded, "0000123000");
  // Sets every statistic from careerTotalFirst up to exchangeFirst as 3-digit counts, and from
  // exchangeFirst up to horseLine945 as 2-digit counts.
  digits(h.bytes(), H::careerTotalFirst.offset, H::exchangeFirst.offset, 3, 1);
  digits(h.bytes(), H::exchangeFirst.offset, H::horseLine945.offset, 2, 2);
  // Fills five past runs k = 1..5 with venue "0k", date 2019-0k-05 and two-digit fields k + 2.
  for (int k = 1; k <= 5; ++k) {
    h.setText(H::pastVenueCode, k, "0" + std::to_string(k));
    h.setText(H::pastRaceDate, k, "2019" + text::zeroPadded(k, 2) + "05");
    for (const auto& f : {H::pastMeetingNo, H::pastMeetingDay, H::pastRaceNo, H::pastRunByte124, H::pastHorseNo,
                          H::pastRunByte360, H::pastRunByte367, H::pastCorner1, H::pastCorner2, H::pastCorner3,
                          H::pastCorner4})
      h.setText(f, k, text::zeroPadded(k + 2, 2));
    h.setText(H::pastRaceName, k, text::utf8ToSjis("有馬記念"));
    h.setText(H::pastGradeCode, k, "0");
    h.setText(H::pastClassCode, k, "00004");
    h.setText(H::pastDistance, k, "2500");
    h.setText(H::pastWeightCarried, k, "570");
    h.setText(H::pastRunByte362, k, "00156");
    h.setText(H::pastRunByte382, k, "361");
    h.setText(H::pastRunByte517, k, text::utf8ToSjis("中山芝2500ｍ稍"));
    h.setText(H::pastExceptionNote, k, text::utf8ToSjis("併せ馬で先着。動きは上々で仕上がり良好"));
  }
  return h;
}

// Writes the 32-byte career block as eight 4-digit counts and this year's and last year's ranges
// as 3-digit counts, each with its own seed.
template <class Layout>
void countsOf(Record<Layout>& r, int careerOffset, int thisYear, int thisYearEnd, int lastYear, int lastYearEnd) {
  digits(r.bytes(), careerOffset, careerOffset + 32, 4, 3);
  digits(r.bytes(), thisYear, thisYearEnd, 3, 4);
  digits(r.bytes(), lastYear, lastYearEnd, 3, 5);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Takes at least 1 run and 200 by default.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const auto root = std::filesystem::temp_directory_path() / "gallopex-detail-bench";
  std::filesystem::remove_all(root);
  ProgramFolder folder(root);
  folder.createFolderTree();

  using D = RaceCardDayLayout;
  RaceCardDayRecord day;
  day.setText(D::raceKey, "042020010211");
  day.setText(D::raceDate, "20200112");
  day.setText(D::horseId, 1, "ab00001");
  day.setText(D::jockeyCode, 1, "01001");
  day.setText(D::trainerCode, 1, "01001");
  day.set(D::dayHorseRecordNo, 1, std::int16_t{1});
  RecordFile::openForWriting(folder / "database\\deumadata\\20200112.dbf", D::size).write(11, day);

  writeIndexEntry(folder / "database\\uma_data\\abuma.idx", 1, 1);
  RecordFile::openForWriting(folder / "database\\uma_data\\kyousouba.dbf", RacehorseLayout::size).write(1, horse());

  using J = JockeyLayout;
  auto jockey = blank<J>();
  jockey.setText(J::jockeyName, text::utf8ToSjis("武　豊"));
  jockey.setText(J::birthDate, "19690315");
  jockey.setText(J::stableCode, "01001");
  countsOf(jockey, J::careerFlatFirst.offset, J::thisYearFlatFirst.offset, J::thisYearText829.offset,
           J::lastYearFlatFirst.offset, J::lastYearText1569.offset);
  // Fills the prize fields to their full width with '1', so every digit is set.
  for (const auto& f : {J::thisYearPrizeFlat, J::thisYearAddedFlat, J::thisYearPrizeJumps, J::thisYearAddedJumps})
    jockey.setText(f, std::string(static_cast<std::size_t>(f.width), '1'));
  writeIndexEntry(folder / "database\\kis_data\\kishu.idx", 1001, 1);
  RecordFile::openForWriting(folder / "database\\kis_data\\kishu.dbf", J::size).write(1, jockey);

  using T = TrainerLayout;
  auto trainer = blank<T>();
  trainer.setText(T::trainerName, text::utf8ToSjis("藤沢和雄"));
  countsOf(trainer, T::careerFlatFirst.offset, T::thisYearFlatFirst.offset, T::thisYearText564.offset,
           T::lastYearFlatFirst.offset, T::lastYearText1088.offset);
  for (const auto& f : {T::thisYearPrizeFlat, T::thisYearAddedFlat, T::thisYearPrizeJumps, T::thisYearAddedJumps})
    trainer.setText(f, std::string(static_cast<std::size_t>(f.width), '2'));
  writeIndexEntry(folder / "database\\cho_data\\choukyousi.idx", 1001, 1);
  RecordFile::openForWriting(folder / "database\\cho_data\\choukyousi.dbf", T::size).write(1, trainer);

  using C = RaceCardLayout;
  auto card = blank<C>();
  card.setSpan(0, "042020010211");
  card.setText(C::horseId, 1, "ab00001");
  for (int w = 1; w <= 3; ++w) {
    card.setText(C::workoutKind, w, 1, "1");
    card.setText(C::workoutComment, w, 1, text::utf8ToSjis("直線で追われて鋭く伸び、併走馬に３馬身先着"));
  }
  // The race is the last of eleven records of its meeting day.
  RecordFile cards = RecordFile::openForWriting(folder / "database\\den_data\\0420200102.dbf", C::size);
  // Blank records 1-10 put the card at record 11.
  for (int n = 1; n <= 10; ++n) cards.write(n, blank<C>());
  cards.write(11, card);
  cards.close();

  RaceCardStateCells cells;
  cells.venueSlot = "0";
  cells.raceIndex = "10";
  cells.dayKey = "20200112";
  QuietUi ui;

  using Clock = std::chrono::steady_clock;
  // Takes the vector by value and sorts the copy; for even sizes it returns the upper middle, so
  // 200 runs gives element 100.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto ms = [](Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); };

  std::vector<double> compose, first, refill;
  std::size_t lines = 0;
  for (int i = 0; i < runs; ++i) {
    auto t = Clock::now();
    const RunnerDetail d = composeRunnerDetail(folder, cells, CardSource::RacehorseFile, 1);
    compose.push_back(ms(t));
    // Sums the lengths of the fifth past-run line, so the exit status shows that the compose
    // results were used.
    lines += d.pastRuns.lines[4].size();
    if (!d.errors.empty() || d.pastRuns.lines[4].empty() || d.workouts.rows[2][0].empty()) {
      std::fprintf(stderr, "the bench's database does not give a full detail\n");
      return 1;
    }
  }
  // Builds runs/10 windows, at least 1: 200 runs gives 20 first opens and 200 refills.
  for (int i = 0; i < std::max(1, runs / 10); ++i) {
    QPointer<RunnerDetailWindow> window;
    auto t = Clock::now();
    // The QPointer starts null, so this call builds and shows a window; the calls below pass the
    // same pointer and refill that window.
    openRunnerDetail(window, nullptr, ui, folder, cells, CardSource::RacehorseFile, 1);
    // Runs pending events and forces a repaint, so the drawing falls inside the timed span.
    QApplication::processEvents();
    window->repaint();  // the shown tab drawn, whatever the platform defers
    first.push_back(ms(t));
    for (int j = 0; j < 10; ++j) {
      t = Clock::now();
      openRunnerDetail(window, nullptr, ui, folder, cells, CardSource::RacehorseFile, 1);
      QApplication::processEvents();
      window->repaint();
      refill.push_back(ms(t));
    }
    // Deleting the window nulls the QPointer, so the next round times a fresh build.
    delete window.data();
  }
  std::printf("runner detail, full history: compose %.3f ms, first open %.2f ms, refill of the open window %.2f ms"
              " (medians of %zu, %zu and %zu runs; %d error boxes)\n",
              median(compose), median(first), median(refill), compose.size(), first.size(), refill.size(), ui.boxes);
  std::filesystem::remove_all(root);
  return lines > 0 ? 0 : 1;
}
