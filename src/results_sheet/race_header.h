#pragma once
// The header line of the result sheet: venue, meeting, day and race,
// category, class and condition name, then edition, title, grade, course,
// weather, going and the day's course and race values.

#include <string>

#include "storage/results_record.h"

namespace gallopex::sheet {

// Builds the header of record into line, piece by piece: a piece is added
// whole or not at all. A field that must be a number and is none raises
// vb::Error with line holding the pieces added before; the venue, meeting,
// day and race piece is only set once all three numbers are read, so the
// line stays empty when one of them fails.
void buildRaceHeader(const ResultsRecord& record, std::string& line);

// The class text of a class code read as a number ("新馬 ", "500万 ", "公・道営 ").
std::string classText(int classCode);

}  // namespace gallopex::sheet
