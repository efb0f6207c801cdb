// xichentong's command line as a user meets it: --help and --version without a display, the manual page
// xichentong(1) written at build time listing every option of the help with its text and every exit code,
// and bad options ending with one error line and exit 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <map>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The outcome of one run; exit stays -1 if the folder, the spawn or the wait fails, or if the
// child ends other than by exiting, as on a signal.
struct ProgramRun {
    int exit = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as bytes: the captured output of a run, and the manual page.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// xichentong with `args`, its environment `environment` ("NAME=value" each) and nothing else.
ProgramRun window(std::vector<std::string> args, std::vector<std::string> environment) {
    // mkdtemp replaces the XXXXXX in place, so the array must be writable; if it fails, the result
    // is a default run with exit -1 and no output.
    char folder[] = "/tmp/xichentong-args-XXXXXX";
    if (!::mkdtemp(folder))
        return {};
    const std::string out = std::string(folder) + "/out", err = std::string(folder) + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr go to files in the folder, opened in the child only and
    // created with mode 0600.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is the program path that the build defines.
    args.insert(args.begin(), XICHEN_WINDOW_PROGRAM);
    // HOME and XDG_RUNTIME_DIR point into the fresh folder, so anything the program writes under
    // them stays there; nothing else is inherited, so DISPLAY and the like are absent unless
    // passed.
    environment.push_back("HOME=" + std::string(folder));
    environment.push_back("XDG_RUNTIME_DIR=" + std::string(folder));
    // The pointers point into args and environment, the function's own copies, which outlive the
    // spawn.
    std::vector<char*> argv, envp;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    ProgramRun run;
    pid_t pid = -1;
    int status = 0;
    // posix_spawn returns 0 on success; exit is recorded only after waitpid has reaped this child
    // and WIFEXITED holds.
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exit = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&actions);
    // The files are read only after the child has ended, and are then removed along with the
    // folder.
    run.out = readFile(out);
    run.err = readFile(err);
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    ::rmdir(folder);
    return run;
}

// The page's text as man prints it: roff escapes undone, font changes dropped, requests' arguments kept.
std::string shown(const std::string& page) {
    std::string out;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // A backslash that is the last character falls through to the plain copy below.
        if (page[i] == '\\' && i + 1 < page.size()) {
            const char c = page[++i];
            if (c == 'f') {
                // Skips the one-letter font name; the loop's ++i then steps past it, so "\fBx"
                // gives "x".
                ++i; // \fI, \fR, \fB
                continue;
            }
            // "\-" gives "-", "\e" a backslash and "\&" nothing; any other escape is kept with its
            // backslash.
            out += c == '-' ? "-" : c == 'e' ? "\\" : c == '&' ? "" : std::string{'\\', c};
            continue;
        }
        out += page[i];
    }
    return out;
}

// Runs of blanks and line ends as one blank, for texts wrapped differently.
std::string squeezed(const std::string& text) {
    // For example "a \n  b" becomes "a b"; leading indentation becomes a single blank.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The section of a page from ".SH NAME\n" to the next ".SH".
std::string section(const std::string& page, const std::string& name) {
    // The trailing "\n" makes the header match whole, so a header that merely starts with the name
    // is not taken.
    const std::size_t at = page.find(".SH " + name + "\n");
    if (at == std::string::npos)
        return {};
    // The result stops before the newline ahead of the next ".SH"; the last section runs to the
    // end of the page.
    const std::size_t end = page.find("\n.SH ", at + 1);
    return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

TEST(WindowHelp, NeedsNoDisplay) {
    // No DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM: what a shell over ssh has.
    for (const char* option : {"--help", "-h"}) {
        // The environment holds only what window() adds: HOME and XDG_RUNTIME_DIR.
        const ProgramRun run = window({option}, {});
        EXPECT_EQ(run.exit, 0) << option << run.err;
        EXPECT_TRUE(run.out.starts_with("Usage: xichentong ")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    for (const char* option : {"--version", "-v"}) {
        const ProgramRun run = window({option}, {});
        EXPECT_EQ(run.exit, 0) << option << run.err;
        // The version line is exactly the program name, the version the build defines and a
        // newline.
        EXPECT_EQ(run.out, "xichentong " XICHEN_VERSION "\n");
    }
}

TEST(WindowManualPage, ListsEveryOptionOfTheHelpWithItsTextAndEveryExitCode) {
    const std::string help = window({"--help"}, {}).out;
    const std::string page = readFile(XICHENTONG_MANUAL_PAGE);
    ASSERT_FALSE(page.empty());
    const std::string options = shown(section(page, "OPTIONS"));
    const std::string exitStatus = shown(section(page, "EXIT STATUS"));
    const std::string synopsis = shown(section(page, "SYNOPSIS"));

    // The help's options, each with its text (wrapped over the lines after it).
    std::map<std::string, std::string> described;
    std::map<std::string, std::string> exitCodes;
    std::istringstream lines(help);
    std::string part, current;
    // Example: "  -p, --page <name>  text" gives group 1 "page" and group 2 "text"; the short name
    // is dropped, so every entry is keyed by its long name.
    const std::regex optionLine("  (?:-\\w, )?--([a-z-]+)(?: <[a-z]+>)?  +(.*)");
    const std::regex exitLine("  ([0-9]) (.*)");
    // The first usage line starts with "Usage: ", the others with seven blanks that align them
    // with it.
    const std::regex usageLine("(?:Usage: |       )xichentong (.*)");
    std::smatch match;
    int usages = 0;
    // part holds the last heading seen; an empty line clears it, so nothing that follows a blank
    // line is counted until the next heading.
    for (std::string line; std::getline(lines, line);) {
        if (line == "Options:" || line == "Exit status:" || line.empty()) {
            part = line;
            continue;
        }
        if (std::regex_match(line, match, usageLine)) {
            // Each usage's arguments must appear in the synopsis once its line breaks are
            // squeezed.
            EXPECT_NE(squeezed(synopsis).find("xichentong " + match.str(1)), std::string::npos) << line;
            ++usages;
        } else if (part == "Options:" && std::regex_match(line, match, optionLine)) {
            current = "--" + match.str(1);
            described[current] = match.str(2);
        } else if (part == "Exit status:" && std::regex_match(line, match, exitLine)) {
            current = match.str(1);
            exitCodes[current] = match.str(2);
        } else if (part == "Options:") {
            // A line that starts no entry continues the current one: squeezing turns its
            // indentation into one blank, which substr(1) drops before a single blank is added.
            described[current] += " " + squeezed(line).substr(1);
        } else if (part == "Exit status:") {
            exitCodes[current] += " " + squeezed(line).substr(1);
        }
    }
    EXPECT_EQ(usages, 3);
    for (const char* option :
         {"--help", "--version", "--settings", "--quit-after-paint", "--screenshots", "--export", "--page", "--days"})
        EXPECT_TRUE(described.contains(option)) << option << " missing from the help:\n" << help;
    // The first line of each entry names the option (".B --page", ".BR -h \", \" --help").
    std::string headings;
    // Each heading is the line right after ".TP"; at + 4 skips the four characters of ".TP\n".
    for (std::size_t at = options.find(".TP\n"); at != std::string::npos; at = options.find(".TP\n", at + 1))
        headings += options.substr(at + 4, options.find('\n', at + 4) - at - 4) + "\n";
    for (const auto& [option, text] : described) {
        // The option must follow a blank and end at a blank or a line end, so it cannot match
        // inside a longer option name.
        EXPECT_TRUE(std::regex_search(headings, std::regex(" " + option + "( |\n)"))) << option << " in\n" << headings;
        EXPECT_NE(squeezed(options).find(text), std::string::npos) << option << ": " << text;
    }
    std::vector<std::string> codes;
    for (const auto& [code, text] : exitCodes)
        codes.push_back(code);
    // std::map keeps its keys sorted, so this requires exactly the codes 0, 1 and 2, whatever
    // order the help lists them in.
    EXPECT_EQ(codes, (std::vector<std::string>{"0", "1", "2"}));
    for (const auto& [code, text] : exitCodes) {
        // Each code is introduced by a ".B" line of its own in EXIT STATUS.
        EXPECT_NE(exitStatus.find(".B " + code + "\n"), std::string::npos) << code;
        EXPECT_NE(squeezed(exitStatus).find(text), std::string::npos) << code << ": " << text;
    }
    // The hand-written parts stay around the written ones.
    EXPECT_TRUE(page.starts_with(".TH XICHENTONG 1"));
    for (const char* kept : {".SH NAME\n", ".SH DESCRIPTION\n", ".SH FILES\n", ".SH SEE ALSO\n"})
        EXPECT_NE(page.find(kept), std::string::npos) << kept;
    // OPTIONS must come before EXIT STATUS, and EXIT STATUS before FILES.
    EXPECT_LT(page.find(".SH OPTIONS\n"), page.find(".SH EXIT STATUS\n"));
    EXPECT_LT(page.find(".SH EXIT STATUS\n"), page.find(".SH FILES\n"));
}

TEST(WindowOptions, BadOnesEndWithOneLineAndExit2) {
    // The cases cover unknown arguments, an option missing its value or given one it does not
    // take, options that must go together, and the checks of the --days list: an impossible date,
    // a non-date after a full-width comma, and an empty entry.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "无法识别的参数 --bogus（xichentong --help 列出全部选项）"},
        {{"-x"}, "无法识别的参数 -x（xichentong --help 列出全部选项）"},
        {{"stray"}, "无法识别的参数 stray（xichentong --help 列出全部选项）"},
        {{"--settings"}, "参数 --settings 缺少值"},
        {{"--export", "a.pdf", "--page"}, "参数 --page 缺少值"},
        {{"--quit-after-paint=1"}, "参数 --quit-after-paint 不带值"},
        {{"--export", "a.pdf"}, "--export 与 --page 须一起使用"},
        // The 对比 page and its days.
        {{"--days", "2024-05-01,2024-05-02"}, "--days 只用于 --export 的页面 compare"},
        {{"--export", "a.pdf", "--page", "compare"},
         "页面 compare 须以 --days 给出要对比的 2 至 4 个日子，如 --days 2026-10-01,2026-10-04"},
        {{"--export", "a.pdf", "--page", "scan", "--days", "2024-05-01,2024-05-02"}, "--days 只用于页面 compare"},
        {{"--export", "a.pdf", "--page", "compare", "--days", "2024-05-01,2024-02-30"},
         "--days 中的日子“2024-02-30”无效，应写作 YYYY-MM-DD（如 2026-10-01）"},
        {{"--export", "a.pdf", "--page", "compare", "--days", "2024-05-01，五一"},
         "--days 中的日子“五一”无效，应写作 YYYY-MM-DD（如 2026-10-01）"},
        {{"--export", "a.pdf", "--page", "compare", "--days", "2024-05-01,"},
         "--days 中有空的日子：日子写作 YYYY-MM-DD，之间以一个逗号分隔"},
        {{"--export", "a.pdf", "--page", "compare", "--days"}, "参数 --days 缺少值"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = window(c.args, {"QT_QPA_PLATFORM=offscreen"});
        // On failure, only the first argument is printed, to tell the cases apart.
        EXPECT_EQ(run.exit, 2) << c.args.front();
        // stderr must hold exactly one line: the fixed prefix, the message and a newline.
        EXPECT_EQ(run.err, "xichentong: error: " + c.error + "\n") << c.args.front();
        EXPECT_EQ(run.out, "");
    }
}
