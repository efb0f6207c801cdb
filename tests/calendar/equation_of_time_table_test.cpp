// The equation of time of the build's table (what the web page's true solar time uses) held to the
// astronomical engine's own, over every day a birth may fall on.
#include "calendar/astronomy.h"
#include "calendar/calendar_component.h"
#include "calendar/equation_of_time_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace xichen::calendar;

namespace {

constexpr double kUnixEpochJd = 2440587.5;

// The Julian date in UT1 of a moment of China Standard Time.
double jdOf(const Moment& m) {
    return kUnixEpochJd + static_cast<double>(secondsOf(m) - 8 * 3600) / 86400.0;
}

} // namespace

TEST(EquationOfTimeTable, AgreesWithTheEngineAtEveryHourOfTheRange) {
    // A step of 1.1719 days walks through every hour of the day over the years, the cubic's worst
    // places between its days included: some 46,000 moments.
    const double first = jdOf(Moment::at(kFirstDay));
    const double last = jdOf(Moment::at(kLastDay, 23, 59, 59));
    double worst = 0, worstAt = 0;
    int samples = 0;
    for (double jd = first; jd <= last; jd += 1.1719, ++samples) {
        const std::optional<double> table = tabulatedEquationOfTime(jd);
        ASSERT_TRUE(table) << "no value at JD " << jd;
        const double error = std::fabs(*table - astro::equationOfTime(jd));
        if (error > worst) {
            worst = error;
            worstAt = jd;
        }
    }
    // True solar time is told in whole seconds: within a thousandth of a second, it can differ from the
    // engine's only where the engine's lies within that of a half second (one moment in five hundred).
    EXPECT_LT(worst, 1e-3) << "at JD " << worstAt;
    RecordProperty("samples", samples);
    RecordProperty("worst_microseconds", static_cast<int>(std::lround(worst * 1e6)));
    std::printf("equation of time, table against engine: %d samples, worst %.6f s at JD %.4f\n", samples, worst,
                worstAt);
}

TEST(EquationOfTimeTable, CoversTheCalendarsDaysAndNoMore) {
    // The first and last moments a birth may have, and the same moments of the day before the first and
    // the day after the last, which the table's margin of three days still holds.
    for (const Moment& m : {Moment::at(kFirstDay), Moment::at(kLastDay, 23, 59, 59), Moment{1901, 2, 18, 0, 0, 0},
                            Moment{2049, 1, 1, 23, 59, 59}}) {
        SCOPED_TRACE(isoText(m));
        const std::optional<double> table = tabulatedEquationOfTime(jdOf(m));
        ASSERT_TRUE(table);
        EXPECT_NEAR(*table, astro::equationOfTime(jdOf(m)), 1e-3);
    }
    for (const Moment& m : {Moment{1901, 1, 1, 12, 0, 0}, Moment{2049, 2, 1, 12, 0, 0}, Moment{1800, 1, 1, 0, 0, 0}})
        EXPECT_FALSE(tabulatedEquationOfTime(jdOf(m))) << isoText(m);
}
