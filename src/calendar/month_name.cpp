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
    const int year = m.year;
    if (!calendar_data::terms(year) || year < 1880 || year > 2079)
        return {};
    const LocalSeconds s = secondsOf(m);
    // The difference in whole minutes, truncated toward zero with the traditional small offset: a
    // moment has reached T unless it is 61 seconds or more before it.
    auto reached = [s](LocalSeconds t) {
        const double minutes = static_cast<double>(s - t) / 60.0 + 0.000005787;
        return std::trunc(minutes) >= -0.0000001;
    };
    int i = 1;
    for (; i <= 24; ++i) {
        const Moment t = *CalendarComponent::SolarTermInstant(year, i);
        if (!reached(secondsOf(t)))
            break;
    }
    const int d = i - 1;
    if (d == 0) {
        // Before 立春: 腊 from 小寒 of the same January on, 冬 before it.
        const Moment xiaohan = *CalendarComponent::SolarTermInstant(year, 23);
        return reached(secondsOf(xiaohan)) ? std::string_view("腊") : std::string_view("冬");
    }
    if (d >= 22)
        return "冬";
    return kNames.substr((d - 1) * 3u, 3);
}

} // namespace xichen::calendar
