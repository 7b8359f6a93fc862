/*
 * Imports win odds for one day from the betting software's files in the PAT folder into each
 * racecourse's odds file. bettingOddsFiles picks the matching files and sorts them by name.
 * importBettingOddsFile reads one file's first line, checks its day, race number, runner count and
 * racecourse, then writes the odds and recomputed popularity ranks into record 1 of that
 * racecourse's odds file. importBettingOdds asks the user to confirm, plays back any waiting run,
 * imports every file under the error box and reports how it went.
 */
#include "racecard/betting_odds_import.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <string>

#include "context/message_boxes.h"
#include "masters/register_odds.h"
#include "racecard/popularity_ranking.h"
#include "racecard/race_day_opening.h"
#include "registration/pass_recovery.h"
#include "storage/odds_record.h"
#include "storage/program_folder.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

std::string lowered(std::string s) {
  // The cast to unsigned char keeps std::tolower defined for Shift-JIS bytes above 0x7F.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "Zo-???.jra" in any case.
bool isBettingOddsName(const std::string& name) {
  const std::string n = lowered(name);
  // A length of 10 with "zo-" at 0 and ".jra" at 6 leaves three free characters, so "ZO-A12.JRA"
  // matches.
  return n.size() == 10 && n.compare(0, 3, "zo-") == 0 && n.compare(6, 4, ".jra") == 0;
}

std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) vb::raise(vb::kFileNotFound, file.string());
  std::string line;
  std::getline(in, line);
  // A trailing carriage return is dropped, so a CRLF file yields the same fields as an LF one.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

MessageBoxSpec noFileBox() {
  return {"該当ｵｯｽﾞﾌｧｲﾙがありません。原因としては、単勝ｵｯｽﾞが取得されていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。",
          "登録確認", MessageIcon::Exclamation, MessageButtons::Ok, 1};
}

}  // namespace

std::vector<std::filesystem::path> bettingOddsFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& f : listFiles(folder))
    if (isBettingOddsName(f.filename().string())) files.push_back(f);
  // Names are compared in lowercase; stable_sort keeps listFiles' order for names that differ only
  // in case.
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return lowered(a.filename().string()) < lowered(b.filename().string());
  });
  return files;
}

bool importBettingOddsFile(const AppContext& ctx, const std::filesystem::path& file, std::string_view dayKey) {
  // Read-only files become writable again, as the betting software expects.
  std::error_code ec;
  // The error_code overload means a failure to add write permission is ignored and the read still
  // goes on.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  const std::string line = firstLine(file);
  // A file of another day returns false without raising, so importBettingOdds does not count it.
  if (text::mid(line, 1, 8) != dayKey) return false;

  const std::int16_t raceNo = vb::int16Of(text::trim(text::mid(line, 41, 2)));
  const std::int16_t n = vb::int16Of(text::trim(text::mid(line, 141, 2)));
  // Both ranges are checked before the race number and runner numbers are used as record positions
  // and as indexes into given and ranked.
  if (raceNo < 1 || raceNo > 12) vb::raise(vb::kSubscript, "race number " + std::to_string(raceNo));
  if (n < 1 || n > 18) vb::raise(vb::kSubscript, "runner count " + std::to_string(n));
  // The racecourse name is converted to UTF-8 before its digit is looked up; a name that is not
  // recognised raises.
  const std::string digit = venueDigitOfName(text::sjisToUtf8(text::mid(line, 29, 4)));
  if (digit.empty()) vb::raise(vb::kBadFileName, "racecourse of " + file.filename().string());

  static const std::string kScratched = text::utf8ToSjis("ﾄﾘｹｼ");
  RaceOdds given{};  // the odds to store, 0 = keep the stored value
  RaceOdds ranked{};
  for (int i = 1; i <= n; ++i) {
    // Runner i's five-character field starts at 146 + 18 × (i − 1), so runner 3's field starts at
    // 182.
    const std::string_view s = text::trim(text::mid(line, 146 + 18 * (i - 1), 5));
    float v = 0;
    // The line is still raw Shift-JIS, so the scratched marker is compared in Shift-JIS too. An
    // unparsed or non-positive number stays 0.
    if (s == kScratched) v = kOddsScratched;
    else if (const double d = vb::number(s); d > 0) v = static_cast<float>(d);
    given[static_cast<std::size_t>(i - 1)] = v;
    ranked[static_cast<std::size_t>(i - 1)] = v;
  }
  const RaceRanks ranks = popularityRanking(ranked, n);

  auto odds = RecordFile::openForWriting(oddsFilePath(ctx.folder, "0" + digit, dayKey), OddsLayout::size);
  OddsRecord record;
  // Record 1 holds every race of the day, so reading it first keeps the other races' odds.
  odds.read(1, record);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Odds of 0 keep the stored value, but the popularity of every runner 1..n is always
    // rewritten.
    if (given[k] > 0) record.set(OddsLayout::winOdds, raceNo, i, given[k]);
    record.set(OddsLayout::popularity, raceNo, i, ranks[k]);
  }
  odds.write(1, record);
  odds.close();
  return true;
}

bool importBettingOdds(AppContext& ctx, std::string_view dayKey) {
  UserInterface& ui = ctx.ui;
  if (ctx.globals.patWin.empty()) {
    ui.message({"PATﾃﾞｰﾀのﾌｫﾙﾀﾞが設定されていません。ﾒﾆｭｰのｵﾌﾟｼｮﾝ＞設定＞によりﾌｫﾙﾀﾞを設定してください。",
                "設定ｴﾗｰ", MessageIcon::None, MessageButtons::Ok, 1});
    return false;
  }
  const auto files = bettingOddsFiles(ctx.globals.patWin);
  const std::string c = std::to_string(files.size());
  const Answer answer =
      files.empty() ? (ui.message(noFileBox()), Answer::Cancel)
                    : ui.message({c + "個のﾌｧｲﾙがあります。この " + c + "ﾌｧｲﾙから該当ｵｯｽﾞを登録します。", "登録確認",
                                  MessageIcon::Question, MessageButtons::OkCancel, 1});
  if (answer != Answer::Ok) {
    ui.message({"ｵｯｽﾞﾃﾞｰﾀは登録されませんでした。", "ﾕｰｻﾞｰｷｬﾝｾﾙ", MessageIcon::None, MessageButtons::Ok, 1});
    return false;
  }
  // Odds stored over a run left waiting would be taken back by its playback.
  if (!playBackBeforeUse(ctx)) return false;
  int imported = 0;
  ui.setBusy(true);
  // An error ends the loop under the error box; files imported before it stay written, and
  // imported is not reported.
  const bool ok = runWithErrorBox(ui, [&] {
    for (const auto& file : files)
      if (importBettingOddsFile(ctx, file, dayKey)) ++imported;
  });
  ui.setBusy(false);
  if (!ok) return false;
  // imported is 0 when every file belonged to another day.
  if (imported == 0) {
    // No file of the open day: say so rather than report an import.
    ui.message(noFileBox());
    return false;
  }
  ui.message({"ｵｯｽﾞﾃﾞｰﾀの処理は完了しました。", "処理完了", MessageIcon::None, MessageButtons::Ok, 1});
  return true;
}

}  // namespace gallopex
