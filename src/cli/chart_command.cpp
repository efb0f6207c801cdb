// The chart subcommand: the four-pillar reading of one birth.
#include "calendar/civil_time.h"
#include "chart/four_pillar_reading.h"
#include "cli/birth_notes.h"
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/html.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::calendar;
using namespace xichen::chart;

// The text is printed as given for "chart --help" and is set verbatim into the generated manual
// page under "chart".
constexpr std::string_view kChartHelp =
    R"(xichen chart --birth "Y-M-D H:M:S" --sex 男|女 [--useful TEXT] [--now "Y-M-D H:M:S"] [--json | --html]
             [--lunar] [--clock-time] [--place 城市 | --longitude 度]
  生辰八字分析：排盘、五行份量、大运、贫富秤、刑冲合、婚姻简评、吉神与凶煞。
  --birth    出生时刻（北京时间），如 "1980-6-20 3:30:30"；省略秒时为 0 秒。
  --lunar    出生年月日为农历，如 "1990-1-1 08:30" 即农历 1990 年正月初一；闰月写作 "2023-闰2-4 08:30"
             （农历 2023 年闰二月初四）。该年没有的闰月、该月没有的日子以错误退出（代码 2）。
  --sex      性别，男 或 女。
  --useful   勾选“定义用神”并填入 TEXT：计算出的用神不再写入该框。
  --clock-time
             出生时刻是当时钟表上的时间：落在 1986-1991 年夏令时内的，减去 1 小时换算为北京标准时间；
             夏令时开始时跳过的一小时以错误退出，结束时重复的一小时按夏令时换算并在“注意：”下说明。
             不加此项时，落在夏令时内的时刻在“注意：”下给出换算后的标准时间。
  --place    按真太阳时排盘：出生地为直辖市、省会、香港、澳门或台北之一，如 --place 乌鲁木齐；
  --longitude
             或直接给出生地经度（度，东经为正），如 --longitude 87.6。真太阳时 = 北京时间 +（经度 − 120）× 4 分
             + 当天均时差；报告前一行说明所用时刻，--json 的 "solarMoment" 为所用时刻（不用真太阳时为 null）。
  --now      当前时刻（用于推算当前行运），默认为系统时钟。
  --json     输出 {"report": 分析报告（行尾为 \r\n）, "useful": 写入“定义用神”的文字，未改动时为 null,
             "warnings": 注意事项（见下）}。
  --html     输出可打印的网页（一个 UTF-8 文件，A4 版式），报告保持等宽对齐。
  出生日期不存在（如 2 月 30 日）或超出 1901-02-19 至 2048-12-31 时以错误退出（代码 2）。
  注意：出生时刻距交节不到 2 小时（月柱，立春时还有年柱）、距单数整点不到 10 分钟（时柱）或距 23:00
  不到 10 分钟（日柱）时，报告之后在“注意：”下逐条说明若实际出生在另一侧，四柱会是什么。
)";

// Reads "Y-M-D H:M" or "Y-M-D H:M:S" into a birth of the calendar --lunar names (a lunar one's leap month
// "闰M" or "閏M"); whether that day and time exist is for the reading to judge.
calendar::Birth readBirth(Arguments& args) {
    // The --lunar flag is read once and given to both steps: the parser needs it to accept a leap
    // month such as "闰2", and writtenBirth needs it to choose the calendar.
    const bool lunar = args.flag("lunar");
    return writtenBirth(
        writtenMoment(simplifiedEntry(args.required("birth")), "--birth", MomentForm::ToTheSecond, lunar, "--lunar"),
        lunar);
}

// Builds a reading request from the options and runs the reading. It then writes the result as
// HTML, as JSON or as terminal text. Every input problem leaves as a UsageError, which the
// dispatcher turns into exit 2; otherwise it returns 0.
int runChart(Arguments& args, Io& io) {
    // An empty string means plain text. Passing both --json and --html throws in formatOption.
    const std::string format = formatOption(args, {"json", "html"});
    const bool json = format == "json";
    FourPillarReadingRequest request;
    request.birth = readBirth(args);
    const std::string sex = args.required("sex");
    // Only these two exact texts pass this check, so sexOfText is never handed any other text.
    if (sex != "男" && sex != "女")
        throw UsageError("--sex \"" + shownInput(sex) + "\" 无效，应为 男 或 女");
    request.sex = sexOfText(sex);
    // The custom useful-god text is recorded only when --useful is given. The reading then leaves
    // that box to the user.
    if (auto useful = args.value("useful")) {
        request.customUseful = true;
        request.usefulText = *useful;
    }
    request.now = nowOption(args);
    // The clock options are read before args.finish(). They are applied to the birth only after
    // it, over the birth that readBirth built.
    const BirthClock clock = birthClock(args, "", args.flag("clock-time"));
    args.finish();
    request.birth.clockTime = clock.clockTime;
    request.birth.place = calendar::birthplaceOf(clock);

    // A failed reading is reported through result.error rather than thrown. It is rethrown as a
    // UsageError so that it exits with code 2.
    const FourPillarReadingResult result = FourPillarReading(request);
    if (!result.ok())
        throw UsageError(result.error);
    // The HTML document is built from both the request and the result and written as it is, with
    // no newline added.
    if (format == "html") {
        io.out << documents::renderHtml(documents::chartDocument(request, result));
        return 0;
    }
    if (json) {
        JsonWriter w;
        // The keys are written in a fixed order: report, useful, warnings, solarMoment. "useful"
        // is null when the reading left the box unchanged.
        w.beginObject().field("report", result.report).key("useful");
        if (result.useful)
            w.value(*result.useful);
        else
            w.null();
        warningsField(w, result.warnings);
        w.key("solarMoment");
        solarMomentValue(w, result.solarMoment);
        w.endObject();
        io.out << w.str() << "\n";
    } else {
        // The solar-time line, when there is one, comes before the report. forTerminal turns the
        // report's \r\n line ends into \n. Warnings follow the useful-god line.
        io.out << solarTimeLines(result.solarLine.empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{result.solarLine})
               << forTerminal(result.report);
        if (result.useful)
            io.out << "定义用神：" << *result.useful << "\n";
        io.out << warningLines(result.warnings);
    }
    return 0;
}

// A namespace-scope object, so "chart" enters the registry during static initialisation, before
// any command line is read.
const Registrar chartRegistrar{{"chart", "生辰八字分析：一个人的八字报告", kChartHelp, &runChart}};

} // namespace
} // namespace xichen::cli
