#include "cli/command.h"

#include "cli/traditional_output.h"
#include "traditional/text_width.h"

#include <algorithm>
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

void printUsage(std::ostream& out) {
    out << "用法: xichen <子命令> [选项]   (usage: xichen SUBCOMMAND [OPTIONS])\n\n子命令:\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, command] : registry())
        rows.push_back({"  " + std::string(name), std::string(command.summary)});
    out << alignedTable(rows) << "\n每个子命令都接受 --json 与 --help。时刻均为北京时间。\n"
        << "加 --traditional[=tw|hk] 以繁体中文显示（台湾或香港用字，默认台湾）。\n";
}

// The frame option --traditional[=tw|hk], taken out of the words wherever it stands; throws UsageError
// for another value.
std::optional<traditional::Script> takeScriptOption(std::vector<std::string>& words) {
    std::optional<traditional::Script> script;
    std::erase_if(words, [&script](const std::string& word) {
        constexpr std::string_view kOption = "--traditional";
        if (word == kOption) {
            script = traditional::Script::Taiwan;
            return true;
        }
        if (word.rfind(std::string(kOption) + "=", 0) != 0)
            return false;
        const std::string code = word.substr(kOption.size() + 1);
        script = traditional::scriptOfCode(code);
        if (!script)
            throw UsageError("--traditional 的取值 \"" + code + "\" 无效，应为 tw（台湾）或 hk（香港）");
        return true;
    });
    return script;
}

// One run of a subcommand, its words as given.
int runCommand(std::span<const std::string> args, Io& io) {
    if (args.empty()) {
        io.err << "xichen: error: 缺少子命令（xichen --help 列出全部子命令）\n";
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(io.out);
        return 0;
    }
    auto it = registry().find(args[0]);
    if (it == registry().end()) {
        io.err << "xichen: error: 未知的子命令 " << args[0] << "（xichen --help 列出全部子命令）\n";
        return 2;
    }
    const Command& command = it->second;
    Arguments arguments(args.subspan(1));
    if (arguments.flag("help")) {
        io.out << command.help;
        return 0;
    }
    try {
        return command.run(arguments, io);
    } catch (const UsageError& e) {
        io.out.flush();
        io.err << "xichen: error: " << e.what() << "\n";
        return 2;
    }
}

} // namespace

Arguments::Arguments(std::span<const std::string> args) : m_args(args.begin(), args.end()), m_taken(args.size()) {}

bool Arguments::flag(std::string_view name) {
    bool found = false;
    for (std::size_t i = 0; i < m_args.size(); ++i)
        if (!m_taken[i] && isOption(m_args[i]) && std::string_view(m_args[i]).substr(2) == name) {
            m_taken[i] = true;
            found = true;
        }
    return found;
}

std::optional<std::string> Arguments::value(std::string_view name) {
    std::optional<std::string> found;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (m_taken[i] || !isOption(m_args[i]))
            continue;
        const std::string_view arg = std::string_view(m_args[i]).substr(2);
        if (arg == name) {
            if (i + 1 >= m_args.size())
                throw UsageError("选项 --" + std::string(name) + " 缺少取值");
            m_taken[i] = m_taken[i + 1] = true;
            found = m_args[i + 1];
            ++i;
        } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
            m_taken[i] = true;
            found = std::string(arg.substr(name.size() + 1));
        }
    }
    return found;
}

std::string Arguments::required(std::string_view name) {
    auto v = value(name);
    if (!v)
        throw UsageError("缺少选项 --" + std::string(name));
    return *v;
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
            throw UsageError("无法识别的参数 " + m_args[i]);
}

Registrar::Registrar(const Command& command) {
    registry()[command.name] = command;
}

int runXichen(std::span<const std::string> args, Io& io) {
    std::vector<std::string> words(args.begin(), args.end());
    std::optional<traditional::Script> script;
    try {
        script = takeScriptOption(words);
        if (script)
            traditional::loadDictionaries(*script);
    } catch (const std::exception& e) {
        io.err << "xichen: error: " << e.what() << "\n";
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
        const auto moment = calendar::parseMoment(*now);
        if (!moment)
            throw UsageError("--now \"" + *now + "\" 无效，应为 \"YYYY-MM-DD HH:MM:SS\"");
        return *moment;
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
