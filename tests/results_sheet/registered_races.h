/*
 * Assembles results files for the sheet tests from race descriptions. Each SheetRace holds its
 * support-library line spec, its runners and a list of race field overrides; each SheetRunner
 * holds its line spec plus the runner fields that the sheet shows. sheetRaceFiles renders the race
 * lines and runner lines into two CRLF-separated texts, patching each field after the base line is
 * built. sheetRunner derives a runner's values from its number, the three race builders adjust the
 * runners and fields that matter to their cases, and oldFormatRaceLine builds the single-line
 * old-format record. sheetText flattens a built sheet into the text the golden files compare
 * against.
 */
#pragma once
// Races registered through the data button from fabricated archives, in the
// current two-file format and in the old single-file format, with what the
// result sheet shows of them filled in.

#include <string>
#include <vector>

#include "intake/intake_run.h"
#include "old_format/old_format_fixture.h"
#include "results_sheet/results_sheet.h"
#include "sheet_records.h"
#include "support/lha_writer.h"
#include "support/results_lines.h"

namespace gallopex::testing {

using L = ResultsLayout;

// One runner of the current format: the support line's fields and the rest.
struct SheetRunner {
  // The spec goes to the support line writers. The string members below are written over the
  // rendered runner line afterwards.
  RunnerSpec line;
  std::string bracket, horseNo, name, sex, age, weight, apprentice, jockeyCode, jockey, trainerCode, trainer, mark,
      status, lengths, margin, first3F, bodyWeight, change;
};

// The race and runner lines of a race of meeting 0420200101 (東京, 2020/01/05).
struct SheetRace {
  RaceSpec line;
  std::vector<SheetRunner> runners;
  // Each pair is written over the rendered race line in list order.
  std::vector<std::pair<TextField, std::string>> fields;  // race members
};

// Races and runners are appended to separate texts in the same race order, each line ending in
// CRLF.
inline ResultsFiles sheetRaceFiles(const std::vector<SheetRace>& races) {
  ResultsFiles files;
  for (const SheetRace& race : races) {
    // The race spec is copied so that appending the runner specs leaves the caller's races
    // unchanged. raceLine then receives the runners with the race.
    RaceSpec fields = race.line;
    for (const SheetRunner& r : race.runners) fields.runners.push_back(r.line);
    std::string line = raceLine(fields);
    for (const auto& [field, value] : race.fields) putRace(line, field, value);
    files.races += line + "\r\n";
    for (const SheetRunner& r : race.runners) {
      // The runner line is rendered from the copied spec that holds all runners, not from
      // race.line.
      std::string runner = runnerLine(fields, r.line);
      const std::pair<TextField, std::string> members[]{
          {L::bracketNo, r.bracket},         {L::horseNo, r.horseNo},       {L::horseName, r.name},
          {L::sexCode, r.sex},               {L::age, r.age},               {L::weightCarried, r.weight},
          {L::apprenticeCode, r.apprentice}, {L::jockeyCode, r.jockeyCode}, {L::jockeyName, r.jockey},
          {L::trainerCode, r.trainerCode},   {L::trainerName, r.trainer},   {L::serviceMark, r.mark},
          {L::abnormalCode, r.status},       {L::marginLengths, r.lengths}, {L::marginCode, r.margin},
          {L::first3F, r.first3F},           {L::bodyWeight, r.bodyWeight}, {L::bodyWeightChange, r.change}};
      // Every member is written, blank ones included, after runnerLine has built the line.
      for (const auto& [field, value] : members) putRunner(runner, field, value);
      files.runners += runner + "\r\n";
    }
  }
  return files;
}

inline SheetRunner sheetRunner(int n, std::string placing, std::string time, std::string name, std::string jockey,
                               std::string trainer) {
  SheetRunner r;
  // Worked for n = 3: horse id "ab00003", last 3F 349, corner and popularity "03", odds 12 + 31·9
  // = 291, written "00291".
  r.line = {.horseId = "ab0000" + std::to_string(n),
            .placing = std::move(placing),
            .time = std::move(time),
            .last3F = text::zeroPadded(340 + 3 * n, 3),
            .corner = text::zeroPadded(n, 2),
            .popularity = text::zeroPadded(n, 2),
            .odds = text::zeroPadded(12 + 31 * n * n, 5)};
  // Runners pair into brackets: 1 and 2 go to bracket 1, 3 and 4 to bracket 2.
  r.bracket = std::to_string((n + 1) / 2);
  r.horseNo = text::zeroPadded(n, 2);
  r.name = std::move(name);
  r.sex = std::to_string(n % 3);
  r.age = text::zeroPadded(3 + n % 3, 2);
  r.weight = n % 2 ? "570" : "550";
  // Only runner 4 gets an apprentice code.
  r.apprentice = n == 4 ? "1" : " ";
  r.jockeyCode = "0100" + std::to_string(n);
  r.jockey = std::move(jockey);
  r.trainerCode = "0200" + std::to_string(n);
  r.trainer = std::move(trainer);
  // Runners 1 to 5 get mark codes 0 to 4, which all have symbols in the mark column.
  r.mark = std::to_string(n - 1);
  // By default a runner has no finish status and a blank margin; the race builders override these
  // per runner.
  r.status = "  ";
  r.lengths = "  ";
  r.margin = " ";
  r.first3F = text::zeroPadded(350 + n, 3);
  r.bodyWeight = std::to_string(470 + 2 * n);
  r.change = n % 2 ? "+04" : "-02";
  return r;
}

// Race 1: a graded turf race of six runners, one of them scratched; three
// wide pairs, laps and passing orders, two comment lines.
inline SheetRace gradedTurfRace() {
  SheetRace race;
  race.line.raceNo = 1;
  race.runners = {sheetRunner(1, "01", "1345", "テストカゼ", "見本一郎", "見本厩舎"),
                  sheetRunner(2, "02", "1347", "サンプルスター", "試験", "模擬太郎"),
                  sheetRunner(3, "03", "1351", "アイウエオカキクケコ", "見本三郎", "見本"),
                  sheetRunner(4, "04", "1352", "ダミー", "仮名", "仮厩舎"),
                  sheetRunner(5, "05", "1360", "ミホンノホシ", "見本五郎", "見本厩舎"),
                  sheetRunner(6, "00", "    ", "トリケシ", "見本六郎", "模擬太郎")};
  // Margins shown: runner 2 gets 1 and code 3, runner 3 gets a length alone, runner 4 gets code 1
  // alone, and runner 5 gets 5 lengths.
  race.runners[1].lengths = "01";
  race.runners[1].margin = "3";
  race.runners[2].lengths = "02";
  race.runners[2].margin = " ";
  race.runners[3].lengths = "  ";
  race.runners[3].margin = "1";
  race.runners[4].lengths = "05";
  race.runners[4].margin = " ";
  // Runner 6 has no placing and a blank time, and carries status 34. Its odds, popularity, 3F
  // times and body weights are blanked.
  race.runners[5].status = "34";
  race.runners[5].line.odds = "     ";
  race.runners[5].line.popularity = "00";
  race.runners[5].first3F = "   ";
  race.runners[5].line.last3F = "   ";
  race.runners[5].bodyWeight = "   ";
  race.runners[5].change = "   ";
  race.fields = {
      {L::categoryCode, "3"},
      {L::conditionName, "定量"},
      {L::editionNo, "065"},
      {L::gradeCode, "3"},
      {L::weatherCode, "1"},
      {L::goingCode, "0"},
      {L::winPayHorseNo1, "01"},
      {L::winPayout1, "000420"},
      {L::placeHorseNo1, "01"},
      {L::placeHorseNo2, "02"},
      {L::placeHorseNo3, "03"},
      {L::bracketQuinellaComb1, "12"},
      {L::quinellaComb1, "0102"},
      {L::wideComb1, "0102"},
      {L::widePayout1, "0000380"},
      {L::widePop1, "002"},
      {L::wideComb2, "0103"},
      {L::widePayout2, "0000650"},
      {L::widePop2, "005"},
      {L::wideComb3, "0203"},
      {L::widePayout3, "0001270"},
      {L::widePop3, "011"},
      {L::lapTime1, "125"},
      {L::lapTime2, "110"},
      {L::lapTime3, "114"},
      {L::lapTime4, "119"},
      {L::lapTime5, "120"},
      {L::lapTime6, "118"},
      {L::lapTime7, "115"},
      {L::lapTime8, "121"},
      {L::passingPointCode1, " 3"},
      {L::passingOrder1, "1,2(3,4)-5"},
      {L::passingPointCode2, " 4"},
      {L::passingOrder2, "1,2,3(4,5)"},
      {L::commentLine1, "逃げたテストカゼが直線でも脚色衰えず押し切った。"},
      {L::commentLine2, "２着サンプルスターは好位から伸びたが届かず。"},
  };
  return race;
}

// Race 2: a dead heat for first between horses 1 and 2 of five runners.
inline SheetRace deadHeatRace() {
  SheetRace race;
  race.line.raceNo = 2;
  race.runners = {sheetRunner(1, "01", "1349", "ドウチャクイチ", "見本一郎", "見本厩舎"),
                  sheetRunner(2, "01", "1349", "ドウチャクニ", "試験", "模擬太郎"),
                  sheetRunner(3, "03", "1352", "サンチャク", "見本三郎", "見本"),
                  sheetRunner(4, "04", "1353", "ヨンチャク", "仮名", "仮厩舎"),
                  sheetRunner(5, "05", "1355", "ゴチャク", "見本五郎", "見本厩舎")};
  race.runners[1].lengths = "  ";
  // Runner 2 shares first with the same time as runner 1. It gets no lengths and margin code 8,
  // which the margin column shows as 同.
  race.runners[1].margin = "8";
  race.runners[2].lengths = "01";
  race.runners[2].margin = "5";
  race.fields = {
      {L::categoryCode, "1"},          {L::classCode, "00003"},      {L::conditionName, "馬齢"},
      {L::weatherCode, "0"},           {L::goingCode, "1"},          {L::winPayHorseNo1, "01"},
      {L::winPayout1, "000250"},       {L::winPayHorseNo2, "02"},    {L::winPayout2, "000310"},
      {L::placeHorseNo1, "01"},        {L::placeHorseNo2, "02"},     {L::placeHorseNo3, "03"},
      {L::bracketQuinellaComb1, "11"}, {L::quinellaComb1, "0102"},   {L::wideComb1, "0102"},
      {L::widePayout1, "0000190"},     {L::widePop1, "001"},         {L::wideComb2, "0103"},
      {L::widePayout2, "0000420"},     {L::widePop2, "003"},         {L::wideComb3, "0203"},
      {L::widePayout3, "0000510"},     {L::widePop3, "004"},         {L::lapTime1, "124"},
      {L::lapTime2, "112"},            {L::lapTime3, "118"},         {L::lapTime4, "121"},
      {L::lapTime5, "119"},            {L::lapTime6, "117"},         {L::lapTime7, "116"},
      {L::lapTime8, "122"},            {L::commentLine1, "１着同着。"},
  };
  return race;
}

// Race 3: four runners, so no place payout (blank place keys, the service's
// zero payouts); no wide pairs either.
inline SheetRace withoutPlaceRace() {
  SheetRace race;
  race.line.raceNo = 3;
  race.runners = {sheetRunner(1, "01", "1350", "ヨントウイチ", "見本一郎", "見本厩舎"),
                  sheetRunner(2, "02", "1352", "ヨントウニ", "試験", "模擬太郎"),
                  sheetRunner(3, "03", "1355", "ヨントウサン", "見本三郎", "見本"),
                  sheetRunner(4, "04", "1358", "ヨントウヨン", "仮名", "仮厩舎")};
  // The place payouts are written as zeros, while the place horse numbers stay blank.
  race.fields = {{L::categoryCode, "3"},          {L::conditionName, "別定"},      {L::weatherCode, "2"},
                 {L::goingCode, "3"},             {L::winPayHorseNo1, "01"},     {L::winPayout1, "000130"},
                 {L::placePayout1, "000000"},     {L::placePayout2, "000000"},   {L::placePayout3, "000000"},
                 {L::bracketQuinellaComb1, "12"}, {L::quinellaComb1, "0102"}};
  return race;
}

// An old-format race of ten runners (中山, 2001/01/06): no jockey or
// trainer names, no passing point codes, no wide pairs.
inline std::string oldFormatRaceLine() {
  OldRace race;
  race.meetingKey = "0520010101";
  race.raceNo = 11;
  race.runners = tenRunners();
  OldLine line;
  // The base line from the race spec is written first, and every later at() and block() call
  // patches over it. The calls chain because each returns the line.
  line.at(1, oldLineOf(race));
  // Text values go through the Shift_JIS conversion before writing, so positions count Shift_JIS
  // bytes.
  line.at(54, "050").at(57, text::utf8ToSjis("ﾆｭｰｲﾔｰｽﾃｰｸｽ")).at(87, "3").at(100, "0").at(101, "1").at(104, "3");
  line.at(125, text::utf8ToSjis("ハンデ"));
  line.at(205, "12").at(207, "000520").at(213, "02").at(225, "0102");
  line.at(251, "01").at(253, "000240").at(267, "01").at(275, "02").at(283, "03");
  const char* laps[]{"123", "109", "115", "120", "121", "119", "117", "124"};
  for (int k = 0; k < 8; ++k) line.at(299 + 3 * k, laps[k]);
  line.at(353, "(1,2)3-4").at(463, "1,2-3(4,5)");
  // Each runner i gets values that vary with i, so the ten runners differ. Runner 1 alone gets
  // blanks at block offsets 91 and 93; the others get "00" and i % 9 there.
  for (int i = 1; i <= 10; ++i) {
    line.block(i, 8, text::utf8ToSjis("ｷｭｳｼｷ" + text::zeroPadded(i, 2)));
    line.block(i, 42, std::to_string(i % 3)).block(i, 43, text::zeroPadded(4 + i % 4, 2));
    line.block(i, 51, std::to_string((i + 1) / 2)).block(i, 56, i % 2 ? "560" : "540");
    line.block(i, 59, i == 7 ? "2" : " ").block(i, 60, "0300" + std::to_string(i % 10));
    line.block(i, 73, std::to_string(450 + i)).block(i, 76, i % 2 ? "+02" : "-06");
    line.block(i, 79, "0400" + std::to_string(i % 10)).block(i, 84, i <= 5 ? std::to_string(i - 1) : " ");
    line.block(i, 91, i == 1 ? "  " : "00").block(i, 93, i == 1 ? " " : std::to_string(i % 9));
    line.block(i, 97, std::to_string(355 + i));
  }
  return line.bytes();
}

// The lines of a sheet as the golden texts hold them: "control|text|", and
// for a row its key columns after the text.
inline std::string sheetText(const ResultsSheet& sheet) {
  std::string out;
  // Only finishing-row labels advance this index: controls starting with "Label2_" other than
  // "Label2_0" take sheet.rows in screen order.
  int row = 0;
  for (const SheetLine& line : screenLines(sheet)) {
    out += line.control + "|" + line.text + "|";
    if (line.control.rfind("Label2_", 0) == 0 && line.control != "Label2_0") {
      const sheet::FinishingRow& r = sheet.rows[static_cast<std::size_t>(row++)];
      // Key columns are appended only for rows that hold a runner, so empty rows end after their
      // text.
      if (!r.empty()) out += r.horseId + " " + r.jockeyCode + " " + r.trainerCode + "|";
    }
    out += "\n";
  }
  return out;
}

}  // namespace gallopex::testing
