/*
 * Marks dates as public-holiday days off (休) or swapped working days (班), from two sources. One is
 * a built-in table parsed once from the embedded file. The other is the user's schedules, held in
 * one process-wide static that setUserHolidays replaces whole. holidayOn asks the user's entries
 * first and the built-in table second; both are vectors sorted by date and searched by binary
 * search. readUserHolidaysFile and userHolidaysFile locate and load the user's file.
 * holidaysPublished, lastHolidayYear and holidayScheduleNote say which years are covered, counting
 * the built-in years and every year a valid user line names.
 */
#include "calendar/holidays.h"

#include "calendar/input_error.h"
#include "calendar/table_rows.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

namespace xichen::calendar::data {
std::optional<std::string_view> holidayFile(std::string_view path);
}

namespace xichen::calendar {
namespace {

struct Entry {
    Date date;
    Holiday holiday;
};

// The table, read once from the embedded file: one date a line, "YYYY-MM-DD<TAB>休|班<TAB>name", sorted by date.
const std::vector<Entry>& table() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        for (const auto& row : tableRows(data::holidayFile("holidays_china.tsv").value_or(""))) {
            if (row.size() < 3)
                continue;
            const std::optional<Date> date = parseDate(row[0]);
            const std::string_view kind = row[1];
            // A row whose date does not parse or name a real day, or whose kind is neither 休 nor
            // 班, is dropped without a message.
            if (!date || (kind != kindText(HolidayKind::DayOff) && kind != kindText(HolidayKind::WorkDay)))
                continue;
            out.push_back(
                {*date, {row[2], kind == kindText(HolidayKind::DayOff) ? HolidayKind::DayOff : HolidayKind::WorkDay}});
        }
        // Sorted because find binary-searches by date.
        std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
        return out;
    }();
    return entries;
}

// The user's schedules: their dates sorted, the names they own, the years they cover.
struct UserSchedules {
    std::vector<Entry> entries;
    // A deque, because adding at its end does not move the strings already stored, so the
    // string_views in `entries` stay valid as names are added. Moving the whole struct into user()
    // keeps those addresses too.
    std::deque<std::string> names;
    // Every year named by an accepted line, even when a later line for the same date replaced it.
    std::set<int> years;
};

UserSchedules& user() {
    // One instance shared by every caller; setUserHolidays replaces it whole.
    static UserSchedules schedules;
    return schedules;
}

// Binary search that needs `entries` sorted by date; nullptr when the date is absent.
const Entry* find(const std::vector<Entry>& entries, const Date& date) {
    const auto it = std::lower_bound(entries.begin(), entries.end(), date,
                                     [](const Entry& e, const Date& d) { return e.date < d; });
    return it == entries.end() || it->date != date ? nullptr : &*it;
}

} // namespace

std::optional<Holiday> holidayOn(const Date& date) {
    // The user's mark for a date wins over the built-in one. A date the user's lines do not name
    // falls back to the table, even in a year the user's lines cover.
    if (const Entry* e = find(user().entries, date))
        return e->holiday;
    if (const Entry* e = find(table(), date))
        return e->holiday;
    return std::nullopt;
}

bool holidaysPublished(int year) {
    return (year >= kFirstHolidayYear && year <= kLastHolidayYear) || user().years.contains(year);
}

int lastHolidayYear() {
    const std::set<int>& years = user().years;
    // With user years {2027}, this gives 2027; with {2010}, it gives 2026.
    return years.empty() ? kLastHolidayYear : std::max(kLastHolidayYear, *years.rbegin());
}

std::vector<std::string> setUserHolidays(std::string_view text, std::string_view source) {
    // Built in a local and assigned only at the end, so the previous schedules stay in force until
    // the whole text is read.
    UserSchedules schedules;
    std::vector<std::string> problems;
    int number = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // After the last line, pos goes past the end and ends the loop; a trailing '\n' adds no
        // extra empty line.
        pos = end + 1;
        ++number;
        const auto rows = tableRows(line);
        // A line that gives no row is skipped without a message, though it still counts in the
        // line numbers.
        if (rows.empty())
            continue;
        const std::vector<std::string_view>& row = rows.front();
        std::string why;
        std::optional<Date> date;
        // Checked in order; the message names only the first check that fails.
        if (row.size() < 3 || row[2].empty())
            why = "应为 日期、休或班、节日名 三栏，以制表符分开";
        else if (!(date = parseDate(row[0])))
            why = "日期“" + shownInput(row[0]) + "”无效，应为 YYYY-MM-DD";
        else if (row[1] != kindText(HolidayKind::DayOff) && row[1] != kindText(HolidayKind::WorkDay))
            why = "“" + shownInput(row[1]) + "”无效，应为 休 或 班";
        if (!why.empty()) {
            problems.push_back(std::string(source) + " 第" + std::to_string(number) + "行：" + why + "，已忽略");
            continue;
        }
        // Stored before the entry, so names.back() is this line's name.
        schedules.names.emplace_back(row[2]);
        const HolidayKind kind = row[1] == kindText(HolidayKind::DayOff) ? HolidayKind::DayOff : HolidayKind::WorkDay;
        // The name of the replaced line stays in `names`, unused.
        std::erase_if(schedules.entries, [&](const Entry& e) { return e.date == *date; }); // the later line wins
        schedules.entries.push_back({*date, {schedules.names.back(), kind}});
        schedules.years.insert(date->year);
    }
    std::stable_sort(schedules.entries.begin(), schedules.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.date < b.date; });
    user() = std::move(schedules);
    return problems;
}

std::optional<std::vector<std::string>> readUserHolidaysFile(const std::string& path, std::string_view source) {
    std::ifstream file;
    if (!path.empty())
        file.open(path, std::ios::binary);
    // An empty path is never opened, so it takes this branch. That clears the user's schedules
    // with an empty text.
    if (!file.is_open()) {
        setUserHolidays({}, source);
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return setUserHolidays(text, source);
}

std::string userHolidaysFile() {
    // An empty XDG_CONFIG_HOME counts as unset, and HOME is tried next.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/xichen/holidays.tsv";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/xichen/holidays.tsv";
    return {};
}

std::string holidayScheduleNote(const Date& firstDay, const Date& lastDay) {
    // Years before 2008 are never reported. For example, with no user file, a span from 2025-12-01
    // to 2027-01-10 stops at 2027 and says the schedules are known to 2026. Only the first
    // uncovered year is named.
    for (int year = std::max(firstDay.year, kFirstHolidayYear); year <= lastDay.year; ++year)
        if (!holidaysPublished(year))
            return std::to_string(year) + "年的法定节假日安排尚未公布（已知到" + std::to_string(lastHolidayYear()) +
                   "年）：未公布安排的日子不标休、班，也不算作法定节假日；新公布的安排可写进假日文件";
    return {};
}

std::string_view kindText(HolidayKind kind) {
    return kind == HolidayKind::DayOff ? "休" : "班";
}

} // namespace xichen::calendar
