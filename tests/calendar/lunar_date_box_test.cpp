/*
 * Tests LunarDateBox, which holds one shown Gregorian day and reports its lunar year, month, day,
 * names and month length. setDate moves any written time to 23:59:59 of that day. Writes outside
 * 1901-02-19 to 2048-12-31 are ignored. SetByLunarDate and SetByDate return false and keep the
 * shown day when the input is refused.
 */
#include "calendar/lunar_date_box.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

TEST(LunarDateBox, WriteAndReadBackAtEndOfDay) {
    LunarDateBox box;
    box.setDate({1990, 1, 27, 9, 30, 30});
    // The time of day written, 09:30:30, is replaced by 23:59:59.
    EXPECT_EQ(box.date(), (Moment{1990, 1, 27, 23, 59, 59}));
    EXPECT_EQ(box.LunarYear(), 1990);
    EXPECT_EQ(box.LunarDay(), 1);
    EXPECT_EQ(box.LunarMonthName(), "正月");
    EXPECT_EQ(box.LunarDayName(), "初一");
    EXPECT_EQ(box.YearPillarText(), "己巳"); // before 立春 1990
}

TEST(LunarDateBox, OutOfRangeWritesAreIgnored) {
    LunarDateBox box(Date{2000, 6, 1});
    // 1901-02-18 is the day before the first accepted day, and 2049-01-01 is the day after the
    // last, 2048-12-31.
    box.setDate({1901, 2, 18, 12, 0, 0});
    EXPECT_EQ(box.shownDay(), (Date{2000, 6, 1}));
    box.setDate({2049, 1, 1, 0, 0, 0});
    EXPECT_EQ(box.shownDay(), (Date{2000, 6, 1}));
    box.setDate({1901, 2, 19, 0, 0, 0});
    EXPECT_EQ(box.LunarYear(), 1901);
    EXPECT_EQ(box.LunarDayName(), "初一");
}

TEST(LunarDateBox, SetByLunarDate) {
    LunarDateBox box(Date{2000, 6, 1});
    // Lunar 1990 正月初一 is 1990-01-27, the same day as the first test.
    EXPECT_TRUE(box.SetByLunarDate(1990, 1, 1));
    EXPECT_EQ(box.shownDay(), (Date{1990, 1, 27}));
    // 2020 had a leap fourth month: the non-leap one is meant.
    EXPECT_TRUE(box.SetByLunarDate(2020, 4, 1));
    EXPECT_EQ(box.shownDay(), (Date{2020, 4, 23}));
    EXPECT_FALSE(box.LunarLeap());

    const struct {
        int year, month, day;
    } refused[] = {{2020, 0, 1}, {2020, 13, 1}, {2020, 1, 0}, {1900, 12, 1}, {2049, 1, 1}, {2023, 1, 30}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day));
        EXPECT_FALSE(box.SetByLunarDate(r.year, r.month, r.day));
        EXPECT_EQ(box.shownDay(), (Date{2020, 4, 23}));
    }
}

TEST(LunarDateBox, LastDayOfAShortAndALongMonth) {
    // 2024: 正月 has 29 days (初一 2024-02-10), 二月 30 (初一 2024-03-10).
    const struct {
        int month, day;
        Date shown;
    } cases[] = {{1, 29, {2024, 3, 9}}, {2, 30, {2024, 4, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        LunarDateBox box(Date{2000, 6, 1});
        ASSERT_TRUE(box.SetByLunarDate(2024, c.month, c.day));
        EXPECT_EQ(box.shownDay(), c.shown);
        EXPECT_EQ(box.LunarDay(), c.day);
        EXPECT_EQ(box.LunarMonthDays(), c.day);
        // One day past the month's length is refused, and the shown day stays put.
        EXPECT_FALSE(box.SetByLunarDate(2024, c.month, c.day + 1));
        EXPECT_EQ(box.shownDay(), c.shown);
    }
}

TEST(LunarDateBox, SetByDate) {
    LunarDateBox box(Date{2000, 6, 1});
    EXPECT_FALSE(box.SetByDate(2023, 2, 29));
    EXPECT_FALSE(box.SetByDate(1901, 2, 18));
    EXPECT_EQ(box.shownDay(), (Date{2000, 6, 1}));
    // 2020-05-23 is 闰四月初一, so the month name carries 闰 and the month has 29 days.
    EXPECT_TRUE(box.SetByDate(2020, 5, 23)); // 闰四月初一
    EXPECT_EQ(box.LunarMonthName(), "闰四月");
    EXPECT_EQ(box.LunarMonthDays(), 29);
    // The last day of the range is accepted.
    EXPECT_TRUE(box.SetByDate(2048, 12, 31));
}
