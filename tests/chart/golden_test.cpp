// Whole reports checked line by line: one folder per case under tests/golden/chart/, holding
//   request.txt  lines "birth=YYYY-MM-DD HH:MM:SS", "sex=男|女", "now=YYYY-MM-DD HH:MM:SS" and, when the
//                custom useful elements are ticked, "useful=TEXT";
//   report.txt   the expected report, byte for byte (CRLF line ends);
//   useful.txt   the expected new text of 定义用神, absent when the box is left unchanged.
#include "chart/four_pillar_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace xichen::chart {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(XICHEN_SOURCE_DIR) / "tests" / "golden" / "chart";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenReport : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReport, MatchesByteForByte) {
    const fs::path dir = kGoldenDir / GetParam();
    std::map<std::string, std::string> fields;
    std::istringstream request(readFile(dir / "request.txt"));
    for (std::string line; std::getline(request, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);

    const auto birth = calendar::parseMoment(fields["birth"]);
    const auto now = calendar::parseMoment(fields["now"]);
    ASSERT_TRUE(birth && now);
    FourPillarReadingRequest r;
    r.birthDay = birth->date();
    r.hour = birth->hour;
    r.minute = birth->minute;
    r.second = birth->second;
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

std::vector<std::string> goldenCases() {
    std::vector<std::string> cases;
    for (const auto& entry : fs::directory_iterator(kGoldenDir))
        if (entry.is_directory())
            cases.push_back(entry.path().filename().string());
    std::sort(cases.begin(), cases.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Chart, GoldenReport, ::testing::ValuesIn(goldenCases()));

} // namespace
} // namespace xichen::chart
