// The analyze subcommand: the detailed or the quick wedding-date analysis of one couple and one date.
#include "almanac/almanac.h"
#include "analysis/analysis.h"
#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"
#include "cli/almanac_output.h"
#include "cli/birth_notes.h"
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/html.h"
#include "documents/icalendar.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::analysis;

// Shown by the registrar for `xichen analyze --help`. Any option not read by runAnalyze or the
// readers it calls is refused by args.finish, so a new option must be read here and listed here.
constexpr std::string_view kAnalyzeHelp = R"(xichen analyze --groom "Y-M-D H:M" --bride "Y-M-D H:M" --date Y-M-D
               [--father 龙] [--mother 蛇] [--quick] [--groom-lunar] [--bride-lunar] [--date-lunar]
               [--groom-name 姓名] [--bride-name 姓名] [--now "Y-M-D H:M:S"] [--json | --html | --ics]
               [--clock-time] [--groom-place 城市 | --groom-longitude 度] [--bride-place 城市 | --bride-longitude 度]
               [--almanac]
  新郎、新娘的出生时刻与结婚日期的吉日分析（详细分析，39 条规则；--quick 为快速分析，15 条）。结果表列出当日
  适用的各项：结婚月只在大利月、小利月时列出，三娘煞只在其六个农历日列出，故多为 37 至 39 项（快速 14 或 15 项）。
  --father、--mother：新郎父亲、母亲的属相（默认 龙、蛇）；不知道时写 不详，天罡、河魁两项即不评判（“未判”）。
  --clock-time：两人的出生时刻都是当时的钟表时间（1986-1991 年夏令时内的减去 1 小时），见 xichen chart --help。
  --groom-place、--groom-longitude、--bride-place、--bride-longitude：该人按真太阳时计算，出生地（直辖市、省会、
  香港、澳门、台北）或经度（度）；报告前说明所用时刻，--json 的 "solarMoment" 为 {"groom","bride"}。
  --groom-lunar、--bride-lunar、--date-lunar：该日期按农历输入，闰月写作 "2023-闰2-4"；
  详细分析与快速分析同样换算农历。该年没有的闰月、该月没有的日子以错误退出（代码 2）。
  --groom-name、--bride-name：新郎、新娘的姓名（只写入 --html 与 --ics 的输出）。
  --now：计算时刻，写入 --html 的页脚与 --ics 的 DTSTAMP（默认为系统时钟）。
  输出：分析报告，然后是分析结果表；--json 输出 {"header","report","findings","advice","advice2","warnings"}；
  --html 输出可打印的网页（一个 UTF-8 文件，A4 版式）：人物、结论（吉凶项数与凶项）、分析结果表、建议、报告；
  --ics 输出 iCalendar 日历（RFC 5545）：结婚日为全天事件，说明中有吉时与建议。
  --almanac：在结果表之后加上结婚日的黄历页（见 xichen almanac --help）与两人的吉时（黄道时辰，去日破、截路空亡、
  五不遇及冲新郎新娘年支的时辰，贵人登天门、天乙贵人、日禄与白昼在前，附缘由）；--json 总是在原有字段之后
  加上 "almanac"（黄历页）与 "luckyHours"（[{branch,from,to,why}]，按先后排列）。
  --json 的每个 findings 项为 {"item","result","stars","verdict","remedy","explanation","bad","rule"}，
  "rule" 为该规则不变的英文标识（如 "groom-forbidden-year"、"huang-dao"），供脚本识别规则。
  注意：新郎、新娘的出生时刻靠近交节（2 小时内）、单数整点或 23:00（10 分钟内）时，结果表之后在“注意：”下说明。
)";

// Reads every option before args.finish, so a bad, doubled or unknown argument stops the run
// before any analysis. It then runs the quick or detailed analysis and writes HTML, iCalendar, one
// JSON object or text.
int runAnalyze(Arguments& args, Io& io) {
    const std::string format = formatOption(args, {"json", "html", "ics"});
    const bool quick = args.flag("quick");
    CoupleRequest request;
    request.couple = coupleOption(args);
    const bool lunarDate = args.flag("date-lunar");
    // The date is read date-only. A leap month is accepted only with --date-lunar; otherwise
    // writtenMoment throws with a message naming that option.
    const calendar::WrittenMoment date = writtenMoment(calendar::simplifiedEntry(args.required("date")),
                                                       "结婚日期 --date", MomentForm::Date, lunarDate, "--date-lunar");
    // The wedding keeps its calendar kind, so a lunar date is converted inside the analysis, which
    // also decides whether the day exists.
    request.wedding = {lunarDate ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian, date.date.year,
                       date.date.month, date.date.day, date.leapMonth};
    const calendar::Moment now = nowOption(args);
    const bool withAlmanac = args.flag("almanac");
    // Must follow every option read; anything read after it would already have been refused as
    // unrecognized.
    args.finish();

    const AnalysisResult r = quick ? QuickAnalysis(request) : DetailedAnalysis(request);
    // An analysis failure, such as a lunar day that does not exist, becomes a usage error and
    // exits with 2.
    if (!r.ok())
        throw UsageError(r.error);
    // The almanac's page of the wedding day and the couple's ceremony hours.
    const std::optional<almanac::DayPage> page = almanac::dayPage(r.weddingDay);
    const std::vector<almanac::LuckyHour> lucky =
        page ? almanac::luckyHours(*page, yearBranchOf(r.groomPillars.year), yearBranchOf(r.bridePillars.year))
             : std::vector<almanac::LuckyHour>{};

    // HTML and iCalendar are built from the analysis alone; --almanac does not change them.
    if (format == "html" || format == "ics") {
        const documents::Document document = documents::analysisDocument(
            r, quick ? documents::AnalysisForm::Quick : documents::AnalysisForm::Detailed, now);
        io.out << (format == "html" ? documents::renderHtml(document) : documents::renderIcalendar(document));
        return 0;
    }
    if (format == "json") {
        JsonWriter w;
        // The field order is fixed: header, report, findings, advice, advice2, warnings,
        // solarMoment, almanac, luckyHours. New fields belong after these.
        w.beginObject().field("header", r.header).field("report", r.report).key("findings").beginArray();
        for (const RuleFinding& f : r.findings) {
            w.beginObject().field("item", f.item).field("result", f.result).field("stars", f.stars);
            w.field("verdict", verdictText(f.verdict)).field("remedy", f.remedy).field("explanation", f.explanation);
            w.field("bad", f.bad()).field("rule", ruleKey(f.rule)).endObject();
        }
        w.endArray().field("advice", r.advice).key("advice2");
        // "advice2" is null when the analysis has no second advice.
        if (r.advice2)
            w.value(*r.advice2);
        else
            w.null();
        warningsField(w, r.warnings);
        w.key("solarMoment").beginObject().key("groom");
        solarMomentValue(w, r.groomSolarMoment);
        w.key("bride");
        solarMomentValue(w, r.brideSolarMoment);
        w.endObject().key("almanac");
        if (page)
            almanacJson(w, *page);
        else
            w.null();
        // "luckyHours" is always written: an empty array when there is no page.
        w.key("luckyHours");
        luckyHoursJson(w, lucky);
        w.endObject();
        io.out << w.str() << "\n";
        return 0;
    }
    // The first row holds the column titles from kFindingsColumns. Each finding row must give its
    // cells in the same order (item, result, stars, verdict, remedy, explanation) for alignedTable
    // to line them up.
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back();
    for (const FindingsColumn& column : kFindingsColumns)
        rows.back().emplace_back(column.title);
    for (const RuleFinding& f : r.findings)
        rows.push_back({f.item, f.result, f.stars, std::string(verdictText(f.verdict)), f.remedy, f.explanation});
    // Solar-time lines come before the report, and warnings come after the table.
    io.out << solarTimeLines(r.solarLines) << forTerminal(r.report) << alignedTable(rows) << warningLines(r.warnings);
    // Only text output needs --almanac; JSON carries the page whenever there is one.
    if (withAlmanac && page)
        io.out << "\n" << almanacText(*page) << luckyHoursText(lucky);
    return 0;
}

// Registered at static initialization with the name, summary, help text and handler.
const Registrar analyzeRegistrar{{"analyze", "结婚吉日分析（详细或快速）", kAnalyzeHelp, &runAnalyze}};

} // namespace
} // namespace xichen::cli
