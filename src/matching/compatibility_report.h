// The compatibility report (八字合婚): the man's and the woman's charts side by side, each with the
// first child's sex, the life palace, the star sign, the house group and the luck pillars, and three
// graded verdicts on the pair.
#pragma once

#include "calendar/birth.h"
#include "calendar/birth_moment.h"
#include "calendar/calendar_component.h"
#include "calendar/civil_time.h"
#include "chart/luck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::matching {

/// A calendar kind as the lists 合婚男公农历 and 合婚女公农历 and the compatibility documents write it.
inline constexpr std::string_view kGregorianKind = "公历（阳历）";
inline constexpr std::string_view kLunarKind = "农历（阴历）";

/// One partner of the report: the name as typed and the birth as a typed record.
struct Partner {
    std::string name;
    calendar::Birth birth;
};

/// The inputs of the compatibility report: both partners and the current moment (which the luck
/// computation reads for the current luck pillar). Defaults are what the window shows at first.
struct CompatibilityRequest {
    Partner man{"帅哥", calendar::gregorianBirth(1980, 4, 5, 10, 26)};
    Partner woman{"美女", calendar::gregorianBirth(1980, 6, 14, 4, 26)};
    calendar::Moment now;
};

/// What the report derives from one partner's entries.
struct PartnerReading {
    calendar::Moment birth; // the entered time with 30 seconds, on the Gregorian birth day
    int lunarYear = 0;      // the lunar year of the birth day, the luck computation's birth year
    calendar::FourPillars pillars;
    std::string_view firstChild; // "男" or "女"
    std::string_view lifePalace; // "卯宫"
    std::string_view starSign;   // "白羊座"
    std::string houseGroup;      // "西四命 坤宫"
    bool mismatchedDay = false;  // the day pillar is one of the 阴差阳错日
    chart::LuckPillarBlock luck;
    calendar::ResolvedBirth used; // the birth resolved: the moment the pillars are computed on, and its notes
};

/// The result of a run: the text of 八字编辑框2 and the day left in the date box 农历日期框2 (the
/// woman's birth day), or, for an entry that names no existing moment, a message naming the partner and
/// the field, with no report and the box left as it was.
struct CompatibilityResult {
    std::string report;
    std::optional<calendar::Date> boxDate;
    std::string error;
    calendar::FourPillars manPillars; // the pillars the report names
    calendar::FourPillars womanPillars;
    /// Where either partner's pillars hang on minutes or the clock, one sentence each ("男方出生时刻距…").
    std::vector<std::string> warnings;
    /// With true solar time: which moment is used and why, one line a partner, to show before the report.
    std::vector<std::string> solarLines;
    std::optional<calendar::Moment> manSolarMoment, womanSolarMoment;
    bool summerTime = false; // a birth read as standard time could be a clock time of the summer time
    calendar::ResolvedBirth manBirth, womanBirth; // what was used, each as entered and as resolved
    bool ok() const { return error.empty(); }
};

/// Builds the compatibility report of the request's two partners.
CompatibilityResult CompatibilityReport(const CompatibilityRequest& request);

/// The three graded verdicts of two readings.
struct Verdicts {
    bool childrenInStep = false; // 子女同步: the same first-child sex
    bool housesMatch = false;    // 命宫: both in the east group or both in the west group
    bool yearSeason = false;     // 年支同气: both year branches in one branch season
};
Verdicts verdictsOf(const PartnerReading& man, const PartnerReading& woman);

/// The closing section "开始合婚" with its banner: ★★★★★ for a verdict that holds, ★★★ otherwise.
std::string verdictSection(const Verdicts& verdicts);

} // namespace xichen::matching
