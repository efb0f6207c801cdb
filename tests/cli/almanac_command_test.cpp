// The almanac subcommand, and the almanac's additions to analyze and scan.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <sstream>

using xichen::cli::testing::run;

namespace {

// Each search restarts one byte after the last match, so overlapping occurrences are counted too.
std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The keys other programs and the web page rely on, in their order, with the values of 2026-02-17.
TEST(AlmanacCommand, JsonKeysOfTheDayPage) {
    const auto r = run({"almanac", "2026-02-17", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Each fragment is matched as a substring. This pins the key order and neighbouring values
    // without comparing the whole document.
    for (
        const char* part : {
            R"({"date":"2026-02-17","pillar":"壬戌","duty":"成","dayGod":{"name":"司命","kind":"黄道"},)",
            R"("clash":{"animal":"龙","pillar":"丙辰","sha":"北"},"pengzu":["壬不泱水更难提防","戌不吃犬作怪上床"],)",
            R"("mansion":{"name":"室","luck":"吉"},"directions":{"喜神":"离","福神":"巽","财神":"离","阳贵":"震","阴贵":"巽"},)",
            R"("fetus":"仓库栖","goodGods":["天德合","月空","三合","天喜","天医"],"badGods":["月厌","地火"],)",
            R"("grade":{"name":"中","row":"月厌 寅申 成日 中","virtue":true},"yi":[{"act":"祭祀","why":["天德合"]},)",
            R"({"act":"嫁娶","why":["天德合","三合","天喜","月厌 寅申 成日 中，有德，从宜不从忌"]})",
            R"("hours":[{"branch":"子","pillar":"庚子","god":"天牢","kind":"黑道","clash":{"animal":"马","pillar":"甲午","sha":"南"},"from":"23:00","to":"01:00",)",
            R"(],"monthPillar":"庚寅","termDay":false,"monthNote":")",
        })
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    // There are twelve hour objects, one per branch.
    EXPECT_EQ(count(r.out, R"({"branch":)"), 12u);
    EXPECT_EQ(r.out.back(), '\n');
    // The whole JSON page is one line ending with a single newline.
    EXPECT_EQ(count(r.out, "\n"), 1u);
}

TEST(AlmanacCommand, TextPageAndBatch) {
    const auto r = run({"almanac", "2026-02-04"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* part : {"黄历 2026-02-04 ", "庚寅月（立春）\n", "说明：黄历页以节日全日为新月", "\n宜：", "\n忌：",
                             "宜忌缘由：\n", "时辰：\n  子时 23:00-01:00 "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;

    // With "-" the dates come from standard input. The CRLF line is accepted. The empty line,
    // 2026-02-30 and 2049-01-01 each yield an error object in place, and the following line is
    // still processed.
    const auto batch = run({"almanac", "-", "--json"}, "2026-02-17\r\n2026-02-30\n\n2049-01-01\n2026-02-18\n");
    // Any failed line makes the exit code 2, although good lines are written.
    EXPECT_EQ(batch.code, 2);
    std::istringstream lines(batch.out);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].rfind(R"({"date":"2026-02-17",)", 0), 0u);
    EXPECT_EQ(out[1].rfind(R"({"input":"2026-02-30","error":)", 0), 0u);
    EXPECT_EQ(out[2].rfind(R"({"input":"","error":)", 0), 0u);
    EXPECT_EQ(out[3].rfind(R"({"input":"2049-01-01","error":)", 0), 0u);
    EXPECT_EQ(out[4].rfind(R"({"date":"2026-02-18",)", 0), 0u);
    // The error summary counts the three bad lines.
    EXPECT_EQ(batch.err.rfind("xichen: error: 3 行输入无效", 0), 0u);
}

// The cases are a missing date, month 13, a date before the calendar range and an unknown option.
// Each must fail before anything reaches standard output.
TEST(AlmanacCommand, BadInputExitsTwoWithNothingWritten) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"almanac"}, {"almanac", "2026-13-01"}, {"almanac", "1901-02-18"}, {"almanac", "2026-02-17", "--csv"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        EXPECT_EQ(count(r.err, "\n"), 1u);
    }
}

// The same couple is used by the analyze, scan and compare tests; the clash checks below depend on
// their animals.
const std::vector<std::string> kCouple = {"--groom", "1990-05-01 08:00", "--bride", "1992-03-03 10:00"};

TEST(AlmanacCommand, AnalyzeAddsThePageAndTheCouplesHours) {
    std::vector<std::string> args = {"analyze", "--date", "2026-02-17"};
    args.insert(args.end(), kCouple.begin(), kCouple.end());
    const auto plain = run(args);
    args.push_back("--almanac");
    const auto with = run(args);
    ASSERT_EQ(with.code, 0) << with.err;
    // The existing text first, unchanged; then the page and the hours (the groom a 马, the bride a 猴).
    ASSERT_EQ(with.out.rfind(plain.out, 0), 0u);
    const std::string added = with.out.substr(plain.out.size());
    EXPECT_EQ(added.rfind("\n黄历 2026-02-17 壬戌日 庚寅月\n", 0), 0u);
    EXPECT_NE(added.find("吉时：\n  巳时 09:00-11:00：明堂黄道、天乙贵人、白昼、不冲属马、不冲属猴\n"),
              std::string::npos);
}

TEST(AlmanacCommand, ScanFilterKeepsOnlyDaysTheAlmanacMarksYi) {
    std::vector<std::string> args = {"scan", "--year", "2026", "--from", "1", "--to", "12", "--all", "--csv"};
    args.insert(args.end(), kCouple.begin(), kCouple.end());
    const auto all = run(args);
    args.push_back("--almanac-yi");
    const auto yi = run(args);
    ASSERT_EQ(yi.code, 0) << yi.err;
    // 2026 is not a leap year: a header plus 365 day rows, each ending in CRLF.
    EXPECT_EQ(count(all.out, "\r\n"), 1u + 365);
    // Subtract the header row.
    const std::size_t kept = count(yi.out, "\r\n") - 1;
    // The filter keeps exactly the rows whose CSV shows the 宜 column, no more and no fewer.
    EXPECT_EQ(kept, count(all.out, ",宜,"));
    EXPECT_EQ(count(yi.out, ",宜,"), kept);
    EXPECT_GT(kept, 0u);
    EXPECT_NE(yi.out.find("\r\n2月17日,"), std::string::npos);
}

// 对比 ends with the almanac's rows: after every rule row, in both the table and the JSON. The 吉时 row is the
// couple's: on 2026-02-16 the 黄道 hours 子 and 寅 are left out for clashing the groom's 马 and the bride's 猴.
TEST(AlmanacCommand, CompareEndsWithTheAlmanacRows) {
    std::vector<std::string> args = {"compare", "2026-02-17", "2026-02-16"};
    args.insert(args.end(), kCouple.begin(), kCouple.end());
    const auto text = run(args);
    ASSERT_EQ(text.code, 0) << text.err;
    // The leading newline makes the match start at the beginning of a line.
    const std::size_t almanacRows = text.out.find("\n黄历建除");
    ASSERT_NE(almanacRows, std::string::npos);
    // The rule rows all come before: the last one is the row just before.
    const std::size_t lastRule = text.out.rfind('\n', almanacRows - 1);
    EXPECT_EQ(text.out.compare(lastRule + 1, std::string_view("十二建星黄黑日分析").size(), "十二建星黄黑日分析"), 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text.out.substr(almanacRows + 1));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back();
        // Splitting on blanks breaks the 嫁娶 cell into several words wherever it contains spaces,
        // as the expected rows show.
        for (std::string word; words >> word;)
            rows.back().push_back(word);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"黄历建除", "成", "危"},
        {"黄历日神", "司命（黄道）", "玄武（黑道）"},
        {"黄历嫁娶", "宜：天德合、三合、天喜、月厌", "寅申", "成日", "中，有德，从宜不从忌", "忌：四废、遇德犹忌"},
        {"吉时", "巳时、亥时、酉时", "午时、未时"},
    };
    EXPECT_EQ(rows, expected);

    // In JSON the almanac array follows the rule array, whose last rule id is day-officer, and the
    // 嫁娶 cell keeps its spaces.
    args.push_back("--json");
    const auto json = run(args);
    ASSERT_EQ(json.code, 0) << json.err;
    const std::string tail =
        R"(],"id":"day-officer"}],"almanac":[{"row":"黄历建除","cells":["成","危"]},{"row":"黄历日神","cells":["司命（黄道）","玄武（黑道）"]},)"
        R"({"row":"黄历嫁娶","cells":["宜：天德合、三合、天喜、月厌 寅申 成日 中，有德，从宜不从忌","忌：四废、遇德犹忌"]},)"
        R"({"row":"吉时","cells":["巳时、亥时、酉时","午时、未时"]}]})"
        "\n";
    // The size guard keeps substr from throwing on a short output.
    ASSERT_GE(json.out.size(), tail.size());
    EXPECT_EQ(json.out.substr(json.out.size() - tail.size()), tail);
}

} // namespace
