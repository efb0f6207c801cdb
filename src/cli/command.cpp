/*
 * Dispatches xichen command lines. runXichen first strips the global --traditional and --holidays
 * options from anywhere among the words, reads the user's holiday schedules and loads the
 * traditional-character dictionaries. runCommand then looks up the first remaining word in a
 * name-keyed registry that Registrar objects fill, and calls that command's run function. A
 * UsageError becomes one "xichen: error:" line and exit 2, and a failed write to standard output
 * becomes exit 1. The same registry feeds the help listing and the generated manual page; shared
 * helpers read --now, choose an output format, strip carriage returns and align tables.
 */
#include "cli/command.h"

#include "calendar/holidays.h"
#include "cli/traditional_output.h"
#include "documents/roff.h"
#include "traditional/text_width.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>

namespace xichen::cli {
namespace {

// A function-local static, so Registrars in other files, built during static initialisation,
// always find the map already constructed. Being a std::map, it lists commands in name order for
// help and the manual.
std::map<std::string_view, Command>& registry() {
    static std::map<std::string_view, Command> commands;
    return commands;
}

// The leading newline and the "退出码" marker are relied on by manualPage, which splits this text at
// that marker and skips the first character.
constexpr std::string_view kUsageNotes = R"(
日期写作 YYYY-MM-DD，时刻写作 YYYY-MM-DD HH:MM 或 YYYY-MM-DD HH:MM:SS（年四位，其余一或两位）；
日期与时间之间用一个 T 或一个以上的空格，前后可有空格。也可照平常的写法：1988年3月12日 08:30、
1988/03/12 8:30、1988.3.12、8时30分，全角数字亦可。analyze、scan、match 的出生时刻只写到分钟
（秒由分析固定）。每个选项只能给一次；参数至多 1000 个字符，须为 UTF-8 且不含控制字符。
退出码：0 完成；1 输出无法写出（标准输出已关闭、磁盘已满）；
        2 输入有误（标准错误上一行 "xichen: error: …"，批量模式中有无效的行）。
)";

void printUsage(std::ostream& out) {
    out << "用法: xichen <子命令> [选项]   (usage: xichen SUBCOMMAND [OPTIONS])\n\n子命令:\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, command] : registry())
        rows.push_back({"  " + std::string(name), std::string(command.summary)});
    // Command names and summaries are aligned by display width, so wide Chinese characters keep
    // the summary column straight.
    out << alignedTable(rows) << "\n每个子命令都接受 --json 与 --help。时刻均为北京时间。\n"
        << "加 --traditional[=tw|hk] 以繁体中文显示（台湾或香港用字，默认台湾）。\n"
        << "加 --holidays 文件 读入自定的放假安排（与自带的表同样三栏：日期、休或班、节日名，以制表符分开；\n"
        << "  - 为标准输入）；不给时读配置文件夹中的 xichen/holidays.tsv（$XDG_CONFIG_HOME 或 ~/.config 之下），\n"
        << "  若有。自定的安排在自带的表之后读入，有误的行在标准错误上指明并略过。\n"
        << kUsageNotes;
}

// The frame option --traditional[=tw|hk], taken out of the words wherever it stands; throws UsageError
// for another value.
std::optional<traditional::Script> takeScriptOption(std::vector<std::string>& words) {
    std::optional<traditional::Script> script;
    // Every matching word is removed, wherever it stands. A second match throws from inside the
    // lambda, because script is already set.
    std::erase_if(words, [&script](const std::string& word) {
        constexpr std::string_view kOption = "--traditional";
        // Matches only "--traditional" itself or a word beginning "--traditional=". A word such as
        // "--traditionalx" is left for the command.
        if (word != kOption && word.rfind(std::string(kOption) + "=", 0) != 0)
            return false;
        if (script)
            throw UsageError("选项 --traditional 重复给出");
        if (word == kOption) {
            script = traditional::Script::Taiwan;
            return true;
        }
        const std::string code = word.substr(kOption.size() + 1);
        script = traditional::scriptOfCode(code);
        if (!script)
            throw UsageError("--traditional 的取值 \"" + calendar::shownInput(code) +
                             "\" 无效，应为 tw（台湾）或 hk（香港）");
        return true;
    });
    return script;
}

// --holidays FILE (or --holidays=FILE), anywhere among the words: the user's holidays file; "-" is the
// standard input. Taken out of the words, as the command never sees it.
std::optional<std::string> takeHolidaysOption(std::vector<std::string>& words) {
    constexpr std::string_view kOption = "--holidays";
    std::optional<std::string> file;
    // i advances only past words that are kept: after an erase, the next word has already moved
    // into position i.
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        const bool joined = word.rfind(std::string(kOption) + "=", 0) == 0;
        if (word != kOption && !joined) {
            ++i;
            continue;
        }
        if (file)
            throw UsageError("选项 --holidays 重复给出");
        if (joined) {
            file = word.substr(kOption.size() + 1);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            if (i + 1 >= words.size())
                throw UsageError("选项 --holidays 缺少文件名");
            file = words[i + 1];
            // The separate form takes the following word as the file name, whatever it is. For
            // example, ["chart", "--holidays", "h.tsv", "--json"] becomes ["chart", "--json"].
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                        words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        }
        // Rejects "--holidays=" with nothing after it.
        if (file->empty())
            throw UsageError("选项 --holidays 缺少文件名");
    }
    return file;
}

// Reads the user's schedules (the named file, the standard input, or the config folder's file when there
// is one) after the built-in table; each bad line is named on the error stream and left out.
void readUserHolidays(const std::optional<std::string>& named, Io& io) {
    // An empty optional means the file could not be read. That is an error only when the user
    // named the file.
    std::optional<std::vector<std::string>> problems;
    // The whole standard input is read to its end here, so a command run afterwards finds io.in
    // exhausted.
    if (named && *named == "-") {
        const std::string text{std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>()};
        problems = calendar::setUserHolidays(text, "假日文件（标准输入）");
    } else {
#ifdef __EMSCRIPTEN__
        // The web page has no file system: its schedules come from its settings, on the standard input.
        if (named)
            throw UsageError("网页中的假日安排在设置中填写，不读文件 \"" + calendar::shownInput(*named) + "\"");
        const std::string path;
#else
        const std::string path = named ? *named : calendar::userHolidaysFile();
#endif
        problems = calendar::readUserHolidaysFile(
            path, "假日文件 " + (named ? calendar::shownInput(path) : std::string("holidays.tsv")));
        if (!problems && named)
            throw UsageError("假日文件 \"" + calendar::shownInput(path) + "\" 无法读取");
    }
    // Bad lines do not stop the run; each one becomes a note on the error stream. These notes are
    // written before any traditional-character conversion is set up, so they always leave
    // unconverted.
    for (const std::string& problem : problems.value_or(std::vector<std::string>{}))
        io.err << "xichen: 注意：" << problem << "\n";
}

// Null until setCaseOptionReader installs a reader. When one is set, runCommand lets it rewrite a
// command's words before they are parsed.
CaseOptionReader& caseOptionReader() {
    static CaseOptionReader reader = nullptr;
    return reader;
}

} // namespace

void setCaseOptionReader(CaseOptionReader reader) {
    caseOptionReader() = reader;
}

namespace {

// A text as roff shows it verbatim between .nf and .fi, ending its last line.
std::string roffVerbatim(std::string_view text) {
    // The trailing newline ensures the ".fi" that callers append starts a line of its own.
    std::string out = documents::roffText(text);
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

} // namespace

std::string usageText() {
    std::ostringstream out;
    printUsage(out);
    return out.str();
}

std::string manualPage(std::string_view handWritten) {
    std::string options = ".SH SUBCOMMANDS IN FULL\nEach subcommand's options, as\n.B xichen\n.I subcommand\n"
                          ".B \\-\\-help\nprints them.\n";
    for (const auto& [name, command] : registry()) {
        options += ".SS " + std::string(name) + "\n" + std::string(command.summary) + "\n.PP\n.nf\n";
        options += roffVerbatim(command.help) + ".fi\n";
    }
    // Everything from "退出码" onward becomes EXIT STATUS. The text before it, less the leading
    // newline, becomes the notes on dates, moments and arguments.
    const std::size_t exitCodes = kUsageNotes.find("退出码");
    const std::string notes = ".SH EXIT STATUS\n.nf\n" + roffVerbatim(kUsageNotes.substr(exitCodes)) +
                              ".fi\n.PP\nDates, moments and arguments:\n.nf\n" +
                              roffVerbatim(kUsageNotes.substr(1, exitCodes - 1)) + ".fi\n";
    std::string page(handWritten);
    // The hand-written EXIT STATUS gives way to the generated one; the options go just before it.
    const std::size_t exit = page.find(".SH EXIT STATUS\n");
    if (exit == std::string::npos)
        return page + options + notes;
    const std::size_t next = page.find("\n.SH ", exit + 1);
    // The replacement runs up to and including the newline before the next ".SH", so the next
    // section keeps its heading; with no later section, it runs to the end of the page.
    page.replace(exit, next == std::string::npos ? std::string::npos : next + 1 - exit, options + notes);
    return page;
}

// A second Registrar with the same name replaces the first.
Registrar::Registrar(const Command& command) {
    registry()[command.name] = command;
}

namespace {

void printError(std::ostream& err, std::string_view message) {
    err << "xichen: error: " << calendar::escapedText(message, 400) << "\n";
    err.flush();
}

// Ends a run whose output could not be written (standard output closed, disk full) with exit 1.
int checkWritten(Io& io, int code) {
    // Flushing first makes a failed buffered write show up in the stream state. Exit 1 then
    // overrides whatever code the command returned.
    io.out.flush();
    if (io.out)
        return code;
    printError(io.err, kWriteFailed);
    return 1;
}

// One run of a subcommand, its words as given.
int runCommand(std::span<const std::string> args, Io& io) {
    if (args.empty()) {
        printError(io.err, "缺少子命令（xichen --help 列出全部子命令）");
        return 2;
    }
    // Help is recognised here only as the first word. "xichen chart --help" is handled after the
    // command is found.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(io.out);
        return checkWritten(io, 0);
    }
    auto it = registry().find(args[0]);
    if (it == registry().end()) {
        printError(io.err, "未知的子命令 " + calendar::shownInput(args[0]) + "（xichen --help 列出全部子命令）");
        return 2;
    }
    const Command& command = it->second;
    int code = 0;
    try {
        std::vector<std::string> words(args.begin() + 1, args.end());
        if (caseOptionReader())
            words = caseOptionReader()(command.name, std::move(words));
        Arguments arguments(words);
        // Checked before run, so a command's required options are not demanded when only its help
        // is asked for.
        if (arguments.flag("help")) {
            io.out << command.help;
            return checkWritten(io, 0);
        }
        code = command.run(arguments, io);
    } catch (const UsageError& e) {
        // Output already written is flushed before the error is reported. If that write fails,
        // exit 1 takes precedence over 2.
        if (checkWritten(io, 0) != 0)
            return 1;
        printError(io.err, e.what());
        return 2;
    }
    return checkWritten(io, code);
}

} // namespace

int runXichen(std::span<const std::string> args, Io& io) {
    std::vector<std::string> words(args.begin(), args.end());
    std::optional<traditional::Script> script;
    // Any exception during this setup, not only a UsageError, ends the run with exit 2 and its
    // message.
    try {
        script = takeScriptOption(words);
        readUserHolidays(takeHolidaysOption(words), io);
        if (script)
            traditional::loadDictionaries(*script);
    } catch (const std::exception& e) {
        printError(io.err, e.what());
        return 2;
    }
    if (!script)
        return runCommand(words, io);
    // Everything the run writes, its error line included, leaves converted.
    // The names as typed stay as typed.
    const std::vector<std::string> names = typedNames(words);
    // Both streams pass through converting buffers that keep the typed names as they are. The
    // buffers are locals, so they must be flushed before returning.
    TraditionalBuffer outBuffer(io.out, *script, names), errBuffer(io.err, *script, names);
    std::ostream out(&outBuffer), err(&errBuffer);
    // A case book's export is data (births as entered, names and notes as typed): it leaves unconverted,
    // so that an import reads back exactly what was kept; its messages are converted as any.
    const bool data = words.size() >= 2 && words[0] == "cases" && words[1] == "export";
    Io converted{io.in, data ? io.out : out, err};
    const int code = runCommand(words, converted);
    out.flush();
    err.flush();
    return code;
}

calendar::Moment nowOption(Arguments& args) {
    if (auto now = args.value("now")) {
        const calendar::WrittenMoment w = writtenMoment(*now, "--now", MomentForm::ToTheSecond);
        // A --now given without seconds counts as 0 seconds. Dates that parse but do not exist are
        // rejected just below.
        const calendar::Moment moment = calendar::Moment::at(w.date, w.hour, w.minute, w.second.value_or(0));
        if (!calendar::isValid(moment))
            throw UsageError("--now \"" + calendar::shownInput(*now) + "\" 不是存在的时刻");
        return moment;
    }
    return calendar::chinaStandardTimeNow();
}

// Each listed flag is checked in the order given. Two of them throw, naming both, for example
// "--json 与 --html 只能选一个". No flag gives an empty string.
std::string formatOption(Arguments& args, std::initializer_list<std::string_view> formats) {
    std::string chosen;
    for (const std::string_view format : formats)
        if (args.flag(format)) {
            if (!chosen.empty())
                throw UsageError("--" + chosen + " 与 --" + std::string(format) + " 只能选一个");
            chosen = format;
        }
    return chosen;
}

std::string forTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a \r directly before \n is dropped; a lone \r stays. For example, "a\r\nb\r"
        // becomes "a\nb\r".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

std::string alignedTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths.resize(c + 1);
            // Widths are display widths, not byte counts, so a UTF-8 Chinese name is measured by
            // its screen width.
            widths[c] = std::max(widths[c], traditional::displayWidth(row[c]));
        }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size())
                line += std::string(widths[c] - traditional::displayWidth(row[c]) + 2, ' ');
        }
        // Removes the padding left when a row's last cell is empty or itself ends in spaces.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

} // namespace xichen::cli
