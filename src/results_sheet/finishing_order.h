#pragma once
// The finishing-order table of the result sheet: one row per runner under
// the fixed heading, the placed runners in the rows of their places, the
// runners without a placing in the bottom rows of the field, and the three
// key columns of each runner beside its row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/results_record.h"

namespace gallopex::sheet {

// The fixed heading of the table (125 cells).
inline constexpr std::string_view kFinishingOrderHeading =
    "着 枠 馬 予 予 人 オッズ 馬名　　　　　　　 性 歳 斤量 減 騎手　 　タイム 前３ 後３ 着差　 馬体 増減 "
    "厩舎　　　S P  3 F  PACE";

// One runner's row.
struct FinishingRow {
  std::string text;         // the columns under the heading (124 cells when every column is full)
  std::string horseId;      // the key columns, shown after the heading
  std::string jockeyCode;
  std::string trainerCode;

  bool empty() const { return text.empty(); }
  // The row with its key columns: the text, five blanks, the horse, jockey
  // and trainer codes (148 cells when every column is full).
  std::string fullText() const;
};
using FinishingRows = std::array<FinishingRow, 18>;

// Empties the rows and fills them from the runners of record, in record
// order. A placed runner ("01".."18") takes the row of its place; a runner
// without a placing takes the last free row of the field, counted from the
// runner count. A runner whose row is taken goes below the runners of its
// place, pushing the runners under it one row down, so every runner keeps a
// row. A field that is no number raises vb::Error (rows written before
// stay); so does a runner beyond the 18 rows (error 9): runner 19, a runner
// without a placing whose row would be below row 18, or a push past it.
void fillFinishingRows(const ResultsRecord& record, FinishingRows& rows);

// The row of runner i (1..18) of record.
FinishingRow finishingRow(const ResultsRecord& record, int i);

// The column rules, each giving the column's text from its record fields.
// " 5" for a number 1 to 9 (the field's last character after a blank),
// otherwise the field's two characters.
std::string singleDigitAlignment(std::string_view field);
std::string markColumn(std::string_view serviceMark);
std::string predictionColumn(std::int16_t predictedValue1, std::int16_t predictedValue2);
std::string oddsColumn(std::string_view winOdds);
std::string sexColumn(std::string_view sexCode);
std::string weightColumn(std::string_view weightCarried);
std::string allowanceColumn(std::string_view apprenticeCode);
std::string timeColumn(std::string_view runTime, std::string_view abnormalCode);
std::string furlongColumn(std::string_view threeFurlongs);
std::string marginLengthColumn(std::string_view marginLengths);
std::string marginWordColumn(std::string_view marginCode);
// An index held to -99..99, right-aligned in three characters.
std::string clampedIndexText(std::int16_t value);

}  // namespace gallopex::sheet
