#include "chart/stars.h"

#include "chart/chart_texts.h"
#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace xichen::chart {
namespace {

using testing::chartOf;

constexpr const char* kAuspiciousBanner =
    "\r\n---------------------------★-★-★---吉神分析---★-★-★---------------------------\r\n\r\n";
constexpr const char* kHarmfulHeading = "凶煞分析 -------------------------------------------------\r\n\r\n";

int count(const std::vector<StarHit>& hits, std::string_view heading) {
    return static_cast<int>(
        std::count_if(hits.begin(), hits.end(), [&](const StarHit& h) { return h.heading == heading; }));
}

// 丙寅 庚寅 乙未 辛巳, checked against every table by hand: 金舆 by 日干+时支 (乙巳) and 年干+日支 (丙未),
// 驿马 by 日支+时支 (未巳), 天喜 by 年支+日支 (寅未); 羊刃 by 日干+年支 and 日干+月支 (乙寅), 亡神 by
// 日支+年支 and 日支+月支 (未寅), 孤神 by 年支+时支 (寅巳), 批头星 by 年支+月支 (寅寅).
TEST(Stars, HitsInCatalogueOrderOncePerHit) {
    const BirthChart chart = chartOf("丙寅", "庚寅", "乙未", "辛巳");
    const std::vector<StarHit> auspicious = {{"金舆。", 9}, {"金舆。", 9}, {"驿马星。", 14}, {"天喜。", 20}};
    const std::vector<StarHit> harmful = {{"年上羊刃。(祖业必破)", 21}, {"月上羊刃。", 21}, {"命犯亡神。", 27},
                                          {"命犯亡神。", 27},           {"命犯孤神。", 28}, {"命犯批头星。", 33}};
    EXPECT_EQ(starHits(auspiciousStars(), chart, Sex::Male), auspicious);
    EXPECT_EQ(starHits(harmfulStars(), chart, Sex::Male), harmful);

    const std::string text = starsText(chart, Sex::Male);
    const std::string p9 = std::string("金舆。\r\n") + std::string(starParagraph(9)) + "\r\n\r\n";
    EXPECT_EQ(text.substr(0, std::string(kAuspiciousBanner).size() + 2 * p9.size()),
              std::string(kAuspiciousBanner) + p9 + p9);
    const std::string last = std::string("命犯批头星。\r\n") + std::string(starParagraph(33)) + "\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(Stars, AChartWithoutStarsShowsBothHeadingsOnly) {
    EXPECT_EQ(starsText(chartOf("乙丑", "辛未", "辛未", "辛未"), Sex::Male),
              std::string(kAuspiciousBanner) + kHarmfulHeading);
}

TEST(Stars, PeachBlossomInsideTheWallIsReportedInBothSections) {
    // Day branch 子 with year branch 酉: 墙里桃花 (子酉).
    const BirthChart chart = chartOf("乙酉", "戊寅", "壬子", "丙午");
    const auto auspicious = starHits(auspiciousStars(), chart, Sex::Male);
    const auto harmful = starHits(harmfulStars(), chart, Sex::Male);
    EXPECT_NE(std::find(auspicious.begin(), auspicious.end(), StarHit{"命犯墙里桃花。", 0}), auspicious.end());
    EXPECT_NE(std::find(harmful.begin(), harmful.end(), StarHit{"命犯墙里桃花。", 24}), harmful.end());
    const std::string text = starsText(chart, Sex::Male);
    EXPECT_NE(text.find("命犯墙里桃花。\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("命犯墙里桃花。\r\n" + std::string(starParagraph(24)) + "\r\n\r\n"), std::string::npos);
}

TEST(Stars, HeavenlyVirtueOnTheDayStemHasItsOwnHeading) {
    // Month branch 寅 pairs with 丁: the day, hour and year stems are all 丁.
    const auto hits = starHits(auspiciousStars(), chartOf("丁卯", "壬寅", "丁酉", "丁未"), Sex::Male);
    std::vector<StarHit> virtue;
    std::copy_if(hits.begin(), hits.end(), std::back_inserter(virtue),
                 [](const StarHit& h) { return h.paragraph == 1; });
    EXPECT_EQ(virtue, (std::vector<StarHit>{{"天德贵人。(日干天德更吉)", 1}, {"天德贵人。", 1}, {"天德贵人。", 1}}));
}

TEST(Stars, ThreeMarvelsNeedTheStemsInOrder) {
    struct Case {
        const char* pillars[4];
        const char* heading;
        int hits;
    };
    const Case cases[] = {
        {{"甲子", "戊辰", "庚午", "丙子"}, "天上三奇贵人。", 1},
        {{"庚子", "戊寅", "甲午", "丙寅"}, "天上三奇贵人。", 0},
        {{"乙丑", "丙戌", "丁卯", "庚子"}, "地下三奇贵人。", 1},
        {{"壬子", "癸卯", "辛酉", "戊子"}, "人中三奇贵人。", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pillars[0]) + c.pillars[1] + c.pillars[2]);
        const auto hits =
            starHits(auspiciousStars(), chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3]), Sex::Male);
        EXPECT_EQ(count(hits, c.heading), c.hits);
    }
}

TEST(Stars, GoatBladeOnTheDayBranchAddsTheDivorceSentence) {
    // 丙 day on 午: 日上羊刃.
    const std::string text = starsText(chartOf("甲子", "丙寅", "丙午", "戊子"), Sex::Female);
    EXPECT_NE(text.find("日上羊刃。\r\n" + std::string(starParagraph(21)) + "如羊刃在日支，离婚率最高，需解。\r\n\r\n"),
              std::string::npos);
}

TEST(Stars, HeavenNetAndEarthNetFollowTheYearSoundElement) {
    struct Case {
        const char* pillars[4];
        int heavenNet;
        int earthNet;
    };
    const Case cases[] = {
        // 甲戌 山头火 with 戌 in the year and day branches, 辰 in the hour: 天罗 twice, no 地网 test.
        {{"甲戌", "丙寅", "壬戌", "甲辰"}, 2, 0},
        // 丙子 涧下水 with 辰 and 巳: 地网 twice, no 天罗 test although 亥 is there.
        {{"丙子", "壬辰", "辛巳", "己亥"}, 0, 2},
        // 庚辰 白蜡金: neither.
        {{"庚辰", "辛巳", "乙亥", "丙戌"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pillars[0]);
        const auto hits =
            starHits(harmfulStars(), chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3]), Sex::Male);
        EXPECT_EQ(count(hits, "命犯天罗。"), c.heavenNet);
        EXPECT_EQ(count(hits, "命犯地网。"), c.earthNet);
    }
}

TEST(Stars, YuanChenTableDependsOnYearPolarityAndSex) {
    struct Case {
        const char* pillars[4];
        Sex sex;
        int hits;
    };
    const Case cases[] = {
        // 甲子 year with 未 month: 子未 is in table A only.
        {{"甲子", "辛未", "丙寅", "庚寅"}, Sex::Male, 1},   // yang-year man: A
        {{"甲子", "辛未", "丙寅", "庚寅"}, Sex::Female, 0}, // yang-year woman: B
        // 乙丑 year with 申 month: 丑申 is in table A only.
        {{"乙丑", "甲申", "丙寅", "庚寅"}, Sex::Female, 1}, // yin-year woman: A
        {{"乙丑", "甲申", "丙寅", "庚寅"}, Sex::Male, 0},   // yin-year man: B
        // 乙丑 year with 午 month: 丑午 is in table B only.
        {{"乙丑", "壬午", "丙寅", "庚寅"}, Sex::Male, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pillars[0]) + c.pillars[1] + (c.sex == Sex::Male ? "男" : "女"));
        const auto hits =
            starHits(harmfulStars(), chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3]), c.sex);
        EXPECT_EQ(count(hits, "命犯元辰。"), c.hits);
    }
}

TEST(Stars, RedFaceTestsTheDayStemWithTheHourBranch) {
    // 甲 day with a 午 hour: 甲午 is in the 红颜煞 and 红艳煞 tables.
    const BirthChart chart = chartOf("乙丑", "戊寅", "甲子", "庚午");
    EXPECT_EQ(count(starHits(auspiciousStars(), chart, Sex::Male), "命犯红颜煞。"), 1);
    EXPECT_EQ(count(starHits(harmfulStars(), chart, Sex::Male), "命犯红艳煞。"), 1);
}

TEST(Stars, FlowingHazeOnTheYearBranchTakesItsOwnParagraph) {
    // 庚 month stem pairs with 辰: in the year branch P30, in the day branch P31.
    const auto hits = starHits(harmfulStars(), chartOf("壬辰", "庚戌", "甲辰", "甲子"), Sex::Male);
    std::vector<int> paragraphs;
    for (const StarHit& hit : hits)
        if (hit.heading == "命犯流霞。")
            paragraphs.push_back(hit.paragraph);
    EXPECT_EQ(paragraphs, (std::vector<int>{30, 31}));
    EXPECT_NE(starParagraph(30), starParagraph(31));
}

} // namespace
} // namespace xichen::chart
