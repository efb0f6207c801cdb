// China's public holidays as the State Council's General Office published them year by year: the days off
// (休) of each holiday and the weekend days turned into working days (班) around them.
#pragma once

#include "calendar/civil_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// The holiday mark of a date; nullopt for an ordinary day, or a year the table does not cover. A date the
/// user's schedules name is marked as they say.
std::optional<Holiday> holidayOn(const Date& date);
/// Whether the schedule of the year is known: the built-in table's years (kFirstHolidayYear..
/// kLastHolidayYear) and every year the user's schedules name.
bool holidaysPublished(int year);
/// The last year whose schedule is known, the user's included.
int lastHolidayYear();

/// The user's own schedules (a year the built-in table does not hold yet, as the General Office publishes
/// it), in the built-in table's columns: one date a line, "YYYY-MM-DD<TAB>休|班<TAB>name"; empty lines and
/// lines beginning with "#" are skipped. They are read after the built-in table: a date they name is
/// marked as they say. Replaces the schedules set before (an empty text removes them). Each bad line is
/// left out and named in the returned messages ("holidays.tsv 第3行：…，已忽略"); `source` names the file.
std::vector<std::string> setUserHolidays(std::string_view text, std::string_view source);

/// Reads the user's schedules from the file at `path` with setUserHolidays, `source` naming it in the
/// messages ("假日文件 holidays.tsv"), and returns what was said of its bad lines. A file that is not there or
/// cannot be read (or an empty path) removes the user's schedules and gives nullopt: whether that is a fault
/// is for the front end that chose the path to say (a file the user named), not for the reader.
std::optional<std::vector<std::string>> readUserHolidaysFile(const std::string& path, std::string_view source);

/// Where the user's schedules are kept when no file is named: xichen/holidays.tsv in the user's config
/// folder ($XDG_CONFIG_HOME, else ~/.config); empty when neither is set. The tool and the window read it.
std::string userHolidaysFile();

/// What to say of a span (from 2008 on) that reaches a year whose schedule is not known: its 休 and 班 are
/// not marked and its public holidays are not known. Empty when the schedules cover the span.
std::string holidayScheduleNote(const Date& firstDay, const Date& lastDay);
/// "休" or "班".
std::string_view kindText(HolidayKind kind);

} // namespace xichen::calendar
