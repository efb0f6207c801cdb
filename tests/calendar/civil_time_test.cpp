#include "calendar/civil_time.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

TEST(CivilTime, DayNumbersRoundTrip) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2000, 3, 1}) - dayNumber({2000, 2, 28}), 2);
    for (DayNumber n = -30000; n < 40000; n += 37)
        EXPECT_EQ(dayNumber(dateOf(n)), n);
    EXPECT_EQ(weekday({2024, 2, 10}), 6); // a Saturday
    EXPECT_EQ(momentOf(secondsOf({1901, 2, 19, 23, 59, 59})), (Moment{1901, 2, 19, 23, 59, 59}));
}

TEST(CivilTime, Parsing) {
    EXPECT_EQ(parseDate("2024-02-29"), (Date{2024, 2, 29}));
    EXPECT_FALSE(parseDate("2023-02-29"));
    EXPECT_FALSE(parseDate("2023-02-30"));
    EXPECT_FALSE(parseDate("2023-2"));
    EXPECT_FALSE(parseDate("abcd-01-01"));
    EXPECT_EQ(parseMoment("1980-04-05 04:05"), (Moment{1980, 4, 5, 4, 5, 0}));
    EXPECT_EQ(parseMoment("1980-04-05 4:05:09"), (Moment{1980, 4, 5, 4, 5, 9}));
    EXPECT_FALSE(parseMoment("1980-04-05 24:00"));
    EXPECT_FALSE(parseMoment("1980-04-05 10:ab"));
    EXPECT_FALSE(parseMoment("1980-04-05"));
    EXPECT_EQ(parseInt(" 42 "), 42);
    EXPECT_FALSE(parseInt("ab"));
    EXPECT_FALSE(parseInt(""));
}

TEST(CivilTime, ChineseText) {
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 40, 23}), "2000年2月4日20时40分23秒");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 0, 23}), "2000年2月4日20时0分23秒");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 40, 0}), "2000年2月4日20时40分");
    EXPECT_EQ(chineseText({2000, 2, 4, 0, 40, 0}), "2000年2月4日0时40分");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 0, 0}), "2000年2月4日20时");
    EXPECT_EQ(chineseText({2000, 2, 4, 0, 0, 0}), "2000年2月4日");
}
