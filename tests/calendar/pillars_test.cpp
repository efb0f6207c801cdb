/*
 * Checks the four-pillar chart that CalendarComponent derives from a local Moment. The year and
 * month pillars turn at the exact second of 立春. The day pillar turns at 23:00, and the 子 hour runs
 * on into the next morning. Moments beyond the supported span, and impossible dates, give an empty
 * chart. The file also covers the animal of a year number and of a moment, sound-element lookup,
 * formatted lunar text and the numbering of solar-term instants.
 */
#include "calendar/calendar_component.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

namespace {
// Seconds default to zero, so most cases give only hour and minute.
FourPillars pillars(int y, int mo, int d, int h, int mi, int s = 0) {
    return CalendarComponent::FourPillarsOf({y, mo, d, h, mi, s});
}
} // namespace

TEST(Pillars, TurnAtTheInstantOfLichun) {
    // 立春 2000 at 20:40:23: one second before it is still 己卯 year, 丁丑 month.
    const FourPillars before = pillars(2000, 2, 4, 20, 40, 22);
    EXPECT_EQ(before.year, "己卯");
    EXPECT_EQ(before.month, "丁丑");
    const FourPillars at = pillars(2000, 2, 4, 20, 40, 23);
    EXPECT_EQ(at.year, "庚辰");
    EXPECT_EQ(at.month, "戊寅");
    // 20:40 is before the 23:00 day turn, so crossing 立春 changes the year and month pillars but
    // leaves the day pillar alone.
    EXPECT_EQ(at.day, before.day);
}

TEST(Pillars, KnownCharts) {
    // 1949-10-01 was a 甲子 day and 2000-01-01 a 戊午 day.
    const struct {
        Moment moment;
        const char *year, *month, *day, *hour;
    } cases[] = {
        {{1949, 10, 1, 12, 0, 0}, "己丑", "癸酉", "甲子", "庚午"},
        {{2000, 1, 1, 0, 0, 0}, "己卯", "丙子", "戊午", "壬子"},
        {{1949, 10, 1, 23, 30, 0}, "己丑", "癸酉", "乙丑", "丙子"},
    };
    // The trace prints the moment, so a failing row can be identified. The third row is 23:30 on
    // the 甲子 day, which already counts as the next day 乙丑 and falls in a 子 hour.
    for (const auto& c : cases) {
        SCOPED_TRACE(isoText(c.moment));
        const FourPillars p = CalendarComponent::FourPillarsOf(c.moment);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.hour, c.hour);
    }
    // 立春 2017 at 23:34:04: 23:00 still belongs to 丙申 and 辛丑, 23:59:59 to 丁酉 and 壬寅.
    EXPECT_EQ(pillars(2017, 2, 3, 23, 0).year, "丙申");
    EXPECT_EQ(pillars(2017, 2, 3, 23, 0).month, "辛丑");
    // Both readings fall after the 23:00 day turn, yet only the one after 23:34:04 changes year
    // and month. The year and month pillars follow the term instant, not the day boundary.
    EXPECT_EQ(pillars(2017, 2, 3, 23, 59, 59).year, "丁酉");
    EXPECT_EQ(pillars(2017, 2, 3, 23, 59, 59).month, "壬寅");
}

TEST(Pillars, DayTurnsAtEleven) {
    EXPECT_NE(pillars(2010, 6, 1, 22, 59).day, pillars(2010, 6, 1, 23, 0).day);
    const FourPillars late = pillars(2010, 6, 1, 23, 0);
    const FourPillars early = pillars(2010, 6, 2, 0, 30);
    EXPECT_EQ(late.day, early.day);
    EXPECT_EQ(late.hour, early.hour);
    EXPECT_EQ(branchOf(late.hour), "子");
}

TEST(Pillars, EmptyOutsideTheRange) {
    EXPECT_TRUE(pillars(1901, 2, 18, 12, 0).empty());
    EXPECT_TRUE(pillars(2049, 1, 1, 0, 0).empty());
    EXPECT_FALSE(pillars(2048, 12, 31, 23, 59).empty());
    // 2023 has no 29 February, and the result is an empty chart rather than a date rolled forward.
    EXPECT_TRUE(CalendarComponent::FourPillarsOf({2023, 2, 29, 0, 0, 0}).empty());
}

TEST(Pillars, Animals) {
    EXPECT_EQ(CalendarComponent::AnimalOfYearNumber(1984), "鼠");
    EXPECT_EQ(CalendarComponent::AnimalOfYearNumber(1980), "猴");
    // 20 January 1980 is before that year's 立春, so the animal of the moment is the previous year's
    // 羊 rather than the 猴 of the year number 1980.
    EXPECT_EQ(CalendarComponent::AnimalOfMoment({1980, 1, 20, 12, 0, 0}), "羊");
    EXPECT_EQ(CalendarComponent::SoundElementOf("甲子"), "海中金");
}

TEST(Pillars, LunarText) {
    // At 23:59:59 the lunar date is still 初一, so the lunar day does not turn at 23:00 the way the
    // day pillar does.
    EXPECT_EQ(CalendarComponent::LunarText({1990, 1, 27, 23, 59, 59}, "%Y年%M%D   属相：%S"),
              "己巳年正月初一   属相：蛇");
    EXPECT_EQ(CalendarComponent::LunarText({2024, 2, 10, 23, 59, 59}, "%y-%m-%d %M%D"), "2024-2-10 正月初一");
}

TEST(Pillars, SolarTermInstantNumbering) {
    EXPECT_EQ(CalendarComponent::SolarTermInstant(2017, 1), (Moment{2017, 2, 3, 23, 34, 4}));
    EXPECT_EQ(CalendarComponent::SolarTermInstant(1911, 7), (Moment{1911, 5, 7, 0, 0, 16}));
    // Terms are numbered from 立春 as 1, so 23 and 24 are the 小寒 and 大寒 of the following January.
    EXPECT_EQ(CalendarComponent::SolarTermInstant(2017, 23)->month, 1); // 小寒 of the same January
    EXPECT_FALSE(CalendarComponent::SolarTermInstant(1879, 1));
    EXPECT_FALSE(CalendarComponent::SolarTermInstant(2080, 1));
    EXPECT_FALSE(CalendarComponent::SolarTermInstant(2000, 25));
}
