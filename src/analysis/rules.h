// The rule catalogue as tests over the couple and one day. Each test answers whether the day hits the
// rule (is unfavourable by it); a few answer with more. The detailed and quick analyses turn the
// answers into sentences and rows, the day scan into verdicts and points. None of them allocates.
#pragma once

#include "analysis/records.h"

#include <array>
#include <optional>
#include <string_view>

namespace xichen::analysis {

// ---- Year and month rules (year_month_rules.cpp) ----

enum class Person { Groom, Bride };

/// 禁婚年: the person's year branch (of the year pillar, so after 立春) with the wedding year's animal.
bool hitsForbiddenYear(Person person, const CoupleContext& c, const DayContext& d);

/// Whether the month name is in the bride's category (a key missing from the table: not in it).
bool inMonthCategory(std::string_view brideAnimal, MonthCategory category, std::string_view monthName);
/// The bride's category of the day's month name, testing 大利月, 小利月, 妨翁姑月, 妨父母月, 妨夫主月,
/// 妨女身月 in that order, a later success overriding an earlier one; none for a month name that
/// cannot be resolved.
std::optional<MonthCategory> monthCategoryOf(const CoupleContext& c, const DayContext& d);
/// The stored value of a category ("六、腊。"), as the closing lines quote it.
std::string_view monthCategoryValue(std::string_view brideAnimal, MonthCategory category);

/// 天罡 (the groom's father) and 河魁 (the groom's mother) with the wedding year's animal.
bool hitsTianGang(const CoupleContext& c, const DayContext& d);
bool hitsHeKui(const CoupleContext& c, const DayContext& d);

// ---- Day rules of the month and the lunar day (month_day_rules.cpp) ----

/// 不将日 of the term-walk month name; the rule is hit (a 阴阳将日) when this is false.
bool isBuJiangDay(const DayContext& d);

/// 月厌日 and its 厌对 check; the rule is hit when either is.
struct MonthlyAversion {
    bool aversion = false; // 月厌
    bool opposite = false; // 厌对
    bool hit() const { return aversion || opposite; }
};
MonthlyAversion monthlyAversion(const DayContext& d);

/// 杨公忌日: the lunar day of the solar-term month.
bool hitsYangGong(const DayContext& d);

/// A rule that applies on some days only (三娘煞 on its six lunar days, 天狗日 in 七 and 冬).
struct SometimesRule {
    bool applies = false;
    bool hit = false;
};
SometimesRule sanNiangSha(const DayContext& d);

/// 周堂: whether the lunar day is in the list of its month's length; the rule is hit when not.
bool fitsZhouTang(const DayContext& d);

bool hitsHongSha(const DayContext& d); // 红沙
bool hitsShouSi(const DayContext& d);  // 受死日
bool hitsSiJue(const DayContext& d);   // 四绝日: the day before 立春, 立夏, 立秋 or 立冬 of the year number
bool hitsSiLi(const DayContext& d);    // 四离日: the day before 春分, 夏至, 秋分 or 冬至 of the year number
SometimesRule tianGou(const DayContext& d); // 天狗日

/// 正煞日: one or two checks by month, each hit or not; the rule is hit when any check is.
struct ZhengSha {
    std::array<bool, 2> checks{};
    int count = 0;
    bool hit() const { return (count > 0 && checks[0]) || (count > 1 && checks[1]); }
};
ZhengSha zhengSha(const DayContext& d);

// ---- Day rules keyed by the couple (couple_rules.cpp) ----

/// The couple's clash stars: 冲妻星 and 冲天官 by the groom's year stem, 冲夫星 and 冲天嗣 by the bride's.
enum class ClashStar { Wife, Official, Husband, Heir };
bool hitsClashStar(ClashStar star, const CoupleContext& c, const DayContext& d);

/// Relations between the bride's year branch and the day branch: 相冲, 相刑, 相害, 相破.
enum class BranchRelation { Clash, Punishment, Harm, Break };
bool hitsBranchRelation(BranchRelation relation, const CoupleContext& c, const DayContext& d);

bool hitsDangLiang(const CoupleContext& c, const DayContext& d); // 当梁
bool hitsGouJiao(const CoupleContext& c, const DayContext& d);   // 勾绞

// ---- Day rules of the day and the season (season_rules.cpp) ----

bool isTianDiDay(const DayContext& d);  // 天帝日 (bonus)
bool isTianHouDay(const DayContext& d); // 天后日 (bonus)

/// 五离日 kind of the day pillar ("天地离日", "日月离日", "人民离日", "汉河离日"); empty for none.
std::string_view fiveSeparationKind(const DayContext& d);

/// Season days by the month pillar's branch (09:30:30): 死别日, 四忌日, 四穷日.
bool hitsSiBie(const DayContext& d);
bool hitsSiJi(const DayContext& d);
bool hitsSiQiong(const DayContext& d);

bool hitsYinChaYangCuo(const DayContext& d); // 阴差阳错

/// 黄道 and 黑道: the star of the day by the month pillar's branch and the day branch.
struct PathStar {
    bool yellow = false;   // a 黄道 day; a 黑道 day is a hit
    std::string_view star; // 青龙, 天刑 …
};
PathStar pathStar(const DayContext& d);

/// 十二建星: the day's officer (建 … 闭) by the month pillar's branch and the day branch.
std::string_view dayOfficer(const DayContext& d);
/// 除危定执成开 make a 小黄道 day; 建满平收破闭 a 小黑道 day (a hit).
bool isSmallYellowOfficer(std::string_view officer);

} // namespace xichen::analysis
