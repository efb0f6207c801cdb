// Day rules of the day and the season: 天帝日, 天后日, 五离日, 死别日, 四忌日, 四穷日, 阴差阳错, 黄道 and
// 黑道, 十二建星.
#include "analysis/lookup.h"
#include "analysis/rules.h"
#include "calendar/vocabulary.h"

namespace xichen::analysis {
namespace {

using calendar::branchOf;
using calendar::stemOf;

// clang-format off

// 天帝日: the day of the month's own branch.
constexpr std::string_view kTianDi = "正寅 二卯 三辰 四巳 五午 六未 七申 八酉 九戌 十亥 冬子 腊丑";

// 天后日: 正五九丙，四八腊庚，七冬三壬，十二六甲.
struct MonthGroupStem {
    std::string_view months;
    std::string_view stem;
};
constexpr MonthGroupStem kTianHou[] = {
    {"正五九", "丙"},
    {"四八腊", "庚"},
    {"七冬三", "壬"},
    {"十二六", "甲"},
};

// 五离日: 甲申乙酉天地离，丙申丁酉日月离，戊申己酉人民离，壬申癸酉汉河离.
constexpr std::string_view kFiveSeparations = R"(
甲申=天地离日
乙酉=天地离日
丙申=日月离日
丁酉=日月离日
戊申=人民离日
己酉=人民离日
壬申=汉河离日
癸酉=汉河离日
)";

// The season of the month pillar's branch and the day each season rule names: 春戌夏丑秋辰冬未 死别;
// 春甲子夏丙子秋庚子冬壬子 四忌; 春乙亥夏丁亥秋辛亥冬癸亥 四穷.
struct SeasonRow {
    std::string_view monthBranches;
    std::string_view parting; // 死别日 day branch
    std::string_view avoid;   // 四忌日 day pillar
    std::string_view poor;    // 四穷日 day pillar
};
constexpr SeasonRow kSeasons[] = {
    {"寅卯辰", "戌", "甲子", "乙亥"},
    {"巳午未", "丑", "丙子", "丁亥"},
    {"申酉戌", "辰", "庚子", "辛亥"},
    {"亥子丑", "未", "壬子", "癸亥"},
};

// 阴差阳错: the twelve day pillars.
constexpr std::string_view kYinChaYangCuo = "辛卯 壬辰 癸巳 丙午 丁未 戊申 辛酉 壬戌 癸亥 丙子 丁丑 戊寅";

// 黄道: 青龙明堂金贵天德玉堂司命, by the month branch and the day branch (寅申起子，卯酉起寅，辰戌起辰，
// 巳亥起午，午子起申，未丑起戌, 青龙 first).
constexpr std::string_view kYellowPath = R"(
寅子=青龙
寅丑=明堂
寅辰=金贵
寅巳=天德
寅未=玉堂
寅戌=司命
申子=青龙
申丑=明堂
申辰=金贵
申巳=天德
申未=玉堂
申戌=司命

卯寅=青龙
卯卯=明堂
卯午=金贵
卯未=天德
卯酉=玉堂
卯子=司命
酉寅=青龙
酉卯=明堂
酉午=金贵
酉未=天德
酉酉=玉堂
酉子=司命

辰辰=青龙
辰巳=明堂
辰申=金贵
辰酉=天德
辰亥=玉堂
辰寅=司命
戌辰=青龙
戌巳=明堂
戌申=金贵
戌酉=天德
戌亥=玉堂
戌寅=司命

巳午=青龙
巳未=明堂
巳戌=金贵
巳亥=天德
巳丑=玉堂
巳辰=司命
亥午=青龙
亥未=明堂
亥戌=金贵
亥亥=天德
亥丑=玉堂
亥辰=司命

午申=青龙
午酉=明堂
午子=金贵
午丑=天德
午卯=玉堂
午午=司命
子申=青龙
子酉=明堂
子子=金贵
子丑=天德
子卯=玉堂
子午=司命

未戌=青龙
未亥=明堂
未寅=金贵
未卯=天德
未巳=玉堂
未申=司命
丑戌=青龙
丑亥=明堂
丑寅=金贵
丑卯=天德
丑巳=玉堂
丑申=司命
)";

// 黑道: 天刑朱雀白虎天牢玄武勾陈, likewise.
constexpr std::string_view kBlackPath = R"(
寅寅=天刑
寅卯=朱雀
寅午=白虎
寅申=天牢
寅酉=玄武
寅亥=勾陈
申寅=天刑
申卯=朱雀
申午=白虎
申申=天牢
申酉=玄武
申亥=勾陈

卯辰=天刑
卯巳=朱雀
卯申=白虎
卯戌=天牢
卯亥=玄武
卯丑=勾陈
酉辰=天刑
酉巳=朱雀
酉申=白虎
酉戌=天牢
酉亥=玄武
酉丑=勾陈

辰午=天刑
辰未=朱雀
辰戌=白虎
辰子=天牢
辰丑=玄武
辰卯=勾陈
戌午=天刑
戌未=朱雀
戌戌=白虎
戌子=天牢
戌丑=玄武
戌卯=勾陈

巳申=天刑
巳酉=朱雀
巳子=白虎
巳寅=天牢
巳卯=玄武
巳巳=勾陈
亥申=天刑
亥酉=朱雀
亥子=白虎
亥寅=天牢
亥卯=玄武
亥巳=勾陈

午戌=天刑
午亥=朱雀
午寅=白虎
午辰=天牢
午巳=玄武
午未=勾陈
子戌=天刑
子亥=朱雀
子寅=白虎
子辰=天牢
子巳=玄武
子未=勾陈

未子=天刑
未丑=朱雀
未辰=白虎
未午=天牢
未未=玄武
未酉=勾陈
丑子=天刑
丑丑=朱雀
丑辰=白虎
丑午=天牢
丑未=玄武
丑酉=勾陈
)";

// 十二建星: 建除满平定执破危成收开闭, 建 on the day of the month's own branch.
constexpr std::string_view kOfficers = R"(
寅子=开
寅丑=闭
寅寅=建
寅卯=除
寅辰=满
寅巳=平
寅午=定
寅未=执
寅申=破
寅酉=危
寅戌=成
寅亥=收

************************
卯子=收
卯丑=开
卯寅=闭
卯卯=建
卯辰=除
卯巳=满
卯午=平
卯未=定
卯申=执
卯酉=破
卯戌=危
卯亥=成

************************
辰子=成
辰丑=收
辰寅=开
辰卯=闭
辰辰=建
辰巳=除
辰午=满
辰未=平
辰申=定
辰酉=执
辰戌=破
辰亥=危

************************
巳子=危
巳丑=成
巳寅=收
巳卯=开
巳辰=闭
巳巳=建
巳午=除
巳未=满
巳申=平
巳酉=定
巳戌=执
巳亥=破

************************
午子=破
午丑=危
午寅=成
午卯=收
午辰=开
午巳=闭
午午=建
午未=除
午申=满
午酉=平
午戌=定
午亥=执

************************
未子=执
未丑=破
未寅=危
未卯=成
未辰=收
未巳=开
未午=闭
未未=建
未申=除
未酉=满
未戌=平
未亥=定

************************
申子=定
申丑=执
申寅=破
申卯=危
申辰=成
申巳=收
申午=开
申未=闭
申申=建
申酉=除
申戌=满
申亥=平

************************
酉子=平
酉丑=定
酉寅=执
酉卯=破
酉辰=危
酉巳=成
酉午=收
酉未=开
酉申=闭
酉酉=建
酉戌=除
酉亥=满

************************
戌子=满
戌丑=平
戌寅=定
戌卯=执
戌辰=破
戌巳=危
戌午=成
戌未=收
戌申=开
戌酉=闭
戌戌=建
戌亥=除

************************
亥子=除
亥丑=满
亥寅=平
亥卯=定
亥辰=执
亥巳=破
亥午=危
亥未=成
亥申=收
亥酉=开
亥戌=闭
亥亥=建

************************
子子=建
子丑=除
子寅=满
子卯=平
子辰=定
子巳=执
子午=破
子未=危
子申=成
子酉=收
子戌=开
子亥=闭

************************
丑子=闭
丑丑=建
丑寅=除
丑卯=满
丑辰=平
丑巳=定
丑午=执
丑未=破
丑申=危
丑酉=成
丑戌=收
丑亥=开

************************
)";

// clang-format on

constexpr std::string_view kSmallYellowOfficers = "除危定执成开";

const SeasonRow* seasonOf(const DayContext& d) {
    const std::string_view monthBranch = branchOf(d.pillars.month);
    if (monthBranch.empty())
        return nullptr;
    for (const SeasonRow& row : kSeasons)
        if (contains(row.monthBranches, monthBranch))
            return &row;
    return nullptr;
}

// The star or officer of the month pillar's branch and the day branch in a text of "寅子=青龙" lines.
std::string_view lineValue(std::string_view text, const DayContext& d) {
    return textBetween(text, Key() << "\n" << branchOf(d.pillars.month) << branchOf(d.pillars.day) << "=", "\n");
}

} // namespace

bool isTianDiDay(const DayContext& d) {
    return !d.monthName.empty() && contains(kTianDi, Key() << d.monthName << branchOf(d.pillars.day));
}

bool isTianHouDay(const DayContext& d) {
    if (d.monthName.empty())
        return false;
    for (const MonthGroupStem& group : kTianHou)
        if (contains(group.months, d.monthName))
            return stemOf(d.pillars.day) == group.stem;
    return false;
}

std::string_view fiveSeparationKind(const DayContext& d) {
    if (d.pillars.day.empty())
        return {};
    return textBetween(kFiveSeparations, Key() << "\n" << d.pillars.day << "=", "\n");
}

bool hitsSiBie(const DayContext& d) {
    const SeasonRow* season = seasonOf(d);
    return season && branchOf(d.pillars.day) == season->parting;
}

bool hitsSiJi(const DayContext& d) {
    const SeasonRow* season = seasonOf(d);
    return season && d.pillars.day == season->avoid;
}

bool hitsSiQiong(const DayContext& d) {
    const SeasonRow* season = seasonOf(d);
    return season && d.pillars.day == season->poor;
}

bool hitsYinChaYangCuo(const DayContext& d) {
    return contains(kYinChaYangCuo, d.pillars.day);
}

PathStar pathStar(const DayContext& d) {
    const Key key = Key() << branchOf(d.pillars.month) << branchOf(d.pillars.day);
    if (key.view().empty())
        return {};
    const bool yellow = contains(kYellowPath, key);
    return {yellow, lineValue(yellow ? kYellowPath : kBlackPath, d)};
}

std::string_view dayOfficer(const DayContext& d) {
    return lineValue(kOfficers, d);
}

bool isSmallYellowOfficer(std::string_view officer) {
    return contains(kSmallYellowOfficers, officer);
}

} // namespace xichen::analysis
