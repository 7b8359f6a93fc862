/*
 * Builds the paths of the race-day and race-card files under the program folder. Before
 * registration goes on, it checks a meeting's race date against the last registered results date.
 * Each refusal shows one critical box and returns Refused. A gap of more than seven days asks the
 * user until they accept, after which gapAccepted skips the question.
 */
#include "racecard_registration/race_day_file.h"

#include <string>

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

std::filesystem::path pendingRaceDayFilePath(const ProgramFolder& folder) {
  // The pending file has a fixed name, while raceDayFilePath names each day's file by its DayKey.
  return folder / "database\\deumadata\\data.dbf";
}

std::filesystem::path raceDayFilePath(const ProgramFolder& folder, std::string_view dayKey) {
  return folder / ("database\\deumadata\\" + std::string(dayKey) + ".dbf");
}

std::filesystem::path raceCardFilePath(const ProgramFolder& folder, std::string_view meetingKey) {
  return folder / ("database\\den_data\\" + std::string(meetingKey) + ".dbf");
}

namespace {

Answer refuse(AppContext& ctx, const char* title, const char* reason) {
  // Every refusal appends the same two lines to its reason and offers only an OK button.
  return ctx.ui.message({std::string(reason) + "\rこのﾃﾞｰﾀは登録されません。\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。",
                         title, MessageIcon::Critical, MessageButtons::Ok, 1});
}

}  // namespace

DateCheck checkMeetingDate(AppContext& ctx, std::string_view lastResultsDate, std::string_view raceDate,
                           bool firstMeeting, bool& gapAccepted) {
  // With no last results date, the run is refused.
  if (lastResultsDate.empty()) {
    refuse(ctx, "成績ﾃﾞｰﾀﾁｪｯｸ", "成績ﾃﾞｰﾀが登録されていません。");
    return DateCheck::Refused;
  }
  const std::string date = text::slashedDate(raceDate);
  // This counts the days from the last results date to the race date. A race before that date is
  // refused, and a race on the same day is refused only for the first meeting.
  const long d = vb::dateDiffDays(lastResultsDate, date);
  if (d < 0) {
    refuse(ctx, "ﾃﾞｰﾀ間隔ﾁｪｯｸ", "このﾃﾞｰﾀは最後に登録された成績ﾃﾞｰﾀより古いﾃﾞｰﾀです。");
    return DateCheck::Refused;
  }
  if (d == 0 && firstMeeting) {
    refuse(ctx, "ﾃﾞｰﾀ間隔ﾁｪｯｸ", "このﾃﾞｰﾀはすでに成績ﾃﾞｰﾀが登録されています。");
    return DateCheck::Refused;
  }
  // A gap of more than 7 days asks OK/Cancel. Any answer other than OK returns Cancelled, and OK
  // sets gapAccepted so that later meetings are not asked again.
  if (d > 7 && !gapAccepted) {
    const Answer a = ctx.ui.message(
        {"このﾃﾞｰﾀは最後に登録された成績ﾃﾞｰﾀから７日以上の間隔があります。\r"
         "このまま処理を続けると、この間のﾃﾞｰﾀが欠落してしまい、完全な予想が出来ません。\r"
         "成績データの登録を推奨致します。\r"
         "（悪天候による開催の延期、正月の不定期開催等の場合は問題ありません。）\r"
         "このまま続ける場合は[OK]を、中止する場合は[Cancel]を押してください。",
         "ﾃﾞｰﾀ間隔ﾁｪｯｸ", MessageIcon::Question, MessageButtons::OkCancel, 1});
    if (a != Answer::Ok) return DateCheck::Cancelled;
    gapAccepted = true;
  }
  return DateCheck::Accepted;
}

}  // namespace gallopex
