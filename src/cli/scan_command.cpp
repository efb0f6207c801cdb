// The scan subcommand: every day of a span of months scored for one couple, as a table, JSON or CSV.
#include "almanac/almanac.h"
#include "cli/almanac_output.h"
#include "cli/birth_notes.h"
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/csv.h"
#include "documents/html.h"
#include "documents/icalendar.h"
#include "picking/day_scan.h"
#include "picking/excluded_dates.h"

#include <algorithm>
#include <ostream>
#include <tuple>

namespace xichen::cli {
namespace {

using namespace xichen::picking;

// Registered below as this subcommand's help, so `xichen scan --help` prints it and the manual
// page lists these options. The 36 + 8 = 44 columns it promises are what columnTitles and cellsOf
// produce.
constexpr std::string_view kScanHelp =
    R"(xichen scan --groom "Y-M-D H:M" --bride "Y-M-D H:M" [--groom-lunar] [--bride-lunar] [--father 龙] [--mother 蛇]
            [--clock-time] [--groom-place 城市 | --groom-longitude 度] [--bride-place 城市 | --bride-longitude 度]
            (--year Y --from M --to M | --span YYYY-MM..YYYY-MM) [--threshold N | --all]
            [--days-off | --holidays-only] [--exclude DATE[,DATE…]] [--groom-name 姓名] [--bride-name 姓名]
            [--now "Y-M-D H:M:S"] [--json | --csv[=excel] | --html | --ics] [--almanac-yi]
  挑选吉日：逐日评判 Y 年 M 月至 M 月的每一天（公历），从 100 分起按犯忌扣分，
  列出评分高于界线的日子（默认界线 95；--threshold N 另定界线，N 为 0 至 100 的整数；--all 列出全部日子）。
  --span 2025-09..2026-05：代替 --year/--from/--to，挑选跨年的整月范围，最长 36 个月
  （月份也可写一位，如 2025-9..2025-10）；
  超出 1901-02-19 至 2048-12-31 的部分不挑选，并在标准错误上说明（--json 的 "notice"）。
  筛选（默认不筛选，在分数界线之外再加）：--days-off 只列休息日（不调休上班的周六、周日，
  以及法定节假日放假的日子）；--holidays-only 只列法定节假日放假的日子（休）；
  --exclude 2025-10-01,2025-10-02 不列这些日子（如场地已订满；以逗号、顿号、分号或空格相隔）。放假安排为国务院办公厅公布的
  2008 至 2026 年安排；以后的年份未公布，不算节假日，并在标准错误上说明（--json 的 "holidayNotice"）；
  新公布的安排可用 --holidays 文件 加上（见 xichen --help）。
  新郎、新娘的出生时刻按公历读；--groom-lunar、--bride-lunar：该出生日期按农历输入，
  闰月写作 "2023-闰2-4 08:30"。--father、--mother：新郎父亲、母亲的属相（默认 龙、蛇）；
  不知道时写 不详，天罡、河魁两项即不评判（列中写“未判”），不扣分。
  --clock-time、--groom-place、--groom-longitude、--bride-place、--bride-longitude：同 xichen analyze
  （钟表时间、真太阳时；报告前说明所用时刻）。
  没有一天高于界线时，表后一行说明，并给出范围内的最高评分（--csv、--ics 写在标准错误上），退出码仍为 0。
  输出：新郎新娘八字，然后是吉日表：36 列之后依次为 公历日期（YYYY-MM-DD）、星期、农历
  （初一写月名，交节气之日写节气名）、日柱、假日（如 "国庆节（休）"、"国庆节（班）"）、所犯
  （该日犯的各项，以"、"相隔，即详细分析中结果为凶的各项）、黄历嫁娶（该日黄历页对嫁娶的
  宜、忌或 —，见 xichen almanac --help）、吉时（两人的吉时，按先后以"、"相隔，或 —）；--json 输出
  {"report","columns","rows","from","to","notice","holidayNotice"}，每行为 44 个文字；
  --almanac-yi：只列黄历页也宜嫁娶的日子。
  --csv 输出 UTF-8 的 CSV 表（首行为 44 个列名；以 = + - @ 开头的单元格前加 ' ，电子表格不会当公式执行）；
  --csv=excel 在同样的 CSV 前加 UTF-8 字节顺序标记（BOM），Windows 上的电子表格据此按 UTF-8 读出中文；
  --html 输出可打印的网页（人物、范围、吉日列表）；--ics 输出 iCalendar 日历，每个列出的日子为一个全天事件，
  标题带评分。--groom-name、--bride-name：姓名（只写入 --html 与 --ics）；--now：计算时刻（页脚与 DTSTAMP）。
)";

/// The titles of the columns after the picked-day list's 36.
constexpr std::string_view kDetailColumns[] = {"公历日期", "星期", "农历", "日柱", "假日", "所犯", "黄历嫁娶", "吉时"};

// Puts the separator only between parts, so {"a", "b"} with "、" gives "a、b", and an empty list
// gives "".
std::string joined(const std::vector<std::string_view>& parts, std::string_view separator) {
    std::string out;
    for (const std::string_view part : parts)
        (out += out.empty() ? "" : separator) += part;
    return out;
}

/// A kept day's almanac cells: its mark for weddings and the couple's ceremony hours.
struct AlmanacCells {
    std::string wedding;
    std::string hours;
};

// A date that has no almanac page gets "—" in both cells. Otherwise the wedding mark is taken from
// the page, and the lucky hours are found from the year branches of both people's year pillars.
AlmanacCells almanacCells(const ScannedDay& day, const SpanScanResult& r) {
    const std::optional<almanac::DayPage> page = almanac::dayPage(day.date);
    if (!page)
        return {"—", "—"};
    return {std::string(weddingMark(*page)),
            luckyHoursCell(
                almanac::luckyHours(*page, yearBranchOf(r.groomPillars.year), yearBranchOf(r.bridePillars.year)))};
}

/// A kept day's cells: the list's 36, then the details.
std::vector<std::string> cellsOf(const ScannedDay& day, const AlmanacCells& almanacDay) {
    // The day's 36 list texts come first, then the eight details in the same order as
    // kDetailColumns. Every row therefore has 44 cells that line up with columnTitles.
    const auto texts = day.row.texts();
    std::vector<std::string> cells(texts.begin(), texts.end());
    cells.push_back(calendar::isoText(day.date));
    cells.emplace_back(weekdayText(day.weekday));
    cells.push_back(day.lunarDate);
    cells.emplace_back(day.dayPillar);
    cells.push_back(holidayText(day.holiday));
    cells.push_back(joined(hitRows(day), "、"));
    cells.push_back(almanacDay.wedding);
    cells.push_back(almanacDay.hours);
    return cells;
}

// These titles must stay the same length and order as cellsOf's cells, because JSON, CSV and the
// text table all pair them by position.
std::vector<std::string> columnTitles() {
    std::vector<std::string> titles;
    for (const PickedDayColumn& column : kPickedDayColumns)
        titles.emplace_back(column.title);
    titles.insert(titles.end(), std::begin(kDetailColumns), std::end(kDetailColumns));
    return titles;
}

// The month is zero-padded to two digits: {2025, 9} gives "2025-09", and {2025, 10} gives
// "2025-10".
std::string monthText(const YearMonth& m) {
    std::string month = std::to_string(m.month);
    return std::to_string(m.year) + (month.size() < 2 ? "-0" : "-") + month;
}

/// "YYYY-MM" of --span.
std::optional<YearMonth> readYearMonth(std::string_view text) {
    // The first dash must sit at index 4 and the text must be 6 or 7 long, so "2025-9" and
    // "2025-09" both pass while "25-09" and "2025-009" do not. No month range is checked here.
    const std::size_t dash = text.find('-');
    if (dash != 4 || text.size() < 6 || text.size() > 7)
        return std::nullopt;
    const std::optional<int> year = calendar::parseInt(text.substr(0, 4));
    const std::optional<int> month = calendar::parseInt(text.substr(5));
    // The character check rejects forms such as a plus sign or spaces, which parseInt alone might
    // accept.
    const bool digits =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (!digits || !year || !month)
        return std::nullopt;
    return YearMonth{*year, *month};
}

/// The months of --span FROM..TO.
std::pair<YearMonth, YearMonth> spanOption(const std::string& text) {
    // Splits at the first "..". A missing separator, or either half that fails readYearMonth,
    // gives the same single message with an example.
    const std::size_t dots = text.find("..");
    const std::optional<YearMonth> first =
        dots == std::string::npos ? std::nullopt : readYearMonth(text.substr(0, dots));
    const std::optional<YearMonth> last =
        dots == std::string::npos ? std::nullopt : readYearMonth(text.substr(dots + 2));
    if (!first || !last)
        throw UsageError("--span \"" + text + "\" 格式不对，应为 YYYY-MM..YYYY-MM（如 2025-09..2026-05）");
    return {*first, *last};
}

int runScan(Arguments& args, Io& io) {
    // --csv=excel: the same CSV after a UTF-8 byte-order mark, so that a spreadsheet on Windows reads it as UTF-8.
    const std::optional<std::string> csv = args.flagOrValue("csv");
    if (csv && !csv->empty() && *csv != "excel")
        throw UsageError("--csv 的取值 \"" + calendar::shownInput(*csv) + "\" 无效，应为 --csv 或 --csv=excel");
    std::string format = formatOption(args, {"json", "html", "ics"});
    // --csv is handled separately from formatOption, so a clash between it and another format is
    // checked here, and the message names both flags.
    if (csv && !format.empty())
        throw UsageError(format == "json" ? "--json 与 --csv 只能选一个" : "--csv 与 --" + format + " 只能选一个");
    if (csv)
        format = "csv";
    ScanRequest request;
    request.couple = coupleOption(args);
    // The form's lists only offer numbers; on the command line anything else is a mistake.
    const std::optional<std::string> span = args.value("span");
    // All four are read before any check, so mixing --span with any of --year, --from or --to is
    // reported before a missing one would be.
    const std::optional<int> year = args.number("year"), from = args.number("from"), to = args.number("to");
    if (span && (year || from || to))
        throw UsageError("--span 与 --year/--from/--to 只能选一种");
    if (!span) {
        // A throw expression inside the conditional gives each missing option its own message,
        // checked in the order year, from, to.
        request.range.year = year ? *year : throw UsageError("缺少选项 --year（或用 --span）");
        request.range.firstMonth = from ? *from : throw UsageError("缺少选项 --from");
        request.range.lastMonth = to ? *to : throw UsageError("缺少选项 --to");
    }
    const std::optional<int> threshold = args.number("threshold");
    const bool all = args.flag("all");
    if (threshold && all)
        throw UsageError("--threshold 与 --all 只能选一个");
    // --all turns the threshold off entirely, and --threshold replaces the limit; with neither,
    // the request's default limit stays.
    if (all)
        request.threshold.enabled = false;
    if (threshold)
        request.threshold.limit = *threshold;
    DayFilters filters;
    filters.daysOffOnly = args.flag("days-off");
    filters.holidaysOnly = args.flag("holidays-only");
    if (filters.daysOffOnly && filters.holidaysOnly)
        throw UsageError("--days-off 与 --holidays-only 只能选一个");
    // Exclusion parsing errors keep the parser's message and add the option's name in front.
    if (const std::optional<std::string> excluded = args.value("exclude")) {
        ExcludedDates dates = parseExcludedDates(*excluded);
        if (!dates.ok())
            throw UsageError("--exclude：" + dates.error);
        filters.excluded = std::move(dates.dates);
    }
    const calendar::Moment now = nowOption(args);
    const bool almanacYi = args.flag("almanac-yi");
    args.finish();

    // first and last are left empty here and filled in by whichever branch below runs.
    SpanScanRequest spanRequest{{}, {}, request.couple, request.threshold, std::move(filters)};
    SpanScanResult r;
    if (span) {
        std::tie(spanRequest.first, spanRequest.last) = spanOption(*span);
        r = ScanSpan(spanRequest);
    } else {
        // The one-year request keeps its own checks and messages; its months are then a span of one year.
        if (std::string error = YearScanError(request); !error.empty())
            throw UsageError(error);
        spanRequest.first = {request.range.year, request.range.firstMonth};
        spanRequest.last = {request.range.year, request.range.lastMonth};
        r = ScanSpan(spanRequest);
    }
    if (!r.ok())
        throw UsageError(r.error);
    // Notices go to standard error for every format except JSON, which carries them in "notice"
    // and "holidayNotice" instead.
    if (!r.notice.empty() && format != "json")
        io.err << "xichen: 注意：" << r.notice << "\n";
    if (!r.holidayNotice.empty() && format != "json")
        io.err << "xichen: 注意：" << r.holidayNotice << "\n";
    std::vector<const ScannedDay*> kept;
    std::vector<AlmanacCells> keptAlmanac;
    // kept and keptAlmanac are filled together and stay index-aligned; kept points into r.days,
    // which is not resized after this loop.
    for (ScannedDay& day : r.days) {
        if (!day.kept)
            continue;
        AlmanacCells cells = almanacCells(day, r);
        // With --almanac-yi, only days whose almanac mark is exactly "宜" survive; a day with no
        // page, marked "—", is dropped too.
        if (almanacYi && cells.wedding != "宜") {
            day.kept = false; // also out of the documents
            continue;
        }
        kept.push_back(&day);
        keptAlmanac.push_back(std::move(cells));
    }
    // A scan that keeps no day says so (with the best score it found) beside any format but JSON.
    const std::string noDay = kept.empty() ? noDayKeptText(r) : std::string();
    if (!noDay.empty() && (format == "csv" || format == "ics"))
        io.err << "xichen: 注意：" << noDay << "\n";

    // The documents are built from r after the loop has cleared kept on days the almanac filter
    // dropped, so they list the same days as the other formats.
    if (format == "html" || format == "ics") {
        const documents::Document document = documents::scanDocument(r, now);
        io.out << (format == "html" ? documents::renderHtml(document) : documents::renderIcalendar(document));
        return 0;
    }
    if (format == "json") {
        JsonWriter w;
        w.beginObject().field("report", r.report).key("columns").beginArray();
        for (const std::string& title : columnTitles())
            w.value(title);
        w.endArray().key("rows").beginArray();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            w.beginArray();
            for (const std::string& cell : cellsOf(*kept[i], keptAlmanac[i]))
                w.value(cell);
            w.endArray();
        }
        // "from" and "to" come from the result's months rather than from the request.
        w.endArray().field("from", monthText(r.first)).field("to", monthText(r.last)).key("notice");
        if (r.notice.empty())
            w.null();
        else
            w.value(r.notice);
        w.key("holidayNotice");
        if (r.holidayNotice.empty())
            w.null();
        else
            w.value(r.holidayNotice);
        w.endObject();
        io.out << w.str() << "\n";
        return 0;
    }
    if (format == "csv") {
        // Dereferencing csv is sound here, because format becomes "csv" only when the option was
        // present.
        std::string out = *csv == "excel" ? "\xEF\xBB\xBF" : "";
        // The header record is always written, so a scan that keeps no day still yields a CSV with
        // its 44 column names.
        out += documents::csvRecord(columnTitles());
        for (std::size_t i = 0; i < kept.size(); ++i)
            out += documents::csvRecord(cellsOf(*kept[i], keptAlmanac[i]));
        io.out << out;
        return 0;
    }
    // The text table's first row is the titles, then one row per kept day.
    std::vector<std::vector<std::string>> rows{columnTitles()};
    for (std::size_t i = 0; i < kept.size(); ++i)
        rows.push_back(cellsOf(*kept[i], keptAlmanac[i]));
    io.out << solarTimeLines(solarLinesOf(r.groomBirth, r.brideBirth)) << forTerminal(r.report) << alignedTable(rows);
    if (!noDay.empty())
        io.out << noDay << "\n";
    return 0;
}

// Adds "scan" to the subcommands at static initialisation.
const Registrar scanRegistrar{{"scan", "挑选吉日：逐日评分", kScanHelp, &runScan}};

} // namespace
} // namespace xichen::cli
