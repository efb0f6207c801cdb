/*
 * Checks the chart lookup tables against the rules they encode rather than against copied values.
 * Helpers rebuild the generating cycle and the ten-god rule from element and polarity. Each test
 * walks every stem, branch or row of a table, compares it with what the rule gives, and adds a few
 * fixed spot values. controllerOf, the element names and the Stem and Branch types come from the
 * library and serve as the reference that the rule is built on.
 */
#include "chart/chart_tables.h"
#include "chart/wealth_scale.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace xichen::chart {
namespace {

using calendar::CyclePair;

// The element that `e` generates: 木生火, 火生土, 土生金, 金生水, 水生木.
Element generated(Element e) {
    // The switch covers all five enumerators, so the final return is reached only by a value
    // outside them.
    switch (e) {
    case Element::Wood:
        return Element::Fire;
    case Element::Fire:
        return Element::Earth;
    case Element::Earth:
        return Element::Metal;
    case Element::Metal:
        return Element::Water;
    case Element::Water:
        return Element::Wood;
    }
    return e;
}

// The ten god by the traditional rule: 同我者比劫, 我生者食伤, 我克者财, 克我者官杀, 生我者印;
// the same polarity gives the first name of each pair (比肩, 食神, 偏财, 偏官, 偏印).
std::string tenGodByRule(Stem day, Stem other) {
    const Element me = day.element();
    const Element it = other.element();
    const bool same = day.yang() == other.yang();
    if (it == me)
        return same ? "比肩" : "劫财";
    if (it == generated(me))
        return same ? "食神" : "伤官";
    // controllerOf(it) == me means the day element controls the other: day 甲 (wood) against 戊
    // (earth), both yang, gives 偏财.
    if (controllerOf(it) == me)
        return same ? "偏财" : "正财";
    // Here the other element controls the day element: 丙 (fire) against 癸 (water) differ in
    // polarity and give 正官, the spot value checked below.
    if (controllerOf(me) == it)
        return same ? "偏官" : "正官";
    // Once the four relations above have failed, only 生我者 remains, so no further test is needed.
    return same ? "偏印" : "正印";
}

TEST(TenGodTable, EveryEntryFollowsTheElementAndPolarityRule) {
    // Stems are numbered 1 to 10, so the two loops cover all 100 ordered pairs.
    for (int d = 1; d <= 10; ++d)
        for (int o = 1; o <= 10; ++o)
            EXPECT_EQ(TenGodTable::of(Stem(d), Stem(o)), tenGodByRule(Stem(d), Stem(o))) << d << "," << o;
    EXPECT_EQ(TenGodTable::of("丙", "癸"), "正官");
    // A branch given as the second text yields an empty name rather than a ten god.
    EXPECT_EQ(TenGodTable::of("甲", "子"), "");
}

TEST(GrowthStageTable, YangStemsRunForwardAndYinStemsBackwardFromTheirBirthBranch) {
    constexpr std::array<std::string_view, 12> stages = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                         "病",   "死",   "墓",   "绝",   "胎",   "养"};
    // 甲亥 乙午 丙寅 丁酉 戊寅 己酉 庚巳 辛子 壬申 癸卯: the branch of each stem's 长生.
    constexpr std::array<int, 10> birthBranch = {12, 7, 3, 10, 3, 10, 6, 1, 9, 4};
    for (int s = 1; s <= 10; ++s) {
        for (int k = 0; k < 12; ++k) {
            // Yang stems advance one branch per stage, and yin stems go back one.
            const int step = Stem(s).yang() ? k : -k;
            // The double modulo keeps a negative step in range. For 乙 (birth branch 7, 午) at k =
            // 8: 7 − 1 − 8 = −2, −2 % 12 = −2, +12 gives 10, % 12 gives 10, +1 gives 11 (戌), the 墓
            // of 乙.
            const Branch b(((birthBranch[s - 1] - 1 + step) % 12 + 12) % 12 + 1);
            EXPECT_EQ(GrowthStageTable::of(Stem(s), b), stages[k]) << Stem(s).name() << b.name();
        }
    }
}

TEST(StemBranchLabelTable, EachLabelIsTwoCharactersEndingInItsElementAndNamingNoOther) {
    std::set<std::string_view> seen;
    for (const auto& row : StemBranchLabelTable::kRows) {
        SCOPED_TRACE(std::string(row.character));
        seen.insert(row.character);
        // charCount counts characters, not bytes; each character here is three UTF-8 bytes, which
        // is why the second character of the label starts at byte 3.
        ASSERT_EQ(calendar::charCount(row.label), 2u);
        Element expected;
        if (auto stem = Stem::fromText(row.character))
            expected = stem->element();
        else
            expected = *elementOfText(StemBranchTable::hiddenElements(*Branch::fromText(row.character)).substr(0, 3));
        EXPECT_EQ(row.label.substr(3), calendar::name(expected));
        int names = 0;
        for (Element e : kElementOrder)
            names += row.label.find(calendar::name(e)) != std::string_view::npos;
        // The label must name exactly one element, its own, so a label that also contains another
        // element's name fails.
        EXPECT_EQ(names, 1);
    }
    // 22 distinct characters means that all ten stems and twelve branches have a row.
    EXPECT_EQ(seen.size(), 22u);
}

TEST(StemBranchTable, BranchRowsAreConsistent) {
    for (int b = 1; b <= 12; ++b) {
        const BranchRow& row = StemBranchTable::branchRow(Branch(b));
        SCOPED_TRACE(std::string(row.branch));
        EXPECT_EQ(row.branch, Branch(b).name());
        int sum = 0;
        for (const ElementShare& share : row.weights)
            sum += share.percent;
        EXPECT_EQ(sum, 100);
        // The hidden elements are the elements of the hidden stems, and the weights name them in that order.
        const std::string_view stems = row.hiddenStems;
        const std::string_view elements = row.hiddenElements;
        ASSERT_EQ(stems.size(), elements.size());
        // Entries are three-byte characters separated by single spaces ("己 癸 辛" starts entries at
        // bytes 0, 4 and 8), so byte offset i / 4 is the entry's index among the weights.
        for (std::size_t i = 0; i < stems.size(); i += 4) {
            const Element e = Stem::fromText(stems.substr(i, 3))->element();
            EXPECT_EQ(elements.substr(i, 3), calendar::name(e));
            EXPECT_EQ(row.weights[i / 4].element, e);
            // Each hidden element must also carry weight in elementWeight; the spot checks below
            // show that an element with no share gives 0.
            EXPECT_GT(StemBranchTable::elementWeight(Branch(b), e), 0);
        }
    }
    EXPECT_EQ(StemBranchTable::hiddenStems(Branch(2)), "己 癸 辛");
    EXPECT_EQ(StemBranchTable::elementWeight(Branch(7), Element::Fire), 70);
    EXPECT_EQ(StemBranchTable::elementWeight(Branch(7), Element::Metal), 0);
    EXPECT_EQ(StemBranchTable::mainHiddenStem(Branch(12)), Stem(9));
}

TEST(StemBranchTable, MonthCoefficientsAndElementGroups) {
    EXPECT_FLOAT_EQ(StemBranchTable::monthCoefficient(Branch(3), Element::Wood), 1.571f);
    EXPECT_FLOAT_EQ(StemBranchTable::monthCoefficient(Branch(2), Element::Water), 1.041f);
    EXPECT_FLOAT_EQ(StemBranchTable::monthCoefficient(Branch(10), Element::Metal), 2.0f);
    // The same kind is the generator of the day-stem element, then the element itself.
    for (Element e : kElementOrder) {
        const ElementGroupRow& row = StemBranchTable::elementGroups(e);
        SCOPED_TRACE(std::string(calendar::name(e)));
        // The first character of sameKind is the element that generates the day element: day 木
        // gives 水木.
        EXPECT_EQ(generated(*elementOfText(row.sameKind.substr(0, 3))), e);
        EXPECT_EQ(row.sameKind.substr(3), calendar::name(e));
        // otherKind holds the three remaining elements.
        EXPECT_EQ(calendar::charCount(row.otherKind), 3u);
    }
}

TEST(SpouseNoteTable, EachDayPillarSitsUnderTheTenGodOfItsBranchsFirstHiddenStem) {
    std::set<std::string_view> pillars;
    for (const auto& row : SpouseNoteTable::kRows) {
        // Day pillars are six-byte pairs joined by one separator byte, hence the step of 7.
        for (std::size_t i = 0; i < row.dayPillars.size(); i += 7) {
            const auto pair = CyclePair::fromText(row.dayPillars.substr(i, 6));
            ASSERT_TRUE(pair) << row.dayPillars.substr(i, 6);
            pillars.insert(pair->name());
            // A pillar belongs to the row of the ten god that its branch's main hidden stem has
            // when seen from the pillar's own stem.
            EXPECT_EQ(TenGodTable::of(pair->stem(), StemBranchTable::mainHiddenStem(pair->branch())), row.tenGod)
                << pair->name();
        }
    }
    // 60 distinct names means every pair of the sexagenary cycle appears in at least one row.
    EXPECT_EQ(pillars.size(), 60u);
}

} // namespace
} // namespace xichen::chart
