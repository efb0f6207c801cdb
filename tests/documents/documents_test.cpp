// The documents and their renderings: what the verdict section says, escaping of every text a user
// typed (HTML, iCalendar, CSV), line folding and stable event identifiers.
#include "cli_run.h"
#include "couple_records.h"
#include "documents/builders.h"
#include "documents/csv.h"
#include "documents/html.h"
#include "documents/icalendar.h"

#include <gtest/gtest.h>

namespace xichen::documents {
namespace {

using cli::testing::run;

// The tool refuses control characters in any argument, so the line break of a typed name is tried on
// the renderers directly.
const std::string kHostileName = "<b>\"Tom\" & 'Ann', Jr; 二行";

std::vector<std::string> analyzeArgs(std::string format, std::string groomName = kHostileName) {
    return {"analyze", "--groom",    "1988-03-12 08:30",    "--bride",    "1990-07-21 14:05",
            "--date",  "2025-10-12", "--groom-name",        groomName,    "--bride-name",
            "李四",    "--now",      "2025-01-01 12:00:00", "--" + format};
}

// The content lines of an iCalendar text, continuation lines joined back.
std::vector<std::string> unfolded(const std::string& ics) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < ics.size()) {
        const std::size_t end = ics.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends in CRLF";
        if (end == std::string::npos)
            break;
        const std::string line = ics.substr(pos, end - pos);
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        pos = end + 2;
    }
    return lines;
}

std::string property(const std::vector<std::string>& lines, std::string_view name) {
    for (const std::string& line : lines)
        if (line.starts_with(std::string(name) + ":"))
            return line.substr(name.size() + 1);
    return {};
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size())
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

TEST(Escaping, ANameOfMarkupQuotesAndSeparatorsStaysText) {
    const auto html = run(analyzeArgs("html"));
    ASSERT_EQ(html.code, 0) << html.err;
    EXPECT_NE(html.out.find("<td>&lt;b&gt;&quot;Tom&quot; &amp; &#39;Ann&#39;, Jr; 二行</td>"), std::string::npos);
    EXPECT_EQ(html.out.find("<b>"), std::string::npos);
    EXPECT_EQ(html.out.find("\"Tom\""), std::string::npos);

    const auto ics = run(analyzeArgs("ics"));
    ASSERT_EQ(ics.code, 0) << ics.err;
    EXPECT_EQ(property(unfolded(ics.out), "SUMMARY"),
              "<b>\"Tom\" & 'Ann'\\, Jr\\; 二行、李四 结婚吉日：吉 31 项，凶 4 项");

    EXPECT_EQ(escapeIcalText("二\n行"), "二\\n行");
    EXPECT_EQ(csvField("<b>\"Tom\" & 'Ann', Jr; 二\n行"), "\"<b>\"\"Tom\"\" & 'Ann', Jr; 二\n行\"");
}

// A groom of 1988-03-12 08:30 (parents 龙 and 蛇) and a bride of 1990-07-21 14:05, the wedding on 2025-10-12.
analysis::CoupleRequest weddingOf1988And1990() {
    using xichen::testing::birth;
    return {xichen::testing::couple(birth(1988, 3, 12, 8, 30), birth(1990, 7, 21, 14, 5)),
            xichen::testing::weddingDay(2025, 10, 12)};
}

// The window hands names over as typed: a line break among the marks stays text in every rendering.
TEST(Escaping, ALineBreakInATypedNameStaysText) {
    const std::string name = "<b>\"Tom\" & 'Ann', Jr; 二\n行";
    analysis::CoupleRequest request = weddingOf1988And1990();
    request.couple.groomName = name;
    request.couple.brideName = "李四";
    const analysis::AnalysisResult result = analysis::DetailedAnalysis(request);
    ASSERT_TRUE(result.ok());
    const Document d = analysisDocument(result, AnalysisForm::Detailed, {2025, 1, 1, 12, 0, 0});
    const std::string html = renderHtml(d);
    EXPECT_NE(html.find("<td>&lt;b&gt;&quot;Tom&quot; &amp; &#39;Ann&#39;, Jr; 二\n行</td>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(property(unfolded(renderIcalendar(d)), "SUMMARY"),
              "<b>\"Tom\" & 'Ann'\\, Jr\\; 二\\n行、李四 结婚吉日：吉 31 项，凶 4 项");
}

TEST(Csv, FormulaCellsAreNeutralisedAndNumbersStayNumbers) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=A1,B1", "\"'=A1,B1\""},
        {"-3", "-3"},
        {"95", "95"},
        {"妨父母月", "妨父母月"},
        {"a\"b", "\"a\"\"b\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.in), c.out) << c.in;
    EXPECT_EQ(csvRecord({"日期", "=x", "1"}), "日期,'=x,1\r\n");
}

// Where each fold falls, octet by octet: a physical line is full at 75 octets (a continuation's leading space
// among them), and a character that would reach the 76th moves whole to the next line.
TEST(Icalendar, FoldsExactlyAt75Octets) {
    const auto times = [](int n, std::string_view text) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> physical; // without their CRLF
    } cases[] = {
        {"ASCII, 200 octets",
         std::string(200, 'x'),
         {std::string(75, 'x'), " " + std::string(74, 'x'), " " + std::string(51, 'x')}},
        {"ASCII, 149 octets: two full lines",
         std::string(149, 'x'),
         {std::string(75, 'x'), " " + std::string(74, 'x')}},
        {"CJK filling the first line exactly",
         "SUMMARY:x" + times(40, "吉"),
         {"SUMMARY:x" + times(22, "吉"), " " + times(18, "吉")}},
        {"CJK that would straddle the 75th octet",
         "SUMMARY:" + times(30, "吉"),
         {"SUMMARY:" + times(22, "吉"), " " + times(8, "吉")}},
        {"a continuation filled exactly",
         "SUMMARY:x" + times(22, "吉") + "ab" + times(24, "吉") + "c",
         {"SUMMARY:x" + times(22, "吉"), " ab" + times(24, "吉"), " c"}},
        {"a four-octet character at the edge", std::string(73, 'x') + "😀" + "y", {std::string(73, 'x'), " 😀y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;
        for (const std::string& line : c.physical)
            expected += line + "\r\n";
        EXPECT_EQ(foldIcalLine(c.line), expected);
    }
}

TEST(Icalendar, FoldsAt75OctetsWithoutSplittingACharacter) {
    std::string cjk;
    for (int i = 0; i < 100; ++i)
        cjk += i % 3 ? "吉" : "a";
    for (const std::string& line : {std::string(75, 'x'), std::string(76, 'x'), "DESCRIPTION:" + cjk}) {
        const std::string folded = foldIcalLine(line);
        EXPECT_EQ(unfolded(folded), std::vector<std::string>{line});
        std::size_t pos = 0;
        for (std::size_t end; (end = folded.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
            const std::string_view physical(folded.data() + pos, end - pos);
            EXPECT_LE(physical.size(), 75u);
            EXPECT_TRUE(validUtf8(physical)) << physical;
        }
    }
    EXPECT_EQ(foldIcalLine(std::string(75, 'x')).size(), 77u);
    EXPECT_EQ(escapeIcalText("a\\b;c,d\r\ne\nf"), "a\\\\b\\;c\\,d\\ne\\nf");
}

TEST(Icalendar, TheSameCoupleAndDayKeepTheirUid) {
    const auto first = unfolded(run(analyzeArgs("ics", "张三")).out);
    const auto again = unfolded(run(analyzeArgs("ics", "张三")).out);
    const auto other = unfolded(run(analyzeArgs("ics", "张四")).out);
    EXPECT_EQ(property(first, "UID"), property(again, "UID"));
    EXPECT_NE(property(first, "UID"), property(other, "UID"));
    EXPECT_TRUE(property(first, "UID").starts_with("20251012-"));
    // The chosen day's event takes the couple's first ceremony hour (未 13:00-15:00 China Standard Time).
    EXPECT_EQ(property(first, "DTSTART"), "20251012T050000Z");
    EXPECT_EQ(property(first, "DTEND"), "20251012T070000Z");
    EXPECT_EQ(property(first, "DTSTAMP"), "20250101T040000Z"); // 12:00 China Standard Time
}

TEST(AnalysisDocument, TheVerdictComesFirstAndNamesTheBadRules) {
    const analysis::AnalysisResult result = analysis::DetailedAnalysis(weddingOf1988And1990());
    ASSERT_TRUE(result.ok());
    const Document d = analysisDocument(result, AnalysisForm::Detailed, {2025, 1, 1, 12, 0, 0});
    ASSERT_GE(d.sections.size(), 4u);
    EXPECT_EQ(d.sections[0].heading, "结论");
    EXPECT_EQ(d.sections[0].paragraphs,
              (std::vector<std::string>{"共分析 37 项：吉 31 项，凶 4 项，平 2 项。",
                                        "凶：妨父母月分析、阴阳不将日分析、月厌日分析、受死日分析。"}));
    ASSERT_TRUE(d.sections[1].table);
    EXPECT_EQ(d.sections[1].table->rows.size(), result.findings.size());
    EXPECT_EQ(d.sections[1].table->rows[3][3].verdict, Verdict::Bad); // 妨父母月分析: 凶
    EXPECT_EQ(d.sections[1].table->rows[0][3].verdict, Verdict::Good);
    // Every line of the report is in the document, as the report writes it.
    const std::vector<std::string>& report = d.sections.back().paragraphs;
    for (const std::string& line : reportLines(result.report))
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
    EXPECT_EQ(d.people.rows[0][3].text, "戊辰 乙卯 丙寅 壬辰");
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_NE(d.events[0].description.find("本日吉时是：子时，丑时，辰时，巳时，未时，戌时"), std::string::npos);
}

// The 吉日列表 of a scan: the days' table with its note, or, when no day reaches the limit, the line that says
// so and no table of column titles over no row.
TEST(ScanDocument, ASpanWithoutADayHasNoEmptyTable) {
    const struct {
        const char* threshold;
        bool days;
    } cases[] = {{"80", true}, {"100", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        const auto r =
            run({"scan", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--year", "2025", "--from", "10",
                 "--to", "10", "--threshold", c.threshold, "--now", "2025-01-01 12:00:00", "--html"});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::size_t list = r.out.find(">吉日列表</h2>");
        ASSERT_NE(list, std::string::npos);
        const std::string section = r.out.substr(list, r.out.find("<h2", list) - list);
        EXPECT_EQ(section.find("<table") != std::string::npos, c.days) << section;
        EXPECT_EQ(section.find("表中“凶项”") != std::string::npos, c.days) << section;
        EXPECT_EQ(section.find("所选范围内没有评分高于界线的日子") != std::string::npos, !c.days) << section;
    }
}

// The 合婚 document's people say, after each birth as entered, the moment their pillars were read from, as
// the other documents do: the Gregorian date of a lunar birth, the standard time of a summer clock, the true
// solar time of a birthplace; a birth read as entered says nothing more.
TEST(MatchDocument, EachPersonSaysTheMomentUsed) {
    const struct {
        std::vector<std::string> options;
        const char* man;
        const char* woman;
    } cases[] = {
        {{}, "公历（阳历） 1990年7月4日 10时30分", "公历（阳历） 1988年7月15日 10时0分"},
        {{"--man-lunar", "--man-place", "乌鲁木齐"},
         "农历（阴历） 1990年闰5月12日 10时30分（公历 1990年7月4日，真太阳时 1990年7月4日8时16分38秒）",
         "公历（阳历） 1988年7月15日 10时0分"},
        {{"--clock-time", "--woman-longitude", "120"},
         "公历（阳历） 1990年7月4日 10时30分（北京标准时间 1990年7月4日9时30分30秒）",
         "公历（阳历） 1988年7月15日 10时0分（北京标准时间 1988年7月15日9时0分30秒，真太阳时 1988年7月15日8时54分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.man);
        std::vector<std::string> args{"match",           "--man", "1990-7-4 10:30",      "--woman",
                                      "1988-7-15 10:00", "--now", "2026-12-01 12:00:00", "--html"};
        if (!c.options.empty() && c.options[0] == "--man-lunar")
            args[2] = "1990-闰5-12 10:30";
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("<tr><td>男方</td><td>帅哥</td><td>" + std::string(c.man) + "</td>"), std::string::npos)
            << r.out.substr(r.out.find("男方"), 600);
        EXPECT_NE(r.out.find("<tr><td>女方</td><td>美女</td><td>" + std::string(c.woman)), std::string::npos)
            << r.out.substr(r.out.find("女方"), 600);
    }
}

TEST(Tool, FormatsExcludeEachOther) {
    auto args = analyzeArgs("html");
    args.push_back("--ics");
    const auto r = run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "xichen: error: --html 与 --ics 只能选一个\n");
    EXPECT_EQ(run({"chart", "--birth", "1990-07-21 14:05:00", "--sex", "女", "--ics"}).code, 2);
}

} // namespace
} // namespace xichen::documents
