// xichen analyze and xichen scan as the command-line contract gives them, run in-process.
#include "../cli/cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using xichen::cli::testing::run;

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(AnalyzeCommand, JsonFieldsOfTheDetailedAndTheQuickAnalysis) {
    const std::vector<std::string> couple = {"--groom",          "1984-03-01 10:16", "--bride",
                                             "1986-07-12 08:05", "--date",           "2024-03-12"};
    std::vector<std::string> args = {"analyze", "--json"};
    args.insert(args.end(), couple.begin(), couple.end());
    auto r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out.rfind(
            R"({"header":"当前分析日期：2024年3月12日 新娘出生日期：1986年7月12日8时 新郎出生日期：1984年3月1日10时","report":"新郎生辰八字：甲子 丙寅 甲午 己巳\r\n\r\n)",
            0),
        0u);
    EXPECT_EQ(count(r.out, R"({"item":)"), 39u);
    EXPECT_NE(
        r.out.find(
            R"({"item":"冲妻星分析","result":"本日冲妻星","stars":"★★★","verdict":"凶","remedy":"冲妻星可以破解，双击获取解煞方法","explanation":"冲妻星，不宜嫁娶。","bad":true})"),
        std::string::npos);
    EXPECT_NE(r.out.find(R"(,"advice2":null})"), std::string::npos);

    args.push_back("--quick");
    r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count(r.out, R"({"item":)"), 15u);
    EXPECT_NE(r.out.find(R"("advice2":"上下车(轿)方向：向西； )"), std::string::npos);
    EXPECT_NE(r.out.find(R"("report":"新朗输入时间公历：1984年3月1日10时16分30秒\r\n)"), std::string::npos);
}

TEST(AnalyzeCommand, LunarEntriesAndParents) {
    auto r = run({"analyze", "--quick", "--json", "--groom", "1980-04-05 10:16", "--groom-lunar", "--bride",
                  "1986-07-12 08:05", "--date", "2024-12-20", "--date-lunar", "--father", "马", "--mother", "兔"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("report":"新朗输入时间农历：1980年5月18日10时16分30秒\r\n)"), std::string::npos);
    // The detailed analysis reads the parents: a 龙 year with a father of 龙 is no 天罡, with 猴 it is.
    r = run({"analyze", "--json", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12",
             "--father", "猴"});
    EXPECT_NE(r.out.find(R"({"item":"是否天罡日","result":"天罡日")"), std::string::npos);
}

TEST(AnalyzeCommand, ReadableReportThenTheFindings) {
    const auto r =
        run({"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("新郎生辰八字：甲子 丙寅 甲午 己巳\n\n", 0), 0u);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_NE(r.out.find("新娘结婚的小利月为三、九。\n\n分析项目"), std::string::npos);
    EXPECT_NE(r.out.find("\n十二建星黄黑日分析  本日是小黄道吉日，当值星宿：成"), std::string::npos);
}

TEST(AnalyzeCommand, BadInputExitsTwoWithOneLineAndNoOutput) {
    const std::vector<std::vector<std::string>> cases = {
        {"analyze", "--groom", "1984-02-30 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:60", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2049-01-01"},
        {"analyze", "--quick", "--groom", "1980-02-30 10:16", "--groom-lunar", "--bride", "1986-07-12 08:05", "--date",
         "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12", "--father",
         "子"},
        {"analyze", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[2]);
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(ScanCommand, JsonCsvAndTable) {
    const std::vector<std::string> base = {"scan",   "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05",
                                           "--year", "2024",    "--from",           "2",       "--to",
                                           "2"};
    auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more);
        return run(args);
    };
    auto r = with({"--all", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out.rfind(
            R"({"report":"新郎生辰八字：甲子 丙寅 甲午 己巳\r\n\r\n新娘生辰八字：丙寅 乙未 丁巳 甲辰\r\n\r\n","columns":["日期","综合评分","男禁婚年",)",
            0),
        0u);
    EXPECT_NE(r.out.find(R"("阴差阳错","三娘煞"],"rows":[["2月1日",")"), std::string::npos);
    EXPECT_EQ(count(r.out, R"(["2月)"), 29u);

    r = with({"--all", "--csv"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("日期,综合评分,男禁婚年,女禁婚年,结婚月分析,黄道吉日,不将日,", 0), 0u);
    EXPECT_EQ(count(r.out, "\r\n"), 30u);
    EXPECT_NE(r.out.find("\r\n2月29日,"), std::string::npos);

    // The window's default threshold is 95, on.
    r = with({"--json"});
    EXPECT_EQ(count(r.out, R"(["2月)"), 0u);
    r = with({"--threshold", "80", "--json"});
    EXPECT_GT(count(r.out, R"(["2月)"), 0u);
    EXPECT_LT(count(r.out, R"(["2月)"), 29u);

    r = with({});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\n\n日期  综合评分"), std::string::npos);
}

TEST(ScanCommand, BadInputExitsTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "1901", "--from", "1",
              "--to", "2"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--all", "--threshold", "90"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--json", "--csv"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--threshold", "abc"},
         }) {
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
    }
}

} // namespace
