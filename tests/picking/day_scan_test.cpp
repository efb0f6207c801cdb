// The day scan: columns, points, threshold, span, and agreement with the detailed analysis.
#include "analysis/analysis.h"
#include "analysis/findings.h"
#include "couple_records.h"
#include "picking/day_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace xichen::picking {
namespace {

using xichen::testing::birth;

// A groom of 甲子 (1984-03-01) and a bride of 丙寅, 虎 (1986-07-12); the groom's parents 龙 and 蛇.
calendar::Couple couple() {
    return xichen::testing::couple(birth(1984, 3, 1, 10, 16), birth(1986, 7, 12, 8, 5));
}

ScanRequest scan(int year, int first, int last, bool thresholdOn = false, int limit = 95) {
    ScanRequest r;
    r.range = {year, first, last};
    r.couple = couple();
    r.threshold = {thresholdOn, limit};
    return r;
}

// A one-year request as the front ends run it: the year request's checks, then the months as a span; the
// rows of the days kept.
struct YearRows {
    std::string error;
    std::string report;
    std::vector<PickedDayRow> rows;
    bool ok() const { return error.empty(); }
};

YearRows yearScan(const ScanRequest& request) {
    YearRows out;
    if (out.error = YearScanError(request); !out.error.empty())
        return out;
    SpanScanRequest span;
    span.first = {request.range.year, request.range.firstMonth};
    span.last = {request.range.year, request.range.lastMonth};
    span.couple = request.couple;
    span.threshold = request.threshold;
    SpanScanResult result = ScanSpan(span);
    out.error = std::move(result.error);
    out.report = std::move(result.report);
    for (ScannedDay& day : result.days)
        if (day.kept)
            out.rows.push_back(std::move(day.row));
    return out;
}

const PickedDayRow* rowOf(const YearRows& r, std::string_view date) {
    for (const PickedDayRow& row : r.rows)
        if (row.text(0) == date)
            return &row;
    return nullptr;
}

// Points of each verdict column as the scoring table gives them: a "凶" costs these points.
const std::map<int, int> kPoints = {
    {2, 5},  {3, 5},  {6, 4},  {7, 3},  {8, 4},  {9, 4},  {10, 4}, {11, 3}, {12, 3}, {13, 3},
    {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3},
    {24, 3}, {25, 3}, {28, 3}, {29, 3}, {30, 3}, {31, 3}, {32, 3}, {33, 3}, {34, 4}, {35, 4},
};
const std::map<std::string, int> kMonthPoints = {{"大利月", 0},   {"小利月", 0},   {"妨翁姑月", 4},
                                                 {"妨父母月", 4}, {"妨新郎月", 5}, {"妨新娘月", 5}};

TEST(DayScan, EveryRowScoresAsTheScoringTableSays) {
    for (const int year : {2023, 2024}) {
        const YearRows r = yearScan(scan(year, 1, 12));
        ASSERT_TRUE(r.ok()) << r.error;
        for (const PickedDayRow& row : r.rows) {
            SCOPED_TRACE(std::to_string(year) + "年" + row.text(0));
            int score = 100;
            for (const auto& [column, points] : kPoints) {
                EXPECT_TRUE(row.text(column) == "吉" || row.text(column) == "凶") << column;
                if (row.text(column) == "凶")
                    score -= points;
            }
            for (const int column : {26, 27})
                EXPECT_TRUE(row.text(column) == "吉" || row.text(column) == "平") << column;
            ASSERT_TRUE(kMonthPoints.contains(row.text(4))) << row.text(4);
            score -= kMonthPoints.at(row.text(4));
            ASSERT_TRUE(row.text(5) == "黄道日" || row.text(5) == "黑道日");
            if (row.text(5) == "黑道日")
                score -= 3;
            EXPECT_EQ(row.score, score);
            EXPECT_EQ(row.text(1), std::to_string(score));
        }
    }
}

TEST(DayScan, CellsHoldTheRuleAndTheVerdictAndAreWrittenOnlyWhenShown) {
    // 2024-03-12 (see below) with the groom's mother 不详: her column is 未判 and costs no points.
    using analysis::MonthCategory;
    using analysis::RuleId;
    using analysis::ScanCell;
    using enum analysis::Verdict;
    ScanRequest request = scan(2024, 3, 3);
    request.couple.parents.mother.reset(); // 不详
    const YearRows r = yearScan(request);
    ASSERT_TRUE(r.ok()) << r.error;
    const PickedDayRow* row = rowOf(r, "3月12日");
    ASSERT_NE(row, nullptr);
    const struct {
        std::size_t column;
        std::optional<ScanCell> cell;
        std::string_view text;
    } cases[] = {
        {0, std::nullopt, "3月12日"},
        {1, std::nullopt, "81"},
        {2, ScanCell{RuleId::GroomForbiddenYear, Good, std::nullopt}, "吉"},
        {4, ScanCell{RuleId::WeddingMonth, Good, MonthCategory::GreatFavour}, "大利月"},
        {5, ScanCell{RuleId::PathStar, Bad, std::nullopt}, "黑道日"},
        {6, ScanCell{RuleId::YinYangJiang, Bad, std::nullopt}, "凶"},
        {12, ScanCell{RuleId::HeKui, NotJudged, std::nullopt}, "未判"},
        {26, ScanCell{RuleId::TianDi, Even, std::nullopt}, "平"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kPickedDayColumns[c.column].title);
        EXPECT_EQ(row->cells[c.column], c.cell);
        EXPECT_EQ(row->text(c.column), c.text);
    }
    // A month the bride's category harms writes the category; the 大利月 and 小利月 as their names.
    EXPECT_EQ(analysis::cellText({RuleId::HarmsGroom, Bad, MonthCategory::HarmsGroom}), "妨新郎月");
    EXPECT_EQ(analysis::cellText({RuleId::WeddingMonth, Good, MonthCategory::MinorFavour}), "小利月");
    EXPECT_EQ(analysis::cellText({RuleId::PathStar, Good, std::nullopt}), "黄道日");
}

TEST(DayScan, VerdictsOfHandCheckedDays) {
    struct Case {
        int year;
        int month;
        const char* date;
        std::map<int, std::string> cells; // every column not listed is "吉", "平" (26, 27) or "黄道日" (5)
        int score;
    } cases[] = {
        // 2024-03-12 (乙亥 in the month 丁卯, name 二): not a 不将日, 河魁 of the mother 蛇 in a 龙 year, 冲妻星
        // of the groom's 甲, 相破 and 勾绞 of the bride's 寅, 四穷 in spring, 玄武 a 黑道 star.
        {2024,
         3,
         "3月12日",
         {{4, "大利月"}, {5, "黑道日"}, {6, "凶"}, {12, "凶"}, {18, "凶"}, {25, "凶"}, {29, "凶"}, {33, "凶"}},
         78},
        // 2024-03-05: 惊蛰 at 10:22:46, so the month name is already 二 (the bride's 大利月) while the month pillar
        // at 09:30:30 is still 丙寅: the 黄道 star of 寅 with the day 戊辰 is 金贵.
        {2024, 3, "3月5日", {{4, "大利月"}, {5, "黄道日"}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const YearRows r = yearScan(scan(c.year, c.month, c.month));
        const PickedDayRow* row = rowOf(r, c.date);
        ASSERT_NE(row, nullptr);
        for (int column = 2; column < kPickedDayColumnCount; ++column) {
            if (c.cells.contains(column)) {
                EXPECT_EQ(row->text(column), c.cells.at(column)) << kPickedDayColumns[column].title;
            } else if (c.score >= 0 && column != 4) {
                const std::string_view plain = column == 5 ? "黄道日" : column == 26 || column == 27 ? "平" : "吉";
                EXPECT_EQ(row->text(column), plain) << kPickedDayColumns[column].title;
            }
        }
        if (c.score >= 0) {
            EXPECT_EQ(row->score, c.score);
        }
    }
}

TEST(DayScan, ThresholdIsStrictlyAbove) {
    // In 2023 this couple has days scoring 95 (2月1日, 妨新郎月), 96 (3月13日) and 100 (10月3日).
    const YearRows all = yearScan(scan(2023, 1, 12));
    ASSERT_EQ(rowOf(all, "2月1日")->score, 95);
    ASSERT_EQ(rowOf(all, "3月13日")->score, 96);
    ASSERT_EQ(rowOf(all, "10月3日")->score, 100);

    const YearRows at95 = yearScan(scan(2023, 1, 12, true, 95));
    EXPECT_EQ(rowOf(at95, "2月1日"), nullptr);
    EXPECT_NE(rowOf(at95, "3月13日"), nullptr);
    for (const PickedDayRow& row : at95.rows)
        EXPECT_GT(row.score, 95);

    const YearRows at94 = yearScan(scan(2023, 1, 12, true, 94));
    EXPECT_NE(rowOf(at94, "2月1日"), nullptr);

    EXPECT_TRUE(yearScan(scan(2023, 1, 12, true, 100)).rows.empty());
    EXPECT_EQ(yearScan(scan(2023, 1, 12, true, 99)).rows.size(), 1u);
    // Off lists every day, low scores too.
    EXPECT_EQ(all.rows.size(), 365u);
}

TEST(DayScan, RowsInDateOrderAndLeapFebruary) {
    const YearRows leap = yearScan(scan(2024, 2, 2));
    ASSERT_EQ(leap.rows.size(), 29u);
    EXPECT_EQ(leap.rows.front().text(0), "2月1日");
    EXPECT_EQ(leap.rows.back().text(0), "2月29日");
    EXPECT_EQ(yearScan(scan(2023, 2, 2)).rows.size(), 28u);
    const YearRows span = yearScan(scan(2024, 9, 10));
    ASSERT_EQ(span.rows.size(), 61u);
    EXPECT_EQ(span.rows[29].text(0), "9月30日");
    EXPECT_EQ(span.rows[30].text(0), "10月1日");
}

TEST(DayScan, ReversedSpanOrLimitOutOfRangeIsBadInput) {
    // A first month after the last cannot be told from "no day above the limit" by an empty list.
    EXPECT_EQ(yearScan(scan(2024, 5, 3)).error, "起始月份晚于结束月份（2024年5月至2024年3月），没有日子可挑选");
    // Months that overflow a count of months are named, not wrapped.
    EXPECT_EQ(yearScan(scan(2024, -999999999, 2147483647)).error.rfind("2024年-999999999月无法挑选", 0), 0u);
    EXPECT_EQ(yearScan(scan(2024, 3, 3, true, INT_MIN)).error, "分数界线“-2147483648”超出范围，应为0至100");
    EXPECT_EQ(yearScan(scan(2024, 3, 3, true, 101)).error, "分数界线“101”超出范围，应为0至100");
    EXPECT_TRUE(yearScan(scan(2024, 3, 3, true, 100)).ok());
    EXPECT_TRUE(yearScan(scan(2024, 3, 3, false, -5)).ok()); // a limit not used is not read
}

TEST(DayScan, ALimitOfZeroListsEveryDayButABirthThatDoesNotExistIsRefused) {
    // A limit of 0 (the window's reading of a limit that is no number) keeps every day; a birth the calendar
    // cannot place is refused in the analyses' words, before any day is judged.
    const YearRows result = yearScan(scan(2024, 3, 3, true, 0));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.rows.size(), 31u);
    ScanRequest r = scan(2024, 3, 3, true, 0);
    r.couple.groom.hour = 24;
    EXPECT_EQ(yearScan(r).error, "新郎出生时间的小时“24”无效，应为0至23");
}

TEST(DayScan, ASpanOrYearTheCalendarCannotPlaceGivesAMessage) {
    for (const ScanRequest& request :
         {scan(0, 1, 2), scan(1901, 1, 3), scan(2049, 1, 1), scan(2024, 0, 2), scan(2024, 11, 13)}) {
        SCOPED_TRACE(std::to_string(request.range.year) + " " + std::to_string(request.range.firstMonth) + "-" +
                     std::to_string(request.range.lastMonth));
        const YearRows r = yearScan(request);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.rows.empty());
    }
    ScanRequest badBirth = scan(2024, 1, 1);
    badBirth.couple.bride.day = 31;
    badBirth.couple.bride.month = 2;
    EXPECT_FALSE(yearScan(badBirth).ok());
    // The first month of 1901 the calendar can place whole is 三月.
    EXPECT_TRUE(yearScan(scan(1901, 3, 3)).ok());
}

// The scan column that shares a verdict with each row of the detailed analysis.
const std::map<std::string, int> kColumnOfRow = {
    {"新郎禁婚年", 2},      {"新娘禁婚年", 3},  {"阴阳不将日分析", 6}, {"月厌日分析", 7},  {"杨公忌日分析", 8},
    {"周堂分析", 9},        {"红沙分析", 10},   {"是否天罡日", 11},    {"是否河魁日", 12}, {"受死日分析", 13},
    {"四绝日分析", 14},     {"四离日分析", 15}, {"天狗日分析", 16},    {"正煞日分析", 17}, {"冲妻星分析", 18},
    {"冲天官分析", 19},     {"冲夫星分析", 20}, {"冲天嗣分析", 21},    {"是否相冲", 22},   {"是否相刑", 23},
    {"是否相害", 24},       {"是否相破", 25},   {"天帝日分析", 26},    {"天后日分析", 27}, {"犯当梁分析", 28},
    {"犯勾绞分析", 29},     {"五离日分析", 30}, {"死别日分析", 31},    {"四忌日分析", 32}, {"四穷日分析", 33},
    {"阴差阳错日分析", 34}, {"三娘煞分析", 35},
};
// The month rows of the detailed analysis and the column 4 text of their hit.
const std::map<std::string, std::string> kMonthRow = {{"妨翁姑月分析", "妨翁姑月"},
                                                      {"妨父母月分析", "妨父母月"},
                                                      {"妨新郎月分析", "妨新郎月"},
                                                      {"妨新娘月分析", "妨新娘月"}};

// The day pillar of the report's line "结婚年的干支：年 月 日 时".
std::string weddingDayPillar(const std::string& report) {
    const std::string label = "结婚年的干支：";
    const std::size_t start = report.find(label) + label.size();
    const std::string line = report.substr(start, report.find("\r\n", start) - start);
    const std::size_t first = line.find(' ');
    const std::size_t second = line.find(' ', first + 1);
    return line.substr(second + 1, line.find(' ', second + 1) - second - 1);
}

// Every day of whole years, for several couples: the scan's cells agree with the detailed analysis's
// verdicts, and its list of rules hit is the analysis's list of 凶 rows.
TEST(DayScan, AgreesWithTheDetailedAnalysisOnEveryDayOfAYear) {
    using xichen::testing::couple;
    const calendar::Couple couples[] = {
        couple(birth(1984, 3, 1, 10, 16), birth(1986, 7, 12, 8, 5)),
        couple(birth(1990, 1, 15, 23, 30), birth(1980, 1, 20, 10, 0), "马", "鼠"),
        couple(birth(1975, 11, 30, 0, 5), birth(1979, 2, 4, 18, 45), "猪", "牛"),
    };
    for (const calendar::Couple& couple : couples) {
        for (const int year : {1911, 2017, 2024, 2048}) {
            ScanRequest request = scan(year, 1, 12);
            request.couple = couple;
            const YearRows r = yearScan(request);
            ASSERT_TRUE(r.ok()) << r.error;
            SpanScanRequest spanRequest;
            spanRequest.first = {year, 1};
            spanRequest.last = {year, 12};
            spanRequest.couple = couple;
            const SpanScanResult days = ScanSpan(spanRequest);
            ASSERT_TRUE(days.ok()) << days.error;
            ASSERT_EQ(days.days.size(), r.rows.size());
            for (std::size_t i = 0; i < r.rows.size(); ++i) {
                const PickedDayRow& row = r.rows[i];
                const ScannedDay& day = days.days[i];
                const std::string& date = row.text(0);
                SCOPED_TRACE(std::to_string(year) + "年" + date + " " + std::to_string(couple.groom.year));
                EXPECT_EQ(day.row.cells, row.cells);
                const analysis::CoupleRequest a{couple,
                                                xichen::testing::weddingDay(year, day.date.month, day.date.day)};
                const analysis::AnalysisResult detailed = analysis::DetailedAnalysis(a);
                ASSERT_TRUE(detailed.ok()) << detailed.error;
                std::set<int> seen;
                std::string monthText;
                std::vector<std::string_view> bad;
                for (const analysis::RuleFinding& f : detailed.findings) {
                    EXPECT_EQ(analysis::ruleCatalogue()[static_cast<std::size_t>(f.rule)].row, f.item);
                    if (f.bad())
                        bad.push_back(f.item);
                    if (auto it = kColumnOfRow.find(f.item); it != kColumnOfRow.end()) {
                        const std::optional<analysis::ScanCell>& cell = row.cells[it->second];
                        ASSERT_TRUE(cell.has_value()) << f.item;
                        EXPECT_EQ(cell->verdict, f.verdict) << f.item;
                        EXPECT_EQ(cell->rule, f.rule) << f.item;
                        EXPECT_EQ(row.text(it->second), analysis::verdictText(f.verdict)) << f.item;
                        seen.insert(it->second);
                    } else if (f.item == "黄道吉日分析") {
                        EXPECT_EQ(row.text(5), f.verdict == analysis::Verdict::Good ? "黄道日" : "黑道日");
                    } else if (f.item == "结婚月吉凶分析") {
                        monthText = f.result;
                    } else if (auto month = kMonthRow.find(f.item); month != kMonthRow.end() && f.bad()) {
                        monthText = month->second;
                    }
                }
                EXPECT_EQ(row.text(4), monthText);
                // A day without a 三娘煞 row is "吉" in the scan.
                if (!seen.contains(35)) {
                    EXPECT_EQ(row.text(35), "吉");
                }
                EXPECT_EQ(hitRows(day), bad);
                EXPECT_EQ(day.dayPillar, weddingDayPillar(detailed.report));
            }
        }
    }
}

TEST(DayScan, ColumnsComeFromTheCatalogueAsTheListHasAlwaysShownThem) {
    // clang-format off
    const PickedDayColumn expected[] = {
        {"日期", 100}, {"综合评分", 70}, {"男禁婚年", 70}, {"女禁婚年", 70}, {"结婚月分析", 90}, {"黄道吉日", 80},
        {"不将日", 70}, {"月厌日", 60}, {"杨公忌日", 80}, {"周堂日", 60}, {"红沙日", 60}, {"天罡日", 60},
        {"河魁日", 60}, {"受死日", 60}, {"四绝日", 60}, {"四离日", 60}, {"天狗日", 60}, {"正煞日", 60},
        {"冲妻星", 60}, {"冲天官", 60}, {"冲夫星", 60}, {"冲天嗣", 60}, {"相冲", 60}, {"相刑", 60},
        {"相害", 60}, {"相破", 60}, {"天帝日", 60}, {"天后日", 60}, {"当梁", 60}, {"勾绞", 60},
        {"五离日", 60}, {"死别日", 60}, {"四忌日", 60}, {"四穷日", 60}, {"阴差阳错", 70}, {"三娘煞", 60},
    };
    // clang-format on
    for (int c = 0; c < kPickedDayColumnCount; ++c) {
        EXPECT_EQ(kPickedDayColumns[c].title, expected[c].title) << c;
        EXPECT_EQ(kPickedDayColumns[c].width, expected[c].width) << c;
    }
    // Every rule with a column shares it only with rules of the same title.
    for (const analysis::RuleEntry& rule : analysis::ruleCatalogue())
        if (rule.column.index >= 0) {
            EXPECT_EQ(rule.column.title, expected[rule.column.index].title) << rule.row;
        }
}

SpanScanRequest span(YearMonth first, YearMonth last) {
    SpanScanRequest r;
    r.first = first;
    r.last = last;
    r.couple = couple();
    r.threshold = {false, 95};
    return r;
}

std::string isoOf(const calendar::Date& d) {
    return calendar::isoText(d);
}

// The cells of the rows a one-year scan lists, keyed by ISO date.
std::map<std::string, PickedDayRow> rowsOf(int year, int first, int last) {
    std::map<std::string, PickedDayRow> out;
    const YearRows r = yearScan(scan(year, first, last));
    EXPECT_TRUE(r.ok()) << r.error;
    for (const PickedDayRow& row : r.rows) {
        const std::string& date = row.text(0);
        const int month = std::stoi(date.substr(0, date.find("月")));
        const int day = std::stoi(date.substr(date.find("月") + 3));
        out[isoOf({year, month, day})] = row;
    }
    return out;
}

TEST(DayScan, ASpanAcrossTheYearsEndEqualsTheOneYearScansItCovers) {
    const SpanScanResult r = ScanSpan(span({2024, 9}, {2025, 5}));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.notice.empty());
    std::map<std::string, PickedDayRow> expected = rowsOf(2024, 9, 12);
    expected.merge(rowsOf(2025, 1, 5));
    ASSERT_EQ(r.days.size(), expected.size());
    for (const ScannedDay& day : r.days) {
        SCOPED_TRACE(isoOf(day.date));
        const PickedDayRow& row = expected.at(isoOf(day.date));
        EXPECT_EQ(day.row.cells, row.cells);
        EXPECT_EQ(day.score, row.score);
        EXPECT_TRUE(day.kept);
    }
    EXPECT_EQ(isoOf(r.days.front().date), "2024-09-01");
    EXPECT_EQ(isoOf(r.days.back().date), "2025-05-31");

    // With the threshold on, a day is kept exactly when the one-year scan lists it.
    SpanScanRequest limited = span({2024, 12}, {2025, 1});
    limited.threshold = {true, 90};
    const YearRows december = yearScan(scan(2024, 12, 12, true, 90));
    const YearRows january = yearScan(scan(2025, 1, 1, true, 90));
    std::vector<std::string> kept;
    for (const ScannedDay& day : ScanSpan(limited).days)
        if (day.kept)
            kept.push_back(day.row.text(0));
    std::vector<std::string> listed;
    for (const YearRows* r : {&december, &january})
        for (const PickedDayRow& row : r->rows)
            listed.push_back(row.text(0));
    EXPECT_EQ(kept, listed);
    EXPECT_FALSE(kept.empty());
}

TEST(DayScan, EachDayCarriesItsWeekdayLunarDateAndPillar) {
    const SpanScanResult r = ScanSpan(span({2024, 2}, {2024, 2}));
    ASSERT_TRUE(r.ok()) << r.error;
    const auto on = [&](int day) { return r.days.at(static_cast<std::size_t>(day - 1)); };
    // 2024-02-04 立春 (a Sunday), 2024-02-10 正月初一 (a Saturday), 2024-02-11 初二, 2024-02-19 雨水.
    EXPECT_EQ(on(4).lunarDate, "立春");
    EXPECT_EQ(on(4).weekday, 7);
    EXPECT_EQ(on(10).lunarDate, "正月");
    EXPECT_EQ(on(10).weekday, 6);
    EXPECT_EQ(on(10).dayPillar, "甲辰");
    EXPECT_EQ(on(11).lunarDate, "初二");
    EXPECT_EQ(on(12).weekday, 1);
    EXPECT_EQ(on(19).lunarDate, "雨水");
    EXPECT_EQ(weekdayText(on(10).weekday), "星期六");
    // A leap month's first day: 闰四月 of 2020 began on 2020-05-23.
    const SpanScanResult leap = ScanSpan(span({2020, 5}, {2020, 5}));
    EXPECT_EQ(leap.days.at(22).lunarDate, "闰四月");
}

TEST(DayScan, SpansThatCannotBeScannedOrAreClipped) {
    struct Case {
        YearMonth first, last;
        const char* error; // a part of the message; nullptr: no error
    } cases[] = {
        {{2025, 5}, {2025, 3}, "起始月份晚于结束月份"},
        {{2026, 1}, {2025, 12}, "起始月份晚于结束月份"},
        {{2025, 1}, {2028, 1}, "最长36个月"},
        {{2025, 0}, {2025, 3}, "月份须为1至12"},
        {{2025, 1}, {2025, 13}, "月份须为1至12"},
        {{2049, 1}, {2049, 3}, "之内"},
        {{1900, 1}, {1901, 1}, "之内"},
        {{-2147483647, 1}, {2147483647, 12}, "最长36个月"},
        {{2025, 1}, {2027, 12}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.year) + "-" + std::to_string(c.first.month));
        const SpanScanResult r = ScanSpan(span(c.first, c.last));
        if (!c.error) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.days.size(), 365u * 3);
            continue;
        }
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(r.days.empty());
    }

    const SpanScanResult start = ScanSpan(span({1900, 12}, {1901, 3}));
    ASSERT_TRUE(start.ok()) << start.error;
    EXPECT_EQ(isoOf(start.days.front().date), "1901-02-19");
    EXPECT_EQ(start.first, (YearMonth{1901, 2}));
    EXPECT_EQ(start.notice, "1901年2月19日之前的日子超出可计算的范围，从1901年2月19日起挑选");
    const SpanScanResult end = ScanSpan(span({2048, 11}, {2049, 2}));
    ASSERT_TRUE(end.ok()) << end.error;
    EXPECT_EQ(isoOf(end.days.back().date), "2048-12-31");
    EXPECT_EQ(end.last, (YearMonth{2048, 12}));
    EXPECT_EQ(end.notice, "2048年12月31日之后的日子超出可计算的范围，挑选到2048年12月31日为止");
    // One message for the fault, whichever scan meets it.
    EXPECT_EQ(ScanSpan(span({2024, 5}, {2024, 3})).error, yearScan(scan(2024, 5, 3)).error);
}

std::vector<std::string> keptDates(const SpanScanResult& r) {
    std::vector<std::string> out;
    for (const ScannedDay& day : r.days)
        if (day.kept)
            out.push_back(isoOf(day.date));
    return out;
}

// September and October 2024: 中秋节 off 15-17 September with Saturday the 14th worked, 国庆节 off 1-7 October
// with Sunday 29 September and Saturday 12 October worked.
TEST(DayScan, FiltersOnTopOfTheThreshold) {
    const std::vector<std::string> daysOff = {
        "2024-09-01", "2024-09-07", "2024-09-08", "2024-09-15", "2024-09-16", "2024-09-17", "2024-09-21",
        "2024-09-22", "2024-09-28", "2024-10-01", "2024-10-02", "2024-10-03", "2024-10-04", "2024-10-05",
        "2024-10-06", "2024-10-07", "2024-10-13", "2024-10-19", "2024-10-20", "2024-10-26", "2024-10-27"};
    const std::vector<std::string> holidays = {"2024-09-15", "2024-09-16", "2024-09-17", "2024-10-01", "2024-10-02",
                                               "2024-10-03", "2024-10-04", "2024-10-05", "2024-10-06", "2024-10-07"};
    SpanScanRequest r = span({2024, 9}, {2024, 10});
    const SpanScanResult plain = ScanSpan(r);
    EXPECT_EQ(keptDates(plain).size(), 61u);
    const ScannedDay& worked = plain.days.at(28); // 2024-09-29
    ASSERT_TRUE(worked.holiday);
    EXPECT_EQ(worked.holiday->kind, calendar::HolidayKind::WorkDay);
    EXPECT_EQ(worked.holiday->name, "国庆节");
    EXPECT_EQ(holidayText(worked.holiday), "国庆节（班）");
    EXPECT_EQ(holidayText(plain.days.at(30).holiday), "国庆节（休）");
    EXPECT_EQ(holidayText(plain.days.at(0).holiday), "");

    r.filters.daysOffOnly = true;
    EXPECT_EQ(keptDates(ScanSpan(r)), daysOff);
    r.filters.daysOffOnly = false;
    r.filters.holidaysOnly = true;
    EXPECT_EQ(keptDates(ScanSpan(r)), holidays);

    // Excluded dates, and the threshold: a day is kept only when it passes both.
    r.filters.excluded = {{2024, 10, 3}, {2024, 9, 15}, {2023, 10, 4}};
    r.threshold = {true, 85};
    std::vector<std::string> expected;
    for (const ScannedDay& day : plain.days) {
        const std::string date = isoOf(day.date);
        if (day.score > 85 && std::count(holidays.begin(), holidays.end(), date) && date != "2024-10-03" &&
            date != "2024-09-15")
            expected.push_back(date);
    }
    EXPECT_EQ(keptDates(ScanSpan(r)), expected);
    EXPECT_LT(expected.size(), holidays.size() - 2);
}

TEST(CompareDays, RulesAsRowsDaysAsColumns) {
    const CompareResult r = CompareDays({couple(), {{2024, 3, 12}, {2024, 3, 5}, {2023, 10, 3}}});
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.days.size(), 3u);
    EXPECT_EQ(r.days[0].score, 78);
    EXPECT_EQ(r.days[2].score, 100);
    EXPECT_EQ(r.days[1].date, (calendar::Date{2024, 3, 5}));
    // Every rule that judges a day: the 39 less 结婚月吉凶分析, 天帝日 and 天后日.
    ASSERT_EQ(r.rules.size(), 36u);
    for (const ComparedRule& rule : r.rules) {
        ASSERT_EQ(rule.cells.size(), 3u);
        for (std::size_t d = 0; d < 3; ++d) {
            const auto& hit = r.days[d].rulesHit;
            EXPECT_EQ(rule.cells[d], std::find(hit.begin(), hit.end(), rule.id) != hit.end() ? analysis::Verdict::Bad
                                                                                             : analysis::Verdict::Good)
                << rule.rule;
        }
    }
    const auto row = [&](std::string_view name) {
        return *std::find_if(r.rules.begin(), r.rules.end(), [&](const ComparedRule& x) { return x.rule == name; });
    };
    using enum analysis::Verdict;
    EXPECT_EQ(row("是否河魁日").cells, (std::vector{Bad, Bad, Good})); // a 龙 year
    EXPECT_EQ(row("是否河魁日").id, analysis::RuleId::HeKui);
    EXPECT_EQ(row("黄道吉日分析").cells, (std::vector{Bad, Good, Good}));

    for (const std::vector<calendar::Date>& dates : std::vector<std::vector<calendar::Date>>{
             {{2024, 3, 12}},
             {{2024, 3, 1}, {2024, 3, 2}, {2024, 3, 3}, {2024, 3, 4}, {2024, 3, 5}},
             {{2024, 3, 12}, {2024, 3, 12}},
             {{2024, 3, 12}, {2023, 2, 29}},
             {{2024, 3, 12}, {2049, 1, 1}}}) {
        const CompareResult bad = CompareDays({couple(), dates});
        EXPECT_FALSE(bad.ok()) << dates.size();
        EXPECT_TRUE(bad.days.empty());
    }

    // Two to four different days: each count at and beyond both edges.
    const std::vector<calendar::Date> days = {{2024, 3, 1}, {2024, 3, 2}, {2024, 3, 3}, {2024, 3, 4}, {2024, 3, 5}};
    for (std::size_t n = 0; n <= days.size(); ++n) {
        SCOPED_TRACE(n);
        const CompareResult compared =
            CompareDays({couple(), {days.begin(), days.begin() + static_cast<std::ptrdiff_t>(n)}});
        EXPECT_EQ(compared.ok(), n >= 2 && n <= 4) << compared.error;
        EXPECT_EQ(compared.days.size(), compared.ok() ? n : 0);
    }
}

} // namespace
} // namespace xichen::picking
