/*
 * Turns a CoupleRequest into an AnalysisResult for the detailed and the quick catalogue alike.
 * Both entry points first run resolve, which fixes the birth seconds (0 or 30), resolves both
 * births and the wedding date, and copies what was used into the result; an InputError there
 * becomes a result holding only its message. Each then builds the couple context, writes the
 * pillar lines, builds the day context through its own lunar box, and calls finish, which appends
 * the findings' sentences, the advice and the closing lines in that order.
 */
#include "analysis/analysis.h"

#include "analysis/advice.h"
#include "analysis/context.h"
#include "analysis/findings.h"
#include "calendar/birth_moment.h"
#include "calendar/calendar_component.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"
#include "calendar/lunar_entry.h"
#include "calendar/vocabulary.h"

#include <climits>
#include <string>

namespace xichen::analysis {
namespace {

using calendar::CalendarComponent;
using calendar::Date;
using calendar::FourPillars;
using calendar::LunarDateBox;
using calendar::Moment;
using calendar::pillarsText;

// Ends each opening line with two CRLF pairs, so a blank line follows it; the quick form's
// input-moment lines use a single pair instead.
constexpr std::string_view kLineEnd = "\r\n\r\n";

// The Gregorian date of a wedding date as entered; a lunar one is converted through the box (where it is
// left showing).
Date weddingDate(const WeddingDay& w, LunarDateBox& box) {
    // SetByLunarDate reports false for a lunar date it cannot place, and the message is built from
    // the field name and the four entered values; on success the converted day is read back from
    // the box, which then keeps showing it.
    if (w.kind == calendar::CalendarKind::Lunar) {
        if (!box.SetByLunarDate(w.year, w.month, w.day, w.leapMonth))
            throw calendar::InputError(calendar::lunarDateError("结婚日期", w.year, w.month, w.day, w.leapMonth));
        return box.shownDay();
    }
    // A leap flag has no meaning for a Gregorian date, so it is refused before the date itself is
    // checked.
    if (w.leapMonth)
        throw calendar::InputError("结婚日期是公历，没有闰月");
    const Date date{w.year, w.month, w.day};
    calendar::checkDate("结婚日期", date);
    return date;
}

// "1980年4月5日10时16分30秒": every field, plain decimals.
std::string momentText(const Moment& m) {
    return calendar::dateText(m.date()) + std::to_string(m.hour) + "时" + std::to_string(m.minute) + "分" +
           std::to_string(m.second) + "秒";
}

// A month as entered: "3", "闰2".
std::string monthText(int month, bool leap) {
    return (leap ? "闰" : "") + std::to_string(month);
}

// Shows the dates as typed, not as converted: a lunar wedding date in leap month 2 reads 闰2月, and
// the births show their hour but not their minutes.
std::string headerText(const CoupleRequest& r) {
    const WeddingDay& w = r.wedding;
    const calendar::Birth& b = r.couple.bride;
    const calendar::Birth& g = r.couple.groom;
    const auto n = [](int value) { return std::to_string(value); };
    return "当前分析日期：" + n(w.year) + "年" + monthText(w.month, w.leapMonth) + "月" + n(w.day) +
           "日 新娘出生日期：" + n(b.year) + "年" + monthText(b.month, b.leapMonth) + "月" + n(b.day) + "日" +
           n(b.hour) + "时 新郎出生日期：" + n(g.year) + "年" + monthText(g.month, g.leapMonth) + "月" + n(g.day) +
           "日" + n(g.hour) + "时";
}

// A parent's animal as the rules read it; 不详 when it is not known, so that its rules are not judged.
std::string_view animalText(const std::optional<calendar::Branch>& animal) {
    return animal ? animal->animal() : kUnknownAnimal;
}

// Only the message is set, so ok() is false and every other field keeps its default.
AnalysisResult failed(std::string error) {
    AnalysisResult r;
    r.error = std::move(error);
    return r;
}

// Runs the catalogue over the couple and the day and writes the findings, the advice and the closing
// lines after the report's opening lines.
void finish(AnalysisResult& r, Catalogue catalogue, const CoupleContext& c, const DayContext& d) {
    r.weddingDay = d.date;
    r.groomPillars = c.groom;
    r.bridePillars = c.bride;
    r.weddingPillars = d.pillars;
    // Findings come back in catalogue order and their sentences are appended in that order, so the
    // report follows the rows of the table.
    r.findings = runCatalogue(catalogue, c, d);
    for (const RuleFinding& f : r.findings)
        r.report += f.reportLines;
    // Columns 1 and 4 of kFindingsColumns, 分析结果 and 是否有破解方法, are narrowed to one pixel.
    r.columnWidths = {{1, 1}, {4, 1}};
    const WeddingDayAdvice advice = weddingDayAdvice(
        catalogue == Catalogue::Quick ? AdviceForm::Quick : AdviceForm::Detailed, calendar::branchOf(d.pillars.year),
        calendar::branchOf(c.bride.year), calendar::branchOf(d.pillars.day));
    r.report += advice.report;
    r.advice = advice.summary;
    // Only the quick form sets the second label; after a detailed run advice2 stays empty.
    if (catalogue == Catalogue::Quick)
        r.advice2 = advice.summary2;
    r.report += closingLines(c.brideAnimal);
}

// Resolves both births (the seconds fixed by the analysis) and the wedding date, and fills in what was
// used; the box is left showing the dates as the window's hidden box shows them.
struct Resolved {
    calendar::ResolvedBirth groom, bride;
    Date wedding;
};
// The seconds overwrite those of both births before they are resolved, and the groom is resolved
// first, so if his birth throws the bride's is never tried. The box is set to the bride's standard
// moment and keeps it unless a lunar wedding date is then converted through it.
Resolved resolve(const CoupleRequest& request, int seconds, LunarDateBox& box, AnalysisResult& r) {
    calendar::Birth groom = request.couple.groom, bride = request.couple.bride;
    groom.second = bride.second = seconds;
    Resolved out{calendar::resolveBirth(groom, "新郎"), calendar::resolveBirth(bride, "新娘"), {}};
    box.setDate(out.bride.standard);
    out.wedding = weddingDate(request.wedding, box);
    // Warnings and solar lines are collected groom first, then bride; summer time is set when
    // either birth may be a summer clock time.
    for (const calendar::ResolvedBirth* b : {&out.groom, &out.bride}) {
        r.warnings.insert(r.warnings.end(), b->warnings.begin(), b->warnings.end());
        if (!b->solarLine.empty())
            r.solarLines.push_back(b->solarLine);
        r.summerTime = r.summerTime || b->summerTime;
    }
    // A solar moment is kept only for a birth entered with a place.
    if (groom.place)
        r.groomSolarMoment = out.groom.used;
    if (bride.place)
        r.brideSolarMoment = out.bride.used;
    r.groomBirth = out.groom;
    r.brideBirth = out.bride;
    r.weddingEntered = request.wedding;
    r.groomName = request.couple.groomName;
    r.brideName = request.couple.brideName;
    r.parents = request.couple.parents;
    r.header = headerText(request);
    return out;
}

/// The couple's side of the rule inputs from the births as resolved and the parents as entered.
CoupleContext coupleContextOf(const CoupleRequest& request, const Resolved& used) {
    const calendar::ParentAnimals& parents = request.couple.parents;
    // The bride's animal comes from her year number as entered, not from the resolved moment.
    return makeCoupleContext(used.groom.used, used.bride.used, request.couple.bride.year, animalText(parents.father),
                             animalText(parents.mother));
}

} // namespace

// r is filled by resolve as it goes, but when resolve throws a fresh result from failed is
// returned instead, so none of those fields reach the caller.
AnalysisResult DetailedAnalysis(const CoupleRequest& request) {
    AnalysisResult r;
    LunarDateBox box;
    Resolved used;
    try {
        used = resolve(request, 0, box, r);
    } catch (const calendar::InputError& e) {
        return failed(e.what());
    }
    const CoupleContext c = coupleContextOf(request, used);
    r.report += "新郎生辰八字：" + pillarsText(c.groom) + std::string(kLineEnd);
    r.report += "新娘生辰八字：" + pillarsText(c.bride) + std::string(kLineEnd);
    // The wedding day gets its own box, so the birth box keeps what resolve left in it.
    LunarDateBox weddingBox;
    const DayContext d = makeDayContext(used.wedding, request.wedding.year, weddingBox);
    r.report += "结婚年的干支：" + pillarsText(d.pillars) + std::string(kLineEnd);
    r.weddingBoxDate = weddingBox.shownDay();
    finish(r, Catalogue::Detailed, c, d);
    return r;
}

// Births get 30 seconds here, and the report also names each input moment, under 公历 or 农历 by the
// entry's calendar kind.
AnalysisResult QuickAnalysis(const CoupleRequest& request) {
    AnalysisResult r;
    LunarDateBox birthBox;
    Resolved used;
    try {
        used = resolve(request, 30, birthBox, r);
    } catch (const calendar::InputError& e) {
        return failed(e.what());
    }
    const CoupleContext c = coupleContextOf(request, used);
    const bool groomGregorian = request.couple.groom.kind == calendar::CalendarKind::Gregorian;
    const bool brideGregorian = request.couple.bride.kind == calendar::CalendarKind::Gregorian;
    r.report += (groomGregorian ? "新朗输入时间公历：" : "新朗输入时间农历：") + momentText(used.groom.used) + "\r\n";
    r.report += "新郎生辰八字：" + pillarsText(c.groom) + std::string(kLineEnd);
    r.report += (brideGregorian ? "新娘输入时间公历：" : "新娘输入时间农历：") + momentText(used.bride.used) + "\r\n";
    r.report += "新娘生辰八字：" + pillarsText(c.bride) + std::string(kLineEnd);
    const Moment weddingMoment = Moment::at(used.wedding, 9, 30, 30);
    r.report += "结婚日输入时间：" + momentText(weddingMoment) + "\r\n";
    LunarDateBox weddingBox;
    const DayContext d = makeDayContext(used.wedding, request.wedding.year, weddingBox);
    r.report += "结婚年的干支：" + pillarsText(d.pillars) + std::string(kLineEnd);
    r.weddingBoxDate = weddingBox.shownDay();
    // The birth box shows the bride's birth, or the wedding day when that was entered as a lunar
    // date.
    r.birthBoxDate = birthBox.shownDay();
    finish(r, Catalogue::Quick, c, d);
    return r;
}

} // namespace xichen::analysis
