// The lunar date box (农历日期框): a date picker that shows one Gregorian day and its lunar date. The
// commands also use it, hidden, as a converter between the two calendars. This is its model; the
// window wraps a widget around it.
#pragma once

#include "calendar/calendar_data.h"
#include "calendar/civil_time.h"

#include <string>
#include <string_view>

namespace xichen::calendar {

class LunarDateBox {
public:
    /// Shows `initial` (2000-01-01 when that lies outside the range).
    explicit LunarDateBox(Date initial = {2000, 1, 1});

    /// Write: shows the moment's day; a day outside 1901-02-19..2048-12-31 is ignored.
    void setDate(const Moment& m);
    /// Read: the shown day at 23:59:59, whatever time was written.
    Moment date() const { return Moment::at(m_shown, 23, 59, 59); }
    Date shownDay() const { return m_shown; }

    /// Shows day `day` of month `month` of lunar year `year` (its leap month when `leap`); false and
    /// unchanged for a month outside 1-12, a leap month the year does not have, a day beyond the month's
    /// length, or a day outside the range.
    bool SetByLunarDate(int year, int month, int day, bool leap = false);
    /// Shows that day; false and unchanged for an impossible day or one outside the range.
    bool SetByDate(int year, int month, int day);

    int LunarYear() const { return m_lunar.year; }
    int LunarMonth() const { return m_lunar.month; }
    bool LunarLeap() const { return m_lunar.leap; }
    int LunarDay() const { return m_lunar.day; }
    int LunarMonthDays() const { return m_lunar.monthDays; }
    /// The year pillar at 23:59:59 of the shown day.
    std::string_view YearPillarText() const;
    /// The lunar month name, with "闰" for a leap month.
    std::string LunarMonthName() const;
    std::string_view LunarDayName() const;

private:
    void show(const Date& d);

    Date m_shown;
    LunarDate m_lunar;
};

} // namespace xichen::calendar
