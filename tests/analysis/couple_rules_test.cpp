// The couple's clash stars, the branch relations with the bride's year, 当梁 and 勾绞.
#include "analysis/rules.h"
#include "contexts.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::analysis {
namespace {

using testing::couple;
using testing::Day;

// Each row gives the groom's and bride's year pillars, a day pillar and the expected hitsClashStar
// result for each of the four stars; no row has more than one true flag, and the last row, all 甲子,
// hits none.
TEST(ClashStar, TheDayPillarOfTheYearStem) {
    struct Case {
        std::string_view groomYear, brideYear, dayPillar;
        bool wife, official, husband, heir;
    } cases[] = {
        // A groom of 甲子 on an 乙亥 day: 冲妻星 only.
        {"甲子", "丙寅", "乙亥", true, false, false, false},
        {"甲子", "丙寅", "丁丑", false, true, false, false},
        // A bride of stem 甲 on a 丁丑 day: 冲夫星; of stem 己: 冲天嗣 and not 冲夫星.
        {"丙寅", "甲子", "丁丑", false, false, true, false},
        {"丙寅", "己巳", "丁丑", false, false, false, true},
        {"癸亥", "辛丑", "甲子", false, true, false, false},
        {"癸亥", "辛丑", "壬戌", true, false, false, false},
        {"丙寅", "辛丑", "丁亥", false, false, false, true},
        {"丙寅", "壬午", "乙卯", false, false, true, false},
        {"丙寅", "壬午", "庚戌", false, false, false, true},
        {"甲子", "甲子", "甲子", false, false, false, false},
    };
    for (const auto& c : cases) {
        // The trace joins the three pillars without a separator, so a failing row reads as, for
        // example, 甲子丙寅乙亥.
        SCOPED_TRACE(std::string(c.groomYear) + std::string(c.brideYear) + std::string(c.dayPillar));
        // Only the two year pillars are set here; the bride's animal and the parents keep the
        // defaults of couple.
        const CoupleContext cc = couple(c.groomYear, c.brideYear);
        // Day sets only the day pillar, lunar day 1 and a 30-day month, and converts to const
        // DayContext& for each call below.
        const Day day(c.dayPillar);
        EXPECT_EQ(hitsClashStar(ClashStar::Wife, cc, day), c.wife);
        EXPECT_EQ(hitsClashStar(ClashStar::Official, cc, day), c.official);
        EXPECT_EQ(hitsClashStar(ClashStar::Husband, cc, day), c.husband);
        EXPECT_EQ(hitsClashStar(ClashStar::Heir, cc, day), c.heir);
    }
}

// Pairs such as 子 with 午 and 卯 with 子 appear in both orders, so the result must not depend on
// which side holds which branch; a same-branch day gives punishment only for 辰 and 亥 among these
// rows, and nothing for 寅 or 子.
TEST(BranchRelation, EitherOrderOfTheBridesYearBranchAndTheDayBranch) {
    struct Case {
        std::string_view brideYear, dayPillar;
        bool clash, punishment, harm, broken;
    } cases[] = {
        {"甲子", "甲午", true, false, false, false},  {"甲午", "甲子", true, false, false, false},
        {"甲辰", "甲辰", false, true, false, false},  {"甲寅", "甲寅", false, false, false, false},
        {"乙卯", "甲子", false, true, false, false},  {"甲子", "乙卯", false, true, false, false},
        {"乙亥", "乙亥", false, true, false, false},  {"甲子", "乙未", false, false, true, false},
        {"乙未", "甲子", false, false, true, false},  {"乙卯", "甲辰", false, false, true, false},
        {"甲子", "乙酉", false, false, false, true},  {"乙丑", "甲辰", false, false, false, true},
        {"甲申", "乙巳", false, false, false, true},  {"甲寅", "乙巳", false, false, true, false},
        {"甲子", "甲子", false, false, false, false}, {"乙丑", "乙未", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.brideYear) + std::string(c.dayPillar));
        // The groom's pillar is 甲子 in every row, so any change in result comes from the bride's
        // year pillar and the day pillar alone.
        const CoupleContext cc = couple("甲子", c.brideYear);
        const Day day(c.dayPillar);
        EXPECT_EQ(hitsBranchRelation(BranchRelation::Clash, cc, day), c.clash);
        EXPECT_EQ(hitsBranchRelation(BranchRelation::Punishment, cc, day), c.punishment);
        EXPECT_EQ(hitsBranchRelation(BranchRelation::Harm, cc, day), c.harm);
        EXPECT_EQ(hitsBranchRelation(BranchRelation::Break, cc, day), c.broken);
    }
}

// The groom is again fixed, so only the bride's year branch and the day branch matter: for a bride
// of 丑 the 辰 day is 当梁, the 戌 day 勾绞 and the 子 day neither, and no row expects both.
TEST(DangLiangGouJiao, TheDayBranchOfTheBridesYearBranch) {
    struct Case {
        std::string_view brideYear, dayPillar;
        bool dangLiang, gouJiao;
    } cases[] = {
        {"乙丑", "甲辰", true, false}, {"乙丑", "甲戌", false, true}, {"乙丑", "甲子", false, false},
        {"甲子", "乙卯", true, false}, {"甲子", "乙酉", false, true}, {"甲申", "乙亥", true, false},
        {"甲申", "乙巳", false, true}, {"乙亥", "甲寅", true, false}, {"乙亥", "甲申", false, true},
        {"丙午", "乙卯", true, false}, {"丙午", "乙酉", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.brideYear) + std::string(c.dayPillar));
        const CoupleContext cc = couple("甲子", c.brideYear);
        // Each call gets its own temporary Day, which lives until the end of the full expression
        // and so outlasts the reference the rule takes.
        EXPECT_EQ(hitsDangLiang(cc, Day(c.dayPillar)), c.dangLiang);
        EXPECT_EQ(hitsGouJiao(cc, Day(c.dayPillar)), c.gouJiao);
    }
}

} // namespace
} // namespace xichen::analysis
