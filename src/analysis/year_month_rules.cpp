// Year and month rules: 禁婚年, the bride's months (结婚月 and the four harms), 天罡 and 河魁.
#include "analysis/lookup.h"
#include "analysis/rules.h"
#include "calendar/vocabulary.h"

namespace xichen::analysis {
namespace {

// clang-format off

// 男忌: the groom's animal with the branch of his forbidden year, then his year branch = the animal of
// that year. Only the lines with "=" can match a key.
constexpr std::string_view kGroomForbiddenYears = R"(鼠未
牛申
虎酉
兔戌
龙亥
蛇子
马丑
羊寅
猴卯
鸡辰
狗巳
猪午

子=羊
丑=猴
寅=鸡
卯=狗
辰=猪
巳=鼠
午=牛
未=虎
申=兔
酉=龙
戌=蛇
亥=马
)";

// 女忌: the same for the bride.
constexpr std::string_view kBrideForbiddenYears = R"(鼠卯
牛寅
虎丑
兔子
龙亥
蛇戌
马酉
羊申
猴未
鸡午
狗巳
猪辰

子=兔
丑=虎
寅=牛
卯=鼠
辰=猪
巳=狗
午=鸡
未=猴
申=羊
酉=马
戌=蛇
亥=龙
)";

// 嫁娶月: 大利月, 小利月, 妨翁姑, 妨父母, 妨夫主, 妨女身 of each bride's animal.
constexpr std::string_view kBrideMonths = R"(鼠大利月=六、腊。
鼠小利月=正、七。
鼠妨翁姑月=二、八。
鼠妨父母月=三、九。
鼠妨夫主月=四、十。
鼠妨女身月=五、冬。

马大利月=六、腊。
马小利月=正、七。
马妨翁姑月=二、八。
马妨父母月=三、九。
马妨夫主月=四、十。
马妨女身月=五、冬。

牛大利月=五、冬。
牛小利月=四、十。
牛妨翁姑月=三、九。
牛妨父母月=二、八。
牛妨夫主月=正、七。
牛妨女身月=六、腊。

羊大利月=五、冬。
羊小利月=四、十。
羊妨翁姑月=三、九。
羊妨父母月=二、八。
羊妨夫主月=正、七。
羊妨女身月=六、腊。

虎大利月=二、八。
虎小利月=三、九。
虎妨翁姑月=四、十。
虎妨父母月=五、冬。
虎妨夫主月=六、腊。
虎妨女身月=正、七。

猴大利月=二、八。
猴小利月=三、九。
猴妨翁姑月=四、十。
猴妨父母月=五、冬。
猴妨夫主月=六、腊。
猴妨女身月=正、七。

鸡大利月=正、七。
鸡小利月=六、腊。
鸡妨翁姑月=五、冬。
鸡妨父母月=四、十。
鸡妨夫主月=三、九。
鸡妨女身月=二、八。

兔大利月=正、七。
兔小利月=六、腊。
兔妨翁姑月=五、冬。
兔妨父母月=四、十。
兔妨夫主月=三、九。
兔妨女身月=二、八。

龙大利月=四、十。
龙小利月=五、冬。
龙妨翁姑月=六、腊。
龙妨父母月=正、七。
龙妨夫主月=二、八。
龙妨女身月=三、九。

狗大利月=四、十。
狗小利月=五、冬。
狗妨翁姑月=六、腊。
狗妨父母月=正、七。
狗妨夫主月=二、八。
狗妨女身月=三、九。

蛇大利月=三、九。
蛇小利月=二、八。
蛇妨翁姑月=正、七。
蛇妨父母月=六、腊。
蛇妨夫主月=五、冬。
蛇妨女身月=四、十。

猪大利月=三、九。
猪小利月=二、八。
猪妨翁姑月=正、七。
猪妨父母月=六、腊。
猪妨夫主月=五、冬。
猪妨女身月=四、十。
)";

// 天罡: the wedding year's animal with the father's year branch, then with his animal.
constexpr std::string_view kTianGang = R"(鼠子
鼠午
虎丑
虎未
龙寅
龙申
马卯
马酉
猴辰
猴戌
狗巳
狗亥

鼠鼠
鼠马
虎牛
虎羊
龙虎
龙猴
马兔
马鸡
猴龙
猴狗
狗蛇
狗猪
)";

// 河魁: the wedding year's animal with the mother's year branch, then with her animal.
constexpr std::string_view kHeKui = R"(鼠卯
鼠酉
虎辰
虎戌
龙巳
龙亥
马子
马午
猴丑
猴未
狗寅
狗申

鼠兔
鼠鸡
虎龙
虎狗
龙蛇
龙猪
马鼠
马马
猴牛
猴羊
狗虎
狗猴
)";

// clang-format on

constexpr MonthCategory kCategoryOrder[] = {
    MonthCategory::GreatFavour,  MonthCategory::MinorFavour, MonthCategory::HarmsParentsInLaw,
    MonthCategory::HarmsParents, MonthCategory::HarmsGroom,  MonthCategory::HarmsBride,
};

} // namespace

std::string_view name(MonthCategory category) {
    switch (category) {
    case MonthCategory::GreatFavour:
        return "大利月";
    case MonthCategory::MinorFavour:
        return "小利月";
    case MonthCategory::HarmsParentsInLaw:
        return "妨翁姑月";
    case MonthCategory::HarmsParents:
        return "妨父母月";
    case MonthCategory::HarmsGroom:
        return "妨夫主月";
    case MonthCategory::HarmsBride:
        return "妨女身月";
    }
    return {};
}

bool hitsForbiddenYear(Person person, const CoupleContext& c, const DayContext& d) {
    const calendar::FourPillars& p = person == Person::Groom ? c.groom : c.bride;
    const std::string_view table = person == Person::Groom ? kGroomForbiddenYears : kBrideForbiddenYears;
    const std::string_view branch = calendar::branchOf(p.year);
    if (branch.empty() || d.yearAnimal.empty())
        return false;
    return contains(table, Key() << branch << "=" << d.yearAnimal);
}

std::string_view monthCategoryValue(std::string_view brideAnimal, MonthCategory category) {
    return textBetween(kBrideMonths, Key() << brideAnimal << name(category) << "=", "\n");
}

bool inMonthCategory(std::string_view brideAnimal, MonthCategory category, std::string_view monthName) {
    return contains(monthCategoryValue(brideAnimal, category), monthName);
}

std::optional<MonthCategory> monthCategoryOf(const CoupleContext& c, const DayContext& d) {
    std::optional<MonthCategory> found;
    for (const MonthCategory category : kCategoryOrder)
        if (inMonthCategory(c.brideAnimal, category, d.monthName))
            found = category;
    return found;
}

bool hitsTianGang(const CoupleContext& c, const DayContext& d) {
    return !c.fatherAnimal.empty() && c.fatherAnimal != kUnknownAnimal &&
           contains(kTianGang, Key() << d.yearAnimal << c.fatherAnimal);
}

bool hitsHeKui(const CoupleContext& c, const DayContext& d) {
    return !c.motherAnimal.empty() && c.motherAnimal != kUnknownAnimal &&
           contains(kHeKui, Key() << d.yearAnimal << c.motherAnimal);
}

} // namespace xichen::analysis
