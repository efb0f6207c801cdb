// The chart subcommand: the four-pillar reading of one birth.
#include "calendar/civil_time.h"
#include "chart/four_pillar_reading.h"
#include "cli/command.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/html.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::calendar;
using namespace xichen::chart;

constexpr std::string_view kChartHelp =
    R"(xichen chart --birth "Y-M-D H:M:S" --sex 男|女 [--useful TEXT] [--now "Y-M-D H:M:S"] [--json | --html]
  生辰八字分析：排盘、五行份量、大运、贫富秤、刑冲合、婚姻简评、吉神与凶煞。
  --birth    出生时刻（北京时间），如 "1980-6-20 3:30:30"；省略秒时为 0 秒。
  --sex      性别，男 或 女。
  --useful   勾选“定义用神”并填入 TEXT：计算出的用神不再写入该框。
  --now      当前时刻（用于推算当前行运），默认为系统时钟。
  --json     输出 {"report": 分析报告（行尾为 \r\n）, "useful": 写入“定义用神”的文字，未改动时为 null}。
  --html     输出可打印的网页（一个 UTF-8 文件，A4 版式），报告保持等宽对齐。
  出生日期不存在（如 2 月 30 日）或超出 1901-02-19 至 2048-12-31 时以错误退出（代码 2）。
)";

// Reads "Y-M-D H:M" or "Y-M-D H:M:S" into the date box and the hour, minute and second lists; whether
// that day and time exist is for the reading to judge.
void readBirth(const std::string& text, FourPillarReadingRequest& request) {
    const WrittenMoment w = writtenMoment(text, "--birth", MomentForm::ToTheSecond);
    request.birthDay = w.date;
    request.hour = w.hour;
    request.minute = w.minute;
    request.second = w.second.value_or(0);
}

int runChart(Arguments& args, Io& io) {
    const std::string format = formatOption(args, {"json", "html"});
    const bool json = format == "json";
    FourPillarReadingRequest request;
    readBirth(args.required("birth"), request);
    const std::string sex = args.required("sex");
    if (sex != "男" && sex != "女")
        throw UsageError("--sex \"" + shownInput(sex) + "\" 无效，应为 男 或 女");
    request.sex = sexOfText(sex);
    if (auto useful = args.value("useful")) {
        request.customUseful = true;
        request.usefulText = *useful;
    }
    request.now = nowOption(args);
    args.finish();

    const FourPillarReadingResult result = FourPillarReading(request);
    if (!result.ok())
        throw UsageError(result.error);
    if (format == "html") {
        io.out << documents::renderHtml(documents::chartDocument(request, result));
        return 0;
    }
    if (json) {
        JsonWriter w;
        w.beginObject().field("report", result.report).key("useful");
        if (result.useful)
            w.value(*result.useful);
        else
            w.null();
        w.endObject();
        io.out << w.str() << "\n";
    } else {
        io.out << forTerminal(result.report);
        if (result.useful)
            io.out << "定义用神：" << *result.useful << "\n";
    }
    return 0;
}

const Registrar chartRegistrar{{"chart", "生辰八字分析：一个人的八字报告", kChartHelp, &runChart}};

} // namespace
} // namespace xichen::cli
