// The match subcommand: the compatibility report of a man and a woman.
#include "calendar/civil_time.h"
#include "cli/command.h"
#include "cli/json.h"
#include "documents/builders.h"
#include "documents/html.h"
#include "matching/compatibility_report.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::calendar;
using namespace xichen::matching;

constexpr std::string_view kMatchHelp =
    R"(xichen match --man "Y-M-D H:M" --woman "Y-M-D H:M" [--man-lunar] [--woman-lunar]
             [--man-name 帅哥] [--woman-name 美女] [--now "Y-M-D H:M:S"] [--json | --html]
  八字合婚：男女双方的生辰八字、头胎、命宫、星座、朝向、大运，以及子女同步、命宫、年支同气三项合婚评分。
  --man, --woman      出生时刻（北京时间），如 "1980-4-5 10:26"；秒固定为 30 秒。
  --man-lunar, --woman-lunar
                      出生年月日为农历（非闰月），如 "1990-1-1" 即农历 1990 年正月初一。
  --man-name, --woman-name
                      姓名，默认 "帅哥"、"美女"。
  --now               当前时刻（用于推算当前大运），默认为系统时钟。
  --json              输出 {"report": 合婚报告}（行尾为 \r\n）。
  --html              输出可打印的网页（一个 UTF-8 文件，A4 版式），报告保持等宽对齐。
  出生日期不存在（如农历小月的三十、公历 2 月 30 日）时以错误退出（代码 2）。
)";

// Splits "Y-M-D H:M" into the entry's texts, each number written as a plain decimal.
void readBirth(std::string_view option, const std::string& text, PartnerEntry& entry) {
    const WrittenMoment w = writtenMoment(text, "--" + std::string(option), MomentForm::ToTheMinute);
    entry.year = std::to_string(w.date.year);
    entry.month = std::to_string(w.date.month);
    entry.day = std::to_string(w.date.day);
    entry.hour = std::to_string(w.hour);
    entry.minute = std::to_string(w.minute);
}

// Reads both partners' entries and --now, and prints the report (JSON or as a terminal shows it).
int runMatch(Arguments& args, Io& io) {
    const std::string format = formatOption(args, {"json", "html"});
    const bool json = format == "json";
    CompatibilityRequest request;
    readBirth("man", args.required("man"), request.man);
    readBirth("woman", args.required("woman"), request.woman);
    if (args.flag("man-lunar"))
        request.man.calendarKind = kLunarKind;
    if (args.flag("woman-lunar"))
        request.woman.calendarKind = kLunarKind;
    if (auto name = args.value("man-name"))
        request.man.name = *name;
    if (auto name = args.value("woman-name"))
        request.woman.name = *name;
    request.now = nowOption(args);
    args.finish();

    const CompatibilityResult result = CompatibilityReport(request);
    if (!result.ok())
        throw UsageError(result.error);
    if (format == "html") {
        io.out << documents::renderHtml(documents::matchDocument(request, result));
        return 0;
    }
    if (json) {
        JsonWriter w;
        w.beginObject().field("report", result.report).endObject();
        io.out << w.str() << "\n";
    } else {
        io.out << forTerminal(result.report);
    }
    return 0;
}

const Registrar matchRegistrar{{"match", "八字合婚：男女双方的合婚报告", kMatchHelp, &runMatch}};

} // namespace
} // namespace xichen::cli
