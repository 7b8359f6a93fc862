#pragma once
// The date check of both results registrations: the date of a course-day's
// first line against the last registered results date ("EndDay"), with the
// boxes it shows, all titled "ﾃﾞｰﾀ間隔ﾁｪｯｸ".

#include <string_view>

#include "platform/user_interface.h"

namespace gallopex {

enum class DateCheck {
  Accepted,    // no date registered yet, 1 to 6 days on, or a longer gap the user accepted
  SameDay,     // another venue of the last registered day: registered as usual
  UpdateOnly,  // Yes to the older-data or the already-registered question
  Refused,     // No to either question
  Cancelled,   // Cancel at the long-gap warning
};

// lastDate: the last registered date ("yyyy/mm/dd"), empty when there is
// none; date: the course-day's valid date. firstDayOnFile: the course-day
// is the run's first and its results file exists already; only then is a
// course-day of the last registered day asked about. gapWarning: the lines
// of the long-gap warning, whose wording differs between the formats.
DateCheck checkCourseDayDate(UserInterface& ui, std::string_view lastDate, std::string_view date,
                             bool firstDayOnFile, std::string_view gapWarning);

}  // namespace gallopex
