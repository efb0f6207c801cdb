/*
 * Builds the two inputs the rules read: the couple's pillars and animals from the birth moments
 * and entered values, and a day's facts from its moment at 09:30:30, which is also written into
 * the given lunar box so that the box's lunar day, month length and read-back date can be taken.
 */
#include "analysis/context.h"

#include "calendar/calendar_component.h"
#include "calendar/input_error.h"
#include "calendar/month_name.h"

namespace xichen::analysis {

using calendar::CalendarComponent;

CoupleContext makeCoupleContext(const calendar::Moment& groomBirth, const calendar::Moment& brideBirth,
                                int brideYearNumber, std::string_view fatherAnimal, std::string_view motherAnimal) {
    CoupleContext c;
    c.groom = CalendarComponent::FourPillarsOf(groomBirth);
    c.bride = CalendarComponent::FourPillarsOf(brideBirth);
    c.brideAnimal = CalendarComponent::AnimalOfYearNumber(brideYearNumber);
    c.fatherAnimal = fatherAnimal;
    c.motherAnimal = motherAnimal;
    return c;
}

DayContext makeDayContext(const calendar::Date& date, int yearNumber, calendar::LunarDateBox& box) {
    DayContext d;
    d.date = date;
    d.moment = calendar::Moment::at(date, 9, 30, 30);
    d.pillars = CalendarComponent::FourPillarsOf(d.moment);
    box.setDate(d.moment);
    d.lunarDay = box.LunarDay();
    d.lunarMonthDays = box.LunarMonthDays();
    // Both month names come from the box's read-back date, not from the 09:30:30 moment.
    const calendar::Moment endOfDay = box.date();
    d.monthName = calendar::MonthNameByPillar(endOfDay);
    d.termWalkMonthName = calendar::MonthNameByTermWalk(endOfDay);
    d.yearAnimal = CalendarComponent::AnimalOfYearNumber(yearNumber);
    d.yearNumber = yearNumber;
    return d;
}

} // namespace xichen::analysis
