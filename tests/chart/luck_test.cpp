#include "chart/luck.h"

#include "calendar/calendar_component.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::chart {
namespace {

using calendar::CyclePair;
using calendar::Moment;
using calendar::Stem;

TEST(LuckDirection, YangManAndYinWomanCountForward) {
    struct Case {
        Sex sex;
        const char* yearStem;
        LuckDirection expected;
    };
    const Case cases[] = {
        {Sex::Male, "甲", LuckDirection::Forward},  {Sex::Female, "甲", LuckDirection::Backward},
        {Sex::Male, "乙", LuckDirection::Backward}, {Sex::Female, "乙", LuckDirection::Forward},
        {Sex::Male, "壬", LuckDirection::Forward},  {Sex::Female, "癸", LuckDirection::Forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yearStem) + (c.sex == Sex::Male ? "男" : "女"));
        EXPECT_EQ(luckDirection(c.sex, *Stem::fromText(c.yearStem)), c.expected);
    }
    EXPECT_EQ(sexOfText("男"), Sex::Male);
    EXPECT_EQ(sexOfText("女"), Sex::Female);
    EXPECT_EQ(sexOfText("male"), Sex::Female);
}

TEST(StartAge, ThreeDaysMakeAYearAndOneHourFiveDays) {
    struct Case {
        int hours;
        StartAge expected;
    };
    const Case cases[] = {
        {1, {0, 0, 5}},     {72, {1, 0, 0}},   {73, {1, 0, 5}}, {78, {1, 1, 0}},
        {754, {10, 5, 20}}, {71, {0, 11, 25}}, {0, {0, 0, 0}},  {216, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        const StartAge age = startAgeOfHours(c.hours);
        EXPECT_EQ(age.years, c.expected.years);
        EXPECT_EQ(age.months, c.expected.months);
        EXPECT_EQ(age.days, c.expected.days);
    }
}

// 1980 芒种 fell at 06-05 21:03:44.4 and 小暑 at 07-07 07:23:56.3 China Standard Time.
TEST(HoursToMonthTerm, WholeHoursToTheMonthOpeningTerm) {
    struct Case {
        Moment birth;
        LuckDirection direction;
        int hours;
    };
    const Case cases[] = {
        {{1980, 6, 2, 20, 33, 44}, LuckDirection::Forward, 72}, // 72 h 30 min before 芒种
        {{1980, 6, 2, 19, 33, 44}, LuckDirection::Forward, 73},
        {{1980, 6, 2, 14, 33, 44}, LuckDirection::Forward, 78},
        {{1980, 6, 5, 20, 3, 0}, LuckDirection::Forward, 1}, // 1 h 0 min 44 s before
        // 30 minutes before 芒种 is less than an hour: the next term, 小暑, 754 h 50 min later.
        {{1980, 6, 5, 20, 33, 44}, LuckDirection::Forward, 754},
        {{1980, 6, 8, 21, 33, 44}, LuckDirection::Backward, 72},  // 72 h 30 min after 芒种
        {{1980, 6, 5, 21, 33, 44}, LuckDirection::Backward, 0},   // within the hour after the term
        {{1980, 6, 5, 20, 33, 44}, LuckDirection::Backward, 747}, // from 立夏 05-05 16:44:28.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(calendar::isoText(c.birth));
        EXPECT_EQ(hoursToMonthTerm(c.birth, 1980, c.direction), c.hours);
    }
}

TEST(LuckPillars, ThirtyMinutesBeforeATermCountedForwardStartsNearlyTenYearsOn) {
    const auto block = computeLuckPillars({1980, 6, 5, 20, 33, 44}, 1980, LuckDirection::Forward, {2026, 1, 1});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->startAge, (StartAge{10, 5, 20}));
    EXPECT_EQ(block->ages[0], 10);
    EXPECT_EQ(block->ages[9], 100);
    EXPECT_EQ(block->years[0], 1990);
    EXPECT_EQ(block->years[9], 2080);
    // The month pillar before 芒种 is 辛巳; forward the luck runs 壬午, 癸未 ….
    EXPECT_EQ(block->pillars[0].name(), "壬午");
    EXPECT_EQ(block->pillars[1].name(), "癸未");
}

TEST(LuckPillars, StepThroughTheCycleFromTheMonthPillar) {
    // 1983-10-20 lies in the 壬戌 month, 1983-12-20 in the 甲子 month (a 癸亥 year).
    const auto forward = computeLuckPillars({1983, 10, 20, 12}, 1983, LuckDirection::Forward, {2026, 1, 1});
    const auto backward = computeLuckPillars({1983, 12, 20, 12}, 1983, LuckDirection::Backward, {2026, 1, 1});
    ASSERT_TRUE(forward && backward);
    const char* const forwardNames[] = {"癸亥", "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申"};
    const char* const backwardNames[] = {"癸亥", "壬戌", "辛酉", "庚申", "己未",
                                         "戊午", "丁巳", "丙辰", "乙卯", "甲寅"};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(forward->pillars[i].name(), forwardNames[i]) << i;
        EXPECT_EQ(backward->pillars[i].name(), backwardNames[i]) << i;
    }
}

TEST(LuckPillars, CurrentPillarByAge) {
    struct Case {
        int startYears;
        int age;
        int index;
    };
    const Case cases[] = {
        {3, 12, 0}, {3, 13, 1}, {3, 0, 0}, {3, -5, 0}, {0, 9, 0}, {0, 10, 1}, {3, 92, 8}, {3, 93, 9}, {3, 140, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startYears) + " " + std::to_string(c.age));
        EXPECT_EQ(currentLuckIndex(c.startYears, c.age), c.index);
    }
    // Start age 1 year: the current age (current year − birth year) 10 is in the first pillar, 11 in the second.
    const Moment birth{1980, 6, 2, 20, 33, 44};
    EXPECT_EQ(computeLuckPillars(birth, 1980, LuckDirection::Forward, {1990, 12, 31})->currentIndex, 0);
    EXPECT_EQ(computeLuckPillars(birth, 1980, LuckDirection::Forward, {1991, 1, 1})->currentIndex, 1);
}

TEST(LuckText, BlockLines) {
    LuckPillarBlock block;
    block.startAge = {3, 4, 25};
    for (int i = 0; i < 10; ++i) {
        block.ages[i] = 3 + 10 * i;
        block.years[i] = 1983 + 10 * i;
        block.pillars[i] = CyclePair(59).next(i + 1); // 癸亥 onwards from 壬戌
    }
    EXPECT_EQ(luckBlockText(block),
              "行大运时间是3岁4月25天\r\n\r\n"
              "年龄：3岁    13岁    23岁    33岁    43岁    53岁    63岁    73岁    83岁    93岁    \r\n"
              "年份：1983    1993    2003    2013    2023    2033    2043    2053    2063    2073    \r\n"
              "大运：癸亥    甲子    乙丑    丙寅    丁卯    戊辰    己巳    庚午    辛未    壬申\r\n");
}

TEST(LuckText, OneCharacterStagesTakeSixSpacesAndTwoCharacterStagesFour) {
    LuckPillarBlock block;
    // Seen from 甲: 甲辰 衰, 乙亥 长生, 丙子 沐浴, 丁巳 病, 戊午 死, 己未 墓, 庚申 绝, 辛酉 胎, 壬戌 养, 癸亥 长生.
    const char* const pillars[] = {"甲辰", "乙亥", "丙子", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥"};
    for (std::size_t i = 0; i < 10; ++i)
        block.pillars[i] = *CyclePair::fromText(pillars[i]);
    EXPECT_EQ(luckStageLines(block, Stem(1)),
              "旺衰：衰      长生    沐浴    病      死      墓      绝      胎      养      长生    \r\n\r\n"
              "十神：比肩    劫财    食神    伤官    偏财    正财    偏官    正官    偏印    正印    \r\n\r\n");
}

} // namespace
} // namespace xichen::chart
