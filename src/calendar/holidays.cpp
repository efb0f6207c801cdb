#include "calendar/holidays.h"

#include "calendar/table_rows.h"

#include <algorithm>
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
            if (!date || (kind != kindText(HolidayKind::DayOff) && kind != kindText(HolidayKind::WorkDay)))
                continue;
            out.push_back(
                {*date, {row[2], kind == kindText(HolidayKind::DayOff) ? HolidayKind::DayOff : HolidayKind::WorkDay}});
        }
        std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
        return out;
    }();
    return entries;
}

} // namespace

std::optional<Holiday> holidayOn(const Date& date) {
    const std::vector<Entry>& entries = table();
    const auto it = std::lower_bound(entries.begin(), entries.end(), date,
                                     [](const Entry& e, const Date& d) { return e.date < d; });
    if (it == entries.end() || it->date != date)
        return std::nullopt;
    return it->holiday;
}

bool holidaysPublished(int year) {
    return year >= kFirstHolidayYear && year <= kLastHolidayYear;
}

std::string_view kindText(HolidayKind kind) {
    return kind == HolidayKind::DayOff ? "休" : "班";
}

} // namespace xichen::calendar
