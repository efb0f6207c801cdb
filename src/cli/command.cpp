#include "cli/command.h"

#include "cli/traditional_output.h"
#include "traditional/text_width.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <istream>
#include <map>
#include <ostream>

namespace xichen::cli {
namespace {

std::map<std::string_view, Command>& registry() {
    static std::map<std::string_view, Command> commands;
    return commands;
}

bool isOption(const std::string& arg) {
    return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
}

constexpr std::string_view kUsageNotes = R"(
日期写作 YYYY-MM-DD，时刻写作 YYYY-MM-DD HH:MM 或 YYYY-MM-DD HH:MM:SS（年四位，其余一或两位）；
日期与时间之间用一个 T 或一个以上的空格，前后可有空格。每个选项只能给一次；参数至多 1000 个字符，
须为 UTF-8 且不含控制字符。
退出码：0 完成；1 输出无法写出（标准输出已关闭、磁盘已满）；
        2 输入有误（标准错误上一行 "xichen: error: …"，批量模式中有无效的行）。
)";

void printUsage(std::ostream& out) {
    out << "用法: xichen <子命令> [选项]   (usage: xichen SUBCOMMAND [OPTIONS])\n\n子命令:\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, command] : registry())
        rows.push_back({"  " + std::string(name), std::string(command.summary)});
    out << alignedTable(rows) << "\n每个子命令都接受 --json 与 --help。时刻均为北京时间。\n"
        << "加 --traditional[=tw|hk] 以繁体中文显示（台湾或香港用字，默认台湾）。\n"
        << kUsageNotes;
}

// The frame option --traditional[=tw|hk], taken out of the words wherever it stands; throws UsageError
// for another value.
std::optional<traditional::Script> takeScriptOption(std::vector<std::string>& words) {
    std::optional<traditional::Script> script;
    std::erase_if(words, [&script](const std::string& word) {
        constexpr std::string_view kOption = "--traditional";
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

// The value of option `name` as a whole number (an int).
int wholeNumber(std::string_view name, const std::string& text) {
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    const std::string quoted = "--" + std::string(name) + " \"" + calendar::shownInput(text) + "\"";
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw UsageError(quoted + " 不是整数");
    int n = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc())
        throw UsageError(quoted + " 超出整数范围");
    return n;
}

} // namespace

Arguments::Arguments(std::span<const std::string> args) : m_args(args.begin(), args.end()), m_taken(args.size()) {
    for (const std::string& arg : m_args)
        calendar::checkInputText(arg, "参数");
}

std::optional<std::size_t> Arguments::find(std::string_view name) const {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (!isOption(m_args[i]))
            continue;
        const std::string_view arg = std::string_view(m_args[i]).substr(2);
        if (arg != name && !(arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '='))
            continue;
        if (found)
            throw UsageError("选项 --" + std::string(name) + " 重复给出");
        found = i;
    }
    return found;
}

bool Arguments::flag(std::string_view name) {
    const auto i = find(name);
    if (!i || m_taken[*i])
        return false;
    if (m_args[*i].size() != name.size() + 2)
        throw UsageError("选项 --" + std::string(name) + " 不取值");
    m_taken[*i] = true;
    return true;
}

std::optional<std::string> Arguments::value(std::string_view name) {
    const auto i = find(name);
    if (!i || m_taken[*i])
        return std::nullopt;
    m_taken[*i] = true;
    if (m_args[*i].size() > name.size() + 2)
        return m_args[*i].substr(name.size() + 3);
    if (*i + 1 >= m_args.size() || isOption(m_args[*i + 1]))
        throw UsageError("选项 --" + std::string(name) + " 缺少取值");
    m_taken[*i + 1] = true;
    return m_args[*i + 1];
}

std::string Arguments::required(std::string_view name) {
    auto v = value(name);
    if (!v)
        throw UsageError("缺少选项 --" + std::string(name));
    return *v;
}

std::optional<int> Arguments::number(std::string_view name) {
    const auto text = value(name);
    return text ? std::optional<int>(wholeNumber(name, *text)) : std::nullopt;
}

int Arguments::requiredNumber(std::string_view name) {
    return wholeNumber(name, required(name));
}

std::vector<std::string> Arguments::positionals() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m_args.size(); ++i)
        if (!m_taken[i] && !isOption(m_args[i])) {
            m_taken[i] = true;
            out.push_back(m_args[i]);
        }
    return out;
}

void Arguments::finish() {
    for (std::size_t i = 0; i < m_args.size(); ++i)
        if (!m_taken[i])
            throw UsageError("无法识别的参数 " + calendar::shownInput(m_args[i]));
}

calendar::WrittenMoment writtenMoment(std::string_view text, std::string_view what, MomentForm form) {
    const auto written = calendar::readWrittenMoment(text);
    const bool fits = written && written->hasTime == (form != MomentForm::Date) &&
                      !(form == MomentForm::ToTheMinute && written->second);
    if (fits)
        return *written;
    const std::string_view expected = form == MomentForm::Date ? "YYYY-MM-DD"
                                      : form == MomentForm::ToTheMinute
                                          ? "\"YYYY-MM-DD HH:MM\"（不带秒）"
                                          : "\"YYYY-MM-DD HH:MM\" 或 \"YYYY-MM-DD HH:MM:SS\"";
    throw UsageError(std::string(what) + " \"" + calendar::shownInput(text) + "\" 无效，应为 " + std::string(expected));
}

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
        Arguments arguments(args.subspan(1));
        if (arguments.flag("help")) {
            io.out << command.help;
            return checkWritten(io, 0);
        }
        code = command.run(arguments, io);
    } catch (const UsageError& e) {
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
    try {
        script = takeScriptOption(words);
        if (script)
            traditional::loadDictionaries(*script);
    } catch (const std::exception& e) {
        printError(io.err, e.what());
        return 2;
    }
    if (!script)
        return runCommand(words, io);
    // Everything the run writes, its error line included, leaves converted.
    TraditionalBuffer outBuffer(io.out, *script), errBuffer(io.err, *script);
    std::ostream out(&outBuffer), err(&errBuffer);
    Io converted{io.in, out, err};
    const int code = runCommand(words, converted);
    out.flush();
    err.flush();
    return code;
}

calendar::Moment nowOption(Arguments& args) {
    if (auto now = args.value("now")) {
        const calendar::WrittenMoment w = writtenMoment(*now, "--now", MomentForm::ToTheSecond);
        const calendar::Moment moment = calendar::Moment::at(w.date, w.hour, w.minute, w.second.value_or(0));
        if (!calendar::isValid(moment))
            throw UsageError("--now \"" + calendar::shownInput(*now) + "\" 不是存在的时刻");
        return moment;
    }
    return calendar::chinaStandardTimeNow();
}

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
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

} // namespace xichen::cli
