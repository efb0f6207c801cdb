/*
 * Tests the civil-calendar helpers: day numbers counted from 1970-01-01 and their inverse,
 * weekdays, moments turned to seconds and back, and strict parsers for dates, moments and
 * integers. It also checks Chinese text that drops trailing zero fields, and readWrittenMoment,
 * which reads hyphen, slash, dot, Chinese and full-width forms to the same fields and refuses near
 * misses.
 */
#include "calendar/civil_time.h"

#include <gtest/gtest.h>

#include <optional>

using namespace xichen::calendar;

TEST(CivilTime, DayNumbersRoundTrip) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    // 2000 is a leap year, so February 29 lies between the two dates and the gap is 2.
    EXPECT_EQ(dayNumber({2000, 3, 1}) - dayNumber({2000, 2, 28}), 2);
    // A step of 37 days samples from late 1887 to mid 2079, so negative day numbers are checked as
    // well as positive ones.
    for (DayNumber n = -30000; n < 40000; n += 37)
        EXPECT_EQ(dayNumber(dateOf(n)), n);
    EXPECT_EQ(weekday({2024, 2, 10}), 6); // a Saturday
    // A moment before 1970 gives a negative second count, and the round trip must still land on
    // the same fields.
    EXPECT_EQ(momentOf(secondsOf({1901, 2, 19, 23, 59, 59})), (Moment{1901, 2, 19, 23, 59, 59}));
}

TEST(CivilTime, Parsing) {
    EXPECT_EQ(parseDate("2024-02-29"), (Date{2024, 2, 29}));
    // 2023 is not a leap year, so its February 29 is refused; "2023-2" lacks the day field.
    EXPECT_FALSE(parseDate("2023-02-29"));
    EXPECT_FALSE(parseDate("2023-02-30"));
    EXPECT_FALSE(parseDate("2023-2"));
    EXPECT_FALSE(parseDate("abcd-01-01"));
    // Omitted seconds read as 0, and the next case shows a one-digit hour is allowed.
    EXPECT_EQ(parseMoment("1980-04-05 04:05"), (Moment{1980, 4, 5, 4, 5, 0}));
    EXPECT_EQ(parseMoment("1980-04-05 4:05:09"), (Moment{1980, 4, 5, 4, 5, 9}));
    EXPECT_FALSE(parseMoment("1980-04-05 24:00"));
    EXPECT_FALSE(parseMoment("1980-04-05 10:ab"));
    // A date with no time is not a moment.
    EXPECT_FALSE(parseMoment("1980-04-05"));
    // Surrounding spaces are accepted, but an empty string is refused.
    EXPECT_EQ(parseInt(" 42 "), 42);
    EXPECT_FALSE(parseInt("ab"));
    EXPECT_FALSE(parseInt(""));
}

TEST(CivilTime, ChineseText) {
    // Trailing zero fields are dropped from the end: a zero second drops 秒, then a zero minute
    // drops 分, and a zero hour leaves the date alone. A zero inside, such as minute 0 before a
    // nonzero second, is still written.
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 40, 23}), "2000年2月4日20时40分23秒");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 0, 23}), "2000年2月4日20时0分23秒");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 40, 0}), "2000年2月4日20时40分");
    EXPECT_EQ(chineseText({2000, 2, 4, 0, 40, 0}), "2000年2月4日0时40分");
    EXPECT_EQ(chineseText({2000, 2, 4, 20, 0, 0}), "2000年2月4日20时");
    EXPECT_EQ(chineseText({2000, 2, 4, 0, 0, 0}), "2000年2月4日");
}

// Dates and moments as people write them, each read to the same fields, and near misses refused.
TEST(CivilTime, ReadsTheWrittenForms) {
    // hasTime is false for date-only forms, and a moment of nullopt marks a refused text.
    struct Case {
        const char* text;
        std::optional<Moment> moment; // the fields read (second 0 when none was written)
        bool hasTime = true;
    };
    const Moment m{1988, 3, 12, 8, 30, 0};
    const Moment date{1988, 3, 12, 0, 0, 0};
    const Case cases[] = {
        {"1988-03-12 08:30", m},
        {"1988-3-12T8:30", m},
        {" 1988-03-12   08:30 ", m},
        {"1988-03-12", date, false},
        {"1988/03/12 8:30", m},
        {"1988/3/12", date, false},
        {"1988.3.12", date, false},
        {"1988.03.12 08:30", m},
        {"1988年3月12日 08:30", m},
        {"1988年3月12日08:30", m},
        {"1988年03月12号 8:30", m},
        {"1988年3月12日", date, false},
        {"1988年3月12", date, false},
        {"1988年3月12日 8时30分", m},
        {"1988年3月12日8点30分", m},
        {"1988-03-12 8时30分15秒", Moment{1988, 3, 12, 8, 30, 15}},
        {"１９８８－０３－１２　０８：３０", m},
        {"１９８８年３月１２日 ８:３０", m},
        {"１９８８／３／１２", date, false},
        {"1988-03-12 08:30:09", Moment{1988, 3, 12, 8, 30, 9}},
        // refused: mixed separators, a missing field, a year not of four digits, a stray word or sign
        {"1988-03/12", std::nullopt},
        {"1988/03-12 08:30", std::nullopt},
        {"1988年3-12", std::nullopt},
        {"1988年3月", std::nullopt},
        {"88-03-12", std::nullopt},
        {"1988-03-12T 08:30", std::nullopt},
        {"1988-03-12 08:30 上午", std::nullopt},
        {"1988-03-12 8时", std::nullopt},
        {"1988-03-12 8时30", std::nullopt},
        {"1988-03-12 08:30:", std::nullopt},
        {"1988-03-12 08：", std::nullopt},
        {"1988,03,12", std::nullopt},
        {"１９８８－０３－１２\xef\xbc", std::nullopt}, // a full-width sign cut short
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto w = readWrittenMoment(c.text);
        // ASSERT stops this case here, so a refused case never reads c.moment.
        ASSERT_EQ(w.has_value(), c.moment.has_value());
        if (!w)
            continue;
        EXPECT_EQ(w->date, c.moment->date());
        // None of these texts carries 闰, so none may set the leap flag.
        EXPECT_FALSE(w->leapMonth);
        EXPECT_EQ(w->hasTime, c.hasTime);
        EXPECT_EQ(w->hour, c.moment->hour);
        EXPECT_EQ(w->minute, c.moment->minute);
        // The second is optional in the result, and value_or(0) lets a form without seconds match
        // a Moment whose second is 0.
        EXPECT_EQ(w->second.value_or(0), c.moment->second);
    }
    // 闰 before the month number sets leapMonth while the month stays 2 as written.
    for (const char* leap : {"2023-闰2-4 08:30", "2023/闰2/4", "2023年闰2月4日 8:30"}) {
        const auto w = readWrittenMoment(leap);
        ASSERT_TRUE(w) << leap;
        EXPECT_TRUE(w->leapMonth) << leap;
        EXPECT_EQ(w->date, (Date{2023, 2, 4})) << leap;
    }
    // parseDate accepts the Chinese form too, yet still checks the calendar, so 2023/2/29 is
    // refused.
    EXPECT_EQ(parseDate("2024年2月29日"), (Date{2024, 2, 29}));
    EXPECT_FALSE(parseDate("2023/2/29"));
}
