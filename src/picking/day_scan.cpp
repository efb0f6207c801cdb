/*
 * Scans days for a couple. coupleOf resolves both births into a CoupleContext and the pillar
 * lines, or into an error. DayJudge runs every rule of ruleCatalogue over each day's DayContext,
 * subtracting the points of each rule that hits and filling the row's table cells. ScanSpan and
 * CompareDays drive one judge over a month span or a list of dates, and YearScanError checks a
 * one-year request with the same couple and threshold checks. A judge keeps one lunar date box and
 * per-rule memos from day to day, so it serves a single couple for one run.
 */
#include "picking/day_scan.h"

#include "analysis/context.h"
#include "analysis/findings.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/holidays.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"
#include "calendar/lunar_entry.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

namespace xichen::picking {
namespace {

using namespace xichen::analysis;
using calendar::CalendarComponent;
using calendar::Date;
using calendar::Moment;

using calendar::dateText;
using calendar::rangeText;

// Each pillar line ends in a blank line, so the groom's and the bride's lines stand apart in the
// report.
std::string pillarsLine(std::string_view label, const calendar::FourPillars& p) {
    return std::string(label) + calendar::pillarsText(p) + "\r\n\r\n";
}

/// Judges the days of one couple one after the other, through one hidden lunar date box as the window does.
class DayJudge {
public:
    // Keeps a reference, so the context must outlive the judge; in ScanSpan and CompareDays the
    // couple is a local that lives through the whole loop.
    explicit DayJudge(const CoupleContext& couple) : m_couple(couple) {}

    ScannedDay judge(const Date& date) {
        ScannedDay day;
        day.date = date;
        // The same m_box is passed for every day, so each day's context is read through the one
        // box the judge keeps.
        const DayContext d = makeDayContext(date, date.year, m_box);
        const int weekday = calendar::weekday(date);
        // A weekday of 0 becomes 7, so the days run 1 to 7 with 7 as 星期日, the numbering
        // weekdayText and passes read.
        day.weekday = weekday == 0 ? 7 : weekday;
        day.dayPillar = d.pillars.day;
        day.lunarDate = lunarText(date, d);
        day.holiday = calendar::holidayOn(date);
        PickedDayRow& row = day.row;
        row.date = date;
        const std::span<const RuleEntry> rules = ruleCatalogue();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const RuleEntry& rule = rules[i];
            const DayVerdict verdict = test(i, rule, d);
            // A rule with a negative column index has no column; its hit still counts in the score
            // and in rulesHit.
            if (rule.column.index >= 0 && verdict.cell)
                row.cells[static_cast<std::size_t>(rule.column.index)] =
                    ScanCell{rule.id, *verdict.cell, verdict.month};
            if (verdict.hit) {
                // Each hit lowers the score by the rule's points, so the day's score is the row's
                // starting score minus the points of every rule it breaks.
                row.score -= rule.points;
                day.rulesHit.push_back(rule.id);
            }
        }
        day.score = row.score;
        return day;
    }

private:
    /// What a rule's verdict depends on besides the couple, as one text; empty for a rule that reads the
    /// whole day.
    static std::string memoKey(Reads reads, const DayContext& d) {
        using calendar::branchOf;
        std::string key;
        switch (reads) {
        case Reads::Day:
            break;
        case Reads::YearAnimal:
            key = d.yearAnimal;
            break;
        case Reads::MonthName:
            (key = "m") += d.monthName; // "m": a month name may be empty
            break;
        case Reads::Branches:
            (key = branchOf(d.pillars.month)) += branchOf(d.pillars.day);
            break;
        case Reads::DayPillar:
            key = d.pillars.day;
            break;
        case Reads::DayBranch:
            key = branchOf(d.pillars.day);
            break;
        case Reads::TermMonthAndDayPillar:
            ((key = d.termWalkMonthName) += '/') += d.pillars.day;
            break;
        }
        return key;
    }

    // The index selects the rule's own memo map. try_emplace adds a default verdict only for a new
    // key, and the rule then runs once to fill it; later days with the same key reuse it. Memos
    // hold because the couple never changes for one judge.
    DayVerdict test(std::size_t index, const RuleEntry& rule, const DayContext& d) {
        const std::string key = memoKey(rule.reads, d);
        if (key.empty())
            return rule.test(m_couple, d);
        const auto [at, added] = m_memos[index].try_emplace(key);
        if (added)
            at->second = rule.test(m_couple, d);
        return at->second;
    }

    // Precedence: a solar term's name on its day, else on lunar day 1 the lunar month's name (with
    // its leap flag), else the lunar day's name; if lunarDateOf finds nothing on day 1, the day
    // name is used.
    static std::string lunarText(const Date& date, const DayContext& d) {
        if (const auto term = CalendarComponent::SolarTermOn(date))
            return std::string(term->name());
        if (d.lunarDay == 1)
            if (const auto lunar = calendar::calendar_data::lunarDateOf(calendar::dayNumber(date)))
                return calendar::lunarMonthName(lunar->month, lunar->leap);
        return std::string(calendar::lunarDayName(d.lunarDay));
    }

    const CoupleContext& m_couple;
    calendar::LunarDateBox m_box;
    /// The verdicts each rule gave before, by what it reads.
    std::vector<std::unordered_map<std::string, DayVerdict>> m_memos{ruleCatalogue().size()};
};

// A disabled threshold keeps every day; an enabled one keeps only scores strictly above the limit,
// e.g. limit 80 drops a day scoring 80.
bool aboveThreshold(const ScoreThreshold& threshold, int score) {
    return !threshold.enabled || threshold.limit < score;
}

// holidaysOnly keeps only official days off. daysOffOnly also keeps weekend days (6 and 7) unless
// they are make-up work days. With both set, both must pass, and every date in the excluded list
// is dropped last.
bool passes(const DayFilters& filters, const ScannedDay& day) {
    const bool dayOff = day.holiday && day.holiday->kind == calendar::HolidayKind::DayOff;
    const bool workDay = day.holiday && day.holiday->kind == calendar::HolidayKind::WorkDay;
    if (filters.holidaysOnly && !dayOff)
        return false;
    if (filters.daysOffOnly && !dayOff && (day.weekday < 6 || workDay))
        return false;
    return std::find(filters.excluded.begin(), filters.excluded.end(), day.date) == filters.excluded.end();
}

/// The couple of a request and the report's lines, or the error of a birth the calendar cannot place.
struct Couple {
    std::string error;
    CoupleContext context;
    std::string report;
    calendar::ResolvedBirth groom, bride;
};

// Both births resolved with 0 seconds, as the analyses read them.
Couple coupleOf(const calendar::Couple& typed) {
    Couple c;
    calendar::Birth groom = typed.groom, bride = typed.bride;
    // The seconds are zeroed on copies, so the request's births stay as typed.
    groom.second = bride.second = 0;
    try {
        c.groom = calendar::resolveBirth(groom, "新郎");
        c.bride = calendar::resolveBirth(bride, "新娘");
    } catch (const calendar::InputError& e) {
        // The groom is resolved first, so his error is the one reported when both births fail;
        // every other field stays empty.
        return {e.what(), {}, {}, {}, {}};
    }
    // a parent not known is 不详, and the rules that read the animal are not judged
    const auto animal = [](const std::optional<calendar::Branch>& b) {
        return b ? b->animal() : analysis::kUnknownAnimal;
    };
    // The bride's year is passed as typed, not as resolved.
    c.context = makeCoupleContext(c.groom.used, c.bride.used, typed.bride.year, animal(typed.parents.father),
                                  animal(typed.parents.mother));
    c.report = pillarsLine("新郎生辰八字：", c.context.groom) + pillarsLine("新娘生辰八字：", c.context.bride);
    return c;
}

// Why a threshold cannot be used: a limit outside [kLowestLimit, kHighestLimit]; empty when it can.
std::string thresholdError(const ScoreThreshold& threshold) {
    const int limit = threshold.limit;
    // A disabled threshold is never an error, whatever its limit.
    if (!threshold.enabled || (limit >= kLowestLimit && limit <= kHighestLimit))
        return {};
    return "分数界线“" + std::to_string(limit) + "”超出范围，应为" + std::to_string(kLowestLimit) + "至" +
           std::to_string(kHighestLimit);
}

} // namespace

// Columns 0 and 1 are always the date and the score. Each rule with a column writes its own index;
// where two rules share an index the later one wins, and an index no rule claims stays
// default-built.
const std::array<PickedDayColumn, kPickedDayColumnCount> kPickedDayColumns = [] {
    std::array<PickedDayColumn, kPickedDayColumnCount> columns{};
    columns[0] = {"日期", 100};
    columns[1] = {"综合评分", 70};
    for (const RuleEntry& rule : ruleCatalogue())
        if (rule.column.index >= 0)
            columns[static_cast<std::size_t>(rule.column.index)] = {rule.column.title, rule.column.width};
    return columns;
}();

std::string PickedDayRow::text(std::size_t column) const {
    // For example, March 5 gives "3月5日", with no year.
    if (column == 0)
        return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
    if (column == 1)
        return std::to_string(score);
    // A column past the cells, or one no rule filled for this day, shows as empty text.
    if (column >= cells.size() || !cells[column])
        return {};
    return std::string(cellText(*cells[column]));
}

std::array<std::string, kPickedDayColumnCount> PickedDayRow::texts() const {
    std::array<std::string, kPickedDayColumnCount> out;
    for (std::size_t c = 0; c < out.size(); ++c)
        out[c] = text(c);
    return out;
}

std::string yearMonthText(const YearMonth& m) {
    return std::to_string(m.year) + "年" + std::to_string(m.month) + "月";
}

std::string reversedSpanMessage(const YearMonth& first, const YearMonth& last) {
    return "起始月份晚于结束月份（" + yearMonthText(first) + "至" + yearMonthText(last) + "），没有日子可挑选";
}

namespace {

// The one-year request's checks, in their order: the couple, the months, the score limit.
std::string yearRequestError(const ScanRequest& request, const Couple& couple) {
    if (!couple.error.empty())
        return couple.error;
    // The range is one year and a first and last month of it.
    const auto [year, firstMonth, lastMonth] = request.range;
    // The order of the months is checked before their numbers.
    if (firstMonth > lastMonth)
        return reversedSpanMessage({year, firstMonth}, {year, lastMonth});
    for (int month = firstMonth; month <= lastMonth; ++month) {
        // A month passes only if it is 1 to 12 and both its first and its last day are within the
        // calendar's range; the first month that fails is the one reported.
        const bool known = month >= 1 && month <= 12 && calendar::inRange(Date{year, month, 1}) &&
                           calendar::inRange(Date{year, month, calendar::daysInMonth(year, month)});
        if (!known)
            return std::to_string(year) + "年" + std::to_string(month) + "月无法挑选：月份须为1至12，日期须在" +
                   rangeText() + "之内";
    }
    return thresholdError(request.threshold);
}

} // namespace

std::string YearScanError(const ScanRequest& request) {
    // The couple is built only for its error and then dropped.
    return yearRequestError(request, coupleOf(request.couple));
}

std::string noDayKeptText(const SpanScanResult& result) {
    std::string text(kNoDayAboveLimit);
    if (!result.days.empty()) {
        int best = 0;
        for (const ScannedDay& day : result.days)
            best = std::max(best, day.score);
        // The highest score goes just before the closing "。" of the text; with no days at all, the
        // text is left unchanged.
        text.insert(text.size() - std::string_view("。").size(), "（最高评分 " + std::to_string(best) + "）");
    }
    return text;
}

SpanScanResult ScanSpan(const SpanScanRequest& request) {
    SpanScanResult out;
    Couple couple = coupleOf(request.couple);
    if (!couple.error.empty()) {
        out.error = std::move(couple.error);
        return out;
    }
    // Checks run in a fixed order: couple, threshold, month numbers, month order, span length and
    // then calendar range; the first failure is the only error returned.
    if (std::string error = thresholdError(request.threshold); !error.empty()) {
        out.error = std::move(error);
        return out;
    }
    const YearMonth& first = request.first;
    const YearMonth& last = request.last;
    for (const YearMonth& m : {first, last})
        if (m.month < 1 || m.month > 12) {
            out.error = std::to_string(m.year) + "年" + std::to_string(m.month) + "月无法挑选：月份须为1至12";
            return out;
        }
    if (last < first) {
        out.error = reversedSpanMessage(first, last);
        return out;
    }
    // Inclusive month count, e.g. 2024-11 to 2025-02 gives 12 + 2 − 11 + 1 = 4; long long keeps
    // extreme years from overflowing.
    const long long months = (static_cast<long long>(last.year) - first.year) * 12 + last.month - first.month + 1;
    if (months > kMaxSpanMonths) {
        out.error = "挑选范围最长" + std::to_string(kMaxSpanMonths) + "个月，" + yearMonthText(first) + "至" +
                    yearMonthText(last) + "共" + std::to_string(months) + "个月";
        return out;
    }
    const Date requestedFrom{first.year, first.month, 1};
    const Date requestedTo{last.year, last.month, calendar::daysInMonth(last.year, last.month)};
    // The span is clipped to the calendar's range rather than refused; a clip on either end adds a
    // notice, and only a span lying wholly outside is an error.
    const Date from = std::max(requestedFrom, calendar::kFirstDay);
    const Date to = std::min(requestedTo, calendar::kLastDay);
    if (to < from) {
        out.error = yearMonthText(first) + "至" + yearMonthText(last) + "无法挑选：日期须在" + rangeText() + "之内";
        return out;
    }
    if (from != requestedFrom)
        out.notice = dateText(from) + "之前的日子超出可计算的范围，从" + dateText(from) + "起挑选";
    if (to != requestedTo)
        out.notice += std::string(out.notice.empty() ? "" : "；") + dateText(to) +
                      "之后的日子超出可计算的范围，挑选到" + dateText(to) + "为止";
    out.holidayNotice = calendar::holidayScheduleNote(from, to);
    out.groomPillars = couple.context.groom;
    out.bridePillars = couple.context.bride;
    out.groomBirth = couple.groom;
    out.brideBirth = couple.bride;
    out.groomName = request.couple.groomName;
    out.brideName = request.couple.brideName;
    out.parents = request.couple.parents;
    // The result reports the clipped months, not the requested ones.
    out.first = {from.year, from.month};
    out.last = {to.year, to.month};
    out.report = std::move(couple.report);
    out.threshold = request.threshold;
    out.filters = request.filters;

    DayJudge judge(couple.context);
    const calendar::DayNumber end = calendar::dayNumber(to);
    // Reserves one slot a day, from the first to the last day inclusive.
    out.days.reserve(static_cast<std::size_t>(end - calendar::dayNumber(from) + 1));
    for (calendar::DayNumber n = calendar::dayNumber(from); n <= end; ++n) {
        ScannedDay day = judge.judge(calendar::dateOf(n));
        // Every day is stored and judged; kept only marks the days that pass both the threshold
        // and the filters.
        day.kept = aboveThreshold(request.threshold, day.score) && passes(request.filters, day);
        out.days.push_back(std::move(day));
    }
    return out;
}

CompareResult CompareDays(const CompareRequest& request) {
    CompareResult out;
    Couple couple = coupleOf(request.couple);
    if (!couple.error.empty()) {
        out.error = std::move(couple.error);
        return out;
    }
    const std::vector<Date>& dates = request.dates;
    if (dates.size() < kMinComparedDays || dates.size() > kMaxComparedDays) {
        out.error = "对比需要" + std::to_string(kMinComparedDays) + "至" + std::to_string(kMaxComparedDays) +
                    "个日子，所给为" + std::to_string(dates.size()) + "个";
        return out;
    }
    // Each date must exist and lie in range, and must differ from every date before it; the first
    // failing date ends the comparison with its message.
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (!calendar::isValid(dates[i]) || !calendar::inRange(dates[i])) {
            out.error = "日期" + dateText(dates[i]) + "无法对比：日期须存在且在" + rangeText() + "之内";
            return out;
        }
        if (std::find(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(i), dates[i]) !=
            dates.begin() + static_cast<std::ptrdiff_t>(i)) {
            out.error = "日期" + dateText(dates[i]) + "重复，对比的日子须各不相同";
            return out;
        }
    }
    out.report = std::move(couple.report);
    out.groomBirth = couple.groom;
    out.brideBirth = couple.bride;
    out.groomName = request.couple.groomName;
    out.brideName = request.couple.brideName;
    out.parents = request.couple.parents;
    DayJudge judge(couple.context);
    for (const Date& date : dates)
        out.days.push_back(judge.judge(date));
    // Only rules with judges set get a row. A rule that is not judged for this couple shows
    // NotJudged on every day; otherwise a day is Bad when the rule is in its rulesHit and Good
    // when it is not.
    for (const RuleEntry& rule : ruleCatalogue()) {
        if (!rule.judges)
            continue;
        ComparedRule row{rule.row, {}, rule.id};
        const bool judged = analysis::judgedFor(rule, couple.context);
        for (const ScannedDay& day : out.days) {
            const bool hit = std::find(day.rulesHit.begin(), day.rulesHit.end(), rule.id) != day.rulesHit.end();
            row.cells.push_back(!judged ? Verdict::NotJudged : hit ? Verdict::Bad : Verdict::Good);
        }
        out.rules.push_back(std::move(row));
    }
    return out;
}

std::string_view weekdayText(int weekday) {
    static constexpr std::string_view kNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    // 1 is 星期一 and 7 is 星期日; any other value gives an empty view.
    return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : std::string_view();
}

std::string holidayText(const std::optional<calendar::Holiday>& holiday) {
    if (!holiday)
        return {};
    return std::string(holiday->name) + "（" + std::string(calendar::kindText(holiday->kind)) + "）";
}

std::vector<std::string_view> hitRows(const ScannedDay& day) {
    std::vector<std::string_view> rows;
    rows.reserve(day.rulesHit.size());
    // The rows follow the order in which the rules hit, which is the catalogue's order.
    for (const analysis::RuleId rule : day.rulesHit)
        rows.push_back(analysis::ruleRow(rule));
    return rows;
}

} // namespace xichen::picking
