// xichen analyze and xichen scan as the command-line contract gives them, run in-process.
#include "../cli/cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using xichen::cli::testing::run;

// Counts the occurrences of part in text. The search resumes one byte after each hit, so
// overlapping hits are counted too: count("aaa", "aa") gives 2. An empty part matches at every
// position from 0 through text.size(), so it yields size + 1.
std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(AnalyzeCommand, JsonFieldsOfTheDetailedAndTheQuickAnalysis) {
    // The same couple and date are used for both runs. Only the --quick flag appended later
    // separates the detailed result from the quick one.
    const std::vector<std::string> couple = {"--groom",          "1984-03-01 10:16", "--bride",
                                             "1986-07-12 08:05", "--date",           "2024-03-12"};
    std::vector<std::string> args = {"analyze", "--json"};
    args.insert(args.end(), couple.begin(), couple.end());
    auto r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // rfind with position 0 can only match at offset 0, so comparing its result with 0 is a
    // starts-with check. Here it pins the header and the start of the report, whose lines end in
    // \r\n in JSON.
    EXPECT_EQ(
        r.out.rfind(
            R"({"header":"当前分析日期：2024年3月12日 新娘出生日期：1986年7月12日8时 新郎出生日期：1984年3月1日10时","report":"新郎生辰八字：甲子 丙寅 甲午 己巳\r\n\r\n)",
            0),
        0u);
    // Each finding opens with {"item":, so counting that opener counts the findings: 39 in the
    // detailed analysis.
    EXPECT_EQ(count(r.out, R"({"item":)"), 39u);
    EXPECT_NE(
        r.out.find(
            R"({"item":"冲妻星分析","result":"本日冲妻星","stars":"★★★","verdict":"凶","remedy":"冲妻星可以破解，双击获取解煞方法","explanation":"冲妻星，不宜嫁娶。","bad":true,"rule":"clash-wife-star"})"),
        std::string::npos);
    // The warnings (the bride's birth lies in the summer time of 1986) and the moments of true solar time
    // follow the older fields.
    EXPECT_NE(r.out.find(R"(,"advice2":null,"warnings":["新娘出生时刻1986年7月12日8时5分在1986年夏令时)"),
              std::string::npos);
    // The bride's warning ends with the adjusted clock time. Both true-solar-time moments are
    // null, and the almanac object starts right after.
    EXPECT_NE(r.out.find(R"(7时5分。"],"solarMoment":{"groom":null,"bride":null},"almanac":{"date":"2024-03-12",)"),
              std::string::npos);
    // The almanac's page of the day and the couple's ceremony hours come last, always.
    EXPECT_NE(r.out.find(R"(,"monthPillar":"丁卯","termDay":false,)"), std::string::npos);
    EXPECT_NE(r.out.find(R"(},"luckyHours":[{"branch":)"), std::string::npos);
    // The luckyHours array closes the top-level object, and the output is ended by a single
    // newline.
    EXPECT_TRUE(r.out.ends_with("]}\n"));

    // Appending --quick to the same arguments switches to the quick analysis. It has 15 findings
    // and fills advice2, which the detailed JSON leaves null.
    args.push_back("--quick");
    r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count(r.out, R"({"item":)"), 15u);
    EXPECT_NE(r.out.find(R"("advice2":"上下车(轿)方向：向西； )"), std::string::npos);
    // The quick report echoes the groom's input as a Gregorian moment with seconds. The 新朗
    // spelling is matched exactly as the output gives it.
    EXPECT_NE(r.out.find(R"("report":"新朗输入时间公历：1984年3月1日10时16分30秒\r\n)"), std::string::npos);
}

TEST(AnalyzeCommand, LunarEntriesAndParents) {
    auto r = run({"analyze", "--quick", "--json", "--groom", "1980-04-05 10:16", "--groom-lunar", "--bride",
                  "1986-07-12 08:05", "--date", "2024-12-20", "--date-lunar", "--father", "马", "--mother", "兔"});
    ASSERT_EQ(r.code, 0) << r.err;
    // With --groom-lunar the groom's date is read as a lunar date, and the quick report echoes it
    // back as lunar: 1980年5月18日.
    EXPECT_NE(r.out.find(R"("report":"新朗输入时间农历：1980年5月18日10时16分30秒\r\n)"), std::string::npos);
    // The detailed analysis reads the parents: a 龙 year with a father of 龙 is no 天罡, with 猴 it is.
    r = run({"analyze", "--json", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12",
             "--father", "猴"});
    // This second run has no code check. Only the 天罡日 finding is looked for, since a 猴 father in
    // the 龙 year 2024 hits it.
    EXPECT_NE(r.out.find(R"({"item":"是否天罡日","result":"天罡日")"), std::string::npos);
}

// A parent's animal that is not known (不详): 天罡 or 河魁 is not judged in the analysis, the scan and the
// comparison alike, and costs no points; the other parent's rule and every other day stay as they were.
// 2024 is a 龙 year: a father of 猴 hits 天罡, a father of 龙 does not; a mother of 蛇 hits 河魁.
TEST(AnalyzeCommand, AParentNotKnownIsNotJudged) {
    const std::vector<std::string> couple = {"--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05"};
    // Takes the command words by value, then appends the couple, both parents and --json. It uses
    // EXPECT rather than ASSERT, so a failed run still returns its (empty) output for the checks
    // that follow.
    const auto with = [&](std::vector<std::string> args, const std::string& father, const std::string& mother) {
        args.insert(args.end(), couple.begin(), couple.end());
        args.insert(args.end(), {"--father", father, "--mother", mother, "--json"});
        const auto r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    };
    // Three parent pairs: both known (both rules hit), father unknown, and mother unknown. Each
    // row carries the prefix of the 天罡 and 河魁 findings the analysis must contain.
    const struct {
        std::string father, mother, tianGang, heKui;
    } cases[] = {
        {"猴", "蛇", R"({"item":"是否天罡日","result":"天罡日","stars":"★★★","verdict":"凶")",
         R"({"item":"是否河魁日","result":"河魁日","stars":"★★★","verdict":"凶")"},
        {"不详", "蛇",
         R"({"item":"是否天罡日","result":"新郎父亲属相不详","stars":"★★★","verdict":"未判","remedy":"","explanation":"新郎父亲的属相不详，本项未评判，不计吉凶，也不扣分。","bad":false,"rule":"tian-gang"})",
         R"({"item":"是否河魁日","result":"河魁日","stars":"★★★","verdict":"凶")"},
        {"龙", "不详", R"({"item":"是否天罡日","result":"非天罡日","stars":"★★★","verdict":"吉")",
         R"({"item":"是否河魁日","result":"新郎母亲属相不详","stars":"★★★","verdict":"未判")"},
    };
    for (const auto& c : cases) {
        // Labels every failure in this loop with the parents of the case, since the three cases
        // share all other input.
        SCOPED_TRACE(c.father + c.mother);
        const std::string analysis = with({"analyze", "--date", "2024-03-12"}, c.father, c.mother);
        EXPECT_NE(analysis.find(c.tianGang), std::string::npos);
        EXPECT_NE(analysis.find(c.heKui), std::string::npos);
        // Checked in both directions: the father-unknown text appears when the father is 不详 and is
        // absent otherwise.
        EXPECT_EQ(analysis.find("新郎父亲的属相不详，未判") != std::string::npos, c.father == "不详");
    }
    // The scan: the unknown parent's column says 未判 and the day keeps the points of a parent who does not hit.
    const std::vector<std::string> scan = {"scan", "--span", "2024-03..2024-03", "--all"};
    const std::string unknown = with(scan, "不详", "蛇"), hits = with(scan, "猴", "蛇"),
                      misses = with(scan, "龙", "蛇");
    // Cuts the 3月12日 row from its opening bracket up to the first ']'. This relies on the row's
    // cells being plain strings and numbers with no nested array.
    const auto day = [](const std::string& out) {
        const std::size_t at = out.find(R"(["3月12日",)");
        return out.substr(at, out.find(']', at) - at);
    };
    EXPECT_NE(day(unknown).find(R"(,"吉","未判","凶",)"), std::string::npos) << day(unknown);
    // The first 20 bytes hold the opening bracket, the 13-byte-long date cell and the score after
    // it. Equal prefixes show that an unknown father scores like a father who misses.
    EXPECT_EQ(day(unknown).substr(0, 20), day(misses).substr(0, 20));
    // This counter-check shows that a 天罡 hit does change the prefix. Without it, the equality
    // above could pass for a prefix that never reflects the score.
    EXPECT_NE(day(hits).substr(0, 20), day(misses).substr(0, 20));
    // March has 31 days and only the father's column is unknown, so 未判 appears exactly once per
    // day.
    EXPECT_EQ(count(unknown, R"("未判")"), 31u);
    // The comparison: 未判 for every day, 吉 or 凶 for the rest.
    const std::string compared = with({"compare", "2024-03-12", "2024-03-13"}, "不详", "蛇");
    // In the comparison the unknown father gives 未判 in every cell. The known mother of 蛇 still
    // gives 凶 on both days.
    EXPECT_NE(compared.find(R"({"rule":"是否天罡日","cells":["未判","未判"],"id":"tian-gang"})"), std::string::npos)
        << compared;
    EXPECT_NE(compared.find(R"({"rule":"是否河魁日","cells":["凶","凶"],"id":"he-kui"})"), std::string::npos)
        << compared;
}

// A lunar birth, leap month or not, names the same day in both analyses, in the scan and in the tool's
// lunar options as the Gregorian day it converts to; a leap month the year lacks is bad input.
TEST(AnalyzeCommand, LunarBirthsWithLeapMonths) {
    // Each lunar birth is paired with the Gregorian moment it is expected to convert to. The cases
    // cover a leap month (闰2, 闰4) and the plain month of the same number.
    const struct {
        std::string lunar, gregorian;
    } cases[] = {
        {"2023-闰2-4 08:30", "2023-03-25 08:30"},
        {"2023-2-4 08:30", "2023-02-23 08:30"},
        {"2020-闰4-15 23:10", "2020-06-06 23:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lunar);
        // Both the detailed and the quick analysis are run for every case.
        for (const bool quick : {false, true}) {
            std::vector<std::string> args = {"analyze", "--groom", "1984-03-01 10:16", "--date", "2024-03-12"};
            if (quick)
                args.push_back("--quick");
            // Copies of the shared arguments, so the lunar and the Gregorian runs differ only in
            // the bride's entry.
            auto lunar = args, gregorian = args;
            lunar.insert(lunar.end(), {"--bride", c.lunar, "--bride-lunar"});
            gregorian.insert(gregorian.end(), {"--bride", c.gregorian});
            const auto a = run(lunar), b = run(gregorian);
            ASSERT_EQ(a.code, 0) << a.err;
            // Extracts the bride's eight-character line up to the next newline. Equal lines show
            // that the lunar input landed on the same day and hour.
            const auto pillars = [](const std::string& out) {
                const std::size_t at = out.find("新娘生辰八字：");
                return out.substr(at, out.find('\n', at) - at);
            };
            EXPECT_EQ(pillars(a.out), pillars(b.out));
        }
        // A scan of May 2025 in CSV must be byte-identical for both spellings of the bride. So
        // every rule that reads her birth must see the same conversion.
        const std::vector<std::string> scan = {
            "scan", "--groom", "1984-03-01 10:16", "--year", "2025", "--from", "5", "--to", "5", "--all", "--csv"};
        auto lunar = scan, gregorian = scan;
        lunar.insert(lunar.end(), {"--bride", c.lunar, "--bride-lunar"});
        gregorian.insert(gregorian.end(), {"--bride", c.gregorian});
        const auto a = run(lunar);
        ASSERT_EQ(a.code, 0) << a.err;
        EXPECT_EQ(a.out, run(gregorian).out);
    }
    // The year 2024 has no leap month, so 闰4 is rejected with exit code 2 and this exact one-line
    // message.
    const auto r = run({"analyze", "--groom", "1984-03-01 10:16", "--bride", "2024-闰4-1 08:00", "--bride-lunar",
                        "--date", "2024-03-12"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "xichen: error: 新娘出生日期农历2024年闰四月不存在：农历2024年没有闰月\n");
}

TEST(AnalyzeCommand, ReadableReportThenTheFindings) {
    const auto r =
        run({"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("新郎生辰八字：甲子 丙寅 甲午 己巳\n\n", 0), 0u);
    // The readable report uses bare \n line ends, unlike the \r\n inside the JSON report string.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_NE(r.out.find("新娘结婚的小利月为三、九。\n\n分析项目"), std::string::npos);
    EXPECT_NE(r.out.find("\n十二建星黄黑日分析  本日是小黄道吉日，当值星宿：成"), std::string::npos);
}

TEST(AnalyzeCommand, BadInputExitsTwoWithOneLineAndNoOutput) {
    // Cases in order: February 30, minute 60, missing time, an analysis date beyond the supported
    // range, lunar month 2 day 30 for a 1980 groom, a father given as 子, and no groom at all.
    const std::vector<std::vector<std::string>> cases = {
        {"analyze", "--groom", "1984-02-30 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:60", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2049-01-01"},
        {"analyze", "--quick", "--groom", "1980-02-30 10:16", "--groom-lunar", "--bride", "1986-07-12 08:05", "--date",
         "2024-03-12"},
        {"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12", "--father",
         "子"},
        {"analyze", "--bride", "1986-07-12 08:05", "--date", "2024-03-12"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[2]);
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        // Exactly one newline in stderr means the error is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(ScanCommand, JsonCsvAndTable) {
    const std::vector<std::string> base = {"scan",   "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05",
                                           "--year", "2024",    "--from",           "2",       "--to",
                                           "2"};
    // Appends the extra flags to February 2024 for the fixed couple, then runs the command.
    auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more);
        return run(args);
    };
    auto r = with({"--all", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out.rfind(
            R"({"report":"新郎生辰八字：甲子 丙寅 甲午 己巳\r\n\r\n新娘生辰八字：丙寅 乙未 丁巳 甲辰\r\n\r\n","columns":["日期","综合评分","男禁婚年",)",
            0),
        0u);
    EXPECT_NE(
        r.out.find(
            R"("阴差阳错","三娘煞","公历日期","星期","农历","日柱","假日","所犯","黄历嫁娶","吉时"],"rows":[["2月1日",")"),
        std::string::npos);
    // The rows of February are the only places where ["2月 occurs. 2024 is a leap year, so 29 rows.
    EXPECT_EQ(count(r.out, R"(["2月)"), 29u);

    r = with({"--all", "--csv"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("日期,综合评分,男禁婚年,女禁婚年,结婚月分析,黄道吉日,不将日,", 0), 0u);
    // Every CSV line, the header included, ends with \r\n: 1 header + 29 rows = 30.
    EXPECT_EQ(count(r.out, "\r\n"), 30u);
    EXPECT_NE(r.out.find("\r\n2月29日,"), std::string::npos);

    // The window's default threshold is 95, on.
    r = with({"--json"});
    EXPECT_EQ(count(r.out, R"(["2月)"), 0u);
    // A threshold of 80 keeps some days but not all, so the threshold really filters.
    r = with({"--threshold", "80", "--json"});
    EXPECT_GT(count(r.out, R"(["2月)"), 0u);
    EXPECT_LT(count(r.out, R"(["2月)"), 29u);

    r = with({});
    ASSERT_EQ(r.code, 0);
    // In the table form a blank line separates the report from the table's header line.
    EXPECT_NE(r.out.find("\n\n日期  综合评分"), std::string::npos);
}

TEST(ScanCommand, BadInputExitsTwo) {
    // Cases in order: a 1901 window, --all together with --threshold, --json together with --csv,
    // --from without --to, and a threshold that is not a number.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "1901", "--from", "1",
              "--to", "2"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--all", "--threshold", "90"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--json", "--csv"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1"},
             {"scan", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--year", "2024", "--from", "1",
              "--to", "2", "--threshold", "abc"},
         }) {
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
    }
}

// The couple used by runWith for the remaining tests.
const std::vector<std::string> kCouple = {"--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05"};

xichen::cli::testing::RunResult runWith(std::vector<std::string> args) {
    // Inserts the couple after the command word at index 1, so the subcommand stays first. The
    // arguments are taken by value, so the caller's list is untouched.
    args.insert(args.begin() + 1, kCouple.begin(), kCouple.end());
    return run(args);
}

// The lines of a CSV output after its header.
std::string csvBody(const std::string& csv) {
    // Skips past the first \r\n. The header is dropped so outputs of different scans can be joined
    // and compared.
    return csv.substr(csv.find("\r\n") + 2);
}

TEST(ScanCommand, ASpanAcrossTheYearsEndAndEachDaysDetails) {
    const auto span = runWith({"scan", "--span", "2024-11..2025-02", "--all", "--csv"});
    ASSERT_EQ(span.code, 0) << span.err;
    EXPECT_TRUE(span.err.empty());
    const auto late = runWith({"scan", "--year", "2024", "--from", "11", "--to", "12", "--all", "--csv"});
    const auto early = runWith({"scan", "--year", "2025", "--from", "1", "--to", "2", "--all", "--csv"});
    // A span across the year's end must give the same rows, in order, as the two single-year scans
    // joined.
    EXPECT_EQ(csvBody(span.out), csvBody(late.out) + csvBody(early.out));
    // 1 header + November 30 + December 31 + January 31 + February 28, since 2025 is not a leap
    // year.
    EXPECT_EQ(count(span.out, "\r\n"), 1u + 30 + 31 + 31 + 28);

    // Today's 36 columns, then the day's details, then the almanac's mark for weddings and the ceremony hours.
    const auto october = runWith({"scan", "--year", "2024", "--from", "10", "--to", "10", "--all", "--csv"});
    EXPECT_EQ(october.out.rfind("日期,综合评分,男禁婚年,", 0), 0u);
    EXPECT_NE(october.out.find(",阴差阳错,三娘煞,公历日期,星期,农历,日柱,假日,所犯,黄历嫁娶,吉时\r\n"),
              std::string::npos);
    // The full row of Saturday 12 October: the rule cells, then the Gregorian date, weekday, lunar
    // day, day pillar, holiday mark, the rules hit joined with 、, the almanac's wedding mark and
    // the ceremony hours.
    EXPECT_NE(
        october.out.find("\r\n10月12日,90,吉,吉,小利月,黄道日,凶,吉,吉,吉,吉,吉,凶,吉,吉,吉,吉,吉,吉,吉,吉,吉,吉,吉,"
                         "吉,吉,平,平,吉,吉,凶,吉,吉,吉,吉,吉,2024-10-12,星期六,初十,己酉,国庆节（班）,"
                         "阴阳不将日分析、是否河魁日、五离日分析、十二建星黄黑日分析,忌,子时、未时、寅时\r\n"),
        std::string::npos);
    const auto json = runWith({"scan", "--span", "2024-10..2024-10", "--all", "--json"});
    EXPECT_NE(
        json.out.find(
            R"("吉","吉","2024-10-01","星期二","廿九","戊戌","国庆节（休）","阴阳不将日分析、是否河魁日、黄道吉日分析","忌","巳时、酉时"])"),
        std::string::npos);
    // The JSON ends with the span actually scanned and two null notices, since October 2024 is
    // inside both the range and the known holiday schedule.
    EXPECT_TRUE(json.out.ends_with(R"(]],"from":"2024-10","to":"2024-10","notice":null,"holidayNotice":null})"
                                   "\n"));
    // The table form pads its column titles with spaces. Its last two columns are the almanac mark
    // and the hours.
    const auto table = runWith({"scan", "--span", "2024-10..2024-10", "--all"});
    EXPECT_NE(table.out.find("三娘煞  公历日期    星期    农历  日柱  假日          所犯  "), std::string::npos);
    EXPECT_NE(table.out.find("  黄历嫁娶  吉时\n"), std::string::npos);
}

TEST(ScanCommand, FiltersAndClipping) {
    // 2024-10: 国庆节 off 1-7, Saturday the 12th worked.
    const auto off = runWith({"scan", "--span", "2024-10..2024-10", "--all", "--days-off", "--csv"});
    ASSERT_EQ(off.code, 0) << off.err;
    // Days off: the seven holiday days 1–7, plus the weekend days 13, 19, 20, 26 and 27. The 12th
    // is a Saturday worked, so it is left out: 1 header + 7 + 5.
    EXPECT_EQ(count(off.out, "\r\n"), 1u + 7 + 5);
    EXPECT_EQ(count(off.out, "\r\n10月12日,"), 0u);
    EXPECT_EQ(count(off.out, "\r\n10月13日,"), 1u);
    // --holidays-only keeps the seven 国庆节 days and not the worked 12th. Excluding the 3rd and the
    // 5th leaves five rows.
    const auto holidays = runWith({"scan", "--year", "2024", "--from", "10", "--to", "10", "--all", "--holidays-only",
                                   "--exclude", "2024-10-03,2024-10-05", "--csv"});
    EXPECT_EQ(count(holidays.out, "\r\n"), 1u + 5);
    EXPECT_EQ(count(holidays.out, "\r\n10月3日,"), 0u);

    // A span reaching into 2049 is clipped to 2048-12 rather than rejected. The clip is reported
    // in notice, and the unpublished 2048 schedule in holidayNotice.
    const auto clipped = runWith({"scan", "--span", "2048-11..2049-01", "--all", "--json"});
    ASSERT_EQ(clipped.code, 0) << clipped.err;
    EXPECT_NE(
        clipped.out.find(
            R"("from":"2048-11","to":"2048-12","notice":"2048年12月31日之后的日子超出可计算的范围，挑选到2048年12月31日为止","holidayNotice":"2048年的法定节假日安排尚未公布（已知到2026年）：)"),
        std::string::npos);
    // The start is clipped to 1901-02-19 and the run still exits 0. In CSV the notice goes to
    // stderr, and 19 through 28 February 1901 give 10 rows.
    const auto early = runWith({"scan", "--span", "1901-01..1901-02", "--all", "--csv"});
    EXPECT_EQ(early.code, 0);
    EXPECT_EQ(early.err, "xichen: 注意：1901年2月19日之前的日子超出可计算的范围，从1901年2月19日起挑选\n");
    EXPECT_EQ(count(early.out, "\r\n"), 1u + 10);
}

TEST(CompareCommand, DaysSideBySide) {
    const auto r = runWith({"compare", "2024-10-01", "2024-10-12"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The text comparison lists the days in the order given, as padded columns after a 项目 title
    // column.
    EXPECT_NE(r.out.find("项目                2024-10-01    2024-10-12\n"
                         "评分                90            90\n"
                         "星期                星期二        星期六\n"
                         "农历                廿九          初十\n"
                         "日柱                戊戌          己酉\n"
                         "假日                国庆节（休）  国庆节（班）\n"
                         "新郎禁婚年          吉            吉\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("五离日分析          吉            凶\n"), std::string::npos);
    // 50 lines in all, each ended by \n. Any row added to or dropped from the comparison changes
    // this total.
    EXPECT_EQ(count(r.out, "\n"), 4u + 6 + 36 + 4); // the rules, then the almanac's four rows

    // The days are listed in argument order, not sorted: 2024-10-12 comes first. weekday is 6 for
    // that Saturday.
    const auto json = runWith({"compare", "--json", "2024-10-12", "2024-10-01", "2025-01-05"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(
        json.out.find(
            R"("days":[{"date":"2024-10-12","weekday":6,"lunarDate":"初十","dayPillar":"己酉","score":90,"holiday":{"name":"国庆节","kind":"班"},"rulesHit":["阴阳不将日分析","是否河魁日","五离日分析","十二建星黄黑日分析"]},)"),
        std::string::npos);
    EXPECT_NE(json.out.find(R"("holiday":null)"), std::string::npos);
    // Rule cells follow the same order as the days: 凶 for 10-12, then 吉 for 10-01.
    EXPECT_NE(json.out.find(R"({"rule":"五离日分析","cells":["凶","吉",")"), std::string::npos);
}

// The months of a span may be written with one digit, as the help says.
TEST(ScanCommand, OneDigitMonthsOfASpan) {
    // The help text shows a one-digit month span, so that spelling has to be accepted.
    EXPECT_NE(run({"scan", "--help"}).out.find("2025-9..2025-10"), std::string::npos);
    const auto oneDigit = runWith({"scan", "--span", "2025-9..2025-10", "--all", "--csv"});
    ASSERT_EQ(oneDigit.code, 0) << oneDigit.err;
    EXPECT_EQ(count(oneDigit.out, "\r\n"), 1u + 30 + 31);
    // A one-digit and a two-digit month name the same span and give byte-identical output.
    EXPECT_EQ(oneDigit.out, runWith({"scan", "--span", "2025-09..2025-10", "--all", "--csv"}).out);
}

TEST(ScanCommand, BadSpansFiltersAndComparisons) {
    // A null error marks a case that must succeed. The pairs at 36 months (2025-01..2027-12) and
    // 37 months, and at 2, 4 and 5 dates to compare, mark the edges of the accepted ranges.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"scan", "--span", "2025-05..2025-03"}, "起始月份晚于结束月份"},
        {{"scan", "--span", "2025-01..2027-12", "--all"}, nullptr},
        {{"scan", "--span", "2025-01..2028-01"}, "最长36个月"},
        {{"scan", "--span", "2025-01"}, "格式不对"},
        {{"scan", "--span", "2025-001..2025-02"}, "格式不对"},
        {{"compare", "2025-01-01", "2025-01-02"}, nullptr},
        {{"compare", "2025-01-01", "2025-01-02", "2025-01-03", "2025-01-04"}, nullptr},
        {{"scan", "--span", "2025-13..2026-01"}, "月份须为1至12"},
        {{"scan", "--span", "2050-01..2050-02"}, "之内"},
        {{"scan", "--span", "2025-01..2025-02", "--year", "2025"}, "只能选一种"},
        {{"scan", "--span", "2025-01..2025-02", "--days-off", "--holidays-only"}, "只能选一个"},
        {{"scan", "--span", "2025-01..2025-02", "--exclude", "2025-01-01,x"}, "--exclude"},
        {{"scan", "--span", "2025-01..2025-02", "--exclude", "2025-02-30"}, "--exclude"},
        {{"compare", "2025-01-01"}, "2至4个日子"},
        {{"compare", "2025-01-01", "2025-01-02", "2025-01-03", "2025-01-04", "2025-01-05"}, "2至4个日子"},
        {{"compare", "2025-01-01", "2025-1-x"}, "无效"},
        {{"compare", "2025-01-01", "2049-01-01"}, "之内"},
        {{"compare", "2025-01-01", "2025-01-01"}, "重复"},
    };
    for (const auto& c : cases) {
        // Labels each failure with the command, its first argument and its last one, which tell
        // the cases apart.
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        const auto r = runWith(c.args);
        // Cases without an expected message only need exit code 0. Their output is not checked.
        if (!c.error) {
            EXPECT_EQ(r.code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // One newline in stderr: the error fits on a single line.
        EXPECT_EQ(count(r.err, "\n"), 1u);
    }
}

} // namespace

namespace {

// The user's holidays file: named with --holidays (a file, or "-" for the standard input), else the config
// folder's holidays.tsv. A span past the known schedules says so; the user's lines mark their days, and a
// bad line is named and left out.
TEST(ScanCommand, TheUsersHolidaysFile) {
    // 2027 lies past the known holiday schedules, so without a user file its days carry no holiday
    // and a notice is given.
    const std::vector<std::string> scan = {
        "scan",  "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--span", "2027-09..2027-10",
        "--all", "--json"};
    const std::string schedule = "2027-10-01\t休\t国庆节\n2027-10-09\t班\t国庆节\n2027-10-02 休 国庆节\n";
    // Returns an empty string when the date is absent. Otherwise it returns the text from the
    // quoted date to the first ']', which is the rest of that day's row.
    const auto dayOf = [](const std::string& out, const std::string& date) {
        const std::size_t at = out.find("\"" + date + "\"");
        return at == std::string::npos ? std::string() : out.substr(at, out.find(']', at) - at);
    };
    // A fresh folder under the test temp dir serves as HOME. With XDG_CONFIG_HOME unset, the
    // config file is then looked for under HOME/.config/xichen.
    const std::string config = ::testing::TempDir() + "xichen-holidays-config";
    std::filesystem::remove_all(config);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", config.c_str(), 1); // no file there yet

    auto r = run(scan);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("holidayNotice":"2027年的法定节假日安排尚未公布（已知到2026年）)"), std::string::npos);
    // With no schedule the holiday cell right after the day pillar is an empty string, and the
    // JSON carries the notice instead of stderr.
    EXPECT_TRUE(dayOf(r.out, "2027-10-01").starts_with(R"("2027-10-01","星期五","初二","癸丑","",)"));
    EXPECT_EQ(r.err, "");
    // Dropping the trailing --json gives the table form. There the same notice goes to stderr.
    auto text = scan;
    text.pop_back();
    r = run(text);
    EXPECT_NE(r.err.find("xichen: 注意：2027年的法定节假日安排尚未公布"), std::string::npos) << r.err;

    auto named = scan;
    named.insert(named.end(), {"--holidays", "-"});
    // The second argument is fed as the standard input that "-" names.
    r = run(named, schedule);
    ASSERT_EQ(r.code, 0) << r.err;
    // Once a user file is given, the holiday notice is null.
    EXPECT_NE(r.out.find(R"("holidayNotice":null})"), std::string::npos);
    EXPECT_NE(dayOf(r.out, "2027-10-01").find(R"("国庆节（休）")"), std::string::npos);
    EXPECT_NE(dayOf(r.out, "2027-10-09").find(R"("国庆节（班）")"), std::string::npos);
    EXPECT_EQ(dayOf(r.out, "2027-10-02").find("国庆节"), std::string::npos);
    EXPECT_EQ(r.err,
              "xichen: 注意：假日文件（标准输入） 第3行：应为 日期、休或班、节日名 三栏，以制表符分开，已忽略\n");

    // the config folder's file, read when none is named
    std::filesystem::create_directories(config + "/.config/xichen");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the next run reads it.
    std::ofstream(config + "/.config/xichen/holidays.tsv") << schedule;
    r = run(scan);
    EXPECT_NE(dayOf(r.out, "2027-10-01").find(R"("国庆节（休）")"), std::string::npos) << r.out;
    // When the file comes from the config folder, the message names it as holidays.tsv rather than
    // as standard input.
    EXPECT_EQ(r.err,
              "xichen: 注意：假日文件 holidays.tsv 第3行：应为 日期、休或班、节日名 三栏，以制表符分开，已忽略\n");
    // The --holidays=path form is accepted as well, and the lunar command reads the same file.
    r = run({"lunar", "2027-10-01", "--json", "--holidays=" + config + "/.config/xichen/holidays.tsv"});
    EXPECT_NE(r.out.find(R"("holiday":{"name":"国庆节","kind":"休"})"), std::string::npos) << r.out;

    // An unreadable file, a missing file name and a repeated option each exit with code 2 and one
    // error line.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"lunar", "2027-10-01", "--holidays", config + "/none.tsv"},
              "假日文件 \"" + config + "/none.tsv\" 无法读取"},
             {{"lunar", "2027-10-01", "--holidays"}, "选项 --holidays 缺少文件名"},
             {{"lunar", "2027-10-01", "--holidays=-", "--holidays=-"}, "选项 --holidays 重复给出"},
         }) {
        r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "xichen: error: " + message + "\n");
    }
    // Once the folder is removed, no config file is found and 2027-10-01 loses its holiday mark
    // again.
    std::filesystem::remove_all(config);
    r = run(scan);
    EXPECT_EQ(dayOf(r.out, "2027-10-01").find("国庆节"), std::string::npos);
}

} // namespace
