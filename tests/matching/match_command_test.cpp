/*
 * Runs the match command through run() as a command line and checks its exit code, stdout and
 * stderr. Where a report is compared, the expected one comes from CompatibilityReport on a request
 * built in the test with the same births, names and now, so the command must turn its options into
 * that same request. The error cases check the shape of a failure: exit code 2, nothing on stdout
 * and one prefixed line on stderr.
 */
#include "../cli/cli_run.h"

#include "cli/json.h"
#include "matching/compatibility_report.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;
using namespace xichen::matching;
using xichen::calendar::gregorianBirth;

namespace {

// Builds the whole stdout expected from --json: the report escaped by appendJsonString, then the
// fixed tail for births without a place, and a closing line feed.
std::string jsonOf(const std::string& report) {
    std::string out = "{\"report\":";
    xichen::cli::appendJsonString(out, report);
    // The warnings and the moments of true solar time follow the report (none for these births).
    return out + ",\"warnings\":[],\"solarMoment\":{\"man\":null,\"woman\":null}}\n";
}

} // namespace

TEST(MatchCommand, JsonHoldsTheReportWithTheWindowsDefaultNames) {
    CompatibilityRequest request;
    // No --man-name or --woman-name is passed below, so the command must fill in these same names.
    request.man = {"帅哥", gregorianBirth(1982, 11, 3, 0, 5)};
    request.woman = {"美女", gregorianBirth(1990, 1, 1, 23, 59)};
    // The numbers stay 1990-01-01 23:59 but are read as a lunar date, as --woman-lunar asks.
    request.woman.birth.kind = xichen::calendar::CalendarKind::Lunar;
    request.now = {2024, 6, 1, 12, 0, 0};
    const CompatibilityResult expected = CompatibilityReport(request);
    ASSERT_TRUE(expected.ok()) << expected.error;

    // --now gives the moment held in request.now, so both reports are made for the same present.
    const auto r = run({"match", "--man", "1982-11-03 00:05", "--woman", "1990-01-01 23:59", "--woman-lunar", "--now",
                        "2024-06-01 12:00:00", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, jsonOf(expected.report));
    EXPECT_NE(r.out.find("男方姓名：帅哥"), std::string::npos);
    EXPECT_NE(r.out.find("女方姓名：美女"), std::string::npos);
}

TEST(MatchCommand, TypedLunarBirthsWithBirthplacesGiveTheToolsReport) {
    // The man 农历 1990 三月十二 08:30 at 乌鲁木齐 (true solar time), the woman 农历 2023 闰二月初四 at 87.6°E.
    CompatibilityRequest request;
    // gregorianBirth only carries the numbers here; switching the kind makes 1990-3-12 a lunar
    // date, as --man-lunar does.
    request.man = {"帅哥", gregorianBirth(1990, 3, 12, 8, 30)};
    request.man.birth.kind = xichen::calendar::CalendarKind::Lunar;
    request.man.birth.place = xichen::calendar::birthplaceOf("乌鲁木齐");
    request.woman = {"美女", gregorianBirth(2023, 2, 4, 4, 26)};
    request.woman.birth.kind = xichen::calendar::CalendarKind::Lunar;
    request.woman.birth.leapMonth = true;
    // A longitude given as text, as the command receives it from --woman-longitude.
    request.woman.birth.place = xichen::calendar::birthplaceOf("87.6");
    request.now = {2024, 6, 1, 12, 0, 0};
    const CompatibilityResult typed = CompatibilityReport(request);
    ASSERT_TRUE(typed.ok()) << typed.error;
    xichen::calendar::Birth atHalfMinute = request.man.birth; // the report reads each birth at 30 seconds
    atHalfMinute.second = 30;
    EXPECT_EQ(typed.manBirth.entered, atHalfMinute);
    EXPECT_EQ(typed.manPillars, typed.manBirth.pillars);
    EXPECT_EQ(typed.womanPillars, typed.womanBirth.pillars);
    // Lunar 2023 闰二月初四 falls on 2023-03-25 in the Gregorian calendar.
    EXPECT_EQ(typed.womanBirth.standard.date(), (xichen::calendar::Date{2023, 3, 25}));
    // Both births have a place, so both moments of true solar time must exist; the dereference
    // below depends on this.
    ASSERT_TRUE(typed.manSolarMoment && typed.womanSolarMoment);

    const auto r = run({"match", "--man", "1990-3-12 08:30", "--man-lunar", "--man-place", "乌鲁木齐", "--woman",
                        "2023-闰2-4 04:26", "--woman-lunar", "--woman-longitude", "87.6", "--now",
                        "2024-06-01 12:00:00", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string report;
    xichen::cli::appendJsonString(report, typed.report);
    // rfind at position 0 tests that stdout begins with the report field; only the start is
    // compared because the rest holds this request's warnings and solar moments.
    EXPECT_EQ(r.out.rfind("{\"report\":" + report + ",", 0), 0u);
    EXPECT_NE(r.out.find("\"man\":\"" + xichen::calendar::isoText(*typed.manSolarMoment) + "\""), std::string::npos);
    // Read as entered (no birthplace), the man's hour pillar is another: the birthplace was used.
    request.man.birth.place.reset();
    EXPECT_NE(CompatibilityReport(request).manPillars.hour, typed.manPillars.hour);
}

TEST(MatchCommand, ReadableOutputHasLineFeedsAndTheGivenNames) {
    const auto r = run({"match", "--man", "1980-04-05 10:26", "--woman", "1980-06-14 04:26", "--man-name", "李雷",
                        "--woman-name", "韩梅梅", "--now", "2024-06-01 12:00:00"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Without --json the report's "\r\n" line ends come out as plain line feeds.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    // The leading "\n" anchors the match at the start of a line.
    EXPECT_NE(r.out.find("\n男方姓名：李雷    出生时间：公历1980年4月5日10时26分   农历："), std::string::npos);
    EXPECT_NE(r.out.find("\n女方姓名：韩梅梅    出生时间：公历1980年6月14日4时26分   农历："), std::string::npos);
}

TEST(MatchCommand, LeapMonthOfALunarBirth) {
    const auto r = run({"match", "--man", "1980-04-05 10:26", "--woman", "2023-闰2-4 04:26", "--woman-lunar", "--now",
                        "2024-06-01 12:00:00"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The Gregorian date is written for a lunar leap-month birth, followed by the lunar date with
    // 闰 kept.
    EXPECT_NE(r.out.find("出生时间：公历2023年3月25日4时26分   农历：癸卯年闰二月初四"), std::string::npos);
}

TEST(MatchCommand, BadInputEndsWithOneErrorLineAndNothingOnStdout) {
    const struct {
        std::vector<std::string> args;
        std::string_view message;
    } cases[] = {
        {{"match", "--man", "1980-02-30 10:26", "--woman", "1980-06-14 04:26"},
         "男方的公历出生日期1980年2月30日不存在"},
        {{"match", "--man", "1980-04-05 10:26", "--woman", "2023-01-30 04:26", "--woman-lunar"},
         "女方的出生日期农历2023年正月三十不存在"},
        {{"match", "--man", "2024-闰4-1 10:26", "--man-lunar", "--woman", "1980-06-14 04:26"},
         "男方的出生日期农历2024年闰四月不存在：农历2024年没有闰月"},
        {{"match", "--man", "1980-04-05", "--woman", "1980-06-14 04:26"}, "--man"},
        {{"match", "--man", "1980-04-05 10:26"}, "缺少选项 --woman"},
        {{"match", "--man", "1980-04-05 10:26", "--woman", "1980-06-14 04:26", "--now", "soon"}, "--now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        const auto r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(r.err.starts_with("xichen: error: ")) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first line feed must be the last character, so stderr is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}
