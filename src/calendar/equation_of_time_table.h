// The equation of time read from the table the build wrote with the astronomical engine (tools/calgen):
// what a build without the engine (the web page's) uses for true solar time.
#pragma once

#include <optional>

namespace xichen::calendar {

/// The equation of time in seconds (apparent minus mean solar time) at a Julian date in UT1: the cubic
/// through the table's four days nearest the instant (one value a day at 0 h UT1). Within a thousandth
/// of a second of the engine's own value over every day a birth may fall on (1901-02-19 to 2048-12-31,
/// China Standard Time); nullopt outside the table.
std::optional<double> tabulatedEquationOfTime(double jdUt);

} // namespace xichen::calendar
