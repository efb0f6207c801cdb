// The calendar's year data: solar-term instants, new moons and the lunar months built from them.
// Each year's data is worked out the first time it is needed and kept for the life of the process.
#pragma once

#include "calendar/civil_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace xichen::calendar {

/// First and last Gregorian years whose solar terms the calendar knows.
inline constexpr int kFirstTermYear = 1879;
inline constexpr int kLastTermYear = 2080;

/// The 24 solar-term instants of one Gregorian year, whole seconds of China Standard Time, in the
/// calendar's order 1 小寒 … 24 冬至 (index 0 … 23).
using YearTerms = std::array<LocalSeconds, 24>;

/// One lunar month: its first day, length, number 1-12 and leap flag, and the lunar year it belongs to
/// (the Gregorian year in which that year's 正月 begins).
struct LunarMonth {
    DayNumber firstDay = 0;
    int days = 0; // 29 or 30
    int number = 0;
    bool leap = false;
    int lunarYear = 0;
};

/// A lunar date.
struct LunarDate {
    int year = 0;
    int month = 0;
    bool leap = false;
    int day = 0;       // [1, 30]
    int monthDays = 0; // 29 or 30
};

namespace calendar_data {

/// The terms of a Gregorian year 1879-2080, or nullopt outside.
const YearTerms* terms(int year);

/// The whole-second instant of term `index` (1 小寒 … 24 冬至) of `year`, or nullopt outside the years known.
std::optional<LocalSeconds> term(int year, int index);

/// First and last lunations the calendar knows (k = 0: the new moon of 2000-01-06); their new moons
/// fall from 1879-11 to 2080-02.
inline constexpr int kFirstLunation = -1486;
inline constexpr int kLastLunation = 991;

/// The new moon of lunation k, whole seconds CST; nullopt outside the lunations known.
std::optional<LocalSeconds> newMoon(int k);

/// All new moons the calendar knows, ascending (every one worked out, where they are not compiled in).
std::vector<LocalSeconds> newMoons();

/// The lunar months of the year from the month holding 冬至 of `year` − 1 up to the month holding 冬至
/// of `year` (twelve, or thirteen with a leap month), for 1900-2049.
const std::vector<LunarMonth>* monthsBetweenSolstices(int year);

/// The lunar date of a Gregorian day; nullopt outside the months known.
std::optional<LunarDate> lunarDateOf(DayNumber day);

/// Month `month` of lunar year `year` (the leap one when `leap`); nullptr when it does not exist.
const LunarMonth* lunarMonthOf(int year, int month, bool leap);

} // namespace calendar_data
} // namespace xichen::calendar
