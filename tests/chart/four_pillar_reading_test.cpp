/*
 * Calls FourPillarReading directly and checks the report text and the fields returned beside it.
 * requestOf turns a Gregorian moment into a request with a fixed current time, so reports differ
 * only by birth and sex. linesOf and lineStarting split the CRLF report so that a test can pick
 * out one labelled line. The tests cover the date lines, the hidden-stem and ten-god rows, the
 * main-energy counts, when useful elements reach the box, the current-luck line, and which inputs
 * are accepted.
 */
#include "chart/four_pillar_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xichen::chart {
namespace {

using calendar::Moment;

// Only the Gregorian fields are set; kind and place stay as default-constructed. now is fixed so
// that the current-luck line does not depend on the clock.
FourPillarReadingRequest requestOf(const Moment& birth, Sex sex = Sex::Male) {
    FourPillarReadingRequest r;
    r.birth.year = birth.year;
    r.birth.month = birth.month;
    r.birth.day = birth.day;
    r.birth.hour = birth.hour;
    r.birth.minute = birth.minute;
    r.birth.second = birth.second;
    r.sex = sex;
    r.now = {2026, 6, 1, 12, 0, 0};
    return r;
}

// Splits on CRLF only, so a bare LF stays inside a line; the text after the last CRLF is always
// added, so a report ending in CRLF gives a final empty line.
std::vector<std::string> linesOf(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(report.substr(start, end - start));
    lines.push_back(report.substr(start));
    return lines;
}

// The line that starts with `label`, or "" when there is none.
std::string lineStarting(const std::string& report, std::string_view label) {
    // rfind from position 0 is a prefix test, so only the first line that begins with the label is
    // returned.
    for (const std::string& line : linesOf(report))
        if (line.rfind(label, 0) == 0)
            return line;
    return {};
}

TEST(FourPillarReading, DateLinesShowTheTimeDownToItsLastNonZeroField) {
    struct Case {
        Moment birth;
        const char* solar;
        const char* lunar;
    };
    const Case cases[] = {
        {{1990, 5, 15, 0, 0, 0}, "公历：1990年5月15日", "农历：庚午年四月廿一日0时0分0"},
        {{1990, 5, 15, 9, 0, 0}, "公历：1990年5月15日9时", "农历：庚午年四月廿一日9时0分0"},
        {{1990, 5, 15, 9, 30, 0}, "公历：1990年5月15日9时30分", "农历：庚午年四月廿一日9时30分0"},
        {{1990, 5, 15, 9, 30, 30}, "公历：1990年5月15日9时30分30秒", "农历：庚午年四月廿一日9时30分30"},
        {{1990, 6, 23, 23, 5, 7}, "公历：1990年6月23日23时5分7秒", "农历：庚午年闰五月初一日23时5分7"},
    };
    // The Gregorian line drops trailing zero fields (9:00:00 prints only 9时), while the lunar line
    // always shows hour, minute and second.
    for (const Case& c : cases) {
        SCOPED_TRACE(calendar::isoText(c.birth));
        const FourPillarReadingResult result = FourPillarReading(requestOf(c.birth));
        ASSERT_TRUE(result.ok()) << result.error;
        const std::vector<std::string> lines = linesOf(result.report);
        // At least five lines are needed: the asterisk row, a blank line, the Gregorian line, a
        // line not checked here, and the lunar line.
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], std::string(60, '*'));
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], c.solar);
        EXPECT_EQ(lines[4], c.lunar);
        EXPECT_EQ(result.boxDate, c.birth.date());
    }
}

TEST(FourPillarReading, FourZiBranchesHideFourGui) {
    // 1912-12-14 00:30 is 壬子 壬子 甲子 甲子.
    const FourPillarReadingResult result = FourPillarReading(requestOf({1912, 12, 14, 0, 30, 0}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(lineStarting(result.report, "八字："), "八字：  壬  子      壬  子      甲  子      甲  子");
    EXPECT_EQ(lineStarting(result.report, "支藏："), "支藏：  癸    癸    癸    癸   ");
    EXPECT_EQ(lineStarting(result.report, "藏五行："), "藏五行：水    水    水    水   ");
    // The day stem is 日主, never 比肩, although the hour stem 甲 is 比肩 of it.
    EXPECT_EQ(lineStarting(result.report, "十神："), "十神：  偏印        偏印        日主        比肩");
    // Two 壬 stems and four 子 branches whose main energy is 水 give six water, and the two 甲 stems
    // give two wood.
    EXPECT_EQ(lineStarting(result.report, "八字五行个数（本气）"),
              "八字五行个数（本气）  ：0个金，2个木，6个水，0个火，0个土。");
}

TEST(FourPillarReading, MainEnergyCountsAlwaysAddUpToEight) {
    for (const Moment birth : {Moment{1950, 1, 1, 1}, Moment{1986, 2, 20, 9, 30, 30}, Moment{2046, 2, 25, 21, 30},
                               Moment{2030, 7, 31, 23, 59, 59}}) {
        SCOPED_TRACE(calendar::isoText(birth));
        const std::string line = lineStarting(FourPillarReading(requestOf(birth)).report, "八字五行个数（本气）  ：");
        int total = 0;
        // The search starts at the full-width colon because the label itself contains 个; for each
        // 个, the loop walks back over ASCII digits to read the count just before it.
        for (std::size_t at = line.find("个", line.find("：")); at != std::string::npos; at = line.find("个", at + 1)) {
            std::size_t digits = at;
            while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9')
                --digits;
            total += std::stoi(line.substr(digits, at - digits));
        }
        // Four stems plus the main energies of four branches make eight.
        EXPECT_EQ(total, 8);
    }
}

TEST(FourPillarReading, UsefulElementsGoToTheBoxOnlyForABalancedChartWhenNotTicked) {
    // 2046-02-25 21:30 is 丙寅 庚寅 乙卯 丁亥, balanced with 金水; 1980-06-20 03:30 is 庚申 壬午 甲子 丙寅, D = −30.
    const Moment balanced{2046, 2, 25, 21, 30};
    const Moment unbalanced{1980, 6, 20, 3, 30};
    EXPECT_EQ(FourPillarReading(requestOf(balanced)).useful, "金水");

    FourPillarReadingRequest ticked = requestOf(balanced);
    ticked.customUseful = true;
    ticked.usefulText = "木火";
    const FourPillarReadingResult kept = FourPillarReading(ticked);
    EXPECT_EQ(kept.useful, std::nullopt);
    // Ticking the box changes only useful; the report is identical.
    EXPECT_EQ(kept.report, FourPillarReading(requestOf(balanced)).report);

    FourPillarReadingRequest other = requestOf(unbalanced);
    other.usefulText = "土";
    // usefulText without customUseful: an unbalanced chart still gives no useful elements.
    EXPECT_EQ(FourPillarReading(other).useful, std::nullopt);
    // The computed 金水 appears only in the useful field, never in the report text.
    EXPECT_EQ(FourPillarReading(requestOf(balanced)).report.find("金水"), std::string::npos);
}

TEST(FourPillarReading, RunningTwiceGivesTheSameReport) {
    const FourPillarReadingRequest r = requestOf({1986, 2, 20, 9, 30, 30}, Sex::Female);
    // Equal reports from two calls show that no state kept between calls changes the output.
    EXPECT_EQ(FourPillarReading(r).report, FourPillarReading(r).report);
}

TEST(FourPillarReading, TheCurrentLuckLineNamesTheCurrentPillarAndTheCurrentMonth) {
    // 1986-02-20 09:30:30, a man (丙 year: forward), starts at 4 years; in 2026 he is 40: the fourth pillar.
    FourPillarReadingRequest r = requestOf({1986, 2, 20, 9, 30, 30});
    r.now = {2026, 12, 13, 10, 0, 0};
    // The month pillar 庚寅 runs forward to 辛卯, 壬辰, 癸巳 and 甲午; pillars begin at ages 4, 14, 24 and
    // 34, so age 40 falls in the fourth.
    EXPECT_EQ(lineStarting(FourPillarReading(r).report, "当前行运："), "当前行运：甲午运  丙午年  庚子月");
    // Past the tenth pillar's start the line keeps naming the tenth: born 1912 in the 壬子 month, a man
    // (壬 year: forward 癸丑 … 壬戌) is 136 in 2048.
    r = requestOf({1912, 12, 14, 0, 30, 0});
    r.now = {2048, 6, 1, 12, 0, 0};
    // Forward from 壬子, the tenth pillar is 壬戌; at age 2048 − 1912 = 136, the index stays at that
    // last pillar.
    EXPECT_EQ(lineStarting(FourPillarReading(r).report, "当前行运："), "当前行运：壬戌运  戊辰年  丁巳月");
}

TEST(FourPillarReading, ImpossibleInputsGiveAnErrorAndNoReport) {
    struct Case {
        Moment birth;
        const char* why;
    };
    const Case cases[] = {
        {{2023, 2, 29, 10, 0, 0}, "a day that does not exist"},
        {{1901, 2, 18, 10, 0, 0}, "before the calendar's first day"},
        {{2049, 1, 1, 10, 0, 0}, "after its last day"},
        {{2000, 1, 1, 24, 0, 0}, "hour 24"},
        {{2000, 1, 1, 10, 60, 0}, "minute 60"},
        {{2000, 1, 1, 10, 0, -1}, "second -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FourPillarReadingResult result = FourPillarReading(requestOf(c.birth));
        EXPECT_FALSE(result.ok());
        // A refused input leaves both the report and the useful field empty.
        EXPECT_TRUE(result.report.empty());
        EXPECT_FALSE(result.useful.has_value());
    }
    FourPillarReadingRequest late = requestOf({2000, 1, 1, 10, 0, 0});
    late.now = {2049, 1, 1, 0, 0, 0};
    // A current time past the last supported day is refused even when the birth itself is valid.
    EXPECT_FALSE(FourPillarReading(late).ok());
    // The first and last supported moments are both accepted, so the range is inclusive at both
    // ends.
    EXPECT_TRUE(FourPillarReading(requestOf({1901, 2, 19, 0, 0, 0})).ok());
    EXPECT_TRUE(FourPillarReading(requestOf({2048, 12, 31, 23, 59, 59})).ok());
}

} // namespace
} // namespace xichen::chart
