// The frame option --traditional[=tw|hk]: every subcommand's output, help and error line in Traditional.
#include "cli_run.h"
#include "traditional/traditional.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;
using xichen::traditional::convert;
using xichen::traditional::Script;

namespace {

std::vector<std::string> with(std::vector<std::string> args, const std::string& option, bool before) {
    args.insert(before ? args.begin() : args.end(), option);
    return args;
}

} // namespace

// Whatever a run writes comes out converted, wherever the option stands; exit codes do not change.
TEST(TraditionalOption, ConvertsEveryRunAtTheEdge) {
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"chart", "--help"},
        {"terms", "2025"},
        {"lunar", "2023-03-22", "2023-04-20", "--json"},
        {"chart", "--birth", "1990-07-21 14:05:00", "--sex", "女", "--now", "2025-01-01 12:00:00"},
        {"match", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05"},
        {"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12"},
        {"lunar", "2023-02-30"},
        {"nosuchcommand"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        const auto plain = run(args);
        struct Form {
            std::string option;
            Script script;
        };
        for (const Form& form : {Form{"--traditional", Script::Taiwan}, Form{"--traditional=tw", Script::Taiwan},
                                 Form{"--traditional=hk", Script::HongKong}})
            for (const bool before : {true, false}) {
                const auto converted = run(with(args, form.option, before));
                EXPECT_EQ(converted.code, plain.code);
                EXPECT_EQ(converted.out, convert(plain.out, form.script));
                EXPECT_EQ(converted.err, convert(plain.err, form.script));
            }
    }
    const auto terms = run({"terms", "2025", "--traditional"});
    EXPECT_NE(terms.out.find("3   驚蟄  2025-03-05 16:07:16\n"), std::string::npos);
    const auto error = run({"lunar", "2023-02-30", "--traditional=hk"});
    EXPECT_EQ(error.err, "xichen: error: 日期2023年2月30日不存在\n");
}

// A converted HTML document names its language as the region's Traditional Chinese.
TEST(TraditionalOption, HtmlNamesItsLanguage) {
    const std::vector<std::string> chart = {"chart", "--birth", "1990-07-21 14:05:00", "--sex", "女", "--html"};
    EXPECT_NE(run(chart).out.find("<html lang=\"zh-CN\">"), std::string::npos);
    EXPECT_NE(run(with(chart, "--traditional", false)).out.find("<html lang=\"zh-TW\">"), std::string::npos);
    EXPECT_NE(run(with(chart, "--traditional=hk", false)).out.find("<html lang=\"zh-HK\">"), std::string::npos);
}

// A long batch streams out in pieces; no piece breaks a line or a character.
TEST(TraditionalOption, LongBatchStreams) {
    std::string dates;
    for (int year = 1902; year < 2048; ++year)
        for (int month = 1; month <= 12; ++month)
            dates += std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month) + "-15\n";
    const auto plain = run({"lunar", "-"}, dates);
    ASSERT_EQ(plain.code, 0);
    ASSERT_GT(plain.out.size(), 100000u);
    const auto converted = run({"lunar", "-", "--traditional"}, dates);
    EXPECT_EQ(converted.out, convert(plain.out, Script::Taiwan));
}

TEST(TraditionalOption, OnlyTaiwanOrHongKong) {
    for (const std::string bad : {"--traditional=cn", "--traditional=", "--traditional=TW"}) {
        SCOPED_TRACE(bad);
        const auto r = run({"terms", "2025", bad});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: --traditional ", 0), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
    // The value goes with "=": a separate word is the subcommand's, here a second year.
    EXPECT_EQ(run({"terms", "2025", "--traditional", "hk"}).code, 2);
}

// Names stay as typed in every format (于 is no 於, 钟 no 鍾, 台 no 臺), and 凶 has one form throughout a
// document: the verdict cells, the count and the rules' texts alike.
TEST(TraditionalOption, NamesAsTypedAndOneFormOfTheOmen) {
    const std::vector<std::string> couple = {
        "--groom",      "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--groom-name", "于钟",
        "--bride-name", "余台 & <台>",      "--now",   "2025-01-01 12:00"};
    std::vector<std::vector<std::string>> runs;
    for (const char* format : {"--html", "--ics"}) {
        std::vector<std::string> analyze = {"analyze", "--date", "2025-10-12", format};
        analyze.insert(analyze.begin() + 1, couple.begin(), couple.end());
        runs.push_back(analyze);
        std::vector<std::string> scan = {"scan", "--year", "2025", "--from", "10", "--to", "10", "--all", format};
        scan.insert(scan.begin() + 1, couple.begin(), couple.end());
        runs.push_back(scan);
    }
    runs.push_back({"match", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05", "--man-name=于钟",
                    "--woman-name", "余台", "--html"});
    for (const auto& args : runs)
        for (const char* option : {"--traditional=tw", "--traditional=hk"}) {
            SCOPED_TRACE(args[0] + " " + args.back() + " " + option);
            const auto r = run(with(args, option, false));
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.out.find("于钟"), std::string::npos);
            EXPECT_NE(r.out.find("余台"), std::string::npos);
            for (const char* converted : {"於鍾", "餘臺", "餘台", "兇"})
                EXPECT_EQ(r.out.find(converted), std::string::npos) << converted;
        }
    EXPECT_EQ(convert("凶：月厌日。吉凶 凶星 凶日", Script::Taiwan), "凶：月厭日。吉凶 凶星 凶日");
}
