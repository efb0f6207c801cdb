// Building the rule inputs: the couple's context once per run, a day's context for each date judged.
#pragma once

#include "analysis/records.h"
#include "calendar/civil_time.h"
#include "calendar/lunar_date_box.h"

#include <string_view>

namespace xichen::analysis {

/// The couple from the two birth moments, the bride's birth-year number and the groom's parents' animals.
CoupleContext makeCoupleContext(const calendar::Moment& groomBirth, const calendar::Moment& brideBirth,
                                int brideYearNumber, std::string_view fatherAnimal, std::string_view motherAnimal);

/// One day's rule inputs: the date at 09:30:30 is written into the hidden lunar date box, whose lunar
/// day, month length and read-back date (23:59:59) give the lunar facts and both month names. The year
/// number (and its animal) is the year as entered, which the year and 四绝日/四离日 rules judge.
/// The date must lie in the calendar's range.
DayContext makeDayContext(const calendar::Date& date, int yearNumber, calendar::LunarDateBox& box);

} // namespace xichen::analysis
