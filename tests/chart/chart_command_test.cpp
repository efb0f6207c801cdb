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

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

RunResult run(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    Io io{in, out, err};
    const int code = runXichen(args, io);
    return {code, out.str(), err.str()};
}

std::string golden(const std::string& name) {
    std::ifstream in(std::filesystem::path(XICHEN_SOURCE_DIR) / "tests/golden/chart" / name / "report.txt",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

TEST(ChartCommand, JsonCarriesTheReportAndTheUsefulElements) {
    const RunResult balanced =
        run({"chart", "--birth", "2046-02-25 21:30:00", "--sex", "男", "--now", "2048-01-15 08:00:00", "--json"});
    ASSERT_EQ(balanced.code, 0) << balanced.err;
    EXPECT_EQ(balanced.out, "{\"report\":" + jsonString(golden("balanced_man_2046")) +
                                ",\"useful\":\"金水\",\"warnings\":[],\"solarMoment\":null}\n");

    const RunResult unbalanced =
        run({"chart", "--birth", "1980-6-20 3:30:30", "--sex", "女", "--now", "2026-12-13 10:00:00", "--json"});
    ASSERT_EQ(unbalanced.code, 0) << unbalanced.err;
    EXPECT_EQ(unbalanced.out, "{\"report\":" + jsonString(golden("unbalanced_woman_1980")) +
                                  ",\"useful\":null,\"warnings\":[],\"solarMoment\":null}\n");

    // With the box ticked the computed elements are not written: the box keeps the user's text.
    const RunResult ticked = run({"chart", "--birth", "2046-02-25 21:30", "--sex", "男", "--useful", "木火", "--now",
                                  "2048-01-15 08:00:00", "--json"});
    ASSERT_EQ(ticked.code, 0);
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
    const chart::FourPillarReadingResult typed = chart::FourPillarReading(request);
    ASSERT_TRUE(typed.ok()) << typed.error;
    EXPECT_EQ(typed.boxDate, (calendar::Date{2023, 3, 25}));
    EXPECT_EQ(typed.birth.entered, request.birth);
    EXPECT_EQ(typed.pillars.hour, calendar::resolveBirth(request.birth).pillars.hour);
    ASSERT_TRUE(typed.solarMoment.has_value());

    const RunResult tool = run({"chart", "--birth", "2023-03-25 08:30:00", "--sex", "女", "--place", "乌鲁木齐",
                                "--now", "2026-12-13 10:00:00", "--json"});
    ASSERT_EQ(tool.code, 0) << tool.err;
    EXPECT_EQ(tool.out.rfind("{\"report\":" + jsonString(typed.report) + ",", 0), 0u);
    EXPECT_NE(tool.out.find("\"solarMoment\":\"" + calendar::isoText(*typed.solarMoment) + "\""), std::string::npos);
    // The clock time as entered would give another hour pillar: the birthplace was read.
    request.birth.place.reset();
    EXPECT_NE(chart::FourPillarReading(request).pillars.hour, typed.pillars.hour);
}

TEST(ChartCommand, WithoutJsonPrintsTheReportForATerminal) {
    const RunResult r = run({"chart", "--birth", "2046-02-25 21:30:00", "--sex", "男", "--now", "2048-01-15 08:00:00"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind(std::string(60, '*') + "\n\n公历：2046年2月25日21时30分\n", 0), 0u);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_NE(r.out.find("定义用神：金水\n"), std::string::npos);
}

TEST(ChartCommand, BadInputExitsTwoWithOneErrorLine) {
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
        SCOPED_TRACE(args[2]);
        const RunResult r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

} // namespace
} // namespace xichen::cli
