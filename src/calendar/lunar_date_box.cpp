/*
 * Keeps one shown Gregorian day together with its lunar date and lets callers move it by a
 * Gregorian or a lunar date. Every change goes through show(), which stores the day and looks up
 * its lunar date, so both fields describe the same day. Each caller of show() first makes sure the
 * day lies inside the calendar's range; a setter given a day outside it leaves both fields
 * unchanged.
 */
#include "calendar/lunar_date_box.h"

#include "calendar/calendar_component.h"
#include "calendar/vocabulary.h"

namespace xichen::calendar {

LunarDateBox::LunarDateBox(Date initial) {
    // A start outside the range falls back to 2000-01-01, which lies inside it.
    show(inRange(initial) ? initial : Date{2000, 1, 1});
}

void LunarDateBox::show(const Date& d) {
    m_shown = d;
    m_lunar = *calendar_data::lunarDateOf(dayNumber(d));
}

void LunarDateBox::setDate(const Moment& m) {
    if (inRange(m.date()))
        show(m.date());
}

bool LunarDateBox::SetByLunarDate(int year, int month, int day, bool leap) {
    if (month < 1 || month > 12 || day < 1)
        return false;
    const calendar::LunarMonth* lm = calendar_data::lunarMonthOf(year, month, leap);
    if (!lm || day > lm->days)
        return false;
    // The month's first day number plus day − 1 gives the day's number: day 1 is firstDay itself,
    // day 30 is firstDay + 29.
    const Date d = dateOf(lm->firstDay + day - 1);
    if (!inRange(d))
        return false;
    show(d);
    return true;
}

bool LunarDateBox::SetByDate(int year, int month, int day) {
    const Date d{year, month, day};
    if (!inRange(d))
        return false;
    show(d);
    return true;
}

std::string_view LunarDateBox::YearPillarText() const {
    return CalendarComponent::FourPillarsOf(date()).year;
}

std::string LunarDateBox::LunarMonthName() const {
    return lunarMonthName(m_lunar.month, m_lunar.leap);
}

std::string_view LunarDateBox::LunarDayName() const {
    return lunarDayName(m_lunar.day);
}

} // namespace xichen::calendar
