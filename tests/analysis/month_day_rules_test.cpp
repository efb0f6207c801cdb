// 不将日, 月厌日, 杨公忌日, 三娘煞, 周堂, 红沙, 受死日, 四绝日, 四离日, 天狗日, 正煞日.
#include "analysis/rules.h"
#include "contexts.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::analysis {
namespace {

using testing::Day;

// One rule input: the day pillar, a single-character month name as Day::month takes it, and the
// expected result.
struct PillarMonthCase {
    std::string_view pillar;
    std::string_view month;
    bool expected;
};

// month() sets both monthName and termWalkMonthName, so each row names one month; an empty month
// name matches nothing.
TEST(BuJiang, CountedPillarsOfTheMonthsSection) {
    const PillarMonthCase cases[] = {
        {"壬寅", "冬", true}, // section 十一月
        {"壬寅", "正", false},
        {"辛丑", "正", true},
        {"己卯", "正", true},
        {"戊子", "正", false}, // in parentheses
                               // only
        {"庚戌", "二", true},
        {"己丑", "二", true},
        {"戊戌", "二", false},
        {"丙申", "四", true},
        {"乙酉", "四", true},
        {"己酉", "四", false},
        {"壬戌", "六", true}, // the one pillar after "、"
        {"庚午", "十", true},
        {"辛巳", "冬", true},
        {"丙辰", "腊", true},
        {"戊辰", "腊", false},
        {"甲子", "三", true},
        {"甲子", "腊", false},
        {"辛丑", "", false},
    };
    // The trace puts a space between pillar and month, so a failing row reads as, for example, 壬寅
    // 冬.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        EXPECT_EQ(isBuJiangDay(Day(c.pillar).month(c.month)), c.expected);
    }
}

// 戊寅 is checked against all twelve month names and must never count.
TEST(BuJiang, APillarOnlyInParenthesesNeverCounts) {
    for (const std::string_view month : {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"})
        EXPECT_FALSE(isBuJiangDay(Day("戊寅").month(month))) << month;
}

// The two month names are set apart here to show which one the rule reads: the result follows
// termWalkMonthName, not monthName.
TEST(BuJiang, ReadsTheTermWalkMonthName) {
    // 丙申 counts in 四月 and not in 三月.
    EXPECT_TRUE(isBuJiangDay(Day("丙申").month("三").termWalkMonth("四")));
    EXPECT_FALSE(isBuJiangDay(Day("丙申").month("四").termWalkMonth("三")));
}

// monthlyAversion gives two flags and hit() must equal their union; no row sets both, and in each
// month the two branches that hit lie six places apart, as 戌 and 辰 in 正 or 子 and 午 in 冬.
TEST(MonthlyAversion, TwoChecksOfTheDayBranch) {
    struct Case {
        std::string_view pillar, month;
        bool aversion, opposite;
    } cases[] = {
        {"甲戌", "正", true, false}, {"甲辰", "正", false, true}, {"甲子", "正", false, false},
        {"甲子", "冬", true, false}, {"甲午", "冬", false, true}, {"乙亥", "腊", true, false},
        {"乙巳", "腊", false, true}, {"甲午", "五", true, false}, {"甲子", "五", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        const MonthlyAversion a = monthlyAversion(Day(c.pillar).month(c.month));
        EXPECT_EQ(a.aversion, c.aversion);
        EXPECT_EQ(a.opposite, c.opposite);
        EXPECT_EQ(a.hit(), c.aversion || c.opposite);
    }
}

// Only the month name and lunar day vary while the pillar stays 甲子; one month may hit on two days,
// as 七 on days 1 and 29 but not 27.
TEST(YangGong, TheLunarDayOfTheSolarTermMonth) {
    struct Case {
        std::string_view month;
        int lunarDay;
        bool hit;
    } cases[] = {
        {"二", 11, true}, {"二", 13, false}, {"正", 13, true},  {"三", 9, true},   {"三", 19, false},
        {"七", 1, true},  {"七", 29, true},  {"七", 27, false}, {"八", 27, true},  {"冬", 21, true},
        {"腊", 19, true}, {"十", 23, true},  {"六", 3, true},   {"六", 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + std::to_string(c.lunarDay));
        EXPECT_EQ(hitsYangGong(Day("甲子").month(c.month).lunar(c.lunarDay)), c.hit);
    }
}

// applies is true only on lunar days 3, 7, 13, 18, 22 and 27; hit also needs a matching pillar, so
// day 18 with 甲子 applies without a hit and day 19 with 己酉 neither applies nor hits.
TEST(SanNiangSha, OnlyOnItsSixLunarDays) {
    struct Case {
        int lunarDay;
        std::string_view pillar;
        bool applies, hit;
    } cases[] = {
        {18, "己酉", true, true},  {18, "甲子", true, false},  {19, "己酉", false, false}, {3, "庚午", true, true},
        {7, "辛未", true, true},   {13, "戊申", true, true},   {22, "丙午", true, true},   {27, "丁未", true, true},
        {27, "丙午", true, false}, {30, "丁未", false, false}, {1, "庚午", false, false},  {23, "庚午", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lunarDay) + std::string(c.pillar));
        const SometimesRule r = sanNiangSha(Day(c.pillar).lunar(c.lunarDay));
        EXPECT_EQ(r.applies, c.applies);
        EXPECT_EQ(r.hit, c.hit);
    }
}

// The fitting days depend on the month's length: day 2 fits a 29-day month but not a 30-day one,
// day 3 fits both, and day 30 of a 30-day month does not fit.
TEST(ZhouTang, TheListOfTheLunarMonthsLength) {
    struct Case {
        int lunarDay, monthDays;
        bool fits;
    } cases[] = {
        {30, 30, false}, {2, 29, true},   {2, 30, false},  {3, 30, true},   {3, 29, true},  {29, 30, true},
        {29, 29, true},  {1, 29, false},  {6, 30, true},   {6, 29, false},  {10, 29, true}, {10, 30, false},
        {26, 29, true},  {26, 30, false}, {20, 29, false}, {12, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lunarDay) + "/" + std::to_string(c.monthDays));
        EXPECT_EQ(fitsZhouTang(Day("甲子").lunar(c.lunarDay, c.monthDays)), c.fits);
    }
}

// Both rules read the day branch and month name; an empty month name hits neither, and no row
// expects both at once.
TEST(HongShaShouSi, DayBranchByMonth) {
    struct Case {
        std::string_view pillar, month;
        bool hongSha, shouSi;
    } cases[] = {
        {"乙酉", "正", true, false}, {"乙酉", "十", true, false},  {"丁巳", "二", true, false},
        {"丁巳", "冬", true, false}, {"乙丑", "腊", true, false},  {"丁巳", "正", false, false},
        {"甲子", "五", false, true}, {"甲子", "冬", false, false}, {"乙卯", "冬", false, true},
        {"甲戌", "正", false, true}, {"乙酉", "腊", false, true},  {"乙丑", "七", false, true},
        {"甲子", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        EXPECT_EQ(hitsHongSha(Day(c.pillar).month(c.month)), c.hongSha);
        EXPECT_EQ(hitsShouSi(Day(c.pillar).month(c.month)), c.shouSi);
    }
}

// The term is looked up by the year number, not by the date's year: 2017-02-02 hits siJue with
// 2017 but not with 2016, and the term day itself, 2017-02-03, hits nothing.
TEST(SiJueSiLi, TheDayBeforeTheTermsOfTheYearNumber) {
    // Terms of the reference data: 立春 2017-02-03 23:34:04, 春分 2024-03-20 11:06:24, 立夏 2017-05-05 15:31:03,
    // 冬至 2017-12-22 00:27:57.
    struct Case {
        calendar::Date date;
        int yearNumber;
        bool siJue, siLi;
    } cases[] = {
        {{2017, 2, 2}, 2017, true, false},   {{2017, 2, 3}, 2017, false, false},  {{2017, 2, 1}, 2017, false, false},
        {{2017, 2, 2}, 2016, false, false},  {{2017, 5, 4}, 2017, true, false},   {{2024, 3, 19}, 2024, false, true},
        {{2024, 3, 20}, 2024, false, false}, {{2017, 12, 21}, 2017, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(calendar::isoText(c.date));
        // year() also sets the year animal; the day pillar is 甲子 in every row, so only the date
        // and year number vary.
        const Day day = Day("甲子").date(c.date).year(c.yearNumber);
        EXPECT_EQ(hitsSiJue(day), c.siJue);
        EXPECT_EQ(hitsSiLi(day), c.siLi);
    }
}

// applies is true only for months 七 and 冬; elsewhere a pillar that hits in those months, like 甲戌,
// neither applies nor hits.
TEST(TianGou, OnlyInTheSeventhAndEleventhMonths) {
    struct Case {
        std::string_view pillar, month;
        bool applies, hit;
    } cases[] = {
        {"甲戌", "七", true, true},  {"甲子", "七", true, false},  {"甲寅", "冬", true, true},
        {"甲子", "冬", true, false}, {"甲戌", "五", false, false}, {"甲寅", "正", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        const SometimesRule r = tianGou(Day(c.pillar).month(c.month));
        EXPECT_EQ(r.applies, c.applies);
        EXPECT_EQ(r.hit, c.hit);
    }
}

// Months 三 and 七 carry two checks and the others one; in every row hit() must equal first ||
// second.
TEST(ZhengSha, OneOrTwoChecksByMonth) {
    struct Case {
        std::string_view pillar, month;
        int count;
        bool first, second;
    } cases[] = {
        {"壬申", "三", 2, true, false}, {"甲子", "三", 2, false, false}, {"乙亥", "七", 2, false, true},
        {"乙酉", "七", 2, true, false}, {"乙卯", "正", 1, true, false},  {"乙卯", "九", 1, true, false},
        {"甲辰", "二", 1, true, false}, {"甲寅", "八", 1, true, false},  {"乙丑", "六", 1, true, false},
        {"甲午", "五", 1, true, false}, {"甲子", "五", 1, false, false}, {"乙未", "十", 1, true, false},
        {"乙巳", "腊", 1, true, false}, {"乙巳", "冬", 1, true, false},  {"乙巳", "正", 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        const ZhengSha z = zhengSha(Day(c.pillar).month(c.month));
        EXPECT_EQ(z.count, c.count);
        EXPECT_EQ(z.checks[0], c.first);
        // checks[1] is compared only when count says it is used, so with one check its value is
        // left unchecked.
        if (c.count > 1) {
            EXPECT_EQ(z.checks[1], c.second);
        }
        EXPECT_EQ(z.hit(), c.first || c.second);
    }
}

} // namespace
} // namespace xichen::analysis
