#include "calendar/holidays.h"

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
        const std::string_view text = data::holidayFile("holidays_china.tsv").value_or("");
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            while (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const std::size_t t1 = line.find('\t');
            const std::size_t t2 = line.find('\t', t1 + 1);
            if (line.empty() || line[0] == '#' || t1 == std::string_view::npos || t2 == std::string_view::npos)
                continue;
            const std::optional<Date> date = parseDate(line.substr(0, t1));
            const std::string_view kind = line.substr(t1 + 1, t2 - t1 - 1);
            if (!date || (kind != kindText(HolidayKind::DayOff) && kind != kindText(HolidayKind::WorkDay)))
                continue;
            out.push_back({*date,
                           {line.substr(t2 + 1),
                            kind == kindText(HolidayKind::DayOff) ? HolidayKind::DayOff : HolidayKind::WorkDay}});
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
