/*
 * Builds the whole reading of one birth as a single CRLF text and fills the page's result with it.
 * FourPillarReading first rejects impossible or out-of-range dates and times. It then resolves the
 * birth once into the moment the pillars belong to, and resolves a copy without summer clock or
 * place to find the day as entered. Next it builds the chart and the luck pillars; if either is
 * missing, the run ends with a range error. The chart, element, luck, wealth, relation, marriage
 * and star sections are appended in page order, and the resolver's notes are copied into the
 * result last.
 */
#include "chart/four_pillar_reading.h"

#include "calendar/birth.h"
#include "calendar/calendar_component.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"
#include "chart/birth_chart.h"
#include "chart/chart_tables.h"
#include "chart/element_strength.h"
#include "chart/relations.h"
#include "chart/stars.h"
#include "chart/wealth_scale.h"

namespace xichen::chart {
namespace {

using calendar::CalendarComponent;
using calendar::Moment;

// Why the request cannot be read: a birth or a current moment that does not exist or lies outside the
// calendar's range.
std::string rangeError(const FourPillarReadingRequest& r) {
    const calendar::Birth& b = r.birth;
    try {
        // Only a Gregorian, non-leap-month birth date is checked here; other birth dates are not
        // checked at this step.
        if (b.kind == calendar::CalendarKind::Gregorian && !b.leapMonth)
            calendar::checkDate("出生日期", calendar::Date{b.year, b.month, b.day});
        calendar::checkClock("出生时间", b.hour, b.minute, b.second);
        calendar::checkDate("当前日期", r.now.date());
        calendar::checkClock("当前时间", r.now.hour, r.now.minute, r.now.second);
    } catch (const calendar::InputError& e) {
        return e.what();
    }
    return {};
}

// The chart section: dates, ten gods, pillars, relatives, element labels, sound elements, hidden stems
// and elements, element counts and the birth animal.
std::string chartText(const BirthChart& chart, const Moment& birth, const calendar::LunarDateBox& box,
                      const FourPillarReadingRequest&) {
    // Positions 0 to 3 name the stems and 4 to 7 the branches, year to hour, which the i and i + 4
    // loops below rely on.
    const auto label = [&](Position p) { return StemBranchLabelTable::of(chart.text(p)); };
    const auto tenGod = [&](Position p) { return TenGodTable::of(chart.dayStem(), *Stem::fromText(chart.text(p))); };
    const auto hiddenStems = [&](Position p) { return StemBranchTable::hiddenStems(*Branch::fromText(chart.text(p))); };
    const auto hiddenElements = [&](Position p) {
        return StemBranchTable::hiddenElements(*Branch::fromText(chart.text(p)));
    };
    // Counts each element name by stepping three bytes past each hit. Example: "金 木 金" gives 2 for
    // metal, 1 for wood and 0 for the rest.
    const auto counts = [](std::string_view counted) {
        std::string text;
        for (Element e : kElementOrder) {
            int count = 0;
            for (std::size_t at = counted.find(calendar::name(e)); at != std::string_view::npos;
                 at = counted.find(calendar::name(e), at + 3))
                ++count;
            text += std::to_string(count) + "个";
            text += calendar::name(e);
            text += e == Element::Earth ? "。\r\n\r\n" : "，";
        }
        return text;
    };
    using enum Position;
    std::string t;
    t += "公历：" + calendar::chineseText(birth) + "\r\n\r\n";
    t += "农历：";
    t += box.YearPillarText();
    t += "年" + box.LunarMonthName();
    t += box.LunarDayName();
    t += "日" + std::to_string(birth.hour) + "时" + std::to_string(birth.minute) + "分" + std::to_string(birth.second) +
         "\r\n\r\n";

    t += "十神：  ";
    t += tenGod(YearStem);
    t += "        ";
    t += tenGod(MonthStem);
    // The day stem's own cell is labelled 日主 instead of a ten god.
    t += "        日主        ";
    t += tenGod(HourStem);
    t += "\r\n\r\n";

    t += "八字：  ";
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            t += "      ";
        t += chart.pillars[i].stem().name();
        t += "  ";
        t += chart.pillars[i].branch().name();
    }
    t += "\r\n\r\n";
    t += "六亲：  父  母     兄弟 姐妹   自己 配偶    子  女\r\n\r\n";

    std::string elementLine = "五行： ";
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            elementLine += "   ";
        elementLine += label(static_cast<Position>(i));
        elementLine += " ";
        elementLine += label(static_cast<Position>(i + 4));
    }
    t += elementLine + "\r\n\r\n";

    t += "纳音：  ";
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            t += "      ";
        t += chart.pillars[i].soundElement();
    }
    t += "   \r\n\r\n";

    t += "支藏：  ";
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            t += "    ";
        t += hiddenStems(static_cast<Position>(i + 4));
    }
    t += "   \r\n\r\n";

    std::string hidden;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            hidden += "    ";
        hidden += hiddenElements(static_cast<Position>(i + 4));
    }
    hidden += "   ";
    t += "藏五行：" + hidden + "\r\n\r\n";

    // The principal count reads the element line built above, which holds one label per stem and
    // branch.
    t += "八字五行个数（本气）  ：" + counts(elementLine);
    std::string withResidual;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0)
            withResidual += "    ";
        // The residual count uses the stems' labels with the branches' hidden elements in place of
        // the branch labels.
        withResidual += label(static_cast<Position>(i));
    }
    withResidual += " " + hidden;
    t += "八字五行个数（含余气）：" + counts(withResidual);

    t += "本命属";
    // The animal comes from the date box, while the sound element after it comes from the year
    // pillar.
    t += CalendarComponent::AnimalOfMoment(box.date());
    t += "， ";
    t += chart.year().soundElement();
    t += "命。\r\n\r\n";
    return t;
}

} // namespace

FourPillarReadingResult FourPillarReading(const FourPillarReadingRequest& request) {
    FourPillarReadingResult result;
    result.error = rangeError(request);
    if (!result.error.empty())
        return result;

    // The one resolver of a birth: the lunar date, the summer clock, true solar time, the pillars' edges.
    calendar::ResolvedBirth used;
    try {
        used = calendar::resolveBirth(request.birth);
    } catch (const calendar::InputError& e) {
        result.error = e.what();
        return result;
    }
    // The Gregorian day entered: the day of the moment before a summer clock or the sun moved it.
    calendar::Birth asEntered = request.birth;
    // Clearing the summer-clock flag and the place gives the moment before any clock or solar
    // correction.
    asEntered.clockTime = false;
    asEntered.place.reset();
    const calendar::Date enteredDay = calendar::resolveBirth(asEntered).standard.date();
    const Moment birth = used.used;
    result.used = birth;
    result.pillars = CalendarComponent::FourPillarsOf(birth);
    const auto chart = BirthChart::of(result.pillars);
    // The box starts from the entered day and is then moved to the resolved moment, whose lunar
    // year the luck count uses.
    calendar::LunarDateBox box(enteredDay);
    box.setDate(birth);
    const auto luck = computeLuckPillars(
        birth, box.LunarYear(), luckDirection(request.sex, chart ? chart->year().stem() : Stem(1)), request.now);
    if (!chart || !luck) {
        // The error names the day as entered, not the corrected moment.
        result.error =
            "出生日期" + calendar::dateText(enteredDay) + "超出可计算的范围（" + calendar::rangeText() + "）";
        return result;
    }

    std::string& report = result.report;
    report.reserve(8192);
    report += std::string(60, '*') + "\r\n\r\n";
    report += chartText(*chart, birth, box, request);

    const ElementScores scores = weighElements(*chart);
    report += elementStrengthText(scores);
    // A ticked custom box or an unbalanced chart leaves useful as nullopt, so the page's text
    // stays as it was.
    if (scores.usefulElements && !request.customUseful)
        result.useful = scores.usefulElements;

    // The current-luck line: the current luck pillar and the current moment's year and month pillars. Its
    // values are known now, so it is written in its place rather than filled in after the marriage note.
    const calendar::FourPillars nowPillars = CalendarComponent::FourPillarsOf(request.now);
    // Opens with two line ends because the element section stops on its balance line without one.
    report += "\r\n\r\n当前行运：";
    report += luck->current().name();
    report += "运  ";
    report += nowPillars.year;
    report += "年  ";
    report += nowPillars.month;
    report += "月\r\n";

    report += "\r\n---------------------------★-★-★---大运分析---★-★-★---------------------------\r\n\r\n";
    report += luckBlockText(*luck) + "\r\n";
    report += luckStageLines(*luck, chart->dayStem());

    report += wealthScaleText(*chart);
    // Each non-empty finding is followed by a blank line; empty findings add nothing.
    for (const std::string& finding : {punishmentFinding(*chart), clashFinding(*chart), combinationFinding(*chart)})
        if (!finding.empty())
            report += finding + "\r\n\r\n";
    report += marriageText(*chart, request.sex);
    report += starsText(*chart, request.sex);

    result.boxDate = enteredDay; // the day entered, whatever moment the reading used
    result.warnings = used.warnings;
    result.solarLine = used.solarLine;
    result.summerTime = used.summerTime;
    // solarMoment is filled only when a birthplace was given.
    if (request.birth.place)
        result.solarMoment = birth;
    // Moving the resolved birth must come last, because warnings, solarLine and summerTime are
    // copied out of it just above.
    result.birth = std::move(used);
    return result;
}

} // namespace xichen::chart
