// Whole documents against hand-checked golden files: one folder per case under tests/golden/documents/,
// each with args.txt (the xichen arguments, one a line) and expected.html or expected.ics.
#include "cli_run.h"
#include "golden_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace xichen::documents {
namespace {

namespace fs = std::filesystem;

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesTheCheckedFile) {
    const fs::path dir = xichen::testing::goldenDir("documents") / GetParam();
    std::vector<std::string> args;
    std::istringstream lines(xichen::testing::readFile(dir / "args.txt"));
    for (std::string line; std::getline(lines, line);)
        args.push_back(line);
    ASSERT_FALSE(args.empty());
    const std::string format = args.back().substr(2);
    const cli::testing::RunResult r = cli::testing::run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, xichen::testing::readFile(dir / ("expected." + format)));
}

INSTANTIATE_TEST_SUITE_P(Documents, Golden,
                         ::testing::ValuesIn(xichen::testing::caseNames(xichen::testing::goldenDir("documents"))));

} // namespace
} // namespace xichen::documents
