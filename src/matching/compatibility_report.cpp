/*
 * Builds the marriage-compatibility report. Each partner's entered birth is checked field by
 * field, placed in the shared lunar date box, resolved, and read into pillars, luck pillars and
 * the traits compared later. The man is read first, and either partner's error message ends the
 * run with no report. The man's section, the woman's section and a verdict section built from
 * three comparisons are then appended as CRLF text, in that order. The result also collects both
 * resolved births, their warnings and their solar-time lines.
 */
#include "matching/compatibility_report.h"

#include "calendar/birth.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"
#include "chart/chart_tables.h"
#include "matching/compatibility_tables.h"

#include <iterator>
#include <variant>

namespace xichen::matching {

using calendar::Branch;
using calendar::CalendarComponent;
using calendar::CyclePair;
using calendar::Date;
using calendar::LunarDateBox;
using calendar::Moment;
using calendar::Stem;
using chart::Sex;

namespace {

// The banners and notes carry their own CRLFs, so the report's spacing comes from these texts.
constexpr std::string_view kManBanner =
    "\r\n-------------------------------★-★-★---男命解析---★-★-★-------------------------------\r\n\r\n";
constexpr std::string_view kWomanBanner =
    "\r\n\r\n-------------------------------☆-☆-☆---女命解析---☆-☆-☆-------------------------------\r\n\r\n";
constexpr std::string_view kClosingBanner =
    "\r\n\r\n-------------------------------☆-★-☆---开始合婚---★-☆-★-------------------------------\r\n\r\n";

constexpr std::string_view kChildrenNote =
    "\r\n\r\n----说明：在四柱预测中看头胎子女的性别，男女双方的八字中头胎子女的性别必须一致。\r\n\r\n";
constexpr std::string_view kHouseNote =
    "\r\n\r\n----说明：以东四命与西四命之说来合，如果相合，那么在购房时，应买与自己命宫相合的房子。\r\n\r\n";
constexpr std::string_view kSeasonNote =
    "说明：如寅卯辰会东方木气，虎兔龙结合的机缘就大于其它属相；巳午未会南方火气，蛇马羊结合的机缘就大于其它属相；"
    "申酉戌会西方金气，猴鸡狗结合的机缘就大于其它属相；亥子丑会北方水气，猪鼠牛结合的机缘就大于其它属相。\r\n\r\n";

// Five stars mark a verdict that holds, three one that does not.
constexpr std::string_view kFiveStars = "★★★★★";
constexpr std::string_view kThreeStars = "★★★";

// The stems and branches of a pillar text that the calendar gave.
Stem stemOf(std::string_view pair) {
    // The result of fromText is dereferenced without a check, so the text must be a pillar that
    // the calendar produced.
    return CyclePair::fromText(pair)->stem();
}
Branch branchOf(std::string_view pair) {
    return CyclePair::fromText(pair)->branch();
}

using Reading = std::variant<PartnerReading, std::string>;

// A field's whole number in [from, to], or the message that names the partner and the field.
std::optional<std::string> rangeMessage(std::string_view who, std::string_view field, int n, int from, int to) {
    // The number is turned back into text so that enteredNumber's range check and message can be
    // reused, naming for example "男方的出生月份". Its return value is ignored; only the exception
    // matters.
    try {
        calendar::enteredNumber(std::string(who) + "的" + std::string(field), std::to_string(n), from, to);
    } catch (const calendar::InputError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Shows the entered birth day in the box (converting a lunar one) and reads what the report needs.
Reading readPartner(std::string_view who, Sex sex, const calendar::Birth& entered, LunarDateBox& box,
                    const Moment& now) {
    const bool gregorian = entered.kind == calendar::CalendarKind::Gregorian;
    const bool leap = !gregorian && entered.leapMonth;
    const int year = entered.year, month = entered.month, day = entered.day, hour = entered.hour,
              minute = entered.minute;
    // A lunar day may run to 30 and a Gregorian one to 31. Whether the day exists in its month is
    // left to checkDate or the box, so a Gregorian 30 February passes here and fails there.
    const struct {
        std::string_view field;
        int n, from, to;
    } fields[] = {{"出生年份", year, 1, 9999},
                  {"出生月份", month, 1, 12},
                  {"出生日", day, 1, gregorian ? 31 : 30},
                  {"出生小时", hour, 0, 23},
                  {"出生分钟", minute, 0, 59}};
    // The first field out of range wins, checked from the year down to the minute.
    for (const auto& f : fields)
        if (auto message = rangeMessage(who, f.field, f.n, f.from, f.to))
            return std::move(*message);

    const std::string prefix(who);
    if (gregorian) {
        try {
            calendar::checkDate(prefix + "的公历出生日期", Date{year, month, day});
        } catch (const calendar::InputError& e) {
            return std::string(e.what());
        }
        box.SetByDate(year, month, day);
    } else if (!box.SetByLunarDate(year, month, day, leap)) {
        return calendar::lunarDateError(prefix + "的出生日期", year, month, day, leap);
    }

    // The date is placed; the one resolver of a birth takes it from here (its seconds fixed at 30).
    PartnerReading r;
    calendar::Birth birth = entered;
    birth.leapMonth = leap;
    birth.second = 30;
    try {
        r.used = calendar::resolveBirth(birth, who);
    } catch (const calendar::InputError& e) {
        return std::string(e.what());
    }
    // r.birth is the moment that resolution settled on; every later step reads it, not the entered
    // fields.
    r.birth = r.used.used;
    // The box's lunar year is reused when the resolved day is the one the box shows; otherwise a
    // new box built on the resolved day supplies it.
    r.lunarYear = r.birth.date() == box.shownDay() ? box.LunarYear() : LunarDateBox(r.birth.date()).LunarYear();
    r.pillars = CalendarComponent::FourPillarsOf(r.birth);
    // Empty pillars skip the luck computation and fall into the same out-of-range message as a
    // failed one.
    const auto luck =
        r.pillars.empty()
            ? std::nullopt
            : chart::computeLuckPillars(r.birth, r.lunarYear, chart::luckDirection(sex, stemOf(r.pillars.year)), now);
    if (!luck)
        return prefix + "的出生日期" + calendar::chineseText(r.birth) + "超出可计算的范围（" + calendar::rangeText() +
               "）";
    r.luck = *luck;

    const Stem ys = stemOf(r.pillars.year), ms = stemOf(r.pillars.month), ds = stemOf(r.pillars.day),
               hs = stemOf(r.pillars.hour);
    r.firstChild = firstChildSex(sex, ys, ms, ds, hs);
    r.lifePalace = lifePalace(branchOf(r.pillars.month), branchOf(r.pillars.hour));
    r.starSign = starSign(r.birth.month, r.birth.day);
    // The house group is computed from the entered year, not the resolved birth.
    r.houseGroup = houseGroup(year, sex);
    r.mismatchedDay = isMismatchedDay(*CyclePair::fromText(r.pillars.day));
    return r;
}

// 男方姓名 … 生辰八字: the lines both sections share.
void appendChartLines(std::string& out, std::string_view who, const Partner& partner, const PartnerReading& r) {
    const calendar::FourPillars& p = r.pillars;
    out += std::string(who) + "姓名：" + partner.name + "    出生时间：公历" + calendar::dateText(r.birth.date()) +
           std::to_string(partner.birth.hour) + "时" + std::to_string(partner.birth.minute) + "分   农历：" +
           CalendarComponent::LunarText(r.birth, "%Y年%M%D   属相：%S") + "\r\n\r\n";

    const Stem ds = stemOf(p.day);
    out += "天干十神：";
    out += chart::TenGodTable::of(ds, stemOf(p.year));
    out += "     ";
    out += chart::TenGodTable::of(ds, stemOf(p.month));
    out += "     日主     ";
    out += chart::TenGodTable::of(ds, stemOf(p.hour));
    out += "\r\n";

    out += "\r\n生辰八字：";
    // The year, month and day pillars are each followed by five spaces; the hour pillar comes
    // last, without them.
    for (std::string_view pillar : {p.year, p.month, p.day}) {
        out += pillar;
        out += "     ";
    }
    out += p.hour;
    out += "\r\n\r\n";
}

void appendLuck(std::string& out, const PartnerReading& r) {
    out += chart::luckBlockText(r.luck) + "\r\n";
    out += chart::luckStageLines(r.luck, stemOf(r.pillars.day));
}

void appendManSection(std::string& out, const Partner& entry, const PartnerReading& r) {
    const calendar::FourPillars& p = r.pillars;
    out += kManBanner;
    appendChartLines(out, "男方", entry, r);

    out += "四柱五行：";
    const std::string_view pillars[] = {p.year, p.month, p.day, p.hour};
    for (std::size_t i = 0; i < std::size(pillars); ++i) {
        // One blank between pillars; a pillar may repeat the year's text, so go by position.
        if (i != 0)
            out += " ";
        out += chart::StemBranchLabelTable::of(calendar::stemOf(pillars[i]));
        out += chart::StemBranchLabelTable::of(calendar::branchOf(pillars[i]));
    }
    out += "\r\n\r\n";

    out += "四柱纳音：";
    for (std::string_view pillar : {p.year, p.month, p.day, p.hour}) {
        out += CalendarComponent::SoundElementOf(pillar);
        out += "   ";
    }
    out += "\r\n\r\n";

    out += "男方头胎生：" + std::string(r.firstChild) + "\r\n\r\n";
    out += "男方命宫：" + std::string(r.lifePalace) + "\r\n\r\n";
    out += "男方星座：" + std::string(r.starSign) + "\r\n\r\n";
    out += "男方朝向：" + r.houseGroup + "\r\n\r\n";
    // The mismatched-day line appears only when the day pillar is such a day.
    if (r.mismatchedDay)
        out += "阴差阳错日\r\n\r\n";
    appendLuck(out, r);
}

// The woman's section puts the house direction before the life palace and has no five-element or
// sound-element lines.
void appendWomanSection(std::string& out, const Partner& entry, const PartnerReading& r) {
    out += kWomanBanner;
    appendChartLines(out, "女方", entry, r);
    out += "女方头胎生：" + std::string(r.firstChild) + "\r\n\r\n";
    out += "女方朝向：" + r.houseGroup + "\r\n\r\n";
    if (r.mismatchedDay)
        out += "阴差阳错日\r\n\r\n";
    out += "女方命宫：" + std::string(r.lifePalace) + "\r\n\r\n";
    out += "女方星座：" + std::string(r.starSign) + "\r\n\r\n";
    appendLuck(out, r);
}

} // namespace

Verdicts verdictsOf(const PartnerReading& man, const PartnerReading& woman) {
    Verdicts v;
    v.childrenInStep = man.firstChild == woman.firstChild;
    // "东四命 …" and "西四命 …": the first character tells the group.
    v.housesMatch = man.houseGroup.substr(0, 3) == woman.houseGroup.substr(0, 3);
    v.yearSeason = sameSeason(branchOf(man.pillars.year), branchOf(woman.pillars.year));
    return v;
}

std::string verdictSection(const Verdicts& v) {
    std::string out(kClosingBanner);
    out += "【子女同步】：";
    out += v.childrenInStep ? kFiveStars : kThreeStars;
    out += kChildrenNote;
    out += "\r\n";
    out += "【命宫】：";
    out += v.housesMatch ? kFiveStars : kThreeStars;
    out += kHouseNote;
    out += "\r\n";
    out += "【年支同气】：";
    out += v.yearSeason ? kFiveStars : kThreeStars;
    out += v.yearSeason ? "\r\n\r\n----" : "\r\n\r\n---- "; // the three-star note has a space after "----"
    out += kSeasonNote;
    out += "\r\n";
    return out;
}

CompatibilityResult CompatibilityReport(const CompatibilityRequest& request) {
    CompatibilityResult result;
    LunarDateBox box;
    Reading man = readPartner("男方", Sex::Male, request.man.birth, box, request.now);
    // The man is read first, and his error returns before the woman is read, so result.error holds
    // only one message.
    if (auto* message = std::get_if<std::string>(&man)) {
        result.error = std::move(*message);
        return result;
    }
    Reading woman = readPartner("女方", Sex::Female, request.woman.birth, box, request.now);
    if (auto* message = std::get_if<std::string>(&woman)) {
        result.error = std::move(*message);
        return result;
    }
    const PartnerReading& m = std::get<PartnerReading>(man);
    const PartnerReading& w = std::get<PartnerReading>(woman);

    appendManSection(result.report, request.man, m);
    appendWomanSection(result.report, request.woman, w);
    result.report += verdictSection(verdictsOf(m, w));
    // The box is read after both readings, so this is the day it shows once the woman's date has
    // been placed.
    result.boxDate = box.shownDay();
    result.manPillars = m.pillars;
    result.womanPillars = w.pillars;
    // Warnings come man first, then woman; summerTime is true if either birth used it.
    for (const PartnerReading* p : {&m, &w}) {
        result.warnings.insert(result.warnings.end(), p->used.warnings.begin(), p->used.warnings.end());
        if (!p->used.solarLine.empty())
            result.solarLines.push_back(p->used.solarLine);
        result.summerTime = result.summerTime || p->used.summerTime;
    }
    // The solar moments are filled only for a partner whose birth names a place.
    if (request.man.birth.place)
        result.manSolarMoment = m.birth;
    if (request.woman.birth.place)
        result.womanSolarMoment = w.birth;
    result.manBirth = m.used;
    result.womanBirth = w.used;
    return result;
}

} // namespace xichen::matching
