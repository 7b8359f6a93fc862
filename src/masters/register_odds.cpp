#include "masters/register_odds.h"

#include <set>
#include <string>

#include "registration/gap_step_sort.h"
#include "registration/input_checks.h"
#include "registration/registration_frame.h"
#include "storage/odds_record.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

constexpr int kOddsLineBytes = 1502;

bool noOdds(std::string_view field) { return field == "*    " || field == "-    " || field == "/    "; }

}  // namespace

std::filesystem::path oddsFilePath(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey) {
  return folder / ("database\\odds_data\\" + std::string(venueCode) + std::string(dayKey) + ".dbf");
}

void registerOdds(AppContext& ctx, const std::filesystem::path& archive) {
  RegistrationFrame frame(ctx, {"オッズデータを登録中　：", "オッズ", kOddsLineBytes, WithoutBackup::Delete}, archive);
  frame.addWorkFile("zep_ods.zd2");
  frame.run([&] {
    // Each venue-day's file is looked up once.
    FileScope paths(FileScope::Keep::Paths);
    OddsRecord odds;
    std::string year;
    std::string venueDay;              // the venue-day the buffer holds
    std::set<std::string> venueDays;  // venue-days written by this run
    auto input = frame.open("zep_ods.zd2");
    while (const auto line = frame.nextLine(input)) {
      const std::string_view venue = text::mid(*line, 1, 2);
      const std::string_view dayKey = text::mid(*line, 13, 8);
      requireDigits(venue, 2);
      requireDayKey(dayKey);
      const std::string key = std::string(venue) + std::string(dayKey);
      auto file = RecordFile::openForWriting(oddsFilePath(ctx.folder, venue, dayKey), OddsLayout::size);
      if (key != venueDay) {
        // Each venue-day starts from its own races only: empty, or what this
        // run has written for it already.
        odds.clear();
        if (venueDays.count(key)) file.read(1, odds);
        venueDay = key;
        venueDays.insert(key);
      }
      const std::int16_t runners = vb::int16Of(text::mid(*line, 110, 2));
      const std::int16_t race = vb::int16Of(text::mid(*line, 11, 2));
      vb::Array2<float, 1, 12, 1, 18> sortKeys;
      vb::Array<std::int16_t, 1, 18> horseAt;
      for (std::int16_t h = 1; h <= runners; h = vb::i16(h + 1)) {
        const std::string_view field = text::mid(*line, 162 + 5 * (h - 1), 5);
        float value = kOddsScratched;
        if (!noOdds(field)) value = static_cast<float>(static_cast<double>(vb::int32Of(field)) * 0.1);
        odds.set(OddsLayout::winOdds, race, h, value);
        sortKeys(race, h) = value;
        horseAt(h) = h;
      }
      // The runners of this race in a row of their own, sorted until no
      // exchange is left, so that the ranks follow the odds.
      struct RaceRow {
        vb::Array2<float, 1, 12, 1, 18>& keys;
        long race;
        float& operator()(long h) { return keys(race, h); }
      } row{sortKeys, race};
      gapStepSortFully(row, runners, SortOrder::Ascending, horseAt);
      for (std::int16_t p = 1; p <= runners; p = vb::i16(p + 1)) odds.set(OddsLayout::popularity, race, horseAt(p), p);
      file.write(1, odds);
      file.close();
      year = std::string(text::mid(*line, 13, 4));
    }
    frame.succeed(year);
  });
}

}  // namespace gallopex
