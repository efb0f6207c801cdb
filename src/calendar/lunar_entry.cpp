/*
 * Reads and writes lunar months as entered, a number that may start with 闰, and answers questions
 * about a lunar year's leap month. leapMonthOf finds the leap month by asking
 * calendar_data::lunarMonthOf for the leap month of each number from 1 to 12. monthsOfLunarYear
 * and missingLeapMonth build their lists and messages from its answer.
 */
#include "calendar/lunar_entry.h"

#include "calendar/calendar_data.h"
#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"

namespace xichen::calendar {
namespace {

constexpr std::string_view kLeap = "闰";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<LunarMonthEntry> parseLunarMonth(std::string_view text) {
    text = trimmed(text);
    LunarMonthEntry entry;
    if (text.starts_with(kLeap)) {
        entry.leap = true;
        text.remove_prefix(kLeap.size());
    }
    // After the 闰 prefix only one or two bytes may remain, so " 12 " and "闰4" pass but "123" does
    // not. A leading '-' or a blank, such as one between 闰 and the digits, is refused before
    // parseInt sees the text.
    if (text.empty() || text.size() > 2 || text.front() == '-' || text.front() == ' ')
        return std::nullopt;
    const auto n = parseInt(text);
    if (!n)
        return std::nullopt;
    entry.month = *n;
    return entry;
}

std::string lunarMonthEntryText(const LunarMonthEntry& m) {
    return (m.leap ? std::string(kLeap) : std::string()) + std::to_string(m.month);
}

int leapMonthOf(int year) {
    for (int month = 1; month <= 12; ++month)
        if (calendar_data::lunarMonthOf(year, month, true))
            return month;
    // 0 means no leap month was found for any of the twelve numbers.
    return 0;
}

std::vector<LunarMonthEntry> monthsOfLunarYear(int year) {
    const int leap = leapMonthOf(year);
    std::vector<LunarMonthEntry> months;
    for (int month = 1; month <= 12; ++month) {
        months.push_back({month, false});
        // The leap month follows its namesake: a year whose leap month is 4 gives 1, 2, 3, 4, 闰4,
        // 5 … 12, thirteen entries.
        if (month == leap)
            months.push_back({month, true});
    }
    return months;
}

std::string missingLeapMonth(int year, int month) {
    const int leap = leapMonthOf(year);
    if (leap == month)
        return {};
    const std::string prefix = "农历" + std::to_string(year) + "年";
    if (leap == 0)
        return prefix + "没有闰月";
    // lunarMonthName has names only for 1–12, so any other number is written as 闰 plus the bare
    // number, such as 闰13月.
    return prefix + "的闰月是" + lunarMonthName(leap, true) + "，没有" +
           (month >= 1 && month <= 12 ? lunarMonthName(month, true) : "闰" + std::to_string(month) + "月");
}

} // namespace xichen::calendar
