// Whole analyses against hand-checked golden texts: one folder per case under tests/golden/analysis/, each
// with request.txt and the expected header, report, findings and advice labels. A new case is a new folder.
#include "analysis/analysis.h"
#include "golden_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace xichen::analysis {
namespace {

namespace fs = std::filesystem;

using xichen::testing::readFile;

// It is defined at namespace scope before the INSTANTIATE_TEST_SUITE_P that reads it, and
// declaration order within one file makes it ready first.
const fs::path kGoldenDir = xichen::testing::goldenDir("analysis");

// Returns every piece, empty ones included: a line ending in a newline gives a last empty piece,
// and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = text.find(separator, pos);
        // When no separator is left, end is npos and substr takes the rest of the text.
        out.push_back(text.substr(pos, end - pos));
        if (end == std::string::npos)
            return out;
        pos = end + 1;
    }
}

// request.txt: "analysis=detailed|quick", "groom=Y M D H MIN KIND", "bride=…", "wedding=Y M D KIND",
// "father=龙", "mother=蛇"; KIND is 公历(阳历) or 农历(阴历).
calendar::CalendarKind kindOf(const std::string& text) {
    // Any other text throws std::invalid_argument, which fails the test case that read it.
    if (text == kGregorianKind)
        return calendar::CalendarKind::Gregorian;
    if (text == kLunarKind)
        return calendar::CalendarKind::Lunar;
    throw std::invalid_argument("no calendar kind: " + text);
}

CoupleRequest readRequest(const std::map<std::string, std::string>& fields) {
    // Each birth line needs six space-separated fields, year month day hour minute kind; a missing
    // field makes at() throw and a non-number makes stoi throw.
    auto birth = [](const std::string& text) {
        const auto f = split(text, ' ');
        calendar::Birth b;
        b.kind = kindOf(f.at(5));
        b.year = std::stoi(f.at(0)), b.month = std::stoi(f.at(1)), b.day = std::stoi(f.at(2));
        b.hour = std::stoi(f.at(3)), b.minute = std::stoi(f.at(4));
        return b;
    };
    CoupleRequest r;
    r.couple.groom = birth(fields.at("groom"));
    r.couple.bride = birth(fields.at("bride"));
    r.couple.parents = {parentAnimalOf("", fields.at("father")), parentAnimalOf("", fields.at("mother"))};
    const auto w = split(fields.at("wedding"), ' ');
    // The wedding line is Y M D KIND, so the kind is the fourth field even though it comes first
    // in the braces.
    r.wedding = {kindOf(w.at(3)), std::stoi(w.at(0)), std::stoi(w.at(1)), std::stoi(w.at(2))};
    return r;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesTheCheckedTexts) {
    const fs::path dir = kGoldenDir / GetParam();
    const std::map<std::string, std::string> fields = xichen::testing::readFields(dir / "request.txt");
    const CoupleRequest request = readRequest(fields);
    // Any analysis value other than quick runs the detailed analysis.
    const AnalysisResult r = fields.at("analysis") == "quick" ? QuickAnalysis(request) : DetailedAnalysis(request);
    ASSERT_TRUE(r.ok()) << r.error;

    EXPECT_EQ(r.header, readFile(dir / "header.txt"));
    EXPECT_EQ(r.report, readFile(dir / "report.txt"));
    EXPECT_EQ(r.advice, readFile(dir / "advice.txt"));
    // advice2.txt is optional: when present the text must match, and when absent the result must
    // carry no second advice.
    if (fs::exists(dir / "advice2.txt"))
        EXPECT_EQ(r.advice2, readFile(dir / "advice2.txt"));
    else
        EXPECT_FALSE(r.advice2.has_value());

    std::vector<std::string> rows = split(readFile(dir / "findings.tsv"), '\n');
    // Drops only one empty last row, so a file ending in a single newline does not count as an
    // extra finding.
    if (!rows.empty() && rows.back().empty())
        rows.pop_back();
    // This is an ASSERT rather than an EXPECT, so the loop below never indexes past r.findings.
    ASSERT_EQ(r.findings.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const auto cells = split(rows[i], '\t');
        // The cells are item, result, stars, verdict text, remedy, explanation and the bad flag;
        // only "1" in the last cell means bad.
        ASSERT_EQ(cells.size(), 7u);
        const RuleFinding& f = r.findings[i];
        EXPECT_EQ(f.item, cells[0]);
        EXPECT_EQ(f.result, cells[1]);
        EXPECT_EQ(f.stars, cells[2]);
        EXPECT_EQ(verdictText(f.verdict), cells[3]);
        EXPECT_EQ(f.remedy, cells[4]);
        EXPECT_EQ(f.explanation, cells[5]);
        EXPECT_EQ(f.bad(), cells[6] == "1");
    }
}

// One test per case folder, named by the folder, so each folder name must also be a valid gtest
// test name.
INSTANTIATE_TEST_SUITE_P(Analysis, Golden, ::testing::ValuesIn(xichen::testing::caseNames(kGoldenDir)),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace xichen::analysis
