// The solar-term month name ("正" … "腊") of a moment, worked out in two ways.
#pragma once

#include "calendar/civil_time.h"

#include <string_view>

namespace xichen::calendar {

/// The month name of the branch of the moment's month pillar; empty outside the calendar's range.
std::string_view MonthNameByPillar(const Moment& m);

/// The month name found by walking the solar terms of the moment's Gregorian year from 立春 to 冬至,
/// then 小寒 and 大寒. A moment counts as having reached a term unless it lies more than a minute
/// before it (61 seconds or more): the walk keeps the one-minute tolerance of the traditional tables.
/// Empty for a year whose terms are not known.
std::string_view MonthNameByTermWalk(const Moment& m);

} // namespace xichen::calendar
