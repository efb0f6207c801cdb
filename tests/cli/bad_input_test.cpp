// Bad command lines: each ends the run with exit 2, nothing on standard output and exactly one line
// "xichen: error: …" on standard error, its echo of the input escaped and cut short.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>

namespace {

using xichen::cli::testing::run;

struct BadLine {
    std::vector<std::string> args;
    std::string error; // the whole line after "xichen: error: "
};

std::vector<std::string> scanArgs(std::initializer_list<std::string> more) {
    std::vector<std::string> args = {"scan", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"};
    args.insert(args.end(), more);
    return args;
}

const std::string kLongBlanks(30000, ' ');
const std::string k60Blanks(60, ' ');

TEST(BadCommandLines, OneLineErrorAndExitTwo) {
    const std::vector<BadLine> cases = {
        // Long arguments are refused before any reader sees them.
        {{"chart", "--birth", kLongBlanks, "--sex", "男"},
         "参数“" + k60Blanks + "…”过长（30000 个字符，至多 1000 个）"},
        {{"match", "--man", kLongBlanks, "--woman", "1990-07-21 14:05"},
         "参数“" + k60Blanks + "…”过长（30000 个字符，至多 1000 个）"},
        {{"pillars", "1990-07-21 14:05" + std::string(40000, ' ')},
         "参数“1990-07-21 14:05" + std::string(44, ' ') + "…”过长（40016 个字符，至多 1000 个）"},
        // Numbers of the scan: not a number, reversed span, out of range.
        {scanArgs({"--year", "2025", "--from", "5", "--to", "3"}),
         "起始月份晚于结束月份（2025年5月至2025年3月），没有日子可挑选"},
        {scanArgs({"--year", "2025", "--from", "5", "--to", "ab"}), "--to \"ab\" 不是整数"},
        {scanArgs({"--year", "ab", "--from", "5", "--to", "6"}), "--year \"ab\" 不是整数"},
        {scanArgs({"--year", "2025", "--from", "-999999999", "--to", "2147483647"}),
         "2025年-999999999月无法挑选：月份须为1至12，日期须在1901年2月19日至2048年12月31日之内"},
        {scanArgs({"--year", "2025", "--from", "1", "--to", "1", "--threshold", "-2147483648"}),
         "分数界线“-2147483648”超出范围，应为0至100"},
        {scanArgs({"--year", "2025", "--from", "1", "--to", "1", "--threshold", "99999999999"}),
         "--threshold \"99999999999\" 超出整数范围"},
        // Repeated options, and an option never takes the next option as its value.
        {{"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12", "--date",
          "2025-10-13"},
         "选项 --date 重复给出"},
        {scanArgs({"--year", "2025", "--year", "2026", "--from", "1", "--to", "1"}), "选项 --year 重复给出"},
        {{"chart", "--birth", "1990-07-21 14:05", "--birth=1990-07-21 14:06", "--sex", "男"}, "选项 --birth 重复给出"},
        {{"match", "--man", "1988-03-12 08:30", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05"},
         "选项 --man 重复给出"},
        {{"lunar", "2024-01-01", "--json", "--json"}, "选项 --json 重复给出"},
        {{"chart", "--birth", "1990-07-21 14:05", "--sex", "男", "--useful", "--json"}, "选项 --useful 缺少取值"},
        {{"lunar", "2024-01-01", "--json=yes"}, "选项 --json 不取值"},
        // Control characters and bytes that are not UTF-8 are shown escaped, on one line.
        {{"lunar", "2024-01-01\nxx"}, "参数“2024-01-01\\nxx”含有控制字符"},
        {{"lunar", "2024-01-01\rxx"}, "参数“2024-01-01\\rxx”含有控制字符"},
        {{"lunar", "2024-01-01\txx"}, "参数“2024-01-01\\txx”含有控制字符"},
        {{"lunar", "\r\n\t\v"}, "参数“\\r\\n\\t\\x0B”含有控制字符"},
        {{"lunar", std::string("2024-01-01\0xx", 13)}, "参数“2024-01-01\\x00xx”含有控制字符"},
        {{"match", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05", "--man-name", "\xff", "--json"},
         "参数“\\xFF”含有不是 UTF-8 的字节"},
        {{"match", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05", "--man-name", "李\n雷"},
         "参数“李\\n雷”含有控制字符"},
        {{"lunar", "--\x1b[31m"}, "参数“--\\x1B[31m”含有控制字符"},
        // One reader of moments: the same forms everywhere, seconds only where the command reads them.
        {{"analyze", "--groom", "1988-03-12 08:30:15", "--bride", "1990-07-21 14:05", "--date", "2025-10-12"},
         "新郎出生时刻 --groom \"1988-03-12 08:30:15\" 无效，应为 \"YYYY-MM-DD HH:MM\"（不带秒）"},
        {{"pillars", "1988-03-12 T08:30"},
         "时刻 \"1988-03-12 T08:30\" 无效，应为 \"YYYY-MM-DD HH:MM\" 或 \"YYYY-MM-DD HH:MM:SS\""},
        {{"lunar", "2024-01-01 10:00"}, "日期 \"2024-01-01 10:00\" 无效，应为 YYYY-MM-DD"},
        {{"chart", "--birth", "1990-07-21", "--sex", "男"},
         "--birth \"1990-07-21\" 无效，应为 \"YYYY-MM-DD HH:MM\" 或 \"YYYY-MM-DD HH:MM:SS\""},
        // A leap month in a Gregorian entry: the message names the option that makes that entry lunar, and a
        // command that takes Gregorian dates only says so.
        {{"analyze", "--groom", "2023-闰2-4 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12"},
         "新郎出生时刻 --groom \"2023-闰2-4 08:30\" 无效：闰月只用于农历日期（加上该日期的 --groom-lunar 选项）"},
        {{"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-闰6-12"},
         "结婚日期 --date \"2025-闰6-12\" 无效：闰月只用于农历日期（加上该日期的 --date-lunar 选项）"},
        {{"match", "--man", "1988-03-12 08:30", "--woman", "2023-閏2-4 08:30"},
         "--woman \"2023-闰2-4 08:30\" 无效：闰月只用于农历日期（加上该日期的 --woman-lunar 选项）"},
        {{"lunar", "2023-闰2-4"}, "日期 \"2023-闰2-4\" 无效：闰月只用于农历日期，此处只收公历日期"},
        {{"pillars", "2023-闰2-4 08:00"}, "时刻 \"2023-闰2-4 08:00\" 无效：闰月只用于农历日期，此处只收公历日期"},
        // The parents' animals are judged by the analyses and the scans.
        {scanArgs({"--year", "2025", "--from", "1", "--to", "1", "--father", "子"}),
         "新郎父亲的属相“子”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一"},
        {{"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12", "--mother",
          "龙龙"},
         "新郎母亲的属相“龙龙”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一"},
        {scanArgs({"--year", "2025", "--from", "1", "--to", "1", "--mother="}),
         "新郎母亲的属相为空，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一"},
        {{"nosuch\n"}, "未知的子命令 nosuch\\n（xichen --help 列出全部子命令）"},
        {{"nosuch\r"}, "未知的子命令 nosuch\\r（xichen --help 列出全部子命令）"},
        {{"no\tsuch"}, "未知的子命令 no\\tsuch（xichen --help 列出全部子命令）"},
    };
    for (const BadLine& c : cases) {
        std::string words;
        for (const std::string& arg : c.args)
            words += arg.substr(0, 80) + " ";
        SCOPED_TRACE(words);
        const auto r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "xichen: error: " + c.error + "\n");
    }
}

TEST(BadCommandLines, EverySubcommandAcceptsTheSameMomentForms) {
    // "T" or any number of blanks between date and time; blanks around the whole.
    for (const std::string moment :
         {"1988-03-12 08:30", "1988-03-12T08:30", "1988-03-12   08:30", " 1988-3-12 8:30 "}) {
        SCOPED_TRACE(moment);
        EXPECT_EQ(run({"pillars", moment}).code, 0);
        EXPECT_EQ(run({"chart", "--birth", moment, "--sex", "男", "--now", moment}).code, 0);
        EXPECT_EQ(run({"match", "--man", moment, "--woman", "1990-07-21 14:05", "--now", "2025-01-01 12:00"}).code, 0);
        EXPECT_EQ(run({"analyze", "--groom", moment, "--bride", "1990-07-21 14:05", "--date", "2025-10-12"}).code, 0);
        EXPECT_EQ(run({"scan", "--groom", moment, "--bride", "1990-07-21 14:05", "--year", "2025", "--from", "1",
                       "--to", "1"})
                      .code,
                  0);
    }
    const auto spaced = run(
        {"analyze", "--groom", "1988-03-12T08:30", "--bride", "1990-07-21  14:05", "--date", "2025-10-12", "--json"});
    const auto plain = run(
        {"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12", "--json"});
    EXPECT_EQ(spaced.out, plain.out);
}

// The core owns the message of each fault: a day that does not exist, or lies outside the calendar,
// reads the same in every subcommand, the entry's name before it.
TEST(BadCommandLines, OneMessagePerFaultInEverySubcommand) {
    const std::string couple[] = {"--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"};
    for (const auto& [date, fault] :
         {std::pair<std::string, std::string>{"2049-01-01",
                                              "2049年1月1日超出可计算的范围（1901年2月19日至2048年12月31日）"},
          std::pair<std::string, std::string>{"2023-02-30", "2023年2月30日不存在"}}) {
        const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
            {{"lunar", date}, "日期"},
            {{"pillars", date + " 10:00"}, "时刻的日期"},
            {{"chart", "--birth", date + " 10:00", "--sex", "男"}, "出生日期"},
            {{"match", "--man", date + " 10:00", "--woman", "1990-07-21 14:05"}, "男方的公历出生日期"},
            {{"analyze", couple[0], couple[1], couple[2], couple[3], "--date", date}, "结婚日期"},
            {{"analyze", "--groom", date + " 10:00", couple[2], couple[3], "--date", "2025-10-12"}, "新郎出生日期"},
            {{"scan", "--groom", date + " 10:00", couple[2], couple[3], "--year", "2025", "--from", "1", "--to", "1"},
             "新郎出生日期"},
        };
        for (const auto& [args, entry] : cases) {
            SCOPED_TRACE(args[0] + " " + date);
            const auto r = run(args);
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(r.err, "xichen: error: " + entry + fault + "\n");
        }
    }
}

// A stream buffer that accepts nothing, as standard output does on a full disk or when closed.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(BadCommandLines, AFailedWriteEndsTheRunWithExitOne) {
    const std::vector<std::vector<std::string>> cases = {
        {"terms", "2024"},
        {"lunar", "-", "--json"},
        {"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12"},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        FullDisk full;
        std::istringstream in("2024-01-01\n2024-01-02\n");
        std::ostream out(&full);
        std::ostringstream err;
        xichen::cli::Io io{in, out, err};
        EXPECT_EQ(xichen::cli::runXichen(args, io), 1);
        EXPECT_EQ(err.str(), "xichen: error: " + std::string(xichen::cli::kWriteFailed) + "\n");
    }
}

TEST(BatchMode, EveryInputLineGetsExactlyOneOutputLine) {
    const std::string longLine(10'000'000, '9');
    const std::string input = "2024-02-10\n\n\r\n\xff\n" + longLine + "\n2024-02-30\n2024-02-11";
    const auto r = run({"lunar", "-", "--json"}, input);
    EXPECT_EQ(r.code, 2);
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[0].starts_with(R"({"date":"2024-02-10",)"));
    EXPECT_EQ(lines[1], R"({"input":"","error":"空行"})");
    EXPECT_EQ(lines[2], R"({"input":"","error":"空行"})");
    EXPECT_EQ(lines[3], R"({"input":"\\xFF","error":"输入“\\xFF”含有不是 UTF-8 的字节"})");
    EXPECT_EQ(lines[4], R"({"input":")" + std::string(60, '9') + R"(…","error":"输入“)" + std::string(60, '9') +
                            "…”过长（1001 个字符，至多 1000 个）\"}");
    EXPECT_EQ(lines[5], R"({"input":"2024-02-30","error":"日期2024年2月30日不存在"})");
    EXPECT_TRUE(lines[6].starts_with(R"({"date":"2024-02-11",)"));
    EXPECT_EQ(r.err, "xichen: error: 5 行输入无效，第一处：空行\n");

    // Without --json a bad line is its escaped echo, a tab and the message.
    const auto text = run({"pillars", "-"}, "2024-02-10 10:00\n\x01\n");
    EXPECT_EQ(text.out, "2024-02-10 10:00:00  甲辰 丙寅 甲辰 己巳\n\\x01\t错误：输入“\\x01”含有控制字符\n");
    // A tab or a carriage return inside the line is escaped, so that the one tab still splits echo and message.
    const auto inside = run({"pillars", "-"}, "2024\t02\n1\r2\n");
    EXPECT_EQ(inside.out, "2024\\t02\t错误：输入“2024\\t02”含有控制字符\n1\\r2\t错误：输入“1\\r2”含有控制字符\n");
}

} // namespace
