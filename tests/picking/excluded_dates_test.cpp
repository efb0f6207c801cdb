/*
 * Tests that parseExcludedDates splits a list of dates on ASCII and full-width separators and on
 * whitespace, keeps the dates in input order, and fails the whole list with an error text when any
 * piece is not a real YYYY-MM-DD date.
 */
#include "picking/excluded_dates.h"

#include <gtest/gtest.h>

using namespace xichen::picking;
using xichen::calendar::Date;

TEST(ExcludedDates, SeparatorsAndBadPieces) {
    EXPECT_TRUE(parseExcludedDates("").ok());
    EXPECT_TRUE(parseExcludedDates(" ,， ").dates.empty());
    // The trailing comma leaves an empty last piece, which must be skipped rather than reported.
    const ExcludedDates mixed = parseExcludedDates("2024-10-03，2024-10-05 2024-11-01、2025-01-01;2025-02-02,");
    ASSERT_TRUE(mixed.ok()) << mixed.error;
    EXPECT_EQ(mixed.dates,
              (std::vector<Date>{{2024, 10, 3}, {2024, 10, 5}, {2024, 11, 1}, {2025, 1, 1}, {2025, 2, 2}}));
    // The first input has a valid date before the invalid one, yet no dates are returned: one bad
    // piece discards all of them.
    for (const char* bad : {"2024-10-03, 2024-02-30", "2024-1-3x", "明天"}) {
        SCOPED_TRACE(bad);
        const ExcludedDates result = parseExcludedDates(bad);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.dates.empty());
    }
    EXPECT_EQ(parseExcludedDates("2024-10-03, 2024-02-30").error, "排除的日期“2024-02-30”无效，应为存在的 YYYY-MM-DD");
}

// Each separator the help names, alone between two dates and doubled (an empty piece between).
TEST(ExcludedDates, EachSeparatorAlone) {
    for (const std::string separator : {",", "，", "、", ";", "；", " ", "\t", "\n", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(separator));
        for (const std::string& between : {separator, separator + separator}) {
            const ExcludedDates r = parseExcludedDates("2024-10-03" + between + "2024-10-05");
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.dates, (std::vector<Date>{{2024, 10, 3}, {2024, 10, 5}}));
        }
    }
}
