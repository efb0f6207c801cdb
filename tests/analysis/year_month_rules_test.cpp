// 禁婚年, the bride's months, 天罡 and 河魁.
#include "analysis/rules.h"
#include "contexts.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::analysis {
namespace {

using testing::couple;
using testing::Day;

// person picks whose year pillar yearPillar is; the other spouse gets 甲子, and the wedding year
// supplies only its animal.
struct ForbiddenYearCase {
    Person person;
    std::string_view yearPillar;
    std::string_view weddingYearAnimal;
    bool hit;
};

// The rule reads the chosen spouse's year branch and the wedding year's animal: for branch 子 the
// groom is hit in a 羊 year and the bride in a 兔 year, not the other way round.
TEST(ForbiddenYear, ByTheYearBranchAndTheWeddingYearAnimal) {
    const ForbiddenYearCase cases[] = {
        // A groom born 1990-01-15 (before 立春: 己巳) marrying in 2008 (鼠).
        {Person::Groom, "己巳", "鼠", true},
        // Born 1990-03-01 (庚午): only 牛 years.
        {Person::Groom, "庚午", "牛", true},
        {Person::Groom, "庚午", "鼠", false},
        {Person::Groom, "庚午", "马", false},
        {Person::Groom, "甲子", "羊", true},
        {Person::Groom, "癸亥", "马", true},
        {Person::Groom, "甲子", "兔", false}, // the bride's forbidden year of 子, not the groom's
        {Person::Bride, "甲子", "兔", true},
        {Person::Bride, "甲子", "羊", false},
        {Person::Bride, "己未", "猴", true},
        {Person::Bride, "甲辰", "猪", true},
        {Person::Bride, "癸亥", "龙", true},
        {Person::Bride, "丙戌", "蛇", true},
        {Person::Bride, "丙戌", "狗", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yearPillar) + " " + std::string(c.weddingYearAnimal));
        const CoupleContext cc =
            c.person == Person::Groom ? couple(c.yearPillar, "甲子") : couple("甲子", c.yearPillar);
        EXPECT_EQ(hitsForbiddenYear(c.person, cc, Day("甲子").yearAnimal(c.weddingYearAnimal)), c.hit);
    }
}

TEST(ForbiddenYear, AnEmptyYearPillarHitsNothing) {
    // Empty year pillars give no hit, even in a 羊 year, which hits a groom of 子.
    EXPECT_FALSE(hitsForbiddenYear(Person::Groom, couple("", ""), Day("甲子").yearAnimal("羊")));
}

// The bride's months as the month table gives them, one row per pair of animals:
// 大利月, 小利月, 妨翁姑月, 妨父母月, 妨夫主月, 妨女身月.
struct MonthRow {
    // Two animals of three bytes each in UTF-8, sharing one row of values.
    std::string_view animals;
    // Each value is two month names joined by 、 and ended by 。, in the order of kCategories.
    std::string_view values[6];
};
constexpr MonthRow kMonthTable[] = {
    {"鼠马", {"六、腊。", "正、七。", "二、八。", "三、九。", "四、十。", "五、冬。"}},
    {"牛羊", {"五、冬。", "四、十。", "三、九。", "二、八。", "正、七。", "六、腊。"}},
    {"虎猴", {"二、八。", "三、九。", "四、十。", "五、冬。", "六、腊。", "正、七。"}},
    {"兔鸡", {"正、七。", "六、腊。", "五、冬。", "四、十。", "三、九。", "二、八。"}},
    {"龙狗", {"四、十。", "五、冬。", "六、腊。", "正、七。", "二、八。", "三、九。"}},
    {"蛇猪", {"三、九。", "二、八。", "正、七。", "六、腊。", "五、冬。", "四、十。"}},
};
// The column order of MonthRow::values.
constexpr MonthCategory kCategories[] = {
    MonthCategory::GreatFavour,  MonthCategory::MinorFavour, MonthCategory::HarmsParentsInLaw,
    MonthCategory::HarmsParents, MonthCategory::HarmsGroom,  MonthCategory::HarmsBride,
};

TEST(MonthCategory, EveryAnimalsSixCategoriesAsTheTableGivesThem) {
    for (const MonthRow& row : kMonthTable) {
        for (const std::string_view animal : {row.animals.substr(0, 3), row.animals.substr(3, 3)}) {
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(std::string(animal) + std::string(name(kCategories[i])));
                // monthCategoryValue must return the table text exactly, punctuation included.
                EXPECT_EQ(monthCategoryValue(animal, kCategories[i]), row.values[i]);
                // Both months of the value fall in that category and in no other.
                for (const std::string_view month : {row.values[i].substr(0, 3), row.values[i].substr(6, 3)}) {
                    // The animal goes in as the bride's animal, which is the one monthCategoryOf
                    // is checked against here.
                    const CoupleContext c = couple("甲子", "甲子", animal);
                    EXPECT_EQ(monthCategoryOf(c, Day("甲子").month(month)), kCategories[i]);
                    // For each month of the value exactly one category, the row's own, must report
                    // it.
                    for (int j = 0; j < 6; ++j)
                        EXPECT_EQ(inMonthCategory(animal, kCategories[j], month), i == j);
                }
            }
        }
    }
}

TEST(MonthCategory, AMonthNameThatCannotBeResolvedIsInNoCategory) {
    // An empty month name gives no category, and a branch such as 子 given where an animal is
    // expected gives an empty value.
    EXPECT_EQ(monthCategoryOf(couple("甲子", "甲子", "鼠"), Day("甲子").month("")), std::nullopt);
    EXPECT_EQ(monthCategoryValue("子", MonthCategory::GreatFavour), "");
}

struct ParentCase {
    std::string_view yearAnimal;
    std::string_view parent;
    bool tianGang; // with the parent as the groom's father
    bool heKui;    // with the parent as the groom's mother
};

// tianGang is checked with the parent as father and heKui with the parent as mother, each with -
// in the other slot so only the tested parent can hit; in a 鼠 year a 马 or 鼠 father hits.
TEST(TianGangHeKui, PairsOfTheWeddingYearAndAParent) {
    const ParentCase cases[] = {
        {"鼠", "马", true, false},  {"鼠", "鼠", true, false}, {"马", "鼠", false, true},  {"马", "马", false, true},
        {"虎", "牛", true, false},  {"虎", "狗", false, true}, {"狗", "猪", true, false},  {"狗", "猴", false, true},
        {"龙", "猴", true, false},  {"龙", "蛇", false, true}, {"猴", "狗", true, false},  {"猴", "羊", false, true},
        {"鼠", "龙", false, false}, {"马", "兔", true, false}, {"马", "龙", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yearAnimal) + std::string(c.parent));
        const Day day = Day("甲子").yearAnimal(c.yearAnimal);
        EXPECT_EQ(hitsTianGang(couple("甲子", "甲子", "鼠", c.parent, "-"), day), c.tianGang);
        EXPECT_EQ(hitsHeKui(couple("甲子", "甲子", "鼠", "-", c.parent), day), c.heKui);
    }
}

// Every animal in kAnimalText, taken three bytes at a time, is tried as both father and mother for
// each of these years.
TEST(TianGangHeKui, YearsOfOtherAnimalsNeverHit) {
    for (const std::string_view year : {"牛", "兔", "蛇", "羊", "鸡", "猪"})
        for (std::size_t i = 0; i < calendar::kAnimalText.size(); i += 3) {
            const std::string_view parent = calendar::kAnimalText.substr(i, 3);
            const Day day = Day("甲子").yearAnimal(year);
            EXPECT_FALSE(hitsTianGang(couple("甲子", "甲子", "鼠", parent, parent), day)) << year << parent;
            EXPECT_FALSE(hitsHeKui(couple("甲子", "甲子", "鼠", parent, parent), day)) << year << parent;
        }
}

} // namespace
} // namespace xichen::analysis
