// The manual page xichen(1) is written from the tool's own help at build time: every subcommand's --help
// stands in it word for word (the options --html, --ics, --csv, --span … among them), and EXIT STATUS
// names every exit code the tool uses.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using xichen::cli::testing::run;

namespace {

// The page's text as roff prints it from .nf blocks: \- is -, \e is \, a leading \& is nothing.
std::string unescaped(std::string page) {
    std::string out;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\\' && i + 1 < page.size()) {
            const char c = page[++i];
            out += c == '-' ? "-" : c == 'e' ? "\\" : c == '&' ? "" : std::string{'\\', c};
            continue;
        }
        out += page[i];
    }
    return out;
}

std::string handWritten() {
    std::ifstream in(std::string(XICHEN_SOURCE_DIR) + "/docs/man/xichen.1", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ManualPage, EverySubcommandsHelpAndEveryExitCode) {
    const std::string hand = handWritten();
    ASSERT_NE(hand.find(".SH EXIT STATUS"), std::string::npos);
    const std::string page = xichen::cli::manualPage(hand);
    const std::string text = unescaped(page);
    const std::string usage = run({"--help"}).out;
    const std::string_view heading = "子命令:\n";
    std::istringstream lines(usage.substr(usage.find(heading) + heading.size()));
    int commands = 0;
    for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        const auto help = run({name, "--help"});
        ASSERT_EQ(help.code, 0) << name;
        EXPECT_NE(page.find(".SS " + name + "\n"), std::string::npos) << name;
        EXPECT_NE(text.find(help.out), std::string::npos) << name;
        ++commands;
    }
    EXPECT_GE(commands, 10);
    for (const char* words :
         {"--html", "--ics", "--csv[=excel]", "--span", "--groom-place", "1 输出无法写出", "2 输入有误"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    // The hand-written page keeps its own parts around the generated ones, and one EXIT STATUS.
    EXPECT_TRUE(page.starts_with(".TH XICHEN 1"));
    EXPECT_NE(page.find(".SH SEE ALSO"), std::string::npos);
    EXPECT_EQ(page.find(".SH EXIT STATUS"), page.rfind(".SH EXIT STATUS"));
    EXPECT_LT(page.find(".SH SUBCOMMANDS IN FULL"), page.find(".SH EXIT STATUS"));
}
