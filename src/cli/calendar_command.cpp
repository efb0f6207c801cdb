// The calendar subcommands: terms, pillars, lunar and solar.
#include "almanac/almanac.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/holidays.h"
#include "calendar/lunar_date_box.h"
#include "calendar/lunar_entry.h"
#include "calendar/month_name.h"
#include "cli/almanac_output.h"
#include "cli/command.h"
#include "cli/json.h"

#include <istream>
#include <ostream>

namespace xichen::cli {
namespace {

using namespace xichen::calendar;

// Refuses text parseInt cannot read and years outside the inclusive range. For 1880 to 2079,
// "2080" fails with both bounds named.
int parseYear(const std::string& text, int from, int to) {
    auto y = parseInt(text);
    if (!y || *y < from || *y > to)
        throw UsageError("年份 \"" + shownInput(text) + "\" 无效，应为 " + std::to_string(from) + " 至 " +
                         std::to_string(to));
    return *y;
}

// Reads one line of a batch into `line` (without its "\n" or a "\r" before it), keeping no more than
// one character past the longest allowed input so that memory stays flat; false at the end of input.
bool readLine(std::istream& in, std::string& line) {
    // Reads the stream buffer one byte at a time with sbumpc, bypassing formatted input, so any
    // byte except '\n' stays in the line.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    std::size_t chars = 0;
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n')
            break;
        // A byte that is not of the form 10xxxxxx starts a UTF-8 character, so a three-byte
        // Chinese character counts once.
        if ((c & 0xC0) != 0x80)
            ++chars;
        // Characters past kMaxInputChars + 1 are dropped whole, lead and continuation bytes alike.
        // A longer line is still over the limit, so checkInputText refuses it, while memory stays
        // bounded.
        if (chars <= kMaxInputChars + 1)
            line += static_cast<char>(c);
    }
    // Strips the "\r" of a CRLF line ending.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A last line without "\n" still returns true. Input ending in "\n" ends with a call that
    // reads nothing and returns false, so no extra empty line appears.
    return any;
}

// Runs `one` for each input: the positional arguments, or each line of standard input for "-".
// Output is gathered and written once, so that a bad input ends the run before anything is written. In
// batch mode standard input is read as a stream and output goes out in pieces of about a megabyte;
// every input line gets exactly one output line: a bad or empty line gets an error in its place, and
// the run ends with exit 2.
template <typename Fn> int forEachInput(Arguments& args, Io& io, Fn one) {
    // Options and positionals are read before finish, which refuses anything else.
    const bool json = args.flag("json");
    const std::vector<std::string> inputs = args.positionals();
    args.finish();
    if (inputs.empty())
        throw UsageError("缺少输入（日期或时刻，或 - 表示从标准输入逐行读取）");
    std::string out;
    // Batch mode applies only when "-" is the sole input. A "-" among other inputs reaches `one`
    // as text and fails there.
    if (inputs.size() == 1 && inputs[0] == "-") {
        std::size_t bad = 0;
        std::string firstError;
        std::string line;
        while (readLine(io.in, line)) {
            // Checked before each line. A failed write ends the run with 1; otherwise the buffer
            // is emptied and keeps filling.
            if (out.size() > (1u << 20)) { // stream long batches in pieces
                if (!(io.out << out))
                    return 1;
                out.clear();
            }
            try {
                // An empty line still gets an error line, so output stays one line per input line.
                if (line.empty())
                    throw UsageError("空行");
                checkInputText(line, "输入");
                one(line, json, out);
            } catch (const UsageError& e) {
                // A message may quote the line; as an error line it stays one line of UTF-8.
                const std::string message = escapedText(e.what(), 400);
                // Counts bad lines and keeps the first message for the summary on the error
                // stream.
                if (bad++ == 0)
                    firstError = message;
                if (json) {
                    JsonWriter w;
                    w.beginObject().field("input", shownInput(line)).field("error", message).endObject();
                    out += w.str();
                } else {
                    out += shownInput(line) + "\t错误：" + message;
                }
                out += '\n';
            }
        }
        // Writes what is left. Standard output is flushed before the summary, so the output is out
        // before the error text.
        io.out << out;
        if (bad > 0) {
            io.out.flush();
            io.err << "xichen: error: " << bad << " 行输入无效，第一处：" << firstError << "\n";
            return 2;
        }
        return 0;
    }
    // Outside batch mode, an exception from any input leaves the loop before anything is written.
    for (const std::string& input : inputs)
        one(input, json, out);
    io.out << out;
    return 0;
}

Date requireDate(std::string_view text) {
    // First the shape (date only, no leap month), then checkDate for whether the day exists.
    const WrittenMoment w = writtenMoment(text, "日期", MomentForm::Date);
    checkDate("日期", w.date);
    return w.date;
}

Moment requireMoment(std::string_view text) {
    const WrittenMoment w = writtenMoment(text, "时刻", MomentForm::ToTheSecond);
    checkDate("时刻的日期", w.date);
    // Seconds default to 0 when the text gives only hours and minutes.
    checkClock("时刻", w.hour, w.minute, w.second.value_or(0));
    return Moment::at(w.date, w.hour, w.minute, w.second.value_or(0));
}

// ---- terms ----

constexpr std::string_view kTermsHelp = R"(xichen terms YEAR [--json]
  列出 YEAR（1880 至 2079）的 24 个节气时刻（北京时间，取整到秒），
  顺序：1 立春 … 22 冬至，23 小寒，24 大寒（均为当年一月）。
)";

int runTerms(Arguments& args, Io& io) {
    const bool json = args.flag("json");
    const auto positionals = args.positionals();
    args.finish();
    if (positionals.size() != 1)
        throw UsageError("terms 需要一个年份");
    const int year = parseYear(positionals[0], 1880, 2079);
    JsonWriter w;
    w.beginArray();
    std::vector<std::vector<std::string>> rows;
    // Maps the year's order to SolarTerm numbers: n 1 to 22 becomes 3 to 24, and n 23, 24 becomes
    // 1, 2. So n = 1 (立春) looks up term 3, and n = 23 (小寒) looks up term 1.
    for (int n = 1; n <= 24; ++n) {
        // The year is held to 1880 to 2079 by parseYear above.
        const Moment t = *CalendarComponent::SolarTermInstant(year, n);
        const int index = n <= 22 ? n + 2 : n - 22;
        const std::string_view name = SolarTerm(index).name();
        w.beginObject().field("n", n).field("name", name).field("instant", isoText(t)).endObject();
        rows.push_back({std::to_string(n), std::string(name), isoText(t)});
    }
    w.endArray();
    // Both the JSON array and the table rows are built, and only the one asked for is written.
    io.out << (json ? w.str() + "\n" : alignedTable(rows));
    return 0;
}

const Registrar termsRegistrar{{"terms", "一年的 24 个节气时刻", kTermsHelp, &runTerms}};

// ---- pillars ----

constexpr std::string_view kPillarsHelp = R"(xichen pillars MOMENT... | -  [--json]
  时刻（北京时间）"YYYY-MM-DD HH:MM" 或 "YYYY-MM-DD HH:MM:SS" 的年、月、日、时四柱。
  年柱以立春时刻为界，月柱以各月节时刻为界，日柱在 23:00 换日。
  "-" 从标准输入逐行读取时刻，每行输出一行（--json 时为 JSON Lines）。
)";

int runPillars(Arguments& args, Io& io) {
    // Each input gives exactly one output line in both formats.
    return forEachInput(args, io, [](std::string_view text, bool json, std::string& out) {
        const Moment m = requireMoment(text);
        const FourPillars p = CalendarComponent::FourPillarsOf(m);
        if (json) {
            JsonWriter w;
            w.beginObject().field("moment", isoText(m)).field("year", p.year).field("month", p.month);
            w.field("day", p.day).field("hour", p.hour).endObject();
            out += w.str();
        } else {
            out += isoText(m) + "  ";
            ((((out += p.year) += ' ') += p.month) += ' ') += p.day;
            (out += ' ') += p.hour;
        }
        out += '\n';
    });
}

const Registrar pillarsRegistrar{{"pillars", "一个时刻的四柱（八字）", kPillarsHelp, &runPillars}};

// ---- lunar ----

constexpr std::string_view kLunarHelp = R"(xichen lunar DATE... | -  [--json]
  公历日期 YYYY-MM-DD（1901-02-19 至 2048-12-31）的农历日期、年柱、属相，
  以及该日 23:59:59 的节气月名（按月柱、按逐节推算两种）。
  --json 的字段依次为 date, lunarYear, lunarMonth, leap, lunarDay, monthDays, yearPillar,
  monthName, dayName, animal, text, termMonthByPillar, termMonthByWalk，其后：
    weekday   星期，1 = 星期一 … 7 = 星期日
    term      交节气时刻（北京时间）落在该日的节气名，如 "立春"；其余日子为 null
    holiday   国务院办公厅公布的放假安排：{"name":"春节","kind":"休"}（放假）、
              {"name":"春节","kind":"班"}（调休上班的周末）；平常日子及 2008 年前、
              2026 年后未公布的年份为 null
  "-" 从标准输入逐行读取日期，每行输出一行（--json 时为 JSON Lines）。
)";

int runLunar(Arguments& args, Io& io) {
    return forEachInput(args, io, [](std::string_view text, bool json, std::string& out) {
        const Date d = requireDate(text);
        LunarDateBox box(d);
        // This one moment from the box feeds the animal, the lunar text and both term-month names,
        // so all of them describe the same instant.
        const Moment endOfDay = box.date();
        const std::string_view yearPillar = box.YearPillarText();
        const std::string monthName = box.LunarMonthName();
        const std::string_view animal = CalendarComponent::AnimalOfMoment(endOfDay);
        const std::string lunarText = CalendarComponent::LunarText(endOfDay, "%Y年%M%D   属相：%S");
        const std::string_view byPillar = MonthNameByPillar(endOfDay);
        const std::string_view byWalk = MonthNameByTermWalk(endOfDay);
        if (json) {
            // A single writer is reused for every line and cleared first, so no output carries
            // over from the previous date.
            static JsonWriter w;
            w.clear();
            w.beginObject().field("date", isoText(d)).field("lunarYear", box.LunarYear());
            w.field("lunarMonth", box.LunarMonth()).field("leap", box.LunarLeap()).field("lunarDay", box.LunarDay());
            w.field("monthDays", box.LunarMonthDays()).field("yearPillar", yearPillar).field("monthName", monthName);
            w.field("dayName", box.LunarDayName()).field("animal", animal).field("text", lunarText);
            w.field("termMonthByPillar", byPillar).field("termMonthByWalk", byWalk);
            // Maps weekday 0 to 7 and 1 to 6 to themselves, giving the help's 1 = Monday … 7 =
            // Sunday when weekday counts from Sunday as 0.
            w.field("weekday", (weekday(d) + 6) % 7 + 1);
            if (const std::optional<SolarTerm> term = CalendarComponent::SolarTermOn(d))
                w.field("term", term->name());
            else
                w.key("term").null();
            if (const std::optional<Holiday> holiday = holidayOn(d))
                w.key("holiday")
                    .beginObject()
                    .field("name", holiday->name)
                    .field("kind", kindText(holiday->kind))
                    .endObject();
            else
                w.key("holiday").null();
            w.endObject();
            out += w.str();
        } else {
            // A lunar month of 30 days is shown as 大月 and any other as 小月.
            out += isoText(d) + "  农历" + lunarText + "  " + (box.LunarMonthDays() == 30 ? "大月" : "小月") +
                   "  节气月：" + std::string(byPillar) + "月";
        }
        out += '\n';
    });
}

const Registrar lunarRegistrar{{"lunar", "公历日期的农历日期", kLunarHelp, &runLunar}};

// ---- solar ----

constexpr std::string_view kSolarHelp = R"(xichen solar LUNAR_YEAR LUNAR_MONTH LUNAR_DAY [--json]
  农历日期对应的公历日期；闰月写作 闰M，如 xichen solar 2023 闰2 4。
  该农历日不存在（含该年没有的闰月）或超出范围时以错误退出（代码 2）。
)";

int runSolar(Arguments& args, Io& io) {
    const bool json = args.flag("json");
    const auto p = args.positionals();
    args.finish();
    if (p.size() != 3)
        throw UsageError("solar 需要农历年、月、日三个数");
    // The month goes through parseLunarMonth, so "闰2" is read as month 2, leap; year and day are
    // plain integers.
    const auto year = parseInt(p[0]), day = parseInt(p[2]);
    const auto month = parseLunarMonth(p[1]);
    if (!year || !month || !day)
        throw UsageError("农历年、月、日应为整数（闰月写作 闰2）");
    LunarDateBox box;
    // SetByLunarDate fails for a day or leap month the year lacks, and lunarDateError words the
    // refusal.
    if (!box.SetByLunarDate(*year, month->month, *day, month->leap))
        throw UsageError(lunarDateError("", *year, month->month, *day, month->leap));
    // The date written is the box's shownDay in ISO form.
    const std::string date = isoText(box.shownDay());
    if (json) {
        JsonWriter w;
        w.beginObject().field("date", date).endObject();
        io.out << w.str() << "\n";
    } else {
        io.out << date << "\n";
    }
    return 0;
}

const Registrar solarRegistrar{{"solar", "农历日期的公历日期", kSolarHelp, &runSolar}};

// ---- almanac ----

constexpr std::string_view kAlmanacHelp = R"(xichen almanac DATE... | -  [--json]
  公历日期 YYYY-MM-DD（1901-02-19 至 2048-12-31）的黄历页：建除、值神（黄道/黑道）、冲煞、彭祖百忌、二十八宿、
  喜神福神财神阳贵阴贵方位（卦名）、胎神、吉神宜趋、凶神宜忌、等第，以及通书六十事的宜与忌，每项附缘由
  （定宜忌的神煞与等第表的一行或铺注条例），最后是十二时辰（黄道/黑道、冲煞、贵人、日禄、日破、截路空亡、
  五不遇、旬空、贵人登天门）。宜忌按《钦定协纪辨方书》的神煞宜忌、宜忌等第表与铺注条例推出。
  黄历页以交节之日全日为新月（如印制的黄历）；婚期分析仍以交节时刻为准。
  --json 的字段依次为 date, pillar, duty, dayGod {name,kind}, clash {animal,pillar,sha}, pengzu（两句）,
  mansion {name,luck}, directions {喜神,福神,财神,阳贵,阴贵}, fetus, goodGods, badGods,
  grade {name,row,virtue}, yi, ji（[{act,why}]）, hours（子至亥 12 个 {branch,pillar,god,kind,clash,from,to,
  noble,salary,dayBreak,roadEmpty,fiveMiss,void,heavenGate}）, monthPillar, termDay, monthNote。
  "-" 从标准输入逐行读取日期，每行输出一行（--json 时为 JSON Lines；文字输出每个日期为一段）。
)";

int runAlmanac(Arguments& args, Io& io) {
    return forEachInput(args, io, [](std::string_view text, bool json, std::string& out) {
        const Date d = requireDate(text);
        // A date with no page is an error; in batch mode it becomes that line's error line.
        const std::optional<almanac::DayPage> page = almanac::dayPage(d);
        if (!page)
            throw UsageError("日期 " + isoText(d) + " 超出黄历的范围（1901-02-19 至 2048-12-31）");
        if (json) {
            JsonWriter w;
            almanacJson(w, *page);
            out += w.str();
            out += '\n';
        } else {
            // The extra newline leaves a blank line after each page, so each date is its own
            // paragraph.
            out += almanacText(*page) + "\n";
        }
    });
}

const Registrar almanacRegistrar{{"almanac", "一天的黄历页：宜忌及其缘由、十二时辰", kAlmanacHelp, &runAlmanac}};

} // namespace
} // namespace xichen::cli
