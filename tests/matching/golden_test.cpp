// Whole reports against hand-checked golden files: tests/golden/matching/<case>/ holds request.txt (the
// entries as key=value lines) and report.txt (the expected report, one line a line).
#include "couple_records.h"
#include "golden_files.h"
#include "matching/compatibility_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

using namespace xichen::matching;

namespace {

using xichen::testing::readFile;

// Every case is a subdirectory of this directory, and its name serves as both the parameter and
// the test's name.
const std::filesystem::path kGoldenDir = xichen::testing::goldenDir("matching");

// Splits at every occurrence of end and always keeps the piece after the last one, so "a\r\nb\r\n"
// gives {"a", "b", ""} and empty text gives one empty line; both sides are split this way, so a
// trailing line break must be present on both.
std::vector<std::string> splitLines(std::string_view text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t at; (at = text.find(end, pos)) != std::string_view::npos; pos = at + end.size())
        lines.emplace_back(text.substr(pos, at - pos));
    lines.emplace_back(text.substr(pos));
    return lines;
}

// Both partners are read from the same field names under "man." and "woman."; fields.at throws
// std::out_of_range on a missing key and std::stoi throws on a non-number, so a malformed case
// fails its test with an exception.
CompatibilityRequest readRequest(const std::filesystem::path& path) {
    const std::map<std::string, std::string> fields = xichen::testing::readFields(path);
    CompatibilityRequest r;
    for (auto [prefix, partner] : {std::pair{"man.", &r.man}, std::pair{"woman.", &r.woman}}) {
        const std::string p = prefix;
        // calendar=公历（阳历） or 农历（阴历）; a lunar month "闰N" is the leap month.
        const std::string& kind = fields.at(p + "calendar");
        if (kind != kGregorianKind && kind != kLunarKind)
            throw std::invalid_argument("no calendar kind: " + kind);
        std::string month = fields.at(p + "month");
        // The marker is removed by its UTF-8 byte length, so "闰2" leaves "2" for std::stoi and
        // sets leap.
        const bool leap = month.starts_with("闰");
        if (leap)
            month.erase(0, std::string_view("闰").size());
        partner->name = fields.at(p + "name");
        partner->birth = xichen::calendar::lunarBirth(std::stoi(fields.at(p + "year")), std::stoi(month),
                                                      std::stoi(fields.at(p + "day")), std::stoi(fields.at(p + "hour")),
                                                      std::stoi(fields.at(p + "minute")), leap);
        // Every birth is built as lunar first; for a Gregorian case the same numbers stay and only
        // the kind is switched.
        if (kind != kLunarKind)
            partner->birth.kind = xichen::calendar::CalendarKind::Gregorian;
    }
    const std::string& now = fields.at("now");
    r.now = *xichen::calendar::parseMoment(now);
    return r;
}

class GoldenReport : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReport, MatchesLineByLine) {
    const std::filesystem::path dir = kGoldenDir / GetParam();
    const CompatibilityResult result = CompatibilityReport(readRequest(dir / "request.txt"));
    ASSERT_TRUE(result.ok()) << result.error;

    // Every line of the report ends in "\r\n"; the golden file keeps plain line feeds.
    const std::vector<std::string> actual = splitLines(result.report, "\r\n");
    // Splitting on "\r\n" leaves no break inside a line, so a bare "\r" or "\n" here is a line end
    // written without the full "\r\n".
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].find('\r'), std::string::npos) << "line " << i + 1;
        EXPECT_EQ(actual[i].find('\n'), std::string::npos) << "line " << i + 1;
    }
    const std::vector<std::string> expected = splitLines(readFile(dir / "report.txt"), "\n");
    // Checked first so that actual[i] is in range for every expected line.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

// The lambda names each test after its case directory, so directory names must be valid googletest
// names.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenReport, ::testing::ValuesIn(xichen::testing::caseNames(kGoldenDir)),
                         [](const auto& info) { return info.param; });

} // namespace
