// Hand-built rule inputs for the rule tests: only the fields a rule reads need to be set.
#pragma once

#include "analysis/records.h"
#include "calendar/calendar_component.h"

#include <string_view>

namespace xichen::analysis::testing {

/// A day: its day pillar, its month name (both ways unless set apart), month pillar and lunar facts.
struct Day {
    DayContext d;

    explicit Day(std::string_view dayPillar) {
        d.pillars.day = dayPillar;
        d.lunarDay = 1;
        d.lunarMonthDays = 30;
    }
    Day& month(std::string_view name) {
        d.monthName = d.termWalkMonthName = name;
        return *this;
    }
    Day& termWalkMonth(std::string_view name) {
        d.termWalkMonthName = name;
        return *this;
    }
    Day& monthPillar(std::string_view pillar) {
        d.pillars.month = pillar;
        return *this;
    }
    Day& lunar(int day, int monthDays = 30) {
        d.lunarDay = day;
        d.lunarMonthDays = monthDays;
        return *this;
    }
    Day& year(int number) {
        d.yearNumber = number;
        d.yearAnimal = calendar::CalendarComponent::AnimalOfYearNumber(number);
        return *this;
    }
    Day& yearAnimal(std::string_view animal) {
        d.yearAnimal = animal;
        return *this;
    }
    Day& date(calendar::Date date) {
        d.date = date;
        return *this;
    }
    operator const DayContext&() const { return d; }
};

/// A couple by their year pillars (the rules read no other pillar), the bride's animal and the groom's parents.
inline CoupleContext couple(std::string_view groomYear, std::string_view brideYear, std::string_view brideAnimal = "鼠",
                            std::string_view father = "龙", std::string_view mother = "蛇") {
    CoupleContext c;
    c.groom.year = groomYear;
    c.bride.year = brideYear;
    c.brideAnimal = brideAnimal;
    c.fatherAnimal = father;
    c.motherAnimal = mother;
    return c;
}

} // namespace xichen::analysis::testing
