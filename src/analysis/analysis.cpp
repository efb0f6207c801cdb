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

constexpr std::string_view kLineEnd = "\r\n\r\n";

/// An entered date and its year number as entered, or the reason it cannot be placed.
struct Entered {
    Moment moment;
    int yearNumber = 0;
    std::string error;
};

// Reads a whole number from an entry; sets `error` when it is none.
int number(std::string_view text, std::string_view what, std::string& error) {
    if (!error.empty())
        return 0;
    try {
        return calendar::enteredNumber(what, text, INT_MIN, INT_MAX);
    } catch (const calendar::InputError& e) {
        error = e.what();
        return 0;
    }
}

// The Gregorian date of an entry that gives a year, month and day, checked against the calendar.
Entered gregorianDate(std::string_view who, std::string_view year, std::string_view month, std::string_view day) {
    Entered e;
    const int y = number(year, std::string(who) + "的年份", e.error);
    const int m = number(month, std::string(who) + "的月份", e.error);
    const int d = number(day, std::string(who) + "的日", e.error);
    if (!e.error.empty())
        return e;
    const Date date{y, m, d};
    try {
        calendar::checkDate(who, date);
    } catch (const calendar::InputError& error) {
        e.error = error.what();
    }
    e.moment = Moment::at(date);
    e.yearNumber = y;
    return e;
}

// The lunar date of an entry ("闰4" for a leap month) converted through the lunar date box.
Entered lunarDate(std::string_view who, std::string_view year, std::string_view month, std::string_view day,
                  LunarDateBox& box) {
    Entered e;
    const int y = number(year, std::string(who) + "的农历年份", e.error);
    // "闰4" names the leap month; any other text is read as a number, with the core's message.
    calendar::LunarMonthEntry m = calendar::parseLunarMonth(month).value_or(calendar::LunarMonthEntry{});
    if (m.month == 0)
        m.month = number(month, std::string(who) + "的农历月份", e.error);
    const int d = number(day, std::string(who) + "的农历日", e.error);
    if (!e.error.empty())
        return e;
    if (!box.SetByLunarDate(y, m.month, d, m.leap)) {
        e.error = calendar::lunarDateError(who, y, m.month, d, m.leap);
        return e;
    }
    e.moment = Moment::at(box.shownDay());
    e.yearNumber = y;
    return e;
}

// A date entry read by its calendar kind: a lunar one is converted through the box, a Gregorian one
// is shown in it.
Entered enteredDate(std::string_view who, std::string_view kind, std::string_view year, std::string_view month,
                    std::string_view day, LunarDateBox& box) {
    if (kind != kGregorianKind)
        return lunarDate(who, year, month, day, box);
    Entered e = gregorianDate(who, year, month, day);
    if (e.error.empty())
        box.SetByDate(e.moment.year, e.moment.month, e.moment.day);
    return e;
}

// Adds the hour and minute of a birth entry, checked, and the seconds.
void addTime(Entered& e, std::string_view who, const BirthData& b, int seconds) {
    if (!e.error.empty())
        return;
    const int hour = number(b.hour, std::string(who) + "的小时", e.error);
    const int minute = number(b.minute, std::string(who) + "的分钟", e.error);
    if (!e.error.empty())
        return;
    try {
        calendar::checkClock(who, hour, minute, seconds);
    } catch (const calendar::InputError& error) {
        e.error = error.what();
    }
    e.moment.hour = hour;
    e.moment.minute = minute;
    e.moment.second = seconds;
}

// "1980年4月5日10时16分30秒": every field, plain decimals.
std::string momentText(const Moment& m) {
    return calendar::dateText(m.date()) + std::to_string(m.hour) + "时" + std::to_string(m.minute) + "分" +
           std::to_string(m.second) + "秒";
}

std::string headerText(const AnalysisRequest& r) {
    const WeddingDate& w = r.wedding;
    const BirthData& b = r.bride;
    const BirthData& g = r.groom;
    return "当前分析日期：" + w.year + "年" + w.month + "月" + w.day + "日 新娘出生日期：" + b.year + "年" + b.month +
           "月" + b.day + "日" + b.hour + "时 新郎出生日期：" + g.year + "年" + g.month + "月" + g.day + "日" + g.hour +
           "时";
}

std::string parentAnimalsError(const BirthData& groom) {
    try {
        checkParentAnimals(groom);
    } catch (const calendar::InputError& e) {
        return e.what();
    }
    return {};
}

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
    r.findings = runCatalogue(catalogue, c, d);
    for (const RuleFinding& f : r.findings)
        r.report += f.reportLines;
    r.columnWidths = {{1, 1}, {4, 1}};
    const WeddingDayAdvice advice = weddingDayAdvice(
        catalogue == Catalogue::Quick ? AdviceForm::Quick : AdviceForm::Detailed, calendar::branchOf(d.pillars.year),
        calendar::branchOf(c.bride.year), calendar::branchOf(d.pillars.day));
    r.report += advice.report;
    r.advice = advice.summary;
    if (catalogue == Catalogue::Quick)
        r.advice2 = advice.summary2;
    r.report += closingLines(c.brideAnimal);
}

// Reads both births as their clocks say: the moments used replace the entered ones; the warnings and
// the lines on true solar time go to the result. False, with the result's error set, when one fails.
bool useBirthClocks(const AnalysisRequest& request, Entered& groom, Entered& bride, AnalysisResult& r) {
    const calendar::BirthMomentUsed g = calendar::MomentUsed(groom.moment, request.groomClock, "新郎");
    const calendar::BirthMomentUsed b = calendar::MomentUsed(bride.moment, request.brideClock, "新娘");
    for (const calendar::BirthMomentUsed* used : {&g, &b}) {
        if (!used->ok()) {
            r.error = used->error;
            return false;
        }
        r.warnings.insert(r.warnings.end(), used->warnings.begin(), used->warnings.end());
        if (!used->solarLine.empty())
            r.solarLines.push_back(used->solarLine);
        r.summerTime = r.summerTime || used->summerTime;
    }
    groom.moment = g.moment;
    bride.moment = b.moment;
    if (request.groomClock.solar())
        r.groomSolarMoment = g.moment;
    if (request.brideClock.solar())
        r.brideSolarMoment = b.moment;
    return true;
}

} // namespace

AnalysisResult DetailedAnalysis(const AnalysisRequest& request) {
    if (std::string error = parentAnimalsError(request.groom); !error.empty())
        return failed(std::move(error));
    LunarDateBox box;
    const BirthData& g = request.groom;
    const BirthData& b = request.bride;
    const WeddingDate& w = request.wedding;
    Entered groom = enteredDate("新郎出生日期", g.calendarKind, g.year, g.month, g.day, box);
    addTime(groom, "新郎出生时间", g, 0);
    if (!groom.error.empty())
        return failed(groom.error);
    Entered bride = enteredDate("新娘出生日期", b.calendarKind, b.year, b.month, b.day, box);
    addTime(bride, "新娘出生时间", b, 0);
    if (!bride.error.empty())
        return failed(bride.error);
    const Entered wedding = enteredDate("结婚日期", w.calendarKind, w.year, w.month, w.day, box);
    if (!wedding.error.empty())
        return failed(wedding.error);

    AnalysisResult r;
    if (!useBirthClocks(request, groom, bride, r))
        return failed(r.error);
    r.header = headerText(request);
    const CoupleContext c = makeCoupleContext(groom.moment, bride.moment, bride.yearNumber, request.groom.fatherAnimal,
                                              request.groom.motherAnimal);
    r.report += "新郎生辰八字：" + pillarsText(c.groom) + std::string(kLineEnd);
    r.report += "新娘生辰八字：" + pillarsText(c.bride) + std::string(kLineEnd);
    LunarDateBox weddingBox;
    const DayContext d = makeDayContext(wedding.moment.date(), wedding.yearNumber, weddingBox);
    r.report += "结婚年的干支：" + pillarsText(d.pillars) + std::string(kLineEnd);
    r.weddingBoxDate = weddingBox.shownDay();
    finish(r, Catalogue::Detailed, c, d);
    return r;
}

AnalysisResult QuickAnalysis(const AnalysisRequest& request) {
    if (std::string error = parentAnimalsError(request.groom); !error.empty())
        return failed(std::move(error));
    LunarDateBox birthBox;
    const auto enter = [&birthBox](std::string_view who, std::string_view kind, std::string_view year,
                                   std::string_view month,
                                   std::string_view day) { return enteredDate(who, kind, year, month, day, birthBox); };
    const BirthData& g = request.groom;
    const BirthData& b = request.bride;
    const WeddingDate& w = request.wedding;
    Entered groom = enter("新郎出生日期", g.calendarKind, g.year, g.month, g.day);
    addTime(groom, "新郎出生时间", g, 30);
    if (!groom.error.empty())
        return failed(groom.error);
    Entered bride = enter("新娘出生日期", b.calendarKind, b.year, b.month, b.day);
    addTime(bride, "新娘出生时间", b, 30);
    if (!bride.error.empty())
        return failed(bride.error);
    const Entered wedding = w.calendarKind == kGregorianKind ? gregorianDate("结婚日期", w.year, w.month, w.day)
                                                             : lunarDate("结婚日期", w.year, w.month, w.day, birthBox);
    if (!wedding.error.empty())
        return failed(wedding.error);

    AnalysisResult r;
    if (!useBirthClocks(request, groom, bride, r))
        return failed(r.error);
    r.header = headerText(request);
    const CoupleContext c =
        makeCoupleContext(groom.moment, bride.moment, bride.yearNumber, g.fatherAnimal, g.motherAnimal);
    const bool groomGregorian = g.calendarKind == kGregorianKind;
    const bool brideGregorian = b.calendarKind == kGregorianKind;
    r.report += (groomGregorian ? "新朗输入时间公历：" : "新朗输入时间农历：") + momentText(groom.moment) + "\r\n";
    r.report += "新郎生辰八字：" + pillarsText(c.groom) + std::string(kLineEnd);
    r.report += (brideGregorian ? "新娘输入时间公历：" : "新娘输入时间农历：") + momentText(bride.moment) + "\r\n";
    r.report += "新娘生辰八字：" + pillarsText(c.bride) + std::string(kLineEnd);
    const Moment weddingMoment = Moment::at(wedding.moment.date(), 9, 30, 30);
    r.report += "结婚日输入时间：" + momentText(weddingMoment) + "\r\n";
    LunarDateBox weddingBox;
    const DayContext d = makeDayContext(wedding.moment.date(), wedding.yearNumber, weddingBox);
    r.report += "结婚年的干支：" + pillarsText(d.pillars) + std::string(kLineEnd);
    r.weddingBoxDate = weddingBox.shownDay();
    r.birthBoxDate = birthBox.shownDay();
    finish(r, Catalogue::Quick, c, d);
    return r;
}

} // namespace xichen::analysis
