/*
 * Checks three things: how the verdicts are judged, how they are written, and the whole
 * compatibility report built from a request. The expected texts are joined from the constant
 * blocks below and compared byte for byte, so the report must close with the banner and then the
 * children, house and season blocks in that order. Every report test starts from request(), which
 * fixes now so that nothing depends on the clock, and swaps in at most one partner's birth. A
 * birth that names no real moment must give only an error: no report and no box date.
 */
#include "matching/compatibility_report.h"

#include "calendar/input_error.h"
#include "couple_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace xichen::matching;
using xichen::calendar::Date;
using xichen::calendar::Moment;

namespace {

// The five-star children block is split across two literals only for layout; it carries the same
// text as the three-star block apart from the stars.
constexpr std::string_view kChildrenFive =
    "【子女同步】：★★★★★\r\n\r\n----"
    "说明：在四柱预测中看头胎子女的性别，男女双方的八字中头胎子女的性别必须一致。\r\n\r\n"
    "\r\n";
constexpr std::string_view kChildrenThree =
    "【子女同步】：★★★\r\n\r\n----说明：在四柱预测中看头胎子女的性别，男女双方的八字中头胎子女的性别必须一致。\r\n\r\n"
    "\r\n";
constexpr std::string_view kHouseFive = "【命宫】：★★★★★\r\n\r\n----说明：以东四命与西四命之说来合，如果相合，"
                                        "那么在购房时，应买与自己命宫相合的房子。\r\n\r\n\r\n";
constexpr std::string_view kHouseThree = "【命宫】：★★★\r\n\r\n----说明：以东四命与西四命之说来合，如果相合，"
                                         "那么在购房时，应买与自己命宫相合的房子。\r\n\r\n\r\n";
constexpr std::string_view kSeasonFive =
    "【年支同气】：★★★★★\r\n\r\n----说明：如寅卯辰会东方木气，虎兔龙结合的机缘就大于其它属相；巳午未会南方火气，"
    "蛇马羊结合的机缘就大于其它属相；申酉戌会西方金气，猴鸡狗结合的机缘就大于其它属相；亥子丑会北方水气，"
    "猪鼠牛结合的机缘就大于其它属相。\r\n\r\n\r\n";
// Unlike kSeasonFive, this block has a blank between the dashes and 说明. Because the comparison is
// exact, that blank is part of what a three-star season verdict must print.
constexpr std::string_view kSeasonThree =
    "【年支同气】：★★★\r\n\r\n---- 说明：如寅卯辰会东方木气，虎兔龙结合的机缘就大于其它属相；巳午未会南方火气，"
    "蛇马羊结合的机缘就大于其它属相；申酉戌会西方金气，猴鸡狗结合的机缘就大于其它属相；亥子丑会北方水气，"
    "猪鼠牛结合的机缘就大于其它属相。\r\n\r\n\r\n";
// The banner that verdictSection puts before the three verdict blocks, and that a whole report
// ends with.
constexpr std::string_view kClosingBanner =
    "\r\n\r\n-------------------------------☆-★-☆---开始合婚---★-☆-★-------------------------------\r\n\r\n";

// Fills only the fields that verdictsOf is given in these cases: the first child, the house group
// text and the year pillar. The other pillars keep their default values.
PartnerReading reading(std::string_view firstChild, std::string house, std::string_view yearPillar) {
    PartnerReading r;
    r.firstChild = firstChild;
    r.houseGroup = std::move(house);
    r.pillars.year = yearPillar;
    return r;
}

// Only now is set. Both partners keep the request's default births, whose readings the later
// comments describe: both first children 女, both 西四命, both born in 申 years, and the woman on
// 1980-06-14.
CompatibilityRequest request() {
    CompatibilityRequest r;
    r.now = Moment{2024, 6, 1, 12, 0, 0};
    return r;
}

using xichen::testing::birth;
using xichen::testing::lunarBirth;

// The report with one partner's birth in place of the window's first one.
CompatibilityResult reportWith(bool isMan, const xichen::calendar::Birth& birth) {
    // The conditional picks which partner's birth to overwrite, so one table of cases can exercise
    // both sides.
    CompatibilityRequest r = request();
    (isMan ? r.man : r.woman).birth = birth;
    return CompatibilityReport(r);
}

} // namespace

// The cases pin how each verdict is decided. Houses match on the 东/西 group alone, even when the
// palaces differ. Year season holds for branches of one group, as 寅 and 辰, or 亥 and 丑 across 子.
TEST(Verdicts, EachVerdictInBothGrades) {
    const struct {
        std::string_view why;
        PartnerReading man, woman;
        Verdicts expected;
    } cases[] = {
        {"all agree", reading("男", "东四命 坎宫", "甲寅"), reading("男", "东四命 离宫", "戊辰"), {true, true, true}},
        {"both west", reading("女", "西四命 坤宫", "庚申"), reading("女", "西四命 艮宫", "甲戌"), {true, true, true}},
        {"none agree",
         reading("男", "东四命 坎宫", "甲寅"),
         reading("女", "西四命 坤宫", "丁巳"),
         {false, false, false}},
        {"亥 and 丑 meet in the north",
         reading("女", "西四命 乾宫", "乙亥"),
         reading("男", "东四命 震宫", "丁丑"),
         {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each field is compared separately, so a failure names the verdict that is wrong.
        const Verdicts v = verdictsOf(c.man, c.woman);
        EXPECT_EQ(v.childrenInStep, c.expected.childrenInStep);
        EXPECT_EQ(v.housesMatch, c.expected.housesMatch);
        EXPECT_EQ(v.yearSeason, c.expected.yearSeason);
    }
}

// True gives the five-star block and false the three-star block, for each verdict on its own. The
// mixed case checks that the house verdict does not leak into its neighbours.
TEST(Verdicts, SectionTexts) {
    EXPECT_EQ(verdictSection({true, true, true}), std::string(kClosingBanner) + std::string(kChildrenFive) +
                                                      std::string(kHouseFive) + std::string(kSeasonFive));
    EXPECT_EQ(verdictSection({false, false, false}), std::string(kClosingBanner) + std::string(kChildrenThree) +
                                                         std::string(kHouseThree) + std::string(kSeasonThree));
    EXPECT_EQ(verdictSection({true, false, true}), std::string(kClosingBanner) + std::string(kChildrenFive) +
                                                       std::string(kHouseThree) + std::string(kSeasonFive));
}

// Lunar 1990 正月初一 resolves to Gregorian 1990-01-27. The line shows that date, the lunar year 己巳
// and the sign 蛇.
TEST(CompatibilityReport, LunarEntryShowsTheGregorianDay) {
    CompatibilityRequest r = request();
    r.man = {"帅哥", lunarBirth(1990, 1, 1, 10, 26)};
    const CompatibilityResult result = CompatibilityReport(r);
    ASSERT_TRUE(result.ok()) << result.error;
    // The man's line is matched whole, down to its spacing and CRLF, so any change in column
    // widths fails here.
    EXPECT_NE(result.report.find(
                  "男方姓名：帅哥    出生时间：公历1990年1月27日10时26分   农历：己巳年正月初一   属相：蛇\r\n"),
              std::string::npos);
    // The box is left on the woman's day.
    EXPECT_EQ(result.boxDate, (Date{1980, 6, 14}));
}

// The same month number with the leap flag on or off must give two different Gregorian days.
TEST(CompatibilityReport, LeapAndPlainMonthsOfALunarYear) {
    // Lunar 2023 had a leap 二月: 闰二月初四 is 2023-03-25, 二月初四 2023-02-23.
    for (const auto& [leap, shown] : {std::pair{true, "公历2023年3月25日4时26分   农历：癸卯年闰二月初四"},
                                      std::pair{false, "公历2023年2月23日4时26分   农历：癸卯年二月初四"}}) {
        CompatibilityRequest r = request();
        r.woman = {"美女", lunarBirth(2023, 2, 4, 4, 26, leap)};
        const CompatibilityResult result = CompatibilityReport(r);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_NE(result.report.find(shown), std::string::npos) << leap;
    }
}

// When the woman is entered in lunar terms, the box takes her resolved Gregorian day, not the
// lunar numbers as typed.
TEST(CompatibilityReport, WomanLunarEntryLeavesHerDayInTheBox) {
    CompatibilityRequest r = request();
    r.woman = {"美女", lunarBirth(1990, 1, 1, 4, 26)};
    const CompatibilityResult result = CompatibilityReport(r);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_NE(result.report.find("女方姓名：美女    出生时间：公历1990年1月27日4时26分"), std::string::npos);
    EXPECT_EQ(result.boxDate, (Date{1990, 1, 27}));
}

// The name is printed with its inner blank, and the minute as 5 rather than 05.
TEST(CompatibilityReport, NamesArePrintedAsTypedAndTheTimeAsItsNumbers) {
    CompatibilityRequest r = request();
    r.man = {"张 三", birth(1980, 4, 5, 10, 5)};
    const CompatibilityResult result = CompatibilityReport(r);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_NE(result.report.find("男方姓名：张 三    出生时间：公历1980年4月5日10时5分   农历："), std::string::npos);
}

// Each case carries exactly one fault. The expected message names the side (男方 or 女方), which
// calendar is meant, and the valid range or the reason.
TEST(CompatibilityReport, EntriesThatNameNoMomentGiveAMessageAndNoReport) {
    const struct {
        std::string_view why;
        bool man;
        xichen::calendar::Birth birth;
        std::string_view message;
    } cases[] = {
        {"30th of a 29-day lunar month", false, lunarBirth(2023, 1, 30, 4, 26),
         "女方的出生日期农历2023年正月三十不存在：农历2023年正月只有29天"},
        {"Gregorian 2月29日 of a common year", true, birth(2023, 2, 29, 10, 26),
         "男方的公历出生日期2023年2月29日不存在"},
        {"minute past 59", false, birth(1980, 6, 14, 4, 75), "女方的出生分钟“75”无效，应为0至59"},
        {"negative hour", true, birth(1980, 6, 14, -1, 26), "男方的出生小时“-1”无效，应为0至23"},
        {"before the calendar's range", true, birth(1901, 2, 18, 10, 26),
         "男方的公历出生日期1901年2月18日超出可计算的范围（1901年2月19日至2048年12月31日）"},
        {"lunar month 13", true, lunarBirth(1990, 13, 1, 10, 26), "男方的出生月份“13”无效，应为1至12"},
        {"a leap month the year lacks", true, lunarBirth(2024, 4, 1, 10, 26, true),
         "男方的出生日期农历2024年闰四月不存在：农历2024年没有闰月"},
        {"another leap month than the year's", false, lunarBirth(2023, 3, 1, 10, 26, true),
         "女方的出生日期农历2023年闰三月不存在：农历2023年的闰月是闰二月，没有闰三月"},
        {"30th of a 29-day leap month", false, lunarBirth(2023, 2, 30, 4, 26, true),
         "女方的出生日期农历2023年闰二月三十不存在：农历2023年闰二月只有29天"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CompatibilityResult result = reportWith(c.man, c.birth);
        EXPECT_FALSE(result.ok());
        // A failed entry must leave the report empty and the box date unset, not just set an
        // error.
        EXPECT_EQ(result.error, c.message);
        EXPECT_TRUE(result.report.empty());
        EXPECT_FALSE(result.boxDate.has_value());
    }
}

// Three whole runs: the default pair gets five stars on every count. A 1982 man keeps a matching
// season but not a matching house. A 1983 man changes only the year branch, so only the season
// falls to three stars.
TEST(CompatibilityReport, ClosingVerdictsOfWholeRuns) {
    // The window's pair: both first children 女, both 西四命, both born in 申 years.
    CompatibilityRequest same = request();
    const CompatibilityResult a = CompatibilityReport(same);
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_TRUE(a.report.ends_with(std::string(kClosingBanner) + std::string(kChildrenFive) + std::string(kHouseFive) +
                                   std::string(kSeasonFive)));

    // A man of 1982 (东四命 离宫, 壬戌 year) with the woman of 1980 (西四命, 申 year: both in 申酉戌).
    CompatibilityRequest other = request();
    other.man = {"帅哥", birth(1982, 4, 5, 10, 26)};
    const CompatibilityResult b = CompatibilityReport(other);
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_NE(b.report.find("男方朝向：东四命 离宫\r\n"), std::string::npos);
    EXPECT_NE(b.report.find(kHouseThree), std::string::npos);
    EXPECT_NE(b.report.find(kSeasonFive), std::string::npos);

    // A man of 1983 (癸亥 year) and the woman of 1980 (申 year): different seasons.
    CompatibilityRequest apart = request();
    apart.man = {"帅哥", birth(1983, 4, 5, 10, 26)};
    const CompatibilityResult c = CompatibilityReport(apart);
    ASSERT_TRUE(c.ok()) << c.error;
    EXPECT_NE(c.report.find(kSeasonThree), std::string::npos);
}

TEST(CompatibilityReport, ElementLineSeparatesEveryPillarEvenWhenOneRepeatsTheYear) {
    // 1980-04-17 10:26 has the pillars 庚申 庚辰 庚申 辛巳: the day pillar repeats the year pillar.
    CompatibilityRequest r = request();
    r.man = {"帅哥", birth(1980, 4, 17, 10, 26)};
    const CompatibilityResult result = CompatibilityReport(r);
    ASSERT_TRUE(result.ok()) << result.error;
    // Confirms the chosen birth really repeats the year pillar in the day column before the
    // element line is checked.
    ASSERT_NE(result.report.find("生辰八字：庚申     庚辰     庚申     辛巳\r\n"), std::string::npos);
    const std::string label = "四柱五行：";
    const std::size_t from = result.report.find(label);
    ASSERT_NE(from, std::string::npos);
    const std::size_t start = from + label.size();
    const std::string line = result.report.substr(start, result.report.find("\r\n", start) - start);
    // Four groups of two two-character labels (each character three bytes), one blank between groups.
    std::vector<std::string> groups;
    // Splits the element line on blanks. Taking std::min with line.size() turns npos into the end
    // of the line, and the <= bound lets the last group in. Four groups of 12 bytes with three
    // blanks make 51 bytes: the last group spans 39 to 51, and at becomes 52, which ends the loop.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t blank = std::min(line.find(' ', at), line.size());
        groups.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    // A trailing or doubled blank would add an empty group and fail this count.
    ASSERT_EQ(groups.size(), 4u) << line;
    for (const std::string& group : groups)
        EXPECT_EQ(group.size(), 12u) << line;
    // The element text follows the pillar, not its position, so columns one and three must be
    // equal.
    EXPECT_EQ(groups[0], groups[2]); // the same pillar 庚申
}
