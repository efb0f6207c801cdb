// 天帝日, 天后日, 五离日, the season days, 阴差阳错, 黄道 and 黑道, 十二建星.
#include "analysis/rules.h"
#include "contexts.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::analysis {
namespace {

using testing::Day;

// Both flags come from the day pillar and month name; 丙寅 in 正 is both days, and an empty month
// name gives neither.
TEST(BonusDays, TianDiAndTianHou) {
    struct Case {
        std::string_view pillar, month;
        bool tianDi, tianHou;
    } cases[] = {
        {"丙寅", "正", true, true},  {"丁卯", "正", false, false}, {"甲子", "冬", true, false},
        {"甲子", "十", false, true}, {"甲申", "九", false, false}, {"丙戌", "九", true, true},
        {"庚辰", "腊", false, true}, {"壬申", "三", false, true},  {"甲午", "六", false, true},
        {"庚午", "八", false, true}, {"丙寅", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pillar) + " " + std::string(c.month));
        EXPECT_EQ(isTianDiDay(Day(c.pillar).month(c.month)), c.tianDi);
        EXPECT_EQ(isTianHouDay(Day(c.pillar).month(c.month)), c.tianHou);
    }
}

// fiveSeparationKind returns the kind's name or an empty string; 庚申 and 辛酉 share their branches
// with hitting pillars yet return empty, so the stem matters too.
TEST(FiveSeparations, KindByDayPillar) {
    struct Case {
        std::string_view pillar, kind;
    } cases[] = {
        {"甲申", "天地离日"}, {"乙酉", "天地离日"}, {"丙申", "日月离日"}, {"丁酉", "日月离日"},
        {"戊申", "人民离日"}, {"己酉", "人民离日"}, {"壬申", "汉河离日"}, {"癸酉", "汉河离日"},
        {"庚申", ""},         {"辛酉", ""},         {"甲子", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fiveSeparationKind(Day(c.pillar)), c.kind) << c.pillar;
}

// The month is given as a whole pillar and only its branch chooses the season; months 亥 and 丑 both
// take 壬子 for siJi.
TEST(SeasonDays, BySeasonOfTheMonthPillarsBranch) {
    struct Case {
        std::string_view monthPillar, dayPillar;
        bool siBie, siJi, siQiong;
    } cases[] = {
        {"丙寅", "甲戌", true, false, false}, {"丙寅", "甲子", false, true, false},
        {"丙寅", "乙亥", false, false, true}, {"戊辰", "丙戌", true, false, false},
        {"乙亥", "乙未", true, false, false}, {"乙亥", "壬子", false, true, false},
        {"乙亥", "癸亥", false, false, true}, {"乙亥", "甲子", false, false, false},
        {"丁丑", "壬子", false, true, false}, {"庚午", "乙丑", true, false, false},
        {"庚午", "丙子", false, true, false}, {"庚午", "丁亥", false, false, true},
        {"壬申", "甲辰", true, false, false}, {"壬申", "庚子", false, true, false},
        {"壬申", "辛亥", false, false, true}, {"壬申", "甲戌", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.monthPillar) + std::string(c.dayPillar));
        const Day day = Day(c.dayPillar).monthPillar(c.monthPillar);
        EXPECT_EQ(hitsSiBie(day), c.siBie);
        EXPECT_EQ(hitsSiJi(day), c.siJi);
        EXPECT_EQ(hitsSiQiong(day), c.siQiong);
    }
}

TEST(YinChaYangCuo, TwelveDayPillars) {
    for (const std::string_view p :
         {"辛卯", "壬辰", "癸巳", "丙午", "丁未", "戊申", "辛酉", "壬戌", "癸亥", "丙子", "丁丑", "戊寅"})
        EXPECT_TRUE(hitsYinChaYangCuo(Day(p))) << p;
    for (const std::string_view p : {"癸卯", "甲子", "壬寅", "辛亥"})
        EXPECT_FALSE(hitsYinChaYangCuo(Day(p))) << p;
}

// The stars of the day as the star table gives them: for each pair of month branches, the day branches of
// 青龙, 明堂, 天刑, 朱雀, 金贵, 天德, 白虎, 玉堂, 天牢, 玄武, 司命, 勾陈.
struct StarRow {
    // Two month branches of three bytes each in UTF-8, six bytes in all.
    std::string_view months;
    // Twelve day branches, one per star in kStars order; each row's cycle starts two branches
    // after the previous row's.
    std::string_view dayBranches;
};
constexpr StarRow kStarTable[] = {
    {"寅申", "子丑寅卯辰巳午未申酉戌亥"}, {"卯酉", "寅卯辰巳午未申酉戌亥子丑"}, {"辰戌", "辰巳午未申酉戌亥子丑寅卯"},
    {"巳亥", "午未申酉戌亥子丑寅卯辰巳"}, {"午子", "申酉戌亥子丑寅卯辰巳午未"}, {"未丑", "戌亥子丑寅卯辰巳午未申酉"},
};
// kStars and kYellow run parallel to the columns of dayBranches; six of the twelve stars are
// marked yellow.
constexpr std::string_view kStars[] = {"青龙", "明堂", "天刑", "朱雀", "金贵", "天德",
                                       "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
constexpr bool kYellow[] = {true, true, false, false, true, true, false, true, false, false, true, false};

// A pair with the given branches (the stem is irrelevant to these rules).
std::string_view pairOf(std::string_view branch) {
    // Tries the stems in turn until CyclePair::of accepts one with this branch and returns that
    // pair's name, or an empty view if none does.
    const auto b = calendar::Branch::fromText(branch);
    for (int s = 1; s <= 10; ++s)
        if (auto p = calendar::CyclePair::of(calendar::Stem(s), *b))
            return p->name();
    return {};
}

TEST(PathStar, EveryMonthAndDayAsTheStarTableGivesThem) {
    // substr(0, 3) and substr(3, 3) split a row's two month branches, since each character takes
    // three bytes.
    for (const StarRow& row : kStarTable)
        for (const std::string_view month : {row.months.substr(0, 3), row.months.substr(3, 3)})
            for (int i = 0; i < 12; ++i) {
                const std::string_view dayBranch = row.dayBranches.substr(i * 3u, 3);
                SCOPED_TRACE(std::string(month) + std::string(dayBranch));
                // Both pillars are built from bare branches through pairOf, since only their
                // branches matter here.
                const PathStar star = pathStar(Day(pairOf(dayBranch)).monthPillar(pairOf(month)));
                EXPECT_EQ(star.star, kStars[i]);
                EXPECT_EQ(star.yellow, kYellow[i]);
            }
}

// 建 falls on the day whose branch equals the month's, and the officers then advance one per
// branch: in month 寅, 卯 is 除, 申 破 and 丑 闭; in month 未, 丑 is 破; the small-yellow officers are 除, 定,
// 执, 危, 成 and 开.
TEST(DayOfficer, TheOfficerAndItsKind) {
    struct Case {
        std::string_view monthBranch, dayBranch, officer;
        bool smallYellow;
    } cases[] = {
        {"寅", "子", "开", true},  {"寅", "寅", "建", false}, {"寅", "巳", "平", false}, {"寅", "卯", "除", true},
        {"寅", "辰", "满", false}, {"寅", "午", "定", true},  {"寅", "未", "执", true},  {"寅", "申", "破", false},
        {"寅", "酉", "危", true},  {"寅", "戌", "成", true},  {"寅", "亥", "收", false}, {"寅", "丑", "闭", false},
        {"子", "子", "建", false}, {"子", "亥", "闭", false}, {"丑", "子", "闭", false}, {"亥", "子", "除", true},
        {"卯", "辰", "除", true},  {"未", "丑", "破", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.monthBranch) + std::string(c.dayBranch));
        const std::string_view officer = dayOfficer(Day(pairOf(c.dayBranch)).monthPillar(pairOf(c.monthBranch)));
        EXPECT_EQ(officer, c.officer);
        EXPECT_EQ(isSmallYellowOfficer(officer), c.smallYellow);
    }
}

TEST(DayOfficer, YellowPathAndOfficerCanDisagree) {
    // Month 寅, day 巳: 黄道 star 天德 but the officer 平 makes a 小黑道 day.
    const Day day = Day("乙巳").monthPillar("丙寅");
    EXPECT_TRUE(pathStar(day).yellow);
    EXPECT_EQ(pathStar(day).star, "天德");
    // The officer check is separate from the star check, so a day with a yellow star can still
    // fail isSmallYellowOfficer.
    EXPECT_FALSE(isSmallYellowOfficer(dayOfficer(day)));
}

} // namespace
} // namespace xichen::analysis
