// A build that takes its solar terms and new moons from a table (the web page's) has no astronomical
// engine: the equation of time, the one reading of it true solar time needs at run time, comes from the
// build's table too.
#include "calendar/astronomy.h"
#include "calendar/equation_of_time_table.h"
#include "calendar/input_error.h"

namespace xichen::calendar::astro {

double equationOfTime(double jdUt) {
    if (const std::optional<double> seconds = tabulatedEquationOfTime(jdUt))
        return *seconds;
    // Births are checked against the calendar's range first, which the table covers with days to spare.
    throw InputError("出生时刻超出可计算的范围，不能换算真太阳时");
}

} // namespace xichen::calendar::astro
