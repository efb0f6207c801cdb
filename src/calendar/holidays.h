// China's public holidays as the State Council's General Office published them year by year: the days off
// (休) of each holiday and the weekend days turned into working days (班) around them.
#pragma once

#include "calendar/civil_time.h"

#include <optional>
#include <string_view>

namespace xichen::calendar {

/// 休: a day off of a public holiday; 班: a Saturday or Sunday made a working day for one.
enum class HolidayKind { DayOff, WorkDay };

/// The holiday mark of one date: the holiday's name ("春节", "中秋节、国庆节") and whether the date is off or worked.
struct Holiday {
    std::string_view name;
    HolidayKind kind;
};

/// The years whose schedules the table holds.
inline constexpr int kFirstHolidayYear = 2008;
inline constexpr int kLastHolidayYear = 2026;

/// The holiday mark of a date; nullopt for an ordinary day, or a year the table does not cover.
std::optional<Holiday> holidayOn(const Date& date);
/// Whether the table holds the schedule of the year (kFirstHolidayYear..kLastHolidayYear).
bool holidaysPublished(int year);
/// "休" or "班".
std::string_view kindText(HolidayKind kind);

} // namespace xichen::calendar
