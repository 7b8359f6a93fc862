#pragma once
// The race-day file database/deumadata/<DayKey>.dbf and the file it is
// built in (data.dbf), with the date check of a race-card delivery against
// the date of the last registered results ("EndDay").

#include <filesystem>
#include <string_view>

#include "context/app_context.h"

namespace gallopex {

std::filesystem::path pendingRaceDayFilePath(const ProgramFolder& folder);
std::filesystem::path raceDayFilePath(const ProgramFolder& folder, std::string_view dayKey);
// The race-card file of a meeting day, database/den_data/<MeetingKey>.dbf.
std::filesystem::path raceCardFilePath(const ProgramFolder& folder, std::string_view meetingKey);

enum class DateCheck { Accepted, Refused, Cancelled };

// The date check of a new meeting (race date yyyymmdd) against "EndDay":
// refusals show their box; a gap of more than 7 days asks once per run
// (askedGap remembers an OK). An "EndDay" that is no date is error 13.
DateCheck checkMeetingDate(AppContext& ctx, std::string_view lastResultsDate, std::string_view raceDate,
                           bool firstMeeting, bool& gapAccepted);

}  // namespace gallopex
