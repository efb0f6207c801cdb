#include "calendar/month_name.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

TEST(MonthName, BothWays) {
    const struct {
        Moment moment;
        const char* byPillar;
        const char* byWalk;
    } cases[] = {
        {{2017, 2, 3, 23, 59, 59}, "正", "正"},                                            // 立春 at 23:34:04
        {{2017, 2, 3, 23, 0, 0}, "腊", "腊"},    {{2016, 12, 25, 23, 59, 59}, "冬", "冬"}, // after 冬至
        {{2017, 1, 3, 23, 59, 59}, "冬", "冬"},                                            // before 小寒 on 01-05
        {{2017, 1, 10, 23, 59, 59}, "腊", "腊"}, {{2017, 1, 25, 23, 59, 59}, "腊", "腊"},
        {{1911, 5, 6, 23, 59, 59}, "三", "四"},  // 立夏 at 1911-05-07 00:00:16
        {{1917, 12, 7, 23, 59, 59}, "十", "冬"}, // 大雪 at 1917-12-08 00:00:59
        {{2017, 2, 3, 23, 33, 4}, "腊", "正"},   // 60 s before 立春
        {{2017, 2, 3, 23, 33, 34}, "腊", "正"},  // 30 s before
        {{2017, 2, 3, 23, 33, 3}, "腊", "腊"},   // 61 s before
        {{2017, 2, 3, 23, 34, 4}, "正", "正"},   // at the instant
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoText(c.moment));
        EXPECT_EQ(MonthNameByPillar(c.moment), c.byPillar);
        EXPECT_EQ(MonthNameByTermWalk(c.moment), c.byWalk);
    }
}

TEST(MonthName, EmptyBeforeTheRange) {
    EXPECT_EQ(MonthNameByPillar({1901, 2, 10, 12, 0, 0}), "");
}

TEST(MonthName, AgreeAtEndOfEveryDayButTwo) {
    // At 23:59:59 the two differ only when a month-opening term falls within the next day's first minute.
    int differing = 0;
    for (DayNumber d = dayNumber({1901, 2, 19}); d <= dayNumber({2048, 12, 31}); ++d) {
        const Moment m = Moment::at(dateOf(d), 23, 59, 59);
        if (MonthNameByPillar(m) != MonthNameByTermWalk(m)) {
            ++differing;
            const Date day = dateOf(d);
            EXPECT_TRUE(day == (Date{1911, 5, 6}) || day == (Date{1917, 12, 7})) << isoText(day);
        }
    }
    EXPECT_EQ(differing, 2);
}
