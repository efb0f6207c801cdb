// The records of the wedding-date analysis: the request as typed records (the couple and the wedding
// date as entered), the two rule inputs (the couple and one wedding day), one rule's finding, and the
// bride's categories of months.
#pragma once

#include "calendar/birth.h"
#include "calendar/calendar_component.h"
#include "calendar/civil_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xichen::analysis {

/// A calendar kind as the analysis page's lists (合婚男公农历1, 2, 3) and the documents write it.
inline constexpr std::string_view kGregorianKind = "公历(阳历)";
inline constexpr std::string_view kLunarKind = "农历(阴历)";

/// The animals the window shows for the groom's father and mother until the user picks others.
inline constexpr std::string_view kDefaultFatherAnimal = "龙";
inline constexpr std::string_view kDefaultMotherAnimal = "蛇";
/// A parent's animal that is not known: the rules that read it are not judged (未判) and count neither way.
inline constexpr std::string_view kUnknownAnimal = "不详";
/// The text of a rule that is not judged for want of an entry.
inline constexpr std::string_view kNotJudgedText = "未判";
/// What a rule says of a day.
enum class Verdict : std::uint8_t {
    Good,      // 吉
    Bad,       // 凶: the day hits the rule
    Even,      // 平: a bonus day (天帝日, 天后日) that the day is not, neither good nor bad
    NotJudged, // 未判: the rule reads an entry that is not known (a parent's animal 不详)
};

/// The verdict as every table, list and document writes it: "吉", "凶", "平", "未判". The one place a
/// verdict becomes text.
std::string_view verdictText(Verdict verdict);

/// The rules of the catalogue, one id each, in the order of the findings table.
enum class RuleId : std::uint8_t {
    GroomForbiddenYear, // 新郎禁婚年
    BrideForbiddenYear, // 新娘禁婚年
    WeddingMonth,       // 结婚月吉凶分析: 大利月 and 小利月
    HarmsParentsInLaw,  // 妨翁姑月
    HarmsParents,       // 妨父母月
    HarmsGroom,         // 妨新郎月
    HarmsBride,         // 妨新娘月
    YinYangJiang,       // 阴阳不将日
    MonthlyAversion,    // 月厌日
    YangGong,           // 杨公忌日
    SanNiangSha,        // 三娘煞
    ZhouTang,           // 周堂
    HongSha,            // 红沙
    TianGang,           // 天罡日
    HeKui,              // 河魁日
    ShouSi,             // 受死日
    SiJue,              // 四绝日
    SiLi,               // 四离日
    TianGou,            // 天狗日
    ZhengSha,           // 正煞日
    WifeStar,           // 冲妻星
    OfficialStar,       // 冲天官
    HusbandStar,        // 冲夫星
    HeirStar,           // 冲天嗣
    Clash,              // 相冲
    Punishment,         // 相刑
    Harm,               // 相害
    Break,              // 相破
    TianDi,             // 天帝日
    TianHou,            // 天后日
    DangLiang,          // 当梁
    GouJiao,            // 勾绞
    FiveSeparation,     // 五离日
    SiBie,              // 死别日
    SiJi,               // 四忌日
    SiQiong,            // 四穷日
    YinChaYangCuo,      // 阴差阳错日
    PathStar,           // 黄道吉日
    DayOfficer,         // 十二建星黄黑日
};
inline constexpr int kRuleCount = 39;

/// A rule's stable short id ("groom-forbidden-year", "huang-dao"), as the tool's JSON writes it.
std::string_view ruleKey(RuleId rule);

/// A wedding date as entered: the calendar it was written in and the date (a lunar month may be the
/// leap month of its number).
struct WeddingDay {
    calendar::CalendarKind kind = calendar::CalendarKind::Gregorian;
    int year = 0;
    int month = 0;
    int day = 0;
    bool leapMonth = false;
    friend bool operator==(const WeddingDay&, const WeddingDay&) = default;
};

/// The inputs of an analysis as typed records: the couple and the wedding date.
struct CoupleRequest {
    calendar::Couple couple;
    WeddingDay wedding;
};

/// One parent's animal as a front end holds it: empty text or 不详 is not known (nullopt); else one of the
/// twelve, in either script. Throws InputError ("新郎父亲的属相“x”无效，应为 …") for any other text.
std::optional<calendar::Branch> parentAnimalOf(std::string_view who, std::string_view text);

/// The couple's side of the rule inputs, built once per analysis or scan.
struct CoupleContext {
    calendar::FourPillars groom;
    calendar::FourPillars bride;
    /// Animal of the bride's birth-year number, with no regard to 立春.
    std::string_view brideAnimal;
    /// The groom's father's and mother's animals as entered.
    std::string fatherAnimal;
    std::string motherAnimal;
};

/// The rule inputs of one wedding day. The pillars belong to 09:30:30 while both month names belong
/// to the end of the day (23:59:59), so on the day a month-opening term falls between the two the
/// month pillar still names the old solar-term month and the month names the new one.
struct DayContext {
    calendar::Date date;
    calendar::Moment moment; // the date at 09:30:30
    calendar::FourPillars pillars;
    int lunarDay = 0;                   // [1, 30]
    int lunarMonthDays = 0;             // 29 or 30; 30 is a big month
    std::string_view monthName;         // MonthNameByPillar of the day's end
    std::string_view termWalkMonthName; // MonthNameByTermWalk of the day's end; the 不将日 rule alone reads it
    std::string_view yearAnimal;        // animal of the wedding year number
    int yearNumber = 0;                 // the wedding year as entered
};

/// What one rule contributes to an analysis: its report sentences (each already ending in its line
/// breaks) and its row of the findings table.
struct RuleFinding {
    std::string reportLines;
    RuleId rule = RuleId::GroomForbiddenYear;
    std::string item;
    std::string result;
    std::string stars;
    Verdict verdict = Verdict::Good; // the table writes it with verdictText
    std::string remedy;
    std::string explanation;
    /// The day hits the rule (a 凶 row, points off in the day scan).
    bool bad() const { return verdict == Verdict::Bad; }
};

/// The bride's six categories of months (by her animal, each covering two month names).
enum class MonthCategory {
    GreatFavour,       // 大利月
    MinorFavour,       // 小利月
    HarmsParentsInLaw, // 妨翁姑月: the groom's parents
    HarmsParents,      // 妨父母月: the bride's parents
    HarmsGroom,        // 妨夫主月
    HarmsBride,        // 妨女身月
};

/// The category's name as the month table writes it ("大利月", "妨夫主月").
std::string_view name(MonthCategory category);

} // namespace xichen::analysis
