// Day rules of the month and the lunar day: 不将日, 月厌日, 杨公忌日, 三娘煞, 周堂, 红沙, 受死日, 四绝日,
// 四离日, 天狗日 and 正煞日.
#include "analysis/lookup.h"
#include "analysis/rules.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/vocabulary.h"

namespace xichen::analysis {
namespace {

using calendar::branchOf;

// clang-format off

// 不将日 of each month: the pillars before "（" count, those in parentheses do not.
constexpr std::string_view kBuJiang = R"(正月：建寅。月厌在戌，厌对在辰，立春后作正月用* 辛丑，辛卯，庚子，庚寅，丁丑，丁卯，丙子，丙寅，己丑，己卯（戊子，戊寅）。

二月：建卯。月厌在酉，厌对在卯，惊蛰后作二月用* 庚戌，庚子，庚寅，丙戌，丙子，丙寅，丁丑，乙丑，己丑（戊子，戊寅，戊戌）。

三月：建辰。月厌在申，厌对在寅，清明后作三月用* 丁酉，丁丑，丙戌，丙子，乙酉，乙丑，甲戌，甲子，己酉，己丑（戊戌，戊子）。

四月：建巳。月厌在未，厌对在丑，立夏后作四月用* 丙申，丙戌，丙子，甲申，甲子，甲戌，戊申，戊子，戊戌，丁酉，乙酉（己酉）。

五月：建午。月厌在午，厌对在子，芒种后作五月用* 丙申，丙戌，乙未，乙酉，甲申，甲戌，癸未，癸酉，戊申，戊戌（己未，己酉）。

六月：建未。月厌在巳，厌对在亥，小暑后作六月用* 乙未，乙酉，甲午，甲戌，甲申，癸酉，癸未，壬午，壬申，戊午，戊申，戊戌、壬戌（己未，己酉）。

七月：建申。月厌在辰，厌对在戌，立秋后作七月用* 乙巳，乙未，乙酉，甲午，甲申，癸巳，癸未，癸酉，壬午，壬申，戊午，戊申（己巳，己未，己酉）。

八月：建酉。月厌在卯，厌对在酉，白露后作八月用* 甲辰，甲午，甲申，癸巳，癸未，壬辰，壬午，壬申，戊午，戊申，戊辰，辛巳，辛未（己巳，己未）。

九月：建戌。月厌在寅，厌对在申，寒露后作九月用* 癸卯，癸巳，癸未，壬辰，壬午，辛卯，辛巳，庚辰，庚午，辛未，戊午，戊辰（己卯，己巳，己未）。

十月：建亥。月厌在丑，厌对在未，立冬后作十月用* 癸卯，癸巳，壬寅，壬辰，壬午，辛卯，辛巳，庚辰，庚寅，己卯，己巳，庚午（戊寅，戊辰）。

十一月：建子。月厌在子，厌对在午，大雪后作十一月用* 壬寅，壬辰，辛丑，辛卯，庚寅，庚辰，丁丑，丁卯，丁巳，己丑，己卯，己巳，辛巳（戊寅，戊辰）。

十二月：建丑。月厌在亥，厌对在巳，小寒后作十二月用* 辛丑，辛卯，庚子，庚寅，庚辰，丁丑，丁卯，丙子，丙寅，丙辰，己丑，己卯（戊子，戊寅，戊辰）。
)";

// 月厌 and 厌对: the month name with the day branch. 正月起戌逆行十二辰; 厌对 is its opposite.
constexpr std::string_view kMonthlyAversion = "正戌 二酉 三申 四未 五午 六巳 七辰 八卯 九寅 十丑 冬子 腊亥";
constexpr std::string_view kAversionOpposite = "正辰 二卯 三寅 四丑 五子 六亥 七戌 八酉 九申 十未 冬午 腊巳";

// 杨公十三忌: 正月十三起，每月退两日 (七月初一 and 廿九).
constexpr std::string_view kYangGong = "正13 二11 三09 四07 五05 六03 七01 七29 八27 九25 十23 冬21 腊19";

// 三娘煞: 初三 庚午，初七 辛未，十三 戊申，十八 己酉，廿二 丙午，廿七 丁未.
constexpr std::string_view kSanNiangSha = "03庚午 07辛未 13戊申 18己酉 22丙午 27丁未";

// 嫁娶周堂: the lunar days that fit, for a big (30-day) month and for a small one.
constexpr std::string_view kZhouTangBigMonth = "03，05，06，08，11，13，14，16，19，21，22，24，27，29";
constexpr std::string_view kZhouTangSmallMonth = "02，03，05，08，10，11，13，16，18，19，21，24，26，27，29";

// 红沙: 四孟月酉，四仲月巳，四季月丑.
struct MonthGroupBranch {
    std::string_view months;
    std::string_view branch;
};
constexpr MonthGroupBranch kHongSha[] = {
    {"正、四、七、十", "酉"},
    {"二、五、八、冬", "巳"},
    {"三、六、九、腊", "丑"},
};

// 受死日: 正戌二辰三亥四巳，五子六午七丑八未，九寅十申冬卯腊酉.
constexpr std::string_view kShouSi = "正戌 二辰 三亥 四巳 五子 六午 七丑 八未 九寅 十申 冬卯 腊酉";

// 天狗日: 七月戌日，十一月寅日.
constexpr std::string_view kTianGou = "七戌 冬寅";

// 正煞日: the branches of each check, by month.
struct ZhengShaRow {
    std::string_view months;
    std::string_view checks[2];
    int count;
};
constexpr ZhengShaRow kZhengSha[] = {
    {"正、九", {"卯", {}}, 1},
    {"二、八", {"寅辰", {}}, 1},
    {"三、七", {"申酉", "戌亥"}, 2},
    {"四、六", {"子丑", {}}, 1},
    {"五", {"午", {}}, 1},
    {"十", {"未", {}}, 1},
    {"冬、腊", {"巳", {}}, 1},
};

// clang-format on

// The heading of a month's 不将日 section.
std::string_view buJiangHeading(std::string_view monthName) {
    if (monthName == "冬")
        return "十一月";
    if (monthName == "腊")
        return "十二月";
    static constexpr std::string_view kHeadings = "正月二月三月四月五月六月七月八月九月十月";
    const std::size_t at = kHeadings.find(monthName);
    if (monthName.empty() || at == std::string_view::npos)
        return {};
    return kHeadings.substr(at, monthName.size() + std::string_view("月").size());
}

// Whether the wedding day is the day before one of the four terms (numbered as SolarTermInstant numbers
// them) of the year number: the term's instant less 24 hours falls on the wedding date.
bool dayBeforeTerm(const DayContext& d, const int (&terms)[4]) {
    if (d.yearNumber < 1880 || d.yearNumber > 2079)
        return false;
    const calendar::DayNumber weddingDay = calendar::dayNumber(d.date);
    for (const int n : terms) {
        // SolarTermInstant's n = 1 (立春) is the calendar's term 3.
        const auto instant = calendar::calendar_data::term(d.yearNumber, n + 2);
        if (!instant)
            continue;
        const calendar::LocalSeconds dayEarlier = *instant - 24 * 3600;
        const calendar::DayNumber day = dayEarlier >= 0 ? dayEarlier / 86400 : -((-dayEarlier + 86399) / 86400);
        if (day == weddingDay)
            return true;
    }
    return false;
}

} // namespace

bool isBuJiangDay(const DayContext& d) {
    const std::string_view heading = buJiangHeading(d.termWalkMonthName);
    if (heading.empty())
        return false;
    return contains(textBetween(kBuJiang, heading, "（"), d.pillars.day);
}

MonthlyAversion monthlyAversion(const DayContext& d) {
    const Key key = Key() << d.monthName << branchOf(d.pillars.day);
    if (d.monthName.empty())
        return {};
    return {contains(kMonthlyAversion, key), contains(kAversionOpposite, key)};
}

bool hitsYangGong(const DayContext& d) {
    return !d.monthName.empty() && contains(kYangGong, Key() << d.monthName << Key().twoDigits(d.lunarDay));
}

SometimesRule sanNiangSha(const DayContext& d) {
    const Key day = Key().twoDigits(d.lunarDay);
    if (!contains(kSanNiangSha, day))
        return {};
    return {true, contains(kSanNiangSha, Key() << day << d.pillars.day)};
}

bool fitsZhouTang(const DayContext& d) {
    const std::string_view list = d.lunarMonthDays == 30 ? kZhouTangBigMonth : kZhouTangSmallMonth;
    return contains(list, Key().twoDigits(d.lunarDay));
}

bool hitsHongSha(const DayContext& d) {
    if (d.monthName.empty())
        return false;
    for (const MonthGroupBranch& group : kHongSha)
        if (contains(group.months, d.monthName))
            return branchOf(d.pillars.day) == group.branch;
    return false;
}

bool hitsShouSi(const DayContext& d) {
    return !d.monthName.empty() && contains(kShouSi, Key() << d.monthName << branchOf(d.pillars.day));
}

bool hitsSiJue(const DayContext& d) {
    static constexpr int kTerms[4] = {1, 7, 13, 19}; // 立春 立夏 立秋 立冬
    return dayBeforeTerm(d, kTerms);
}

bool hitsSiLi(const DayContext& d) {
    static constexpr int kTerms[4] = {4, 10, 16, 22}; // 春分 夏至 秋分 冬至
    return dayBeforeTerm(d, kTerms);
}

SometimesRule tianGou(const DayContext& d) {
    if (d.monthName.empty() || !contains(kTianGou, d.monthName))
        return {};
    return {true, contains(kTianGou, Key() << d.monthName << branchOf(d.pillars.day))};
}

ZhengSha zhengSha(const DayContext& d) {
    ZhengSha out;
    if (d.monthName.empty())
        return out;
    const std::string_view branch = branchOf(d.pillars.day);
    for (const ZhengShaRow& row : kZhengSha) {
        if (!contains(row.months, d.monthName))
            continue;
        out.count = row.count;
        for (int i = 0; i < row.count; ++i)
            out.checks[i] = contains(row.checks[i], branch);
        break;
    }
    return out;
}

} // namespace xichen::analysis
