/*
 * Checks the matching lookups against hand-made rows and rules. The house group comes from the
 * birth year and sex, and the life palace from the month and hour branches. The life palace is
 * checked three ways: sample rows, a closed formula over all 144 pairs, and the layout of the raw
 * table. Star sign boundaries, stem relations, the first-child rule, the mismatched days and the
 * season groups have their own tables of cases.
 */
#include "matching/compatibility_tables.h"

#include "calendar/text_lookup.h"

#include <gtest/gtest.h>

using namespace xichen::matching;
using xichen::calendar::Branch;
using xichen::calendar::CyclePair;
using xichen::calendar::Stem;

namespace {

// These helpers take literal branch and stem names and dereference the lookup result directly.
// Every name the tests pass is a valid one.
Stem stem(std::string_view s) {
    return *Stem::fromText(s);
}
Branch branch(std::string_view b) {
    return *Branch::fromText(b);
}

} // namespace

TEST(HouseGroup, RemainderOfTheYearPicksTheTrigram) {
    const struct {
        int year;
        Sex sex;
        std::string_view group;
    } cases[] = {
        // clang-format off
        {1980, Sex::Male,   "西四命 坤宫"}, // 100 − 80 = 20, 20 mod 9 = 2
        {1980, Sex::Female, "西四命 坤宫"},
        {1982, Sex::Male,   "东四命 离宫"}, // 18 mod 9 = 0, counted as 9
        {1982, Sex::Female, "东四命 离宫"},
        {1986, Sex::Male,   "西四命 坤宫"}, // 14 mod 9 = 5: 坤 for a man …
        {1986, Sex::Female, "西四命 艮宫"}, // … and 艮 for a woman
        {2000, Sex::Male,   "东四命 坎宫"}, // 100 mod 9 = 1
        {1987, Sex::Female, "东四命 巽宫"}, // 13 mod 9 = 4
        {1985, Sex::Male,   "西四命 乾宫"}, // 15 mod 9 = 6
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + (c.sex == Sex::Male ? " 男" : " 女"));
        // The cases use the rule the inline notes trace: 100 minus the year's last two digits, mod
        // 9, with 0 counted as 9. The sex matters at remainder 5.
        EXPECT_EQ(houseGroup(c.year, c.sex), c.group);
    }
}

TEST(LifePalace, RowsOfTheTable) {
    const struct {
        std::string_view month, hour, palace;
    } cases[] = {
        {"寅", "子", "卯宫"}, {"寅", "丑", "寅宫"}, {"寅", "亥", "辰宫"}, {"子", "子", "巳宫"},
        {"卯", "亥", "卯宫"}, {"亥", "亥", "未宫"}, {"丑", "丑", "卯宫"}, {"辰", "巳", "申宫"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + std::string(c.hour));
        EXPECT_EQ(lifePalace(branch(c.month), branch(c.hour)), c.palace);
    }
}

TEST(LifePalace, EveryCellFollowsTheRule) {
    // The rule in numbers (子 = 1 … 亥 = 12): 寅 month, 子 hour gives 卯, and each later hour, as each later
    // month, moves the palace one branch back, so palace + month + hour = 8 (mod 12).
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 12; ++h) {
            // Adding 24 makes the result non-negative before the final mod. For 亥 month and 亥
            // hour: 8 − 24 = −16, then −16 % 12 = −4, then +24 gives 20, then % 12 gives 8, which
            // is 未, as the table row 亥亥=未宫 says.
            const int palace = ((8 - m - h) % 12 + 24) % 12;
            // Branches are numbered 1 to 12, so a remainder of 0 stands for 12, which is 亥.
            const std::string expected = std::string(Branch(palace == 0 ? 12 : palace).name()) + "宫";
            EXPECT_EQ(lifePalace(Branch(m), Branch(h)), expected) << Branch(m).name() << Branch(h).name();
        }
}

// The raw table must hold each month-and-hour key exactly once, must close twelve blocks with a
// line of 24 asterisks after a blank line, and must start with the 寅 rows.
TEST(LifePalace, TableHoldsEveryPairOnceInTwelveStarredBlocks) {
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 12; ++h) {
            const std::string key = std::string(Branch(m).name()) + std::string(Branch(h).name()) + "=";
            const std::size_t at = kLifePalaceTable.find(key);
            ASSERT_NE(at, std::string_view::npos) << key;
            // A second match after the first would mean a duplicated row, so the table would have
            // two palaces for one pair.
            EXPECT_EQ(kLifePalaceTable.find(key, at + 1), std::string_view::npos) << key;
        }
    const std::string closing = "\n\n" + std::string(24, '*') + "\n";
    std::size_t blocks = 0;
    for (std::size_t at = kLifePalaceTable.find(closing); at != std::string_view::npos;
         at = kLifePalaceTable.find(closing, at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 12u);
    EXPECT_TRUE(kLifePalaceTable.starts_with("寅子=卯宫\n寅丑=寅宫\n"));
}

// Each change of sign is checked on the last day of the old sign and the first day of the new one.
// 魔羯座 wraps across the new year, from 12-22 to 1-20.
TEST(StarSign, Boundaries) {
    const struct {
        int month, day;
        std::string_view sign;
    } cases[] = {
        {1, 20, "魔羯座"},  {1, 21, "水瓶座"},  {2, 19, "水瓶座"},  {2, 20, "双鱼座"},
        {3, 20, "双鱼座"},  {3, 21, "白羊座"},  {5, 21, "金牛座"},  {5, 22, "双子座"},
        {8, 23, "狮子座"},  {8, 24, "处女座"},  {10, 23, "天秤座"}, {10, 24, "天蝎座"},
        {12, 21, "射手座"}, {12, 22, "魔羯座"}, {12, 31, "魔羯座"}, {1, 1, "魔羯座"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(starSign(c.month, c.day), c.sign);
    }
}

// The same stem gives 助 and the stem next to it gives 弱助. Each relation has a plain and a 弱 form,
// and 克 appears for several distinct pairs.
TEST(StemRelation, RowsOfTheTable) {
    const struct {
        std::string_view x, y, relation;
    } cases[] = {
        {"甲", "庚", "克"},   {"甲", "辛", "克"},   {"丁", "癸", "克"},   {"戊", "乙", "克"}, {"甲", "甲", "助"},
        {"甲", "乙", "弱助"}, {"甲", "丙", "泄"},   {"甲", "丁", "弱泄"}, {"庚", "甲", "耗"}, {"庚", "乙", "弱耗"},
        {"甲", "壬", "生"},   {"甲", "癸", "弱生"}, {"癸", "己", "克"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + std::string(c.y));
        EXPECT_EQ(stemRelation(stem(c.x), stem(c.y)), c.relation);
    }
}

// The first marker stem found, in year, month, hour order, decides. For a man the markers are 偏官
// and 正官; for a woman, 伤官. With no marker, the relation between the day and hour stems decides: 克
// gives 男, while 生, 泄 and 耗 give 女.
TEST(FirstChild, TenGodsInYearMonthHourOrderThenTheStemRelation) {
    const struct {
        std::string_view why;
        Sex sex;
        std::string_view year, month, day, hour;
        std::string_view child;
    } cases[] = {
        {"year stem 偏官 is looked at before month stem 正官", Sex::Male, "庚", "辛", "甲", "丙", "男"},
        {"year stem 正官 before month stem 偏官", Sex::Male, "辛", "庚", "甲", "丙", "女"},
        {"hour stem 偏官", Sex::Male, "甲", "丙", "甲", "庚", "男"},
        {"hour stem 正官", Sex::Male, "甲", "丙", "甲", "辛", "女"},
        {"man without an officer: 甲丙 泄 is not 克", Sex::Male, "甲", "丙", "甲", "丙", "女"},
        {"woman, year stem 伤官", Sex::Female, "丁", "丙", "甲", "庚", "男"},
        {"woman, hour stem 伤官", Sex::Female, "甲", "丙", "甲", "丁", "男"},
        {"woman: 正官 is no marker; hour 丙 with day 甲 is 生", Sex::Female, "辛", "甲", "甲", "丙", "女"},
        {"woman: hour 戊 with day 甲 is 克", Sex::Female, "甲", "甲", "甲", "戊", "男"},
        {"woman: hour 庚 with day 甲 is 耗", Sex::Female, "甲", "甲", "甲", "庚", "女"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(firstChildSex(c.sex, stem(c.year), stem(c.month), stem(c.day), stem(c.hour)), c.child);
    }
}

// Only the listed pairs count. 丙寅 and 丁巳 share stems with listed days but are not on the list.
TEST(MismatchedDay, ListedPairsOnly) {
    for (std::string_view day : {"丙午", "丙子", "丁未", "戊寅", "辛卯", "壬辰", "癸巳", "癸亥"})
        EXPECT_TRUE(isMismatchedDay(*CyclePair::fromText(day))) << day;
    for (std::string_view day : {"甲子", "丙寅", "丁巳", "庚申", "戊午"})
        EXPECT_FALSE(isMismatchedDay(*CyclePair::fromText(day))) << day;
}

// 亥 and 丑 share a season across 子, a branch matches itself, and 未 and 申 are neighbours that fall
// in different groups.
TEST(BranchSeason, SameSeason) {
    EXPECT_TRUE(sameSeason(branch("寅"), branch("辰")));
    EXPECT_TRUE(sameSeason(branch("亥"), branch("丑")));
    EXPECT_TRUE(sameSeason(branch("申"), branch("申")));
    EXPECT_FALSE(sameSeason(branch("寅"), branch("巳")));
    EXPECT_FALSE(sameSeason(branch("子"), branch("寅")));
    EXPECT_FALSE(sameSeason(branch("未"), branch("申")));
}
