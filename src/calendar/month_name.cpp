#include "calendar/month_name.h"

#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"

#include <cmath>

namespace xichen::calendar {

std::string_view MonthNameByPillar(const Moment& m) {
    const FourPillars p = CalendarComponent::FourPillarsOf(m, CalendarComponent::Pillars::MonthOnly);
    return monthNameOfBranch(branchOf(p.month));
}

std::string_view MonthNameByTermWalk(const Moment& m) {
    static constexpr std::string_view kNames = "正正二二三三四四五五六六七七八八九九十十冬冬";
    if (m.year < 1880 || m.year > 2079)
        return {};
    const YearTerms& terms = *calendar_data::terms(m.year);
    const LocalSeconds s = secondsOf(m);
    // The difference in whole minutes, truncated toward zero after the traditional small offset: a
    // moment has reached a term unless it is 61 seconds or more before it.
    auto reached = [s](LocalSeconds t) {
        const double minutes = static_cast<double>(s - t) / 60.0 + 0.000005787;
        return std::trunc(minutes) >= -0.0000001;
    };
    // T(1) … T(22) are 立春 … 冬至 (the calendar's terms 3 … 24), T(23) and T(24) 小寒 and 大寒 of January.
    int i = 1;
    for (; i <= 24; ++i)
        if (!reached(terms[i <= 22 ? i + 1 : i - 23]))
            break;
    const int d = i - 1;
    if (d == 0) // before 立春: 腊 from 小寒 of the same January on, 冬 before it
        return reached(terms[0]) ? std::string_view("腊") : std::string_view("冬");
    if (d >= 22)
        return "冬";
    return kNames.substr((d - 1) * 3u, 3);
}

} // namespace xichen::calendar
