// The scan subcommand: every day of a span of months scored for one couple, as a table, JSON or CSV.
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/csv.h"
#include "documents/html.h"
#include "documents/icalendar.h"
#include "picking/day_scan.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::picking;

constexpr std::string_view kScanHelp =
    R"(xichen scan --groom "Y-M-D H:M" --bride "Y-M-D H:M" [--father 龙] [--mother 蛇]
            --year Y --from M --to M [--threshold N | --all] [--groom-name 姓名] [--bride-name 姓名]
            [--now "Y-M-D H:M:S"] [--json | --csv | --html | --ics]
  挑选吉日：逐日评判 Y 年 M 月至 M 月的每一天（公历），从 100 分起按犯忌扣分，
  列出评分高于界线的日子（默认界线 95；--threshold N 另定界线；--all 列出全部日子）。
  新郎、新娘的出生时刻按公历读。--father、--mother：新郎父亲、母亲的属相（默认 龙、蛇）。
  输出：新郎新娘八字，然后是吉日表（36 列）；--json 输出 {"report","columns","rows"}；
  --csv 输出 UTF-8 的 CSV 表（首行为 36 个列名；以 = + - @ 开头的单元格前加 ' ，电子表格不会当公式执行）；
  --html 输出可打印的网页（人物、范围、吉日列表）；--ics 输出 iCalendar 日历，每个列出的日子为一个全天事件，
  标题带评分。--groom-name、--bride-name：姓名（只写入 --html 与 --ics）；--now：计算时刻（页脚与 DTSTAMP）。
)";

int runScan(Arguments& args, Io& io) {
    const std::string format = formatOption(args, {"json", "csv", "html", "ics"});
    ScanRequest request;
    request.groom = birthEntry(args, "groom", "新郎", false);
    request.bride = birthEntry(args, "bride", "新娘", false);
    request.groom.fatherAnimal = animalOption(args, "father", analysis::kDefaultFatherAnimal, "新郎父亲");
    request.groom.motherAnimal = animalOption(args, "mother", analysis::kDefaultMotherAnimal, "新郎母亲");
    // The form's lists only offer numbers; on the command line anything else is a mistake.
    request.range.year = std::to_string(args.requiredNumber("year"));
    request.range.firstMonth = std::to_string(args.requiredNumber("from"));
    request.range.lastMonth = std::to_string(args.requiredNumber("to"));
    const std::optional<int> threshold = args.number("threshold");
    const bool all = args.flag("all");
    if (threshold && all)
        throw UsageError("--threshold 与 --all 只能选一个");
    if (all)
        request.threshold.enabled = false;
    if (threshold)
        request.threshold.limit = std::to_string(*threshold);
    request.groom.name = args.value("groom-name").value_or("");
    request.bride.name = args.value("bride-name").value_or("");
    const calendar::Moment now = nowOption(args);
    args.finish();

    const ScanResult r = DayScan(request);
    if (!r.ok())
        throw UsageError(r.error);

    if (format == "html" || format == "ics") {
        const documents::Document document = documents::scanDocument(request, r, now);
        io.out << (format == "html" ? documents::renderHtml(document) : documents::renderIcalendar(document));
        return 0;
    }
    if (format == "json") {
        JsonWriter w;
        w.beginObject().field("report", r.report).key("columns").beginArray();
        for (const PickedDayColumn& column : kPickedDayColumns)
            w.value(column.title);
        w.endArray().key("rows").beginArray();
        for (const PickedDayRow& row : r.rows) {
            w.beginArray();
            for (const std::string& cell : row.cells)
                w.value(cell);
            w.endArray();
        }
        w.endArray().endObject();
        io.out << w.str() << "\n";
        return 0;
    }
    if (format == "csv") {
        std::vector<std::string> fields;
        for (const PickedDayColumn& column : kPickedDayColumns)
            fields.emplace_back(column.title);
        std::string out = documents::csvRecord(fields);
        for (const PickedDayRow& row : r.rows)
            out += documents::csvRecord({row.cells.begin(), row.cells.end()});
        io.out << out;
        return 0;
    }
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back();
    for (const PickedDayColumn& column : kPickedDayColumns)
        rows.back().emplace_back(column.title);
    for (const PickedDayRow& row : r.rows)
        rows.emplace_back(row.cells.begin(), row.cells.end());
    io.out << forTerminal(r.report) << alignedTable(rows);
    return 0;
}

const Registrar scanRegistrar{{"scan", "挑选吉日：逐日评分", kScanHelp, &runScan}};

} // namespace
} // namespace xichen::cli
