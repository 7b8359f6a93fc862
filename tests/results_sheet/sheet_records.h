#pragma once
// Results records and service lines for the result-sheet tests: fields set
// by their record members, texts given in UTF-8 and stored as Shift-JIS.

#include <string>
#include <string_view>

#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/text.h"
#include "support/results_lines.h"

namespace gallopex::testing {

// A record whose text members are all blanks and whose numbers are 0.
inline ResultsRecord blankResults() {
  ResultsRecord r;
  r.setSpan(0, std::string(static_cast<std::size_t>(kResultsComputedOffset), ' '));
  return r;
}

// Sets a text member from UTF-8.
inline void setText(ResultsRecord& r, const TextField& f, std::string_view utf8) { r.setText(f, text::utf8ToSjis(utf8)); }
inline void setText(ResultsRecord& r, const TextField& f, int i, std::string_view utf8) {
  r.setText(f, i, text::utf8ToSjis(utf8));
}

// A race that shows without an error: 東京 1回 2日 3R, class 500万, turf
// 1600 m, the given number of runners placed 1..n in record order with
// horse number = place, one win, three place, one bracket quinella and one
// quinella entry.
inline ResultsRecord plainRace(int runners = 4) {
  using L = ResultsLayout;
  ResultsRecord r = blankResults();
  setText(r, L::venueCode, "04");
  setText(r, L::meetingNo, "01");
  setText(r, L::meetingDay, "02");
  setText(r, L::raceNo, "03");
  setText(r, L::categoryCode, "3");
  setText(r, L::classCode, "05000");
  setText(r, L::surfaceCode, "1");
  setText(r, L::distance, "1600");
  setText(r, L::runnerCount, text::zeroPadded(runners, 2));
  setText(r, L::weatherCode, "0");
  setText(r, L::goingCode, "0");
  for (int i = 1; i <= runners; ++i) {
    const std::string two = text::zeroPadded(i, 2);
    setText(r, L::finishPosition, i, two);
    setText(r, L::horseNo, i, two);
    setText(r, L::bracketNo, i, std::to_string((i + 1) / 2));
    setText(r, L::popularity, i, two);
    setText(r, L::winOdds, i, text::zeroPadded(10 * i + 5, 5));
    setText(r, L::sexCode, i, "0");
    setText(r, L::age, i, "04");
    setText(r, L::weightCarried, i, "550");
    setText(r, L::runTime, i, "1" + text::zeroPadded(345 + i, 3));
    setText(r, L::horseName, i, "ウマ" + two);
  }
  setText(r, L::winPayHorseNo1, "01");
  setText(r, L::winPayout1, "000150");
  setText(r, L::placeHorseNo1, "01");
  setText(r, L::placePayout1, "000110");
  setText(r, L::placeHorseNo2, "02");
  setText(r, L::placePayout2, "000120");
  setText(r, L::placeHorseNo3, "03");
  setText(r, L::placePayout3, "000130");
  setText(r, L::bracketQuinellaComb1, "11");
  setText(r, L::bracketQuinellaPayout1, "000300");
  setText(r, L::bracketQuinellaPop1, "01");
  setText(r, L::quinellaComb1, "0102");
  setText(r, L::quinellaPayout1, "0000400");
  setText(r, L::quinellaPop1, "001");
  return r;
}

// Writes record n of a results file (the file grows as needed).
inline void writeResults(const std::filesystem::path& file, int n, const ResultsRecord& r) {
  std::filesystem::create_directories(file.parent_path());
  RecordFile::openForWriting(file, ResultsRecord::kSize).write(n, r);
}

}  // namespace gallopex::testing
