#include "../cli/cli_run.h"

#include "cli/json.h"
#include "matching/compatibility_report.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;
using namespace xichen::matching;

namespace {

std::string jsonOf(const std::string& report) {
    std::string out = "{\"report\":";
    xichen::cli::appendJsonString(out, report);
    return out + "}\n";
}

} // namespace

TEST(MatchCommand, JsonHoldsTheReportWithTheWindowsDefaultNames) {
    CompatibilityRequest request;
    request.man = {"帅哥", std::string(kGregorianKind), "1982", "11", "3", "0", "5"};
    request.woman = {"美女", std::string(kLunarKind), "1990", "1", "1", "23", "59"};
    request.now = {2024, 6, 1, 12, 0, 0};
    const CompatibilityResult expected = CompatibilityReport(request);
    ASSERT_TRUE(expected.ok()) << expected.error;

    const auto r = run({"match", "--man", "1982-11-03 00:05", "--woman", "1990-01-01 23:59", "--woman-lunar", "--now",
                        "2024-06-01 12:00:00", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, jsonOf(expected.report));
    EXPECT_NE(r.out.find("男方姓名：帅哥"), std::string::npos);
    EXPECT_NE(r.out.find("女方姓名：美女"), std::string::npos);
}

TEST(MatchCommand, ReadableOutputHasLineFeedsAndTheGivenNames) {
    const auto r = run({"match", "--man", "1980-04-05 10:26", "--woman", "1980-06-14 04:26", "--man-name", "李雷",
                        "--woman-name", "韩梅梅", "--now", "2024-06-01 12:00:00"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_NE(r.out.find("\n男方姓名：李雷    出生时间：公历1980年4月5日10时26分   农历："), std::string::npos);
    EXPECT_NE(r.out.find("\n女方姓名：韩梅梅    出生时间：公历1980年6月14日4时26分   农历："), std::string::npos);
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
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}
