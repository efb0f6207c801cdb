#include "picking/day_scan.h"

#include "analysis/context.h"
#include "analysis/rules.h"
#include "calendar/calendar_component.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"

#include <optional>

namespace xichen::picking {
namespace {

using namespace xichen::analysis;
using calendar::CalendarComponent;
using calendar::Date;
using calendar::Moment;

// A form text as a number; a text that is not one counts as 0.
int numberOrZero(std::string_view text) {
    return calendar::parseInt(text).value_or(0);
}

std::string dateText(int year, int month, int day) {
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

std::string rangeText() {
    const Date a = calendar::kFirstDay, b = calendar::kLastDay;
    return dateText(a.year, a.month, a.day) + "至" + dateText(b.year, b.month, b.day);
}

// A birth moment from the year, month, day, hour and minute texts, with 0 seconds.
std::optional<Moment> birthMoment(const BirthData& b) {
    const Moment m{numberOrZero(b.year), numberOrZero(b.month),  numberOrZero(b.day),
                   numberOrZero(b.hour), numberOrZero(b.minute), 0};
    if (!calendar::isValid(m) || !calendar::inRange(m.date()))
        return std::nullopt;
    return m;
}

std::string birthError(std::string_view who, const BirthData& b) {
    using calendar::shownInput;
    return std::string(who) + "出生时间" + shownInput(b.year) + "年" + shownInput(b.month) + "月" + shownInput(b.day) +
           "日" + shownInput(b.hour) + "时" + shownInput(b.minute) + "分无法换算（日期须存在且在" + rangeText() +
           "之内，时0至23，分0至59）";
}

// The result of a request the scan cannot carry out: the message and nothing else.
ScanResult failed(std::string error) {
    ScanResult r;
    r.error = std::move(error);
    return r;
}

std::string pillarsLine(std::string_view label, const calendar::FourPillars& p) {
    std::string s(label);
    ((((((s += p.year) += ' ') += p.month) += ' ') += p.day) += ' ') += p.hour;
    return s += "\r\n\r\n";
}

constexpr std::string_view kGood = "吉";
constexpr std::string_view kBad = "凶";

/// Fills one row's verdicts and takes off the points of each rule the day hits.
class Scorer {
public:
    explicit Scorer(PickedDayRow& row) : m_row(row) {}
    void verdict(int column, bool hit, int points) {
        m_row.cells[column] = hit ? kBad : kGood;
        if (hit)
            m_row.score -= points;
    }
    void text(int column, std::string_view text, int points) {
        m_row.cells[column] = text;
        m_row.score -= points;
    }

private:
    PickedDayRow& m_row;
};

// The verdicts of column 4, in the order the categories are tested, and their points.
struct CategoryColumn {
    MonthCategory category;
    std::string_view text;
    int points;
};
constexpr CategoryColumn kCategoryColumn[] = {
    {MonthCategory::GreatFavour, "大利月", 0},         {MonthCategory::MinorFavour, "小利月", 0},
    {MonthCategory::HarmsParentsInLaw, "妨翁姑月", 4}, {MonthCategory::HarmsParents, "妨父母月", 4},
    {MonthCategory::HarmsGroom, "妨新郎月", 5},        {MonthCategory::HarmsBride, "妨新娘月", 5},
};

// Column 4 of a month name: the categories tested in order, each later hit overwriting the text, and the
// points of every hit. The answer is the same for every day of a solar-term month, so a scan keeps the last.
struct MonthColumn {
    std::string_view monthName;
    std::string_view text;
    int points = 0;
    bool known = false;
};

const MonthColumn& monthColumn(const CoupleContext& c, const DayContext& d, MonthColumn& last) {
    if (last.known && last.monthName == d.monthName)
        return last;
    last = {d.monthName, {}, 0, true};
    for (const CategoryColumn& column : kCategoryColumn)
        if (inMonthCategory(c.brideAnimal, column.category, d.monthName)) {
            last.text = column.text;
            last.points += column.points;
        }
    return last;
}

void scoreDay(const CoupleContext& c, const DayContext& d, MonthColumn& lastMonth, PickedDayRow& row) {
    Scorer s(row);
    s.verdict(2, hitsForbiddenYear(Person::Groom, c, d), 5);
    s.verdict(3, hitsForbiddenYear(Person::Bride, c, d), 5);
    const MonthColumn& month = monthColumn(c, d, lastMonth);
    s.text(4, month.text, month.points);
    s.verdict(6, !isBuJiangDay(d), 4);
    s.verdict(7, monthlyAversion(d).hit(), 3);
    s.verdict(8, hitsYangGong(d), 4);
    s.verdict(9, !fitsZhouTang(d), 4);
    s.verdict(10, hitsHongSha(d), 4);
    s.verdict(11, hitsTianGang(c, d), 3);
    s.verdict(12, hitsHeKui(c, d), 3);
    s.verdict(13, hitsShouSi(d), 3);
    s.verdict(14, hitsSiJue(d), 3);
    s.verdict(15, hitsSiLi(d), 3);
    const SometimesRule tianGouDay = tianGou(d);
    s.verdict(16, tianGouDay.applies && tianGouDay.hit, 3);
    s.verdict(17, zhengSha(d).hit(), 3);
    s.verdict(18, hitsClashStar(ClashStar::Wife, c, d), 3);
    s.verdict(19, hitsClashStar(ClashStar::Official, c, d), 3);
    s.verdict(20, hitsClashStar(ClashStar::Husband, c, d), 3);
    s.verdict(21, hitsClashStar(ClashStar::Heir, c, d), 3);
    s.verdict(22, hitsBranchRelation(BranchRelation::Clash, c, d), 3);
    s.verdict(23, hitsBranchRelation(BranchRelation::Punishment, c, d), 3);
    s.verdict(24, hitsBranchRelation(BranchRelation::Harm, c, d), 3);
    s.verdict(25, hitsBranchRelation(BranchRelation::Break, c, d), 3);
    s.text(26, isTianDiDay(d) ? "吉" : "平", 0);
    s.text(27, isTianHouDay(d) ? "吉" : "平", 0);
    s.verdict(28, hitsDangLiang(c, d), 3);
    s.verdict(29, hitsGouJiao(c, d), 3);
    s.verdict(30, !fiveSeparationKind(d).empty(), 3);
    s.verdict(31, hitsSiBie(d), 3);
    s.verdict(32, hitsSiJi(d), 3);
    s.verdict(33, hitsSiQiong(d), 3);
    s.verdict(34, hitsYinChaYangCuo(d), 4);
    const SometimesRule sanNiang = sanNiangSha(d);
    s.verdict(35, sanNiang.applies && sanNiang.hit, 4);
    // Column 5 is filled last.
    const bool yellow = pathStar(d).yellow;
    s.text(5, yellow ? "黄道日" : "黑道日", yellow ? 0 : 3);
}

} // namespace

// clang-format off
const std::array<PickedDayColumn, kPickedDayColumnCount> kPickedDayColumns = {{
    {"日期", 100}, {"综合评分", 70}, {"男禁婚年", 70}, {"女禁婚年", 70}, {"结婚月分析", 90}, {"黄道吉日", 80},
    {"不将日", 70}, {"月厌日", 60}, {"杨公忌日", 80}, {"周堂日", 60}, {"红沙日", 60}, {"天罡日", 60},
    {"河魁日", 60}, {"受死日", 60}, {"四绝日", 60}, {"四离日", 60}, {"天狗日", 60}, {"正煞日", 60},
    {"冲妻星", 60}, {"冲天官", 60}, {"冲夫星", 60}, {"冲天嗣", 60}, {"相冲", 60}, {"相刑", 60},
    {"相害", 60}, {"相破", 60}, {"天帝日", 60}, {"天后日", 60}, {"当梁", 60}, {"勾绞", 60},
    {"五离日", 60}, {"死别日", 60}, {"四忌日", 60}, {"四穷日", 60}, {"阴差阳错", 70}, {"三娘煞", 60},
}};
// clang-format on

ScanResult DayScan(const ScanRequest& request) {
    ScanResult out;
    const int firstMonth = numberOrZero(request.range.firstMonth);
    const std::optional<Moment> groom = birthMoment(request.groom);
    if (!groom)
        return {birthError("新郎", request.groom), {}, {}, {}, {}};
    const std::optional<Moment> bride = birthMoment(request.bride);
    if (!bride)
        return {birthError("新娘", request.bride), {}, {}, {}, {}};
    const CoupleContext couple = makeCoupleContext(*groom, *bride, numberOrZero(request.bride.year),
                                                   request.groom.fatherAnimal, request.groom.motherAnimal);
    out.groomPillars = couple.groom;
    out.bridePillars = couple.bride;
    out.report = pillarsLine("新郎生辰八字：", couple.groom) + pillarsLine("新娘生辰八字：", couple.bride);

    const int lastMonth = numberOrZero(request.range.lastMonth);
    if (firstMonth > lastMonth)
        return failed(std::string(kReversedSpan));

    const int year = numberOrZero(request.range.year);
    for (int month = firstMonth; month <= lastMonth; ++month) {
        const bool known = month >= 1 && month <= 12 && calendar::inRange(Date{year, month, 1}) &&
                           calendar::inRange(Date{year, month, calendar::daysInMonth(year, month)});
        if (!known)
            return {calendar::shownInput(request.range.year) + "年" + std::to_string(month) +
                        "月无法挑选：月份须为1至12，日期须在" + rangeText() + "之内",
                    {},
                    {},
                    {},
                    {}};
    }

    const int limit = numberOrZero(request.threshold.limit);
    if (request.threshold.enabled && (limit < kLowestLimit || limit > kHighestLimit))
        return failed("分数界线“" + calendar::shownInput(request.threshold.limit) + "”超出范围，应为" +
                      std::to_string(kLowestLimit) + "至" + std::to_string(kHighestLimit));
    calendar::LunarDateBox box;
    MonthColumn monthMemo;
    out.rows.reserve(static_cast<std::size_t>(lastMonth - firstMonth + 1) * 31);
    for (int month = firstMonth; month <= lastMonth; ++month) {
        const int days = calendar::daysInMonth(year, month);
        for (int day = 1; day <= days; ++day) {
            const DayContext d = makeDayContext(Date{year, month, day}, year, box);
            PickedDayRow row;
            row.date = Date{year, month, day};
            row.cells[0] = std::to_string(month) + "月" + std::to_string(day) + "日";
            scoreDay(couple, d, monthMemo, row);
            row.cells[1] = std::to_string(row.score);
            if (request.threshold.enabled && limit >= row.score)
                continue;
            out.rows.push_back(std::move(row));
        }
    }
    return out;
}

} // namespace xichen::picking
