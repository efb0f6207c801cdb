// Whole reports checked line by line: one folder per case under tests/golden/chart/, holding
//   request.txt  lines "birth=YYYY-MM-DD HH:MM:SS", "sex=男|女", "now=YYYY-MM-DD HH:MM:SS" and, when the
//                custom useful elements are ticked, "useful=TEXT";
//   report.txt   the expected report, byte for byte (CRLF line ends);
//   useful.txt   the expected new text of 定义用神, absent when the box is left unchanged.
#include "chart/four_pillar_reading.h"
#include "golden_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace xichen::chart {
namespace {

namespace fs = std::filesystem;

using xichen::testing::readFile;

const fs::path kGoldenDir = xichen::testing::goldenDir("chart");

class GoldenReport : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReport, MatchesByteForByte) {
    const fs::path dir = kGoldenDir / GetParam();
    std::map<std::string, std::string> fields = xichen::testing::readFields(dir / "request.txt");

    const auto birth = calendar::parseMoment(fields["birth"]);
    const auto now = calendar::parseMoment(fields["now"]);
    ASSERT_TRUE(birth && now);
    FourPillarReadingRequest r;
    r.birth.year = birth->year;
    r.birth.month = birth->month;
    r.birth.day = birth->day;
    r.birth.hour = birth->hour;
    r.birth.minute = birth->minute;
    r.birth.second = birth->second;
    r.sex = sexOfText(fields["sex"]);
    r.now = *now;
    if (fields.count("useful")) {
        r.customUseful = true;
        r.usefulText = fields["useful"];
    }
    const FourPillarReadingResult result = FourPillarReading(r);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.report, readFile(dir / "report.txt"));
    if (fs::exists(dir / "useful.txt"))
        EXPECT_EQ(result.useful, readFile(dir / "useful.txt"));
    else
        EXPECT_EQ(result.useful, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Chart, GoldenReport, ::testing::ValuesIn(xichen::testing::caseNames(kGoldenDir)));

} // namespace
} // namespace xichen::chart
