/*
 * Drives the xichen command-line entry point in memory and checks the chart command's exit codes,
 * standard output and error text. Each test builds an argument vector, and run hands it to
 * runXichen with string streams in place of the console. The output is then compared with golden
 * report files, with a result computed by the library, or with fixed error lines. JSON
 * expectations are built by escaping a golden report with the same appendJsonString the command
 * uses, so whole JSON lines can be compared as text. Exit code 0 means success, and 2 means the
 * input was refused and nothing was written to standard output.
 */
#include "calendar/birth.h"
#include "chart/four_pillar_reading.h"
#include "cli/command.h"
#include "cli/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace xichen::cli {
namespace {

// Everything one command run produced: the exit code and both captured streams, so a failed
// assertion can print err.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Standard input is an empty stream, so a command that read from it would see end of file at once;
// both output streams are read back only after runXichen returns.
RunResult run(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    Io io{in, out, err};
    const int code = runXichen(args, io);
    return {code, out.str(), err.str()};
}

// Reads the expected report of one golden case as raw bytes; binary mode keeps its CRLF line ends
// unchanged on every platform.
std::string golden(const std::string& name) {
    std::ifstream in(std::filesystem::path(XICHEN_SOURCE_DIR) / "tests/golden/chart" / name / "report.txt",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Quotes and escapes plain text the way the command writes JSON strings, so an expected JSON line
// can be built from a plain report.
std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

TEST(ChartCommand, JsonCarriesTheReportAndTheUsefulElements) {
    const RunResult balanced =
        run({"chart", "--birth", "2046-02-25 21:30:00", "--sex", "男", "--now", "2048-01-15 08:00:00", "--json"});
    ASSERT_EQ(balanced.code, 0) << balanced.err;
    // The whole line is compared, so the key order (report, useful, warnings, solarMoment) and the
    // trailing newline are checked as well; solarMoment is null because no --place was given.
    EXPECT_EQ(balanced.out, "{\"report\":" + jsonString(golden("balanced_man_2046")) +
                                ",\"useful\":\"金水\",\"warnings\":[],\"solarMoment\":null}\n");

    const RunResult unbalanced =
        run({"chart", "--birth", "1980-6-20 3:30:30", "--sex", "女", "--now", "2026-12-13 10:00:00", "--json"});
    ASSERT_EQ(unbalanced.code, 0) << unbalanced.err;
    // An unbalanced chart offers no useful elements, so the key is still written, with null.
    EXPECT_EQ(unbalanced.out, "{\"report\":" + jsonString(golden("unbalanced_woman_1980")) +
                                  ",\"useful\":null,\"warnings\":[],\"solarMoment\":null}\n");

    // With the box ticked the computed elements are not written: the box keeps the user's text.
    const RunResult ticked = run({"chart", "--birth", "2046-02-25 21:30", "--sex", "男", "--useful", "木火", "--now",
                                  "2048-01-15 08:00:00", "--json"});
    ASSERT_EQ(ticked.code, 0);
    // Only the useful field is searched for, so this check does not depend on the rest of the
    // output.
    EXPECT_NE(ticked.out.find(",\"useful\":null,\"warnings\":"), std::string::npos);
}

TEST(ChartCommand, ATypedLunarBirthWithABirthplaceReadsAsTheToolReadsItsGregorianDay) {
    // 农历 2023 闰二月初四 is 2023-03-25; at 乌鲁木齐 true solar time moves the hour pillar.
    chart::FourPillarReadingRequest request;
    calendar::Birth& b = request.birth;
    b.kind = calendar::CalendarKind::Lunar;
    b.year = 2023;
    b.month = 2;
    b.day = 4;
    b.leapMonth = true;
    b.hour = 8;
    b.minute = 30;
    request.birth.place = calendar::birthplaceOf("乌鲁木齐");
    request.sex = chart::Sex::Female;
    request.now = {2026, 12, 13, 10, 0, 0};
    // The library is called directly with the lunar date as typed, giving the result that the
    // command-line run below must match.
    const chart::FourPillarReadingResult typed = chart::FourPillarReading(request);
    ASSERT_TRUE(typed.ok()) << typed.error;
    EXPECT_EQ(typed.boxDate, (calendar::Date{2023, 3, 25}));
    // The result keeps the birth exactly as entered, lunar kind and leap month included, while
    // boxDate holds its Gregorian day.
    EXPECT_EQ(typed.birth.entered, request.birth);
    EXPECT_EQ(typed.pillars.hour, calendar::resolveBirth(request.birth).pillars.hour);
    ASSERT_TRUE(typed.solarMoment.has_value());

    const RunResult tool = run({"chart", "--birth", "2023-03-25 08:30:00", "--sex", "女", "--place", "乌鲁木齐",
                                "--now", "2026-12-13 10:00:00", "--json"});
    ASSERT_EQ(tool.code, 0) << tool.err;
    // rfind at position 0 tests for a prefix: the Gregorian run at the same place must begin with
    // exactly the typed lunar reading's report.
    EXPECT_EQ(tool.out.rfind("{\"report\":" + jsonString(typed.report) + ",", 0), 0u);
    EXPECT_NE(tool.out.find("\"solarMoment\":\"" + calendar::isoText(*typed.solarMoment) + "\""), std::string::npos);
    // The clock time as entered would give another hour pillar: the birthplace was read.
    request.birth.place.reset();
    // If clearing the place did not change the hour pillar, this test could not show that the
    // birthplace was used.
    EXPECT_NE(chart::FourPillarReading(request).pillars.hour, typed.pillars.hour);
}

TEST(ChartCommand, ALunarBirthReadsAsItsGregorianDay) {
    const struct {
        std::string lunar;     // --birth with --lunar
        std::string gregorian; // the same moment written in the Gregorian calendar
    } births[] = {
        {"2023-闰2-4 08:30", "2023-03-25 08:30"},       // the leap month
        {"2023-2-4 08:30", "2023-02-23 08:30"},         // the month of the same number, not leap
        {"2023-閏2-4 08:30:15", "2023-03-25 08:30:15"}, // 閏 as typed in Traditional, and seconds
        {"1989-12-30 23:10", "1990-01-26 23:10"},       // the last day of a lunar year, at the day's edge
        {"1990-1-1 00:05", "1990-01-27 00:05"},         // 正月初一
    };
    for (const auto& b : births) {
        SCOPED_TRACE(b.lunar);
        const std::vector<std::string> rest = {"--sex", "女", "--now", "2026-12-13 10:00:00", "--json"};
        std::vector<std::string> lunar = {"chart", "--birth", b.lunar, "--lunar"};
        std::vector<std::string> gregorian = {"chart", "--birth", b.gregorian};
        // The shared options are appended last, so the two runs differ only in --birth and
        // --lunar.
        lunar.insert(lunar.end(), rest.begin(), rest.end());
        gregorian.insert(gregorian.end(), rest.begin(), rest.end());
        const RunResult fromLunar = run(lunar);
        const RunResult fromGregorian = run(gregorian);
        // The Gregorian run is asserted first because a failure there ends the test; comparing
        // against a failed run would say nothing about lunar parsing.
        ASSERT_EQ(fromGregorian.code, 0) << fromGregorian.err;
        EXPECT_EQ(fromLunar.code, 0) << fromLunar.err;
        EXPECT_EQ(fromLunar.out, fromGregorian.out); // the report, its pillars and its notes
    }
    // The printable page says the birth was entered in the lunar calendar.
    const RunResult html = run({"chart", "--birth", "2023-闰2-4 08:30", "--lunar", "--sex", "女", "--html"});
    ASSERT_EQ(html.code, 0) << html.err;
    EXPECT_NE(html.out.find("农历(阴历) 2023年闰二月初四 8时30分（公历 2023年3月25日）"), std::string::npos);
}

TEST(ChartCommand, ALunarBirthThatDoesNotExistIsRefused) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } requests[] = {
        {{"--birth", "2024-闰4-1 10:00", "--lunar"}, "出生日期农历2024年闰四月不存在：农历2024年没有闰月"},
        {{"--birth", "2023-1-30 10:00", "--lunar"}, "出生日期农历2023年正月三十不存在：农历2023年正月只有29天"},
        {{"--birth", "2023-闰2-30 10:00", "--lunar"}, "出生日期农历2023年闰二月三十不存在：农历2023年闰二月只有29天"},
        {{"--birth", "1900-12-1 10:00", "--lunar"},
         "出生日期农历1900年腊月超出可计算的范围（公历1901年2月19日至2048年12月31日）"},
        {{"--birth", "2023-闰2-4 10:00"},
         "--birth \"2023-闰2-4 10:00\" 无效：闰月只用于农历日期（加上该日期的 --lunar 选项）"},
    };
    // The last case has a leap month but no --lunar, so it is refused as an invalid --birth value
    // rather than as a lunar date that does not exist.
    for (const auto& r : requests) {
        SCOPED_TRACE(r.args[1]);
        std::vector<std::string> args = {"chart", "--sex", "男"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const RunResult result = run(args);
        // Each refusal exits 2, writes nothing to standard output and writes exactly the one
        // message after the program-name prefix.
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "xichen: error: " + r.err + "\n");
    }
}

TEST(ChartCommand, WithoutJsonPrintsTheReportForATerminal) {
    const RunResult r = run({"chart", "--birth", "2046-02-25 21:30:00", "--sex", "男", "--now", "2048-01-15 08:00:00"});
    ASSERT_EQ(r.code, 0);
    // The terminal form starts with a row of 60 asterisks and a blank line; the next check
    // requires bare LF line ends, whereas the golden report.txt files keep CRLF.
    EXPECT_EQ(r.out.rfind(std::string(60, '*') + "\n\n公历：2046年2月25日21时30分\n", 0), 0u);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    // Without --json, the computed useful elements appear as a report line instead of a JSON
    // field.
    EXPECT_NE(r.out.find("定义用神：金水\n"), std::string::npos);
}

TEST(ChartCommand, BadInputExitsTwoWithOneErrorLine) {
    // The cases are: a day that does not exist, a day before the supported range, hour 24, a
    // missing time, an unknown sex, a missing --sex, an unparseable --now and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"chart", "--birth", "2023-02-29 10:00:00", "--sex", "男"},
        {"chart", "--birth", "1901-02-18 10:00:00", "--sex", "男"},
        {"chart", "--birth", "2000-01-01 24:00:00", "--sex", "女"},
        {"chart", "--birth", "2000-01-01", "--sex", "女"},
        {"chart", "--birth", "2000-01-01 10:00:00", "--sex", "男性"},
        {"chart", "--birth", "2000-01-01 10:00:00"},
        {"chart", "--birth", "2000-01-01 10:00:00", "--sex", "男", "--now", "yesterday"},
        {"chart", "--birth", "2000-01-01 10:00:00", "--sex", "男", "--colour", "red"},
    };
    for (const auto& args : cases) {
        // args[2] is the --birth value; several cases share one, so the trace alone may not tell
        // them apart.
        SCOPED_TRACE(args[2]);
        const RunResult r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        // Exactly one newline in err means exactly one error line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

} // namespace
} // namespace xichen::cli
