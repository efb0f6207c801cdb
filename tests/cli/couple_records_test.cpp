// One couple read once and handed down: every subcommand that takes a couple takes lunar births, leap
// months, birthplaces and the Traditional forms of its own words, and says in its documents what it used.
#include "cli_run.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;

namespace {

const std::vector<std::string> kLunarCouple = {"--groom", "1990-3-12 08:30",  "--groom-lunar",
                                               "--bride", "2023-闰2-4 12:00", "--bride-lunar"};

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The couple's pillars as the report's first lines name them.
std::string pillarsLines(const std::string& out) {
    const std::size_t at = out.find("新郎生辰八字：");
    const std::size_t end = out.find("新娘生辰八字：", at);
    return at == std::string::npos || end == std::string::npos ? std::string()
                                                               : out.substr(at, out.find('\n', end) - at);
}

} // namespace

// 农历 1990 三月十二 is 1990-04-07 (庚辰 month); read as Gregorian 1990-03-12 it would be in 己卯.
TEST(CoupleRecords, EveryCoupleCommandReadsTheSameLunarAndPlacedBirths) {
    const std::vector<std::vector<std::string>> options = {
        kLunarCouple,
        with(kLunarCouple, {"--groom-place", "乌鲁木齐"}),
        {"--groom", "1988-7-1 10:30", "--bride", "1990-7-21 14:05", "--clock-time", "--bride-longitude", "87.6"},
    };
    for (const auto& couple : options) {
        SCOPED_TRACE(couple[1] + (couple.size() > 6 ? " " + couple[6] : ""));
        const auto analysis = run(with(with({"analyze"}, couple), {"--date", "2025-10-12"}));
        ASSERT_EQ(analysis.code, 0) << analysis.err;
        const std::string pillars = pillarsLines(analysis.out);
        ASSERT_FALSE(pillars.empty());
        for (const std::vector<std::string>& command :
             {with(with({"scan"}, couple), {"--year", "2025", "--from", "10", "--to", "10"}),
              with(with({"compare"}, couple), {"2025-10-12", "2025-10-15"})}) {
            const auto r = run(command);
            ASSERT_EQ(r.code, 0) << command[0] << ": " << r.err;
            EXPECT_EQ(pillarsLines(r.out), pillars) << command[0];
        }
    }
    EXPECT_NE(run(with({"compare"}, with(kLunarCouple, {"2025-10-12", "2025-10-15"}))).out.find("庚午 庚辰 壬寅 甲辰"),
              std::string::npos);
}

// The documents say what was computed: a lunar birth by its lunar date with the Gregorian date beside it,
// a lunar wedding date likewise, a birthplace's true solar time, in each document of a couple.
TEST(CoupleRecords, DocumentsNameTheCalendarAsEnteredAndTheMomentUsed) {
    const std::vector<std::string> couple =
        with(kLunarCouple, {"--groom-place", "乌鲁木齐", "--now", "2025-1-1 12:00"});
    const std::vector<std::string> groomCell = {
        "农历(阴历) 1990年三月十二 8时30分（公历 1990年4月7日，真太阳时 "
        "1990年4月7日6时18分", // the seconds: 4 in the detailed analysis, 34 in the quick
        "<td>庚午 庚辰 壬寅 癸卯</td>"};
    const std::vector<std::string> brideCell = {"农历(阴历) 2023年闰二月初四 12时0分（公历 2023年3月25日）",
                                                "<td>癸卯 乙卯 壬午 丙午</td>"};
    const std::vector<std::string> notes = {"<h2>注意</h2>", "新郎出生时刻按真太阳时计算：出生地乌鲁木齐"};
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> present;
    } cases[] = {
        {with(with({"analyze"}, couple), {"--date", "2024-8-1", "--date-lunar", "--html"}),
         {"农历(阴历) 2024年八月初一（公历 2024年9月3日，"}},
        {with(with({"analyze"}, couple), {"--date", "2024-9-3", "--quick", "--html"}),
         {"公历(阳历) 2024年9月3日（公历 2024年9月3日，"}},
        {with(with({"scan"}, couple), {"--year", "2025", "--from", "10", "--to", "10", "--html"}), {}},
        {with(with({"compare"}, couple), {"2025-10-12", "2025-10-15", "--html"}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const auto r = run(c.args);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const auto* list : {&groomCell, &brideCell, &notes, &c.present})
            for (const std::string& text : *list)
                EXPECT_NE(r.out.find(text), std::string::npos) << text;
        EXPECT_EQ(r.out.find("公历(阳历) 1990年3月12日"), std::string::npos);
        EXPECT_EQ(r.out.find("公历(阳历) 2023年闰2月4日"), std::string::npos);
    }
}

// The tool takes the Traditional forms of the words its Traditional messages ask for: 閏, the animals, the
// birthplaces; a run in them is the same run.
TEST(CoupleRecords, TraditionalFormsOfTheToolsOwnWords) {
    const auto simplified = run({"analyze", "--groom", "1990-3-12 08:30", "--bride", "2023-闰2-4 12:00",
                                 "--bride-lunar", "--date", "2025-10-12", "--father", "龙", "--mother", "鸡",
                                 "--groom-place", "台北", "--bride-place", "乌鲁木齐", "--json"});
    ASSERT_EQ(simplified.code, 0) << simplified.err;
    const auto traditional = run({"analyze", "--groom", "1990-3-12 08:30", "--bride", "2023-閏2-4 12:00",
                                  "--bride-lunar", "--date", "2025-10-12", "--father", "龍", "--mother", "雞",
                                  "--groom-place", "臺北", "--bride-place", "烏魯木齊", "--json"});
    ASSERT_EQ(traditional.code, 0) << traditional.err;
    EXPECT_EQ(traditional.out, simplified.out);
    const auto scan = run({"scan", "--groom", "1990-3-12 08:30", "--bride", "1992-5-6 10:00", "--father", "豬",
                           "--groom-place", "瀋陽", "--year", "2025", "--from", "10", "--to", "10", "--json"});
    EXPECT_EQ(scan.code, 0) << scan.err;
}

// A scan that keeps no day says so with the best score it found, exit 0 in every format; the iCalendar
// holds no event and the notice goes to the error stream.
TEST(CoupleRecords, AScanThatKeepsNoDaySaysSo) {
    const std::vector<std::string> scan = {
        "scan", "--groom", "1988-3-12 8:30", "--bride", "1990-7-21 14:05", "--year",        "2025", "--from", "9",
        "--to", "9",       "--threshold",    "100",     "--now",           "2025-1-1 12:00"};
    const std::string notice = "所选范围内没有评分高于界线的日子（最高评分 93）。";
    const auto text = run(scan);
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_TRUE(text.out.ends_with(notice + "\n")) << text.out;
    for (const char* format : {"--ics", "--csv"}) {
        const auto r = run(with(scan, {format}));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "xichen: 注意：" + notice + "\n") << format;
        EXPECT_EQ(r.out.find("BEGIN:VEVENT"), std::string::npos);
    }
    const auto html = run(with(scan, {"--html"}));
    EXPECT_NE(html.out.find(notice), std::string::npos);
}

// --csv=excel is the CSV after a UTF-8 byte-order mark; plain --csv stays as scripts read it.
TEST(CoupleRecords, CsvForSpreadsheetsHasAByteOrderMark) {
    const std::vector<std::string> scan = {"scan",   "--groom", "1988-3-12 8:30", "--bride", "1990-7-21 14:05",
                                           "--year", "2025",    "--from",         "10",      "--to",
                                           "10"};
    const auto plain = run(with(scan, {"--csv"}));
    const auto excel = run(with(scan, {"--csv=excel"}));
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(excel.code, 0) << excel.err;
    EXPECT_TRUE(plain.out.starts_with("日期,"));
    EXPECT_EQ(excel.out, "\xEF\xBB\xBF" + plain.out);
    const struct {
        std::vector<std::string> extra;
        std::string error;
    } bad[] = {
        {{"--csv=x"}, "xichen: error: --csv 的取值 \"x\" 无效，应为 --csv 或 --csv=excel\n"},
        {{"--csv=excel", "--json"}, "xichen: error: --json 与 --csv 只能选一个\n"},
        {{"--csv", "--html"}, "xichen: error: --csv 与 --html 只能选一个\n"},
    };
    for (const auto& c : bad) {
        const auto r = run(with(scan, c.extra));
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.error);
        EXPECT_TRUE(r.out.empty());
    }
}

// A chart read at true solar time or from a summer clock: the people table shows the pillars the report
// reads (the hour pillar of the moment used), the page says what was used under 注意, and the report's
// 公历 and 农历 lines name the same moment.
TEST(CoupleRecords, ChartDocumentsShowTheMomentUsed) {
    const struct {
        std::vector<std::string> options;
        std::string cell, pillars, notice, lunarLine;
    } cases[] = {
        {{"--place", "乌鲁木齐"},
         "公历 1990年7月21日 14时5分0秒（真太阳时 1990年7月21日11时49分2秒）",
         "<td>庚午 癸未 丁亥 丙午</td>",
         "出生时刻按真太阳时计算：出生地乌鲁木齐",
         "农历：庚午年闰五月廿九日11时49分2"},
        {{"--clock-time"},
         "公历 1990年7月21日 14时5分0秒（北京标准时间 1990年7月21日13时5分）",
         "<td>庚午 癸未 丁亥 丁未</td>",
         "出生时刻1990年7月21日14时5分按夏令时的钟表时间读",
         "农历：庚午年闰五月廿九日13时5分0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0]);
        const std::vector<std::string> chart =
            with({"chart", "--birth", "1990-07-21 14:05", "--sex", "女", "--now", "2025-01-01 12:00:00"}, c.options);
        const auto html = run(with(chart, {"--html"}));
        ASSERT_EQ(html.code, 0) << html.err;
        for (const std::string& text : {c.cell, c.pillars, std::string("<h2>注意</h2>"), c.notice})
            EXPECT_NE(html.out.find(text), std::string::npos) << text;
        const auto text = run(chart);
        EXPECT_NE(text.out.find(c.lunarLine + "\n"), std::string::npos);
    }
}

// Paper cannot be double-clicked: every 凶 finding with a remedy prints it under its row, and no document
// tells the reader to double-click.
TEST(CoupleRecords, RemediesArePrintedNotDoubleClicked) {
    for (const char* form : {"--html", "--ics"})
        for (const bool quick : {false, true})
            for (const char* script : {"", "--traditional=hk"}) {
                std::vector<std::string> args = {"analyze",          "--groom", "1988-03-12 08:30", "--bride",
                                                 "1990-07-21 14:05", "--date",  "2025-10-12",       form};
                if (quick)
                    args.push_back("--quick");
                if (*script)
                    args.push_back(script);
                SCOPED_TRACE(std::string(form) + (quick ? " quick " : " ") + script);
                const auto r = run(args);
                ASSERT_EQ(r.code, 0) << r.err;
                EXPECT_EQ(r.out.find("双击"), std::string::npos);
                EXPECT_EQ(r.out.find("雙擊"), std::string::npos);
            }
    const auto html = run(
        {"analyze", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--date", "2025-10-12", "--html"});
    EXPECT_NE(html.out.find("<td>可以破解，化解方法见下</td>"), std::string::npos);
    EXPECT_NE(
        html.out.find("<td class=\"note\" colspan=\"6\">【妨父母月分析】化解：民间的做法是新娘出门时父母不送出门"),
        std::string::npos);
}

// The printed scan list shows what the screen shows (weekday, lunar day, holiday), and its 凶项 column
// names a 妨 month and a 黑道日 as well as the rules marked 凶: never 无 on such a day.
TEST(CoupleRecords, TheScanListNamesEveryIllOmen) {
    const auto r = run({"scan", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--year", "2025",
                        "--from", "10", "--to", "10", "--threshold", "85", "--html"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("<th width=\"10%\">日期</th><th width=\"7%\">星期</th><th width=\"7%\">农历</th><th "
                         "width=\"11%\">假日</th>"),
              std::string::npos);
    // 10月2日: 国庆节 off, a 妨翁姑月 and a 黑道日.
    EXPECT_NE(r.out.find("<tr><td>10月2日</td><td>星期四</td><td>十一</td><td>国庆节、中秋节（休）</td><td>87</td>"),
              std::string::npos);
    EXPECT_NE(r.out.find("<td class=\"bad\">妨翁姑月、黑道日、正煞日、死别日</td>"), std::string::npos);
    // No row marked 妨 or 黑道日 says 无 under 凶项.
    int rows = 0;
    for (std::size_t at = r.out.find("<tr><td>10月"); at != std::string::npos;
         at = r.out.find("<tr><td>10月", at + 1)) {
        const std::string row = r.out.substr(at, r.out.find("</tr>", at) - at);
        if (row.find(">妨") != std::string::npos || row.find(">黑道日") != std::string::npos) {
            EXPECT_EQ(row.find("<td class=\"good\">无</td>"), std::string::npos) << row;
        }
        ++rows;
    }
    EXPECT_GT(rows, 5);
}
