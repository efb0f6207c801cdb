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

// Days before 1970 count backwards: day numbers and weekdays of dates whose weekday history records, and
// the seconds just before the epoch and at day boundaries before it.
TEST(CivilTime, DatesAndMomentsBefore1970) {
    const struct {
        Date date;
        DayNumber number;
        int weekday; // 0 = Sunday
    } days[] = {
        {{1901, 1, 1}, -25202, 2},  // the twentieth century began on a Tuesday
        {{1901, 2, 19}, -25153, 2}, // the calendar's first day
        {{1911, 10, 10}, -21268, 2}, {{1945, 8, 15}, -8905, 3}, {{1949, 10, 1}, -7397, 6}, {{1966, 5, 16}, -1326, 1},
        {{1968, 2, 29}, -672, 4},    {{1969, 12, 31}, -1, 3},   {{1970, 1, 1}, 0, 4},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(isoText(d.date));
        EXPECT_EQ(dayNumber(d.date), d.number);
        EXPECT_EQ(dateOf(d.number), d.date);
        EXPECT_EQ(weekday(d.date), d.weekday);
    }
    const struct {
        LocalSeconds seconds;
        Moment moment;
    } moments[] = {
        {-1, {1969, 12, 31, 23, 59, 59}},
        {-86400, {1969, 12, 31, 0, 0, 0}},
        {-86401, {1969, 12, 30, 23, 59, 59}},
        {-25153LL * 86400, {1901, 2, 19, 0, 0, 0}},
        {-25153LL * 86400 - 1, {1901, 2, 18, 23, 59, 59}},
        {-7397LL * 86400 + 15 * 3600, {1949, 10, 1, 15, 0, 0}},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.seconds);
        EXPECT_EQ(momentOf(m.seconds), m.moment);
        EXPECT_EQ(secondsOf(m.moment), m.seconds);
    }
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
