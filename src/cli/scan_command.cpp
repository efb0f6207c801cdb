// The scan subcommand: every day of a span of months scored for one couple, as a table, JSON or CSV.
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "picking/day_scan.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::picking;

constexpr std::string_view kScanHelp =
    R"(xichen scan --groom "Y-M-D H:M" --bride "Y-M-D H:M" [--father 龙] [--mother 蛇]
            --year Y --from M --to M [--threshold N | --all] [--json | --csv]
  挑选吉日：逐日评判 Y 年 M 月至 M 月的每一天（公历），从 100 分起按犯忌扣分，
  列出评分高于界线的日子（默认界线 95；--threshold N 另定界线；--all 列出全部日子）。
  新郎、新娘的出生时刻按公历读。--father、--mother：新郎父亲、母亲的属相（默认 龙、蛇）。
  输出：新郎新娘八字，然后是吉日表（36 列）；--json 输出 {"report","columns","rows"}；
  --csv 输出 UTF-8 的 CSV 表（首行为 36 个列名）。
)";

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out += '"';
}

int runScan(Arguments& args, Io& io) {
    const bool json = args.flag("json");
    const bool csv = args.flag("csv");
    if (json && csv)
        throw UsageError("--json 与 --csv 只能选一个");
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
    args.finish();

    const ScanResult r = DayScan(request);
    if (!r.ok())
        throw UsageError(r.error);

    if (json) {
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
    if (csv) {
        std::string out;
        for (std::size_t c = 0; c < kPickedDayColumns.size(); ++c)
            (out += c ? "," : "") += csvField(kPickedDayColumns[c].title);
        out += "\r\n";
        for (const PickedDayRow& row : r.rows) {
            for (std::size_t c = 0; c < row.cells.size(); ++c)
                (out += c ? "," : "") += csvField(row.cells[c]);
            out += "\r\n";
        }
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
