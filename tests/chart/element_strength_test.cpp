#include "chart/element_strength.h"

#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::chart {
namespace {

using testing::chartOf;

struct Figures {
    float metal, wood, water, fire, earth;
};

void expectRaw(const ElementScores& s, Figures f) {
    EXPECT_FLOAT_EQ(s.of(Element::Metal).raw, f.metal);
    EXPECT_FLOAT_EQ(s.of(Element::Wood).raw, f.wood);
    EXPECT_FLOAT_EQ(s.of(Element::Water).raw, f.water);
    EXPECT_FLOAT_EQ(s.of(Element::Fire).raw, f.fire);
    EXPECT_FLOAT_EQ(s.of(Element::Earth).raw, f.earth);
}

void expectPercentages(const ElementScores& s, Figures f) {
    EXPECT_FLOAT_EQ(s.of(Element::Metal).percentage, f.metal);
    EXPECT_FLOAT_EQ(s.of(Element::Wood).percentage, f.wood);
    EXPECT_FLOAT_EQ(s.of(Element::Water).percentage, f.water);
    EXPECT_FLOAT_EQ(s.of(Element::Fire).percentage, f.fire);
    EXPECT_FLOAT_EQ(s.of(Element::Earth).percentage, f.earth);
}

TEST(ElementStrength, BalancedWorkedExample) {
    const ElementScores s = weighElements(chartOf("丙寅", "庚寅", "乙卯", "丁亥"));
    expectRaw(s, {100, 350, 70, 260, 20});
    EXPECT_EQ(s.total, 1102);
    expectPercentages(s, {6.5f, 49.9f, 5.48f, 36.52f, 1.68f});
    EXPECT_EQ(s.dayElement, Element::Wood);
    EXPECT_EQ(s.groups.sameKind, "水木");
    EXPECT_EQ(s.groups.otherKind, "土火金");
    EXPECT_EQ(s.sameKind, 55);
    EXPECT_EQ(s.otherKind, 45);
    EXPECT_EQ(s.difference, 10);
    EXPECT_EQ(s.strongest, Element::Wood);
    EXPECT_EQ(s.weakest, Element::Earth);
    EXPECT_EQ(s.secondWeakest, Element::Water);
    EXPECT_EQ(s.usefulElements, "金水");
    EXPECT_EQ(elementStrengthText(s),
              "-------------------------★-★-★---五行份量分析---★-★-★-------------------------\r\n\r\n"
              "五行力量：金=100  木=350  水=70  火=260  土=20   \r\n\r\n"
              "五行比例：金=6.5  木=49.9  水=5.48  火=36.52  土=1.68  \r\n\r\n"
              "日干五行属木\r\n\r\n"
              "同类水木得分：55  异类土火金得分：45  相差：10");
}

TEST(ElementStrength, UnbalancedWorkedExample) {
    const ElementScores s = weighElements(chartOf("庚申", "壬午", "甲子", "丙寅"));
    expectRaw(s, {160, 160, 230, 200, 50});
    EXPECT_EQ(s.total, 837);
    expectPercentages(s, {14.8f, 17.43f, 17.72f, 40.62f, 9.5f});
    EXPECT_EQ(s.sameKind, 35);
    EXPECT_EQ(s.otherKind, 65);
    EXPECT_EQ(s.difference, -30);
    EXPECT_FALSE(s.usefulElements.has_value());
}

// Balance figures worked out by hand for these pillars: D = −10 is balanced, 11 and −11 are not.
TEST(ElementStrength, BalancedMeansADifferenceWithinTen) {
    struct Case {
        const char* pillars[4];
        int difference;
        bool balanced;
    };
    const Case cases[] = {
        {{"甲子", "甲子", "丁卯", "己丑"}, -10, true},
        {{"甲子", "甲子", "壬午", "己未"}, 11, false},
        {{"甲子", "辛未", "丁丑", "甲子"}, -11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pillars[0]) + c.pillars[1] + c.pillars[2] + c.pillars[3]);
        const ElementScores s = weighElements(chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3]));
        EXPECT_EQ(s.difference, c.difference);
        EXPECT_EQ(s.usefulElements.has_value(), c.balanced);
    }
}

ElementScores withPercentages(Figures f, Element dayElement = Element::Wood) {
    ElementScores s;
    s.scores[0].percentage = f.metal;
    s.scores[1].percentage = f.wood;
    s.scores[2].percentage = f.water;
    s.scores[3].percentage = f.fire;
    s.scores[4].percentage = f.earth;
    s.dayElement = dayElement;
    s.groups = StemBranchTable::elementGroups(dayElement);
    rankElements(s);
    return s;
}

TEST(ElementStrength, TiesAgainstTheTruncatedBound) {
    struct Case {
        const char* name;
        Figures percentages;
        Element strongest;
        Element weakest;
    };
    const Case cases[] = {
        {"all 20.00", {20, 20, 20, 20, 20}, Element::Metal, Element::Metal},
        {"two at 20.5 on top", {20.5f, 20.5f, 20, 19.5f, 19.5f}, Element::Wood, Element::Fire},
        {"two at 19.5 at the bottom", {19.5f, 19.5f, 21, 20, 20}, Element::Water, Element::Metal},
        {"30.5 then 30.3", {30.5f, 30.3f, 13, 13, 13.2f}, Element::Wood, Element::Water},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementScores s = withPercentages(c.percentages);
        EXPECT_EQ(s.strongest, c.strongest);
        EXPECT_EQ(s.weakest, c.weakest);
    }
}

// Day element 木 (same kind 水木). With 金 at 31.00 nothing is over-strong and the useful elements are
// 土 (weakest) with 木 (the smaller same-kind element on a tie); at 31.01 金 leads its controller 火 by
// 16.01, so 火 joins 土, and as neither 水 nor 木 is left the result becomes 木火.
TEST(ElementStrength, OverStrongNeedsMoreThanThirtyOnePercent) {
    ElementScores at31 = withPercentages({31.0f, 20, 20, 15, 14});
    EXPECT_EQ(at31.strongest, Element::Metal);
    EXPECT_EQ(at31.weakest, Element::Earth);
    EXPECT_EQ(at31.secondWeakest, Element::Fire);
    EXPECT_EQ(chooseUsefulElements(at31), "土木");

    ElementScores above31 = withPercentages({31.01f, 20, 20, 15, 13.99f});
    EXPECT_EQ(chooseUsefulElements(above31), "木火");
}

TEST(ElementStrength, OneControllerJoinsTheWeakestElement) {
    // Day element 火 (same kind 木火): 土 is weakest, 金 second; 水 over-strong (controller 土 at 5) puts 土 in C.
    ElementScores s = withPercentages({10, 20, 40, 25, 5}, Element::Fire);
    EXPECT_EQ(s.strongest, Element::Water);
    // C = 土 holds one element and X = 水 is not in it: U = 土 (weakest) + 土; no same kind left: 木 + 土.
    EXPECT_EQ(chooseUsefulElements(s), "木土");
}

TEST(ElementStrength, TheStrongestElementGivesWayToItsController) {
    // Day element 土 (same kind 火土). 土 at 20.5 passes the truncated bound 20 and is the strongest; 金 is
    // weakest, and with 火 and 土 tied at 20 the smaller same-kind element is 土: U = 金土. 土 is replaced
    // by its controller 木 (金木), and with no same-kind element left U = 土 + 木.
    ElementScores s = withPercentages({19, 20, 19.6f, 20.9f, 20.5f}, Element::Earth);
    EXPECT_EQ(s.strongest, Element::Earth);
    EXPECT_EQ(s.weakest, Element::Metal);
    EXPECT_EQ(chooseUsefulElements(s), "土木");
}

} // namespace
} // namespace xichen::chart
