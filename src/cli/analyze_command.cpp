// The analyze subcommand: the detailed or the quick wedding-date analysis of one couple and one date.
#include "analysis/analysis.h"
#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"
#include "cli/command.h"
#include "cli/json.h"

#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::analysis;

constexpr std::string_view kAnalyzeHelp = R"(xichen analyze --groom "Y-M-D H:M" --bride "Y-M-D H:M" --date Y-M-D
               [--father 龙] [--mother 蛇] [--quick] [--groom-lunar] [--bride-lunar] [--date-lunar] [--json]
  新郎、新娘的出生时刻与结婚日期的吉日分析（详细分析，39 项；--quick 为快速分析，15 项）。
  --father、--mother：新郎父亲、母亲的属相（默认 龙、蛇）。
  --groom-lunar、--bride-lunar、--date-lunar：该日期按农历（非闰月）输入；只有快速分析换算农历，
  详细分析总把三个日期当公历读。
  输出：分析报告，然后是分析结果表；--json 输出 {"header","report","findings","advice","advice2"}。
)";

// Digits only, as a plain decimal text ("04" → "4"); empty when the text is not all digits.
std::string plainNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 6)
        return {};
    int n = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9')
            return {};
        n = n * 10 + (ch - '0');
    }
    return std::to_string(n);
}

// Splits "Y-M-D" into three plain decimals; false when the shape is wrong.
bool splitDate(std::string_view text, std::string& y, std::string& m, std::string& d) {
    const std::size_t a = text.find('-');
    const std::size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos)
        return false;
    y = plainNumber(text.substr(0, a));
    m = plainNumber(text.substr(a + 1, b - a - 1));
    d = plainNumber(text.substr(b + 1));
    return !y.empty() && !m.empty() && !d.empty();
}

BirthData birthEntry(Arguments& args, std::string_view option, std::string_view who, bool lunar) {
    const std::string text = args.required(option);
    BirthData b;
    const std::size_t space = text.find(' ');
    const std::size_t colon = text.find(':', space == std::string::npos ? 0 : space);
    bool ok = space != std::string::npos && colon != std::string::npos &&
              splitDate(std::string_view(text).substr(0, space), b.year, b.month, b.day);
    if (ok) {
        b.hour = plainNumber(std::string_view(text).substr(space + 1, colon - space - 1));
        b.minute = plainNumber(std::string_view(text).substr(colon + 1));
        ok = !b.hour.empty() && !b.minute.empty();
    }
    if (!ok)
        throw UsageError(std::string(who) + "出生时刻“" + text + "”格式不对，应为 \"YYYY-MM-DD HH:MM\"");
    b.calendarKind = lunar ? kLunarKind : kGregorianKind;
    return b;
}

std::string animalOption(Arguments& args, std::string_view option, std::string_view fallback, std::string_view who) {
    const std::string animal = args.value(option).value_or(std::string(fallback));
    if (calendar::charCount(animal) != 1 || calendar::kAnimalText.find(animal) == std::string_view::npos)
        throw UsageError(std::string(who) + "的属相“" + animal + "”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一");
    return animal;
}

int runAnalyze(Arguments& args, Io& io) {
    const bool json = args.flag("json");
    const bool quick = args.flag("quick");
    AnalysisRequest request;
    request.groom = birthEntry(args, "groom", "新郎", args.flag("groom-lunar"));
    request.bride = birthEntry(args, "bride", "新娘", args.flag("bride-lunar"));
    const std::string date = args.required("date");
    if (!splitDate(date, request.wedding.year, request.wedding.month, request.wedding.day))
        throw UsageError("结婚日期“" + date + "”格式不对，应为 YYYY-MM-DD");
    request.wedding.calendarKind = args.flag("date-lunar") ? kLunarKind : kGregorianKind;
    request.groom.fatherAnimal = animalOption(args, "father", kDefaultFatherAnimal, "新郎父亲");
    request.groom.motherAnimal = animalOption(args, "mother", kDefaultMotherAnimal, "新郎母亲");
    args.finish();

    const AnalysisResult r = quick ? QuickAnalysis(request) : DetailedAnalysis(request);
    if (!r.ok())
        throw UsageError(r.error);

    if (json) {
        JsonWriter w;
        w.beginObject().field("header", r.header).field("report", r.report).key("findings").beginArray();
        for (const RuleFinding& f : r.findings) {
            w.beginObject().field("item", f.item).field("result", f.result).field("stars", f.stars);
            w.field("verdict", f.verdict).field("remedy", f.remedy).field("explanation", f.explanation);
            w.field("bad", f.bad).endObject();
        }
        w.endArray().field("advice", r.advice).key("advice2");
        if (r.advice2)
            w.value(*r.advice2);
        else
            w.null();
        w.endObject();
        io.out << w.str() << "\n";
        return 0;
    }
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back();
    for (const FindingsColumn& column : kFindingsColumns)
        rows.back().emplace_back(column.title);
    for (const RuleFinding& f : r.findings)
        rows.push_back({f.item, f.result, f.stars, f.verdict, f.remedy, f.explanation});
    io.out << forTerminal(r.report) << alignedTable(rows);
    return 0;
}

const Registrar analyzeRegistrar{{"analyze", "结婚吉日分析（详细或快速）", kAnalyzeHelp, &runAnalyze}};

} // namespace
} // namespace xichen::cli
