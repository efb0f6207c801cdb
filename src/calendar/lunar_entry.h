// Lunar dates as people enter them: a month that may be a year's leap month ("闰4"), the months a lunar
// year has, and why an entered lunar date cannot be placed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::calendar {

/// An entered lunar month: its number and whether the leap month of that number is meant.
struct LunarMonthEntry {
    int month = 0;
    bool leap = false;
    friend bool operator==(const LunarMonthEntry&, const LunarMonthEntry&) = default;
};

/// Reads "4" or "闰4" (blanks around allowed); nullopt for any other text. The number is not checked.
std::optional<LunarMonthEntry> parseLunarMonth(std::string_view text);

/// The month as the lists and the tool write it: "4", "闰4".
std::string lunarMonthEntryText(const LunarMonthEntry& m);

/// The leap month of lunar year `year` (its number), or 0 when the year has none or is not known.
int leapMonthOf(int year);

/// The months of lunar year `year` in the order they come, the leap month after its namesake; the
/// twelve plain months for a year that is not known.
std::vector<LunarMonthEntry> monthsOfLunarYear(int year);

/// Why the leap month `month` of lunar year `year` cannot be meant ("农历2024年没有闰月",
/// "农历2023年的闰月是闰二月，没有闰四月"); empty when the year has it.
std::string missingLeapMonth(int year, int month);

} // namespace xichen::calendar
