// The compare subcommand: two to four days side by side for one couple, the rules as rows.
#include "almanac/almanac.h"
#include "cli/almanac_output.h"
#include "cli/birth_notes.h"
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/html.h"
#include "documents/icalendar.h"
#include "picking/day_scan.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::picking;

// Registered below as this subcommand's help, so `xichen compare --help` prints it and the manual
// page takes its options from it. The --json shape it describes has to be kept in step with the
// writer in runCompare.
constexpr std::string_view kCompareHelp =
    R"(xichen compare --groom "Y-M-D H:M" --bride "Y-M-D H:M" [--groom-lunar] [--bride-lunar] [--father 龙] [--mother 蛇]
               [--clock-time] [--groom-place 城市 | --groom-longitude 度] [--bride-place 城市 | --bride-longitude 度]
               DATE DATE [DATE DATE] [--groom-name 姓名] [--bride-name 姓名] [--now "Y-M-D H:M:S"]
               [--json | --html | --ics]
  对比：把 2 至 4 个日子（公历 YYYY-MM-DD，各不相同）并排列出，各项为行、日子为列，
  每格为 吉 或 凶（与详细分析的结果吉凶相同）；表头为评分、星期、农历（初一写月名，
  交节气之日写节气名）、日柱、假日（国务院办公厅公布的放假安排，休 或 班）。
  新郎、新娘（农历、闰月、钟表时间、出生地与经度）与 --father、--mother 同 xichen scan。
  --json 输出 {"report","days":[{"date","weekday","lunarDate","dayPillar","score",
  "holiday":{"name","kind"}|null,"rulesHit":[…]}],"rules":[{"rule","cells":[…],"id"}]}，
  weekday 1 = 星期一 … 7 = 星期日；"id" 为该规则不变的英文标识（同 xichen analyze --json 的 "rule"）。
  各项之后是黄历的行：黄历建除、黄历日神（黄道或黑道）、黄历嫁娶（宜：或 忌：及其缘由，都不标为 —）、
  吉时（两人的吉时，依次排列）；--json 在 "rules" 之后加 "almanac":[{"row","cells":[…]}]。
  --html 输出可打印的网页（对比表，吉为红、凶为黑）；--ics 输出 iCalendar 日历，每个日子为一个全天事件。
  --groom-name、--bride-name：姓名（只写入 --html 与 --ics）；--now：计算时刻（页脚与 DTSTAMP）。
)";

// Reads every option, then the positional dates, then checks the words with finish. Only after
// that does it compute. How many dates there may be (two to four) and whether they must differ is
// left to CompareDays, whose error is thrown as a UsageError.
int runCompare(Arguments& args, Io& io) {
    // Only --json, --html and --ics are accepted here, and two of them at once is bad input; an
    // empty result means the text table.
    const std::string format = formatOption(args, {"json", "html", "ics"});
    const bool json = format == "json";
    CompareRequest request;
    request.couple = coupleOption(args);
    const calendar::Moment now = nowOption(args);
    // Each positional word must be a date. The first one that does not parse stops the run before
    // anything is computed, and its text is quoted in the message.
    for (const std::string& text : args.positionals()) {
        const std::optional<calendar::Date> date = calendar::parseDate(text);
        if (!date)
            throw UsageError("日期 \"" + text + "\" 无效，应为 YYYY-MM-DD");
        request.dates.push_back(*date);
    }
    args.finish();

    const CompareResult r = CompareDays(request);
    if (!r.ok())
        throw UsageError(r.error);
    // The almanac rows need both year branches from the year pillars that CompareDays worked out,
    // so they can only be built after its result is known to be ok.
    const std::vector<almanac::ComparedAlmanacRow> almanacRows = almanac::comparedRows(
        request.dates, yearBranchOf(r.groomBirth.pillars.year), yearBranchOf(r.brideBirth.pillars.year));

    // HTML and iCalendar come from the same Document, built from the result and the --now moment.
    // That moment goes into the page footer and DTSTAMP, and is used nowhere else.
    if (format == "html" || format == "ics") {
        const documents::Document document = documents::comparisonDocument(r, now);
        io.out << (format == "html" ? documents::renderHtml(document) : documents::renderIcalendar(document));
        return 0;
    }
    if (json) {
        JsonWriter w;
        w.beginObject().field("report", r.report).key("days").beginArray();
        for (const ScannedDay& day : r.days) {
            // weekday is written as a number, 1 for Monday through 7 for Sunday, as the help
            // states; the text table uses weekdayText instead.
            w.beginObject().field("date", calendar::isoText(day.date)).field("weekday", day.weekday);
            w.field("lunarDate", day.lunarDate).field("dayPillar", day.dayPillar).field("score", day.score);
            w.key("holiday");
            // A day with no holiday entry gets JSON null rather than an empty object.
            if (day.holiday)
                w.beginObject()
                    .field("name", day.holiday->name)
                    .field("kind", calendar::kindText(day.holiday->kind))
                    .endObject();
            else
                w.null();
            w.key("rulesHit").beginArray();
            // rulesHit holds each rule's display row text, while the "rules" array below also
            // carries the stable English key from ruleKey under "id".
            for (const analysis::RuleId rule : day.rulesHit)
                w.value(analysis::ruleRow(rule));
            w.endArray().endObject();
        }
        w.endArray().key("rules").beginArray();
        for (const ComparedRule& rule : r.rules) {
            w.beginObject().field("rule", rule.rule).key("cells").beginArray();
            for (const analysis::Verdict cell : rule.cells)
                w.value(analysis::verdictText(cell));
            w.endArray().field("id", analysis::ruleKey(rule.id)).endObject();
        }
        // The almanac rows follow "rules" as a third array, each a title with one cell per
        // compared date.
        w.endArray().key("almanac").beginArray();
        for (const almanac::ComparedAlmanacRow& row : almanacRows) {
            w.beginObject().field("row", row.title).key("cells").beginArray();
            for (const std::string& cell : row.cells)
                w.value(cell);
            w.endArray().endObject();
        }
        w.endArray().endObject();
        io.out << w.str() << "\n";
        return 0;
    }

    // The six header rows start out fixed, and each compared day adds one cell to every row, so
    // the days become columns. With three dates, each of these rows ends up with four cells: its
    // title and three values.
    std::vector<std::vector<std::string>> rows(6);
    // The order of these titles must match the order of the pushes in the loop below: date, score,
    // weekday, lunar date, day pillar, holiday.
    const char* headers[] = {"项目", "评分", "星期", "农历", "日柱", "假日"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].emplace_back(headers[i]);
    for (const ScannedDay& day : r.days) {
        rows[0].push_back(calendar::isoText(day.date));
        rows[1].push_back(std::to_string(day.score));
        rows[2].emplace_back(weekdayText(day.weekday));
        rows[3].push_back(day.lunarDate);
        rows[4].emplace_back(day.dayPillar);
        rows[5].push_back(holidayText(day.holiday));
    }
    // One row per rule follows, with one verdict cell per date, so every row has the same length
    // for alignedTable.
    for (const ComparedRule& rule : r.rules) {
        rows.push_back({std::string(rule.rule)});
        for (const analysis::Verdict cell : rule.cells)
            rows.back().emplace_back(analysis::verdictText(cell));
    }
    for (const almanac::ComparedAlmanacRow& row : almanacRows) {
        rows.push_back({std::string(row.title)});
        rows.back().insert(rows.back().end(), row.cells.begin(), row.cells.end());
    }
    // The text output is the solar-time lines for both births, then the report with its "\r\n"
    // line ends turned into "\n", then the aligned table.
    io.out << solarTimeLines(solarLinesOf(r.groomBirth, r.brideBirth)) << forTerminal(r.report) << alignedTable(rows);
    return 0;
}

// Built during static initialisation, which adds "compare" to the tool's subcommands before
// runXichen runs.
const Registrar compareRegistrar{{"compare", "对比：2 至 4 个日子并排评判", kCompareHelp, &runCompare}};

} // namespace
} // namespace xichen::cli
