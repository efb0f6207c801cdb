// The match subcommand: the compatibility report of a man and a woman.
#include "calendar/birth.h"
#include "calendar/civil_time.h"
#include "cli/birth_notes.h"
#include "cli/command.h"
#include "cli/form_entries.h"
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
             [--man-name 帅哥] [--woman-name 美女] [--now "Y-M-D H:M:S"] [--json | --html] [--clock-time]
             [--man-place 城市 | --man-longitude 度] [--woman-place 城市 | --woman-longitude 度]
  八字合婚：男女双方的生辰八字、头胎、命宫、星座、朝向、大运，以及子女同步、命宫、年支同气三项合婚评分。
  --man, --woman      出生时刻（北京时间），如 "1980-4-5 10:26"；秒固定为 30 秒。
  --man-lunar, --woman-lunar
                      出生年月日为农历，如 "1990-1-1" 即农历 1990 年正月初一；闰月写作
                      "2023-闰2-4"（农历 2023 年闰二月初四）。该年没有的闰月以错误退出。
  --man-name, --woman-name
                      姓名，默认 "帅哥"、"美女"。
  --now               当前时刻（用于推算当前大运），默认为系统时钟。
  --clock-time        两人的出生时刻都是当时的钟表时间（1986-1991 年夏令时内的减去 1 小时），见 xichen chart --help。
  --man-place, --man-longitude, --woman-place, --woman-longitude
                      该人按真太阳时计算：出生地（直辖市、省会、香港、澳门、台北）或经度（度），见 xichen chart --help；
                      --json 的 "solarMoment" 为 {"man","woman"}，各为所用时刻或 null。
  --json              输出 {"report": 合婚报告（行尾为 \r\n）, "warnings": 注意事项}。
  --html              输出可打印的网页（一个 UTF-8 文件，A4 版式），报告保持等宽对齐。
  出生日期不存在（如农历小月的三十、公历 2 月 30 日）时以错误退出（代码 2）。
  注意：任一方的出生时刻靠近交节（2 小时内）、单数整点或 23:00（10 分钟内）时，报告之后在“注意：”下说明。
)";

// Reads "Y-M-D H:M" into a birth of the calendar the flag names (a lunar one's leap month "闰M").
calendar::Birth readBirth(std::string_view option, const std::string& text, bool lunar) {
    // The option name goes into error messages, and the lunar flag's name is passed alongside.
    // Whether the date and time actually exist is not checked here; CompatibilityReport reports
    // that.
    return writtenBirth(writtenMoment(simplifiedEntry(text), "--" + std::string(option), MomentForm::ToTheMinute, lunar,
                                      "--" + std::string(option) + "-lunar"),
                        lunar);
}

// Reads both partners' entries and --now, and prints the report (JSON or as a terminal shows it).
int runMatch(Arguments& args, Io& io) {
    // match offers only JSON and HTML, so --ics or --csv here is treated like any other unknown
    // option.
    const std::string format = formatOption(args, {"json", "html"});
    const bool json = format == "json";
    CompatibilityRequest request;
    // The lunar flags are read before the birth texts, because readBirth needs to know which
    // calendar the text is in.
    const bool manLunar = args.flag("man-lunar");
    const bool womanLunar = args.flag("woman-lunar");
    request.man.birth = readBirth("man", args.required("man"), manLunar);
    request.woman.birth = readBirth("woman", args.required("woman"), womanLunar);
    // A name replaces the request's default only when the option is given.
    if (auto name = args.value("man-name"))
        request.man.name = *name;
    if (auto name = args.value("woman-name"))
        request.woman.name = *name;
    request.now = nowOption(args);
    // The single --clock-time flag is passed to both people's birthClock, which also reads each
    // person's place or longitude options through its prefix.
    const bool clockTime = args.flag("clock-time");
    const BirthClock manClock = birthClock(args, "man-", clockTime);
    const BirthClock womanClock = birthClock(args, "woman-", clockTime);
    args.finish();
    // Both births carry the same clockTime; each person's place comes from their own clock
    // reading, labelled with that person's side for messages.
    request.man.birth.clockTime = request.woman.birth.clockTime = clockTime;
    request.man.birth.place = birthplaceOf(manClock, "男方");
    request.woman.birth.place = birthplaceOf(womanClock, "女方");

    const CompatibilityResult result = CompatibilityReport(request);
    // An error from the core, such as a birth date that does not exist, ends the run as a
    // UsageError.
    if (!result.ok())
        throw UsageError(result.error);
    if (format == "html") {
        io.out << documents::renderHtml(documents::matchDocument(request, result));
        return 0;
    }
    if (json) {
        JsonWriter w;
        w.beginObject().field("report", result.report);
        warningsField(w, result.warnings);
        // "solarMoment" is always an object with both "man" and "woman" keys; solarMomentValue
        // writes each side's moment or null.
        w.key("solarMoment").beginObject().key("man");
        solarMomentValue(w, result.manSolarMoment);
        w.key("woman");
        solarMomentValue(w, result.womanSolarMoment);
        w.endObject().endObject();
        io.out << w.str() << "\n";
    } else {
        // The text output puts the solar-time lines first, then the report converted for the
        // terminal, then any warnings.
        io.out << solarTimeLines(result.solarLines) << forTerminal(result.report) << warningLines(result.warnings);
    }
    return 0;
}

// Adds "match" to the subcommands at static initialisation.
const Registrar matchRegistrar{{"match", "八字合婚：男女双方的合婚报告", kMatchHelp, &runMatch}};

} // namespace
} // namespace xichen::cli
