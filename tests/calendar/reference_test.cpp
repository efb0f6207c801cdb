// The calendar against the reference ephemeris: every solar term 1880-2079, every new moon and every
// lunar month 1901-2048.
#include "calendar/astronomy.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/vocabulary.h"
#include "reference.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;
using xichen::calendar::testing::instantSeconds;
using xichen::calendar::testing::readTable;

// Each row holds the year, the term index counted from 小寒, the same term counted from 立春, its
// name, and in column 7 the reference instant. 4800 rows means 200 years times 24 terms.
TEST(Reference, EverySolarTermWithinOneSecond) {
    const auto rows = readTable("solar_terms_1880_2079.tsv");
    ASSERT_EQ(rows.size(), 4800u);
    double largest = 0;
    for (const auto& row : rows) {
        const int year = std::stoi(row[0]), index = std::stoi(row[1]), n = std::stoi(row[2]);
        SCOPED_TRACE(row[0] + " " + row[3]);
        EXPECT_EQ(SolarTerm(index).name(), row[3]);
        const double reference = instantSeconds(row[7]);
        // The table value and instantSeconds use the same local-seconds scale, so their difference
        // is the error in seconds.
        const double ours = static_cast<double>(*calendar_data::term(year, index));
        largest = std::max(largest, std::fabs(ours - reference));
        EXPECT_LT(std::fabs(ours - reference), 1.0);
        // The instant operation numbers the same term from 立春.
        EXPECT_EQ(secondsOf(*CalendarComponent::SolarTermInstant(year, n)), ours);
    }
    std::cout << "largest solar-term error: " << largest << " s\n";
}

TEST(Reference, NewMoonsWithinHalfAMinute) {
    const auto rows = readTable("new_moons_1880_2080.tsv");
    const auto moons = calendar_data::newMoons();
    // Equal counts let the computed new moons be paired with the reference rows by position alone.
    ASSERT_EQ(moons.size(), rows.size());
    double largest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double error = static_cast<double>(moons[i]) - instantSeconds(rows[i][3]);
        largest = std::max(largest, std::fabs(error));
        EXPECT_LT(std::fabs(error), 30.0) << rows[i][3];
    }
    std::cout << "largest new-moon error: " << largest << " s\n";
}

// Each reference month is checked at both ends. Its first day must map to day 1 with the right
// year, month, leap flag and length, and its last day must map to the day equal to that length.
TEST(Reference, EveryLunarMonthIdentical) {
    const auto rows = readTable("lunar_months_1901_2048.tsv");
    ASSERT_GT(rows.size(), 1800u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[4]);
        const int year = std::stoi(row[0]), month = std::stoi(row[2]), days = std::stoi(row[6]);
        const bool leap = row[3] == "1";
        const auto first = parseDate(row[4]), last = parseDate(row[5]);
        ASSERT_TRUE(first && last);
        const auto opening = calendar_data::lunarDateOf(dayNumber(*first));
        ASSERT_TRUE(opening);
        EXPECT_EQ(opening->year, year);
        EXPECT_EQ(opening->month, month);
        EXPECT_EQ(opening->leap, leap);
        EXPECT_EQ(opening->day, 1);
        EXPECT_EQ(opening->monthDays, days);
        const auto closing = calendar_data::lunarDateOf(dayNumber(*last));
        ASSERT_TRUE(closing);
        EXPECT_EQ(closing->day, days);
        EXPECT_EQ(closing->month, month);
    }
}

// The comparison here is exact equality, not a tolerance. The sample years include the ends of the
// table's span, 1880 and 2079, and the terms include both ends of the numbering, 1 and 24.
TEST(Reference, CompiledTableIsTheEngines) {
    // Whether the instants were worked out at build time or now, they come from the same engine.
    for (int year : {1880, 1917, 2017, 2079})
        for (int index : {1, 3, 12, 23, 24}) {
            SCOPED_TRACE(std::to_string(year) + " term " + std::to_string(index));
            const double tt = astro::solarTermTt(year, SolarTerm(index).longitude());
            EXPECT_EQ(astro::cstSecondsOfTt(tt), *calendar_data::term(year, index));
        }
    // New moon number 0 is checked the same way, with the engine solution converted to the table's
    // seconds.
    EXPECT_EQ(astro::cstSecondsOfTt(astro::solveNewMoon(0)), *calendar_data::newMoon(0));
}
