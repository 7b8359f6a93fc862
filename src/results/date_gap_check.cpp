/*
 * Decides whether a course-day's date may be registered after the last registered date, and asks
 * the user where the gap calls for it. Dates one to six days later pass silently. Earlier dates,
 * and a repeat of the last day on a run's first course-day, go through the Yes/No update-only
 * question. Longer gaps show the caller's warning with OK/Cancel.
 */
#include "results/date_gap_check.h"

#include <string>

#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

constexpr std::string_view kTitle = "ﾃﾞｰﾀ間隔ﾁｪｯｸ";
constexpr std::string_view kOlderData = "このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀより古いﾃﾞｰﾀです。\r";
constexpr std::string_view kAlreadyRegistered = "このﾃﾞｰﾀはすでに登録されています。\r";
constexpr std::string_view kUpdateOnlyLines =
    "このﾃﾞｰﾀはデータベースの更新のみ可能です。\r"
    "ZEPデータ不良等の場合のみ更新することを推奨します。\r"
    "データベースを更新しますか？。\r"
    "ﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされます。";

// The older-data and already-registered questions: Yes registers the
// records without the index pass, No stops the run.
DateCheck askUpdateOnly(UserInterface& ui, std::string_view firstLine) {
  // The box text is the caller's first line followed by the shared update-only lines.
  const Answer a = ui.message({std::string(firstLine) + std::string(kUpdateOnlyLines), std::string(kTitle),
                               MessageIcon::Question, MessageButtons::YesNo, 1});
  return a == Answer::Yes ? DateCheck::UpdateOnly : DateCheck::Refused;
}

}  // namespace

DateCheck checkCourseDayDate(UserInterface& ui, std::string_view lastDate, std::string_view date,
                             bool firstDayOnFile, std::string_view gapWarning) {
  if (lastDate.empty()) return DateCheck::Accepted;
  // d counts days from the last registered date to this one, so a date two days later gives 2.
  const long d = vb::dateDiffDays(lastDate, date);
  if (d >= 1 && d <= 6) return DateCheck::Accepted;
  if (d < 0) return askUpdateOnly(ui, kOlderData);
  // The same day asked about only for the run's first course-day with an existing file; other
  // venues of that day are registered as usual.
  if (d == 0) return firstDayOnFile ? askUpdateOnly(ui, kAlreadyRegistered) : DateCheck::SameDay;
  // Only gaps of 7 days or more reach this warning.
  const Answer a = ui.message(
      {std::string(gapWarning), std::string(kTitle), MessageIcon::Exclamation, MessageButtons::OkCancel, 1});
  return a == Answer::Ok ? DateCheck::Accepted : DateCheck::Cancelled;
}

}  // namespace gallopex
