/*
 * Checks the naming vocabulary. The sixty-pair cycle is numbered 1 to 60 and wraps in both
 * directions, and pairs that never occur, such as 甲丑, are refused. Hour periods give 23:00 and
 * midnight the same branch. The file also covers lunar day and month names, sound elements shared
 * by two consecutive pairs, solar terms numbered from 小寒 with their ecliptic longitudes, and stem
 * and branch attributes.
 */
#include "calendar/vocabulary.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

TEST(Vocabulary, CycleEnds) {
    EXPECT_EQ(CyclePair(1).name(), "甲子");
    EXPECT_EQ(CyclePair(11).name(), "甲戌");
    EXPECT_EQ(CyclePair(60).name(), "癸亥");
    EXPECT_EQ(CyclePair(60).next().name(), "甲子");
    EXPECT_EQ(CyclePair(1).next(-1).name(), "癸亥");
    EXPECT_FALSE(CyclePair::of(Stem(1), Branch(2)).has_value()); // 甲丑 does not exist
    EXPECT_EQ(CyclePair::fromText("丙寅")->number(), 3);
    EXPECT_FALSE(CyclePair::fromText("甲丑").has_value());
    // Splitting each of the 60 pairs into stem and branch and joining them again must give back
    // the same number.
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(CyclePair::of(CyclePair(n).stem(), CyclePair(n).branch())->number(), n);
}

TEST(Vocabulary, HourPeriods) {
    const struct {
        int hour;
        const char* branch;
    } cases[] = {{23, "子"}, {0, "子"}, {1, "丑"}, {2, "丑"}, {11, "午"}, {12, "午"}, {21, "亥"}, {22, "亥"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(hourPeriod(c.hour).name(), c.branch);
    }
}

TEST(Vocabulary, LunarDayNames) {
    const struct {
        int day;
        const char* name;
    } cases[] = {{1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"},
                 {20, "廿十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(lunarDayName(c.day), c.name);
    }
}

TEST(Vocabulary, MonthNames) {
    EXPECT_EQ(lunarMonthName(4, true), "闰四月");
    EXPECT_EQ(lunarMonthName(1, false), "正月");
    EXPECT_EQ(lunarMonthName(11, false), "冬月");
    EXPECT_EQ(lunarMonthName(12, false), "腊月");
    // The branch 寅 opens the year as 正. Text that is not a branch, such as the stem 甲, gives an
    // empty name.
    EXPECT_EQ(monthNameOfBranch("寅"), "正");
    EXPECT_EQ(monthNameOfBranch("亥"), "十");
    EXPECT_EQ(monthNameOfBranch("子"), "冬");
    EXPECT_EQ(monthNameOfBranch("丑"), "腊");
    EXPECT_EQ(monthNameOfBranch("甲"), "");
}

TEST(Vocabulary, SoundElements) {
    EXPECT_EQ(soundElementOf("甲戌"), "山头火");
    EXPECT_EQ(soundElementOf("乙亥"), "山头火");
    EXPECT_EQ(soundElementOf("壬子"), "桑松木");
    EXPECT_EQ(soundElementOf("壬寅"), "金泊金");
    // Both an impossible pair and a single character give an empty result rather than an error.
    EXPECT_EQ(soundElementOf("甲丑"), "");
    EXPECT_EQ(soundElementOf("甲"), "");
}

TEST(Vocabulary, SolarTerms) {
    EXPECT_EQ(SolarTerm(1).name(), "小寒");
    EXPECT_EQ(SolarTerm(3).name(), "立春");
    EXPECT_EQ(SolarTerm(24).name(), "冬至");
    // Term 6 sits at longitude 0 and the terms are 15 degrees apart, so term 24 lies 18 terms on,
    // at 270.
    EXPECT_EQ(SolarTerm(6).longitude(), 0);              // 春分
    EXPECT_EQ(SolarTerm(24).longitude(), 270);           // 冬至
    EXPECT_EQ(SolarTerm(23).monthBranch().name(), "子"); // 大雪 opens 子
}

TEST(Vocabulary, Animals) {
    EXPECT_EQ(Branch(1).animal(), "鼠");
    EXPECT_EQ(Branch(10).animal(), "鸡");
    EXPECT_EQ(Stem(7).element(), Element::Metal);
    EXPECT_EQ(name(Stem(10).element()), "水");
    EXPECT_TRUE(Stem(5).yang());
    // Characters are counted, not bytes: two Chinese characters plus 'a' gives 3.
    EXPECT_EQ(charCount("甲子a"), 3u);
}
