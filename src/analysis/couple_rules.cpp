// Day rules keyed by the couple: the four clash stars, the four branch relations with the bride's year,
// 当梁 and 勾绞.
#include "analysis/lookup.h"
#include "analysis/rules.h"
#include "calendar/vocabulary.h"

namespace xichen::analysis {
namespace {

using calendar::branchOf;
using calendar::stemOf;

// clang-format off

// The year stem followed by the day pillar that clashes with it.
constexpr std::string_view kWifeStar =     "甲乙亥 乙甲申 丙丁酉 丁丙辰 戊己巳 己戊寅 庚辛卯 辛庚子 壬癸丑 癸壬戌"; // 冲妻星
constexpr std::string_view kOfficialStar = "甲丁丑 乙丙戌 丙己亥 丁戊申 戊辛酉 己庚辰 庚癸巳 辛壬寅 壬乙卯 癸甲子"; // 冲天官
constexpr std::string_view kHusbandStar =  "甲丁丑 乙丙戌 丙己亥 丁戊申 戊辛酉 己庚辰 庚癸巳 辛壬寅 壬乙卯 癸甲子"; // 冲夫星
constexpr std::string_view kHeirStar =     "甲壬申 乙癸巳 丙甲辰 丁乙卯 戊丙寅 己丁丑 庚戊子 辛丁亥 壬庚戌 癸辛酉"; // 冲天嗣

// 六冲, 三刑 (子卯相刑 and the four 自刑), 六害, 六破.
constexpr std::string_view kClash = "子午 丑未 寅申 卯酉 辰戌 巳亥";
constexpr std::string_view kPunishment = "子卯 辰辰 午午 酉酉 亥亥";
constexpr std::string_view kHarm = "子未 丑午 寅巳 卯辰 申亥 酉戌";
constexpr std::string_view kBreak = "子酉，寅亥，辰丑，午卯，申巳，戌未";

// The bride's year branch followed by the day branch of 当梁 and of 勾绞.
constexpr std::string_view kDangLiang = "子卯 丑辰 寅巳 卯子 辰丑 巳寅 午卯 未辰 申亥 酉子 戌丑 亥寅";
constexpr std::string_view kGouJiao = "子酉 丑戌 寅亥 卯午 辰未 巳申 午酉 未戌 申巳 酉午 戌未 亥申";

// clang-format on

} // namespace

bool hitsClashStar(ClashStar star, const CoupleContext& c, const DayContext& d) {
    const bool groom = star == ClashStar::Wife || star == ClashStar::Official;
    const std::string_view stem = stemOf(groom ? c.groom.year : c.bride.year);
    if (stem.empty() || d.pillars.day.empty())
        return false;
    std::string_view table;
    switch (star) {
    case ClashStar::Wife:
        table = kWifeStar;
        break;
    case ClashStar::Official:
        table = kOfficialStar;
        break;
    case ClashStar::Husband:
        table = kHusbandStar;
        break;
    case ClashStar::Heir:
        table = kHeirStar;
        break;
    }
    return contains(table, Key() << stem << d.pillars.day);
}

bool hitsBranchRelation(BranchRelation relation, const CoupleContext& c, const DayContext& d) {
    const std::string_view bride = branchOf(c.bride.year);
    const std::string_view day = branchOf(d.pillars.day);
    if (bride.empty() || day.empty())
        return false;
    std::string_view table;
    switch (relation) {
    case BranchRelation::Clash:
        table = kClash;
        break;
    case BranchRelation::Punishment:
        table = kPunishment;
        break;
    case BranchRelation::Harm:
        table = kHarm;
        break;
    case BranchRelation::Break:
        table = kBreak;
        break;
    }
    return contains(table, Key() << bride << day) || contains(table, Key() << day << bride);
}

bool hitsDangLiang(const CoupleContext& c, const DayContext& d) {
    const std::string_view bride = branchOf(c.bride.year);
    return !bride.empty() && contains(kDangLiang, Key() << bride << branchOf(d.pillars.day));
}

bool hitsGouJiao(const CoupleContext& c, const DayContext& d) {
    const std::string_view bride = branchOf(c.bride.year);
    return !bride.empty() && contains(kGouJiao, Key() << bride << branchOf(d.pillars.day));
}

} // namespace xichen::analysis
