// The detailed and the quick analysis as wholes: rows and report lines in catalogue order, the calendar
// facts they read, the quick form's lunar entries and labels, the advice, and impossible dates.
#include "analysis/advice.h"
#include "analysis/analysis.h"
#include "analysis/findings.h"
#include "couple_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace xichen::analysis {
namespace {

using xichen::testing::birth;
using xichen::testing::lunarBirth;
using xichen::testing::lunarWeddingDay;
using xichen::testing::weddingDay;

// A groom of 甲子 (1984-03-01) and a bride of 丙寅, 虎 (1986-07-12), the groom's parents 龙 and 蛇.
CoupleRequest request(WeddingDay date) {
    return {xichen::testing::couple(birth(1984, 3, 1, 10, 16), birth(1986, 7, 12, 8, 5)), date};
}

std::vector<std::string> items(const AnalysisResult& r) {
    std::vector<std::string> out;
    for (const RuleFinding& f : r.findings)
        out.push_back(f.item);
    return out;
}

const RuleFinding& row(const AnalysisResult& r, std::string_view item) {
    for (const RuleFinding& f : r.findings)
        if (f.item == item)
            return f;
    static const RuleFinding none;
    ADD_FAILURE() << "no row " << item;
    return none;
}

bool has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The catalogue's row titles in order.
const std::vector<std::string> kAllRows = {
    "新郎禁婚年",     "新娘禁婚年",     "结婚月吉凶分析",    "妨翁姑月分析", "妨父母月分析", "妨新郎月分析",
    "妨新娘月分析",   "阴阳不将日分析", "月厌日分析",        "杨公忌日分析", "三娘煞分析",   "周堂分析",
    "红沙分析",       "是否天罡日",     "是否河魁日",        "受死日分析",   "四绝日分析",   "四离日分析",
    "天狗日分析",     "正煞日分析",     "冲妻星分析",        "冲天官分析",   "冲夫星分析",   "冲天嗣分析",
    "是否相冲",       "是否相刑",       "是否相害",          "是否相破",     "天帝日分析",   "天后日分析",
    "犯当梁分析",     "犯勾绞分析",     "五离日分析",        "死别日分析",   "四忌日分析",   "四穷日分析",
    "阴差阳错日分析", "黄道吉日分析",   "十二建星黄黑日分析"};
const std::vector<std::string> kQuickRows = {"新郎禁婚年",   "新娘禁婚年",   "结婚月吉凶分析",    "妨翁姑月分析",
                                             "妨父母月分析", "妨新郎月分析", "妨新娘月分析",      "阴阳不将日分析",
                                             "周堂分析",     "是否相冲",     "是否相刑",          "是否相害",
                                             "是否相破",     "黄道吉日分析", "十二建星黄黑日分析"};

std::vector<std::string> without(std::vector<std::string> rows, std::initializer_list<std::string_view> drop) {
    for (const std::string_view d : drop)
        std::erase(rows, std::string(d));
    return rows;
}

TEST(DetailedAnalysis, RowsInCatalogueOrder) {
    struct Case {
        const char* date;
        std::vector<std::string> rows;
    } cases[] = {
        // 三月 is the bride's 小利月 and 廿二 a 三娘煞 day: all 39 rows.
        {"2024-04-30", kAllRows},
        // 三月, lunar 廿三: no 三娘煞 row.
        {"2024-05-01", without(kAllRows, {"三娘煞分析"})},
        // 四月 harms the groom's parents (虎) and lunar 廿五 is no 三娘煞 day: 37 rows.
        {"2024-06-01", without(kAllRows, {"结婚月吉凶分析", "三娘煞分析"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string d = c.date;
        const AnalysisResult r = DetailedAnalysis(
            request(weddingDay(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2)))));
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(items(r), c.rows);
    }
}

// The heads of the report's sentences (up to "：" where there is one) in order.
std::vector<std::string> sentenceHeads(const std::string& report) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < report.size()) {
        std::size_t end = report.find("\r\n", pos);
        if (end == std::string::npos)
            end = report.size();
        const std::string line = report.substr(pos, end - pos);
        if (!line.empty())
            out.push_back(line.substr(0, line.find("：")));
        pos = end + 2;
    }
    return out;
}

TEST(DetailedAnalysis, ReportLinesInCatalogueOrder) {
    const AnalysisResult r = DetailedAnalysis(request(weddingDay(2024, 4, 30)));
    ASSERT_TRUE(r.ok());
    const std::vector<std::string> expected = {"新郎生辰八字",
                                               "新娘生辰八字",
                                               "结婚年的干支",
                                               "是否新郎禁婚年",
                                               "是否新娘禁婚年",
                                               "★你选择的月份是新娘结婚的小利月，结婚大吉。",
                                               "是否妨翁姑月",
                                               "是否妨父母月",
                                               "是否妨新郎月",
                                               "是否阴阳不将日",
                                               "是否为月厌日",
                                               "是否为厌对日",
                                               "是否符合周堂",
                                               "是否为红沙日",
                                               "是否犯天罡日",
                                               "是否犯河魁日",
                                               "是否为受死日",
                                               "是否为正煞日",
                                               "是否为正煞日",
                                               "是否冲妻星",
                                               "是否冲天官",
                                               "是否冲夫星",
                                               "是否冲天嗣",
                                               "是否相冲",
                                               "是否相刑",
                                               "是否相害",
                                               "是否相破",
                                               "△本日为四忌日，结婚不吉。",
                                               "本日是黑道日，结婚不吉，当值星宿",
                                               "本日是黄道吉日，结婚大吉，当值星宿",
                                               "上下车(轿)方向",
                                               "安床坐帐方向",
                                               "娶送女客忌三相",
                                               "本日吉时是",
                                               "伴郎伴娘属相忌亥卯未申",
                                               "新娘结婚的大利月为二、八。",
                                               "新娘结婚的小利月为三、九。"};
    EXPECT_EQ(sentenceHeads(r.report), expected);
    // Every sentence is followed by a blank line.
    EXPECT_EQ(r.report.substr(r.report.size() - 4), "\r\n\r\n");
    EXPECT_FALSE(has(r.report, "\r\n\r\n\r\n"));
}

// What each judging rule writes when a day hits it, as the rule texts give them: the result (one of the
// listed texts), the remedy note, and a part of its report sentences (empty: the rule writes none;
// nullptr: not checked). The rows are found by analysing every day of 2026 and a day of 2023 and of 2027
// for a groom and a bride both of 甲子 (1984) whose groom's parents are 兔 and 鼠: 2027 (羊) is the groom's
// forbidden year, 2023 (兔) the bride's, and 2026 (马) brings 天罡 and 河魁.
struct HitTexts {
    std::string_view item;
    std::vector<std::string_view> results;
    std::string_view remedy;
    const char* report;
};

const std::vector<HitTexts> kHitTexts = {
    {"新郎禁婚年",
     {"本年是新郎禁婚年"},
     "新郎禁婚年无破解方法",
     "是否新郎禁婚年：△是新郎禁婚年，不建议在这个年份结婚。"},
    {"新娘禁婚年",
     {"本年是新娘禁婚年"},
     "新娘禁婚年无破解方法",
     "是否新娘禁婚年：△是新娘禁婚年，不建议在这个年份结婚。"},
    {"妨翁姑月分析",
     {"妨翁姑月"},
     "妨翁姑月可以破解，双击获取解煞方法",
     "是否妨翁姑月：△该月为妨翁姑月，不建议在这个月份结婚。"},
    {"妨父母月分析",
     {"妨父母月"},
     "可以破解，双击获取解煞方法",
     "是否妨父母月：△该月为妨父母月，不建议在这个月份结婚。"},
    {"妨新郎月分析",
     {"妨新郎月"},
     "妨新郎月可以破解，双击获取解煞方法",
     "是否妨新郎月：△该月为妨新郎月，禁止在这个月份结婚。"},
    {"妨新娘月分析",
     {"妨新娘月"},
     "妨新娘月可以破解，双击获取解煞方法",
     "是否妨新娘月：△本月为妨新娘月，禁止在这个月份结婚。"},
    {"阴阳不将日分析",
     {"本日是阴阳将日"},
     "阴阳将日可以破解，双击获取解煞方法",
     "是否阴阳不将日：△该日为阴阳将日。结婚不可用。"},
    {"月厌日分析", {"本日是月厌日"}, "月厌日可以破解，双击获取解煞方法", "：△本日是"},
    {"杨公忌日分析", {"本日是杨公忌日"}, "杨公忌日可以破解，双击获取解煞方法", ""},
    {"三娘煞分析", {"本日是三娘煞"}, "三娘煞可以破解，双击获取解煞方法", ""},
    {"周堂分析",
     {"本日不符合周堂"},
     "不符合周堂可以破解，双击获取解煞方法",
     "是否符合周堂：△该日不符合周堂。对结婚不利。"},
    {"红沙分析", {"本日为红沙日"}, "犯红沙可以破解，双击获取解煞方法", "是否为红沙日：△本日为红沙日，忌嫁娶。"},
    {"是否天罡日",
     {"天罡日"},
     "天罡日可以破解，双击获取解煞方法",
     "是否犯天罡日：△你选择的年份和新郎父亲的属相犯天罡，不建议在这个年份结婚。"},
    {"是否河魁日",
     {"河魁日"},
     "河魁日可以破解，双击获取解煞方法",
     "是否犯河魁日：△你选择的年份和新郎母亲的属相犯河魁，不建议在这个年份结婚。"},
    {"受死日分析", {"本日受死日"}, "受死日可以破解，双击获取解煞方法", "是否为受死日：△本日是受死日，结婚禁用。"},
    {"四绝日分析", {"本日是四绝日"}, "四绝日可以破解，双击获取解煞方法", "本日为四绝日：忌嫁娶"},
    {"四离日分析", {"本日是四离日"}, "四离日可以破解，双击获取解煞方法", "本日为四离日：忌嫁娶"},
    {"天狗日分析",
     {"本日是天狗日"},
     "天狗日可以破解，双击获取解煞方法",
     "是否为天狗日：△天狗日。忌嫁娶----天狗绝嗣，结婚勿用。"},
    {"正煞日分析",
     {"本日是正煞日"},
     "正煞日可以破解，双击获取解煞方法",
     "是否为正煞日：△该日为正煞，结婚不可用，切戒。"},
    {"冲妻星分析", {"本日冲妻星"}, "冲妻星可以破解，双击获取解煞方法", "日冲妻星，不利。"},
    {"冲天官分析", {"本日冲天官"}, "冲天官可以破解，双击获取解煞方法", "日冲天官，不利。"},
    {"冲夫星分析", {"本日冲夫星"}, "冲夫星可以破解，双击获取解煞方法", "日冲夫星，不利。"},
    {"冲天嗣分析", {"本日冲天嗣"}, "冲天嗣可以破解，双击获取解煞方法", "日冲天嗣，不利。"},
    {"是否相冲", {"本日与新娘八字相冲"}, "相冲可以破解，咨询获取解煞方法", "是否相冲：△本日与新娘八字相冲，不宜结婚。"},
    {"是否相刑", {"本日与新娘八字相刑"}, "相刑可以破解，咨询获取解煞方法", "是否相刑：△本日与新娘八字相刑，不宜结婚。"},
    {"是否相害", {"本日与新娘八字相害"}, "可以破解，双击获取解煞方法", "是否相害：△本日与新娘八字相害，不宜结婚。"},
    {"是否相破", {"本日与新娘八字相破"}, "可以破解，双击获取解煞方法", "是否相破：△本日与新娘八字相破，不宜结婚。"},
    {"犯当梁分析", {"本日犯当梁"}, "犯当梁可以破解，双击获取解煞方法", "△本日犯当梁，结婚不吉。"},
    {"犯勾绞分析", {"本日犯勾绞"}, "犯勾绞可以破解，双击获取解煞方法", "△本日犯勾绞，结婚不吉。"},
    {"五离日分析",
     {"本日是天地离日", "本日是日月离日", "本日是人民离日", "本日是汉河离日"},
     "五离日可以破解，双击获取解煞方法",
     "离日，结婚不吉。"},
    {"死别日分析", {"本日是死别日"}, "死别日可以破解，双击获取解煞方法", "△本日为死别日，结婚不吉。"},
    {"四忌日分析", {"本日是四忌日"}, "四忌日可以破解，双击获取解煞方法", "△本日为四忌日，结婚不吉。"},
    {"四穷日分析", {"本日是四穷日"}, "四穷日可以破解，双击获取解煞方法", "△本日为四穷日，结婚不吉。"},
    {"阴差阳错日分析",
     {"本日是阴差阳错日"},
     "阴差阳错日可以破解，双击获取解煞方法",
     "△本日为阴差阳错日, 最好不要选本日举行婚礼。"},
    {"黄道吉日分析", {"本日是黑道日"}, "黑道日可以破解，双击获取解煞方法", "本日是黑道日，结婚不吉，当值星宿："},
    // The 小黑道 officers: 建满平收黑，闭破不吉祥.
    {"十二建星黄黑日分析",
     {"小黑道日，当值星宿：建", "小黑道日，当值星宿：满", "小黑道日，当值星宿：平", "小黑道日，当值星宿：收",
      "小黑道日，当值星宿：闭", "小黑道日，当值星宿：破"},
     "黑道日可以破解，双击获取解煞方法",
     nullptr},
};

TEST(DetailedAnalysis, EachJudgingRulesTextsWhenHit) {
    std::map<std::string, RuleFinding> firstHit;
    const auto analyse = [&](const calendar::Date& d) {
        CoupleRequest r = request(weddingDay(d.year, d.month, d.day));
        r.couple = xichen::testing::couple(birth(1984, 3, 1, 10, 16), birth(1984, 5, 1, 8, 5), "兔", "鼠");
        const AnalysisResult result = DetailedAnalysis(r);
        ASSERT_TRUE(result.error.empty()) << result.error;
        for (const RuleFinding& f : result.findings)
            if (f.verdict == Verdict::Bad)
                firstHit.try_emplace(f.item, f);
    };
    analyse({2023, 6, 1});
    analyse({2027, 6, 1});
    for (calendar::DayNumber n = calendar::dayNumber({2026, 1, 1}); n <= calendar::dayNumber({2026, 12, 31}); ++n)
        analyse(calendar::dateOf(n));

    ASSERT_EQ(kHitTexts.size(), 36u); // every rule of the catalogue but 结婚月, 天帝日 and 天后日
    for (const HitTexts& t : kHitTexts) {
        SCOPED_TRACE(t.item);
        const auto it = firstHit.find(std::string(t.item));
        ASSERT_NE(it, firstHit.end()) << "never hit";
        const RuleFinding& f = it->second;
        EXPECT_TRUE(f.bad());
        EXPECT_NE(std::find(t.results.begin(), t.results.end(), f.result), t.results.end()) << f.result;
        EXPECT_EQ(f.remedy, t.remedy);
        if (t.report) {
            EXPECT_TRUE(std::string_view(t.report).empty() ? f.reportLines.empty() : has(f.reportLines, t.report))
                << f.reportLines;
        }
    }
    EXPECT_EQ(firstHit.size(), kHitTexts.size()); // and no other rule is ever hit
}

TEST(DetailedAnalysis, HeaderAndNarrowedColumns) {
    const AnalysisResult r = DetailedAnalysis(request(weddingDay(2024, 4, 30)));
    EXPECT_EQ(r.header, "当前分析日期：2024年4月30日 新娘出生日期：1986年7月12日8时 新郎出生日期：1984年3月1日10时");
    ASSERT_EQ(r.columnWidths.size(), 2u);
    EXPECT_EQ(r.columnWidths[0].column, 1);
    EXPECT_EQ(r.columnWidths[0].width, 1);
    EXPECT_EQ(r.columnWidths[1].column, 4);
    EXPECT_EQ(r.columnWidths[1].width, 1);
    EXPECT_EQ(r.weddingBoxDate, (calendar::Date{2024, 4, 30}));
    EXPECT_FALSE(r.advice2.has_value());
    EXPECT_FALSE(r.birthBoxDate.has_value());
}

// Lunar entries, leap months among them, name the same days in both analyses: the pillars each report
// gives for a lunar entry are those of the Gregorian day it converts to (2023 had a leap 二月: 闰二月初四 is
// 2023-03-25, 二月初四 2023-02-23; 2020 a leap 四月: 闰四月十五 is 2020-06-06).
TEST(Analysis, LunarEntriesNameTheSameDaysInBothAnalyses) {
    const struct {
        calendar::Birth lunar;
        calendar::Birth gregorian;
    } cases[] = {
        {lunarBirth(2023, 2, 4, 8, 30, true), birth(2023, 3, 25, 8, 30)},
        {lunarBirth(2023, 2, 4, 8, 30), birth(2023, 2, 23, 8, 30)},
        {lunarBirth(2020, 4, 15, 23, 10, true), birth(2020, 6, 6, 23, 10)},
        {lunarBirth(1980, 4, 5, 10, 16), birth(1980, 5, 18, 10, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lunar.year) + "-" + (c.lunar.leapMonth ? "闰" : "") +
                     std::to_string(c.lunar.month) + "-" + std::to_string(c.lunar.day));
        for (auto* analysis : {&DetailedAnalysis, &QuickAnalysis}) {
            CoupleRequest lunar = request(weddingDay(2024, 4, 30));
            CoupleRequest gregorian = lunar;
            lunar.couple.bride = c.lunar;
            gregorian.couple.bride = c.gregorian;
            const AnalysisResult a = analysis(lunar);
            const AnalysisResult b = analysis(gregorian);
            ASSERT_TRUE(a.ok()) << a.error;
            const auto pillars = [](const std::string& report) {
                const std::size_t at = report.find("新娘生辰八字：");
                return report.substr(at, report.find("\r\n", at) - at);
            };
            EXPECT_EQ(pillars(a.report), pillars(b.report));
        }
    }
    // A lunar wedding date in the detailed analysis: lunar 2024 三月廿二 is 2024-04-30.
    const AnalysisResult lunar = DetailedAnalysis(request(lunarWeddingDay(2024, 3, 22)));
    const AnalysisResult gregorian = DetailedAnalysis(request(weddingDay(2024, 4, 30)));
    ASSERT_TRUE(lunar.ok()) << lunar.error;
    EXPECT_EQ(lunar.weddingBoxDate, (calendar::Date{2024, 4, 30}));
    EXPECT_EQ(items(lunar), items(gregorian));
    EXPECT_EQ(lunar.report, gregorian.report);
}

// An impossible lunar entry is the same message in both analyses.
TEST(Analysis, ImpossibleLunarEntriesGiveTheSameMessageInBothAnalyses) {
    const struct {
        calendar::Birth bride;
        std::string_view error;
    } cases[] = {
        {lunarBirth(2024, 4, 1, 8, 0, true), "新娘出生日期农历2024年闰四月不存在：农历2024年没有闰月"},
        {lunarBirth(2023, 4, 1, 8, 0, true),
         "新娘出生日期农历2023年闰四月不存在：农历2023年的闰月是闰二月，没有闰四月"},
        {lunarBirth(1980, 2, 30, 8, 0), "新娘出生日期农历1980年二月三十不存在：农历1980年二月只有29天"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        CoupleRequest r = request(weddingDay(2024, 4, 30));
        r.couple.bride = c.bride;
        EXPECT_EQ(DetailedAnalysis(r).error, c.error);
        EXPECT_EQ(QuickAnalysis(r).error, c.error);
    }
}

TEST(DetailedAnalysis, FindingsCarryTheirRuleAndVerdictAsValues) {
    // 2024-03-12 (乙亥 in 丁卯, 玄武 a 黑道 star, 二 the bride's 大利月) with the groom's father 不详.
    CoupleRequest r = request(weddingDay(2024, 3, 12));
    r.couple.parents.father.reset(); // 不详
    const AnalysisResult result = DetailedAnalysis(r);
    ASSERT_TRUE(result.ok()) << result.error;
    const struct {
        std::string_view item;
        RuleId rule;
        Verdict verdict;
        std::string_view text;
    } cases[] = {
        {"结婚月吉凶分析", RuleId::WeddingMonth, Verdict::Good, "吉"},
        {"阴阳不将日分析", RuleId::YinYangJiang, Verdict::Bad, "凶"},
        {"是否天罡日", RuleId::TianGang, Verdict::NotJudged, "未判"},
        {"是否河魁日", RuleId::HeKui, Verdict::Bad, "凶"},
        {"冲妻星分析", RuleId::WifeStar, Verdict::Bad, "凶"},
        {"天帝日分析", RuleId::TianDi, Verdict::Even, "平"},
        {"黄道吉日分析", RuleId::PathStar, Verdict::Bad, "凶"},
        {"十二建星黄黑日分析", RuleId::DayOfficer, Verdict::Good, "吉"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const RuleFinding& f = row(result, c.item);
        EXPECT_EQ(f.rule, c.rule);
        EXPECT_EQ(f.verdict, c.verdict);
        EXPECT_EQ(verdictText(f.verdict), c.text);
        EXPECT_EQ(f.bad(), c.verdict == Verdict::Bad);
    }
    EXPECT_EQ(ruleKey(row(result, "是否天罡日").rule), "tian-gang");
    EXPECT_EQ(ruleKey(row(result, "黄道吉日分析").rule), "huang-dao");
}

TEST(RuleCatalogue, EveryRuleHasItsOwnIdAndKeyInTableOrder) {
    std::set<std::string_view> keys;
    const auto catalogue = ruleCatalogue();
    ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(kRuleCount));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].row);
        EXPECT_EQ(static_cast<std::size_t>(catalogue[i].id), i);
        const std::string_view key = ruleKey(catalogue[i].id);
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string_view::npos) << key;
        EXPECT_TRUE(keys.insert(key).second) << key;
    }
}

TEST(DetailedAnalysis, MonthOpeningTermAfterHalfPastNine) {
    // 惊蛰 2024 falls on 03-05 at 10:22:46: the month pillar at 09:30:30 is still 丙寅 while the month name
    // of the day's end is 二, the bride's (虎) 大利月; 黄道 reads 寅 with the day branch 辰: 金贵.
    const AnalysisResult r = DetailedAnalysis(request(weddingDay(2024, 3, 5)));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(has(r.report, "结婚年的干支：甲辰 丙寅 戊辰 丁巳\r\n\r\n"));
    EXPECT_EQ(row(r, "结婚月吉凶分析").result, "大利月");
    EXPECT_EQ(row(r, "妨新娘月分析").verdict, Verdict::Good); // 正 would be her 妨女身月
    EXPECT_TRUE(has(r.report, "本日是黄道吉日，结婚大吉，当值星宿：金贵\r\n\r\n"));
}

TEST(DetailedAnalysis, MonthOpeningTermBeforeHalfPastNine) {
    // 立夏 1925 falls on 05-06 at 09:17:50: at 09:30:30 the month pillar is already 辛巳 (at 09:00 it would
    // still be 庚辰). 黄道 reads 巳 with the day branch 寅: 天牢, a 黑道 day (辰 would give 司命); the 建星 of
    // 寅 in a 巳 month is 收 (in a 辰 month 开).
    CoupleRequest req = request(weddingDay(1925, 5, 6));
    req.couple.groom = birth(1901, 3, 12, 8, 30);
    req.couple.bride = birth(1903, 7, 21, 14, 5);
    const AnalysisResult r = DetailedAnalysis(req);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(has(r.report, "结婚年的干支：乙丑 辛巳 庚寅 辛巳\r\n\r\n"));
    EXPECT_TRUE(has(r.report, "本日是黑道日，结婚不吉，当值星宿：天牢\r\n\r\n"));
    EXPECT_EQ(row(r, "黄道吉日分析").verdict, Verdict::Bad);
    EXPECT_EQ(row(r, "十二建星黄黑日分析").result, "小黑道日，当值星宿：收");
    EXPECT_EQ(row(r, "十二建星黄黑日分析").verdict, Verdict::Bad);
}

TEST(DetailedAnalysis, BrideAnimalByYearNumberForbiddenYearByYearPillar) {
    // A bride born 1980-01-20 (year pillar 己未, before 立春) is 猴 by 1980 for her months, and her 禁婚年 is
    // that of 未: a 猴 year.
    CoupleRequest req = request(weddingDay(2028, 6, 1));
    req.couple.bride = birth(1980, 1, 20, 10, 0);
    const AnalysisResult r = DetailedAnalysis(req);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(row(r, "新娘禁婚年").verdict, Verdict::Bad);
    EXPECT_TRUE(has(r.report, "新娘结婚的大利月为二、八。\r\n\r\n新娘结婚的小利月为三、九。\r\n\r\n"));
}

TEST(DetailedAnalysis, SiJueDayBeforeLiChun) {
    // 立春 2017 falls on 02-03 (23:34): 02-02 is a 四绝日, 02-03 is not.
    const AnalysisResult before = DetailedAnalysis(request(weddingDay(2017, 2, 2)));
    EXPECT_TRUE(has(before.report, "本日为四绝日：忌嫁娶\r\n\r\n"));
    EXPECT_EQ(row(before, "四绝日分析").verdict, Verdict::Bad);
    EXPECT_TRUE(row(before, "四绝日分析").bad());
    const AnalysisResult onTheDay = DetailedAnalysis(request(weddingDay(2017, 2, 3)));
    EXPECT_FALSE(has(onTheDay.report, "四绝日"));
    EXPECT_EQ(row(onTheDay, "四绝日分析").result, "本日不是四绝日");
}

TEST(QuickAnalysis, GregorianEntriesGiveTheDetailedRowsOfItsFifteenRules) {
    for (const char* day : {"30", "1"}) {
        SCOPED_TRACE(day);
        const WeddingDay date = day == std::string("30") ? weddingDay(2024, 4, 30) : weddingDay(2024, 6, 1);
        const AnalysisResult quick = QuickAnalysis(request(date));
        const AnalysisResult detailed = DetailedAnalysis(request(date));
        ASSERT_TRUE(quick.ok());
        std::vector<RuleFinding> expected;
        for (const RuleFinding& f : detailed.findings)
            if (std::find(kQuickRows.begin(), kQuickRows.end(), f.item) != kQuickRows.end())
                expected.push_back(f);
        ASSERT_EQ(quick.findings.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(quick.findings[i].item, expected[i].item);
            EXPECT_EQ(quick.findings[i].reportLines, expected[i].reportLines);
            EXPECT_EQ(quick.findings[i].result, expected[i].result);
            EXPECT_EQ(quick.findings[i].verdict, expected[i].verdict);
            EXPECT_EQ(quick.findings[i].rule, expected[i].rule);
        }
        EXPECT_EQ(quick.header, detailed.header);
    }
    EXPECT_EQ(QuickAnalysis(request(weddingDay(2024, 4, 30))).findings.size(), 15u);
    EXPECT_EQ(QuickAnalysis(request(weddingDay(2024, 6, 1))).findings.size(), 14u);
}

TEST(QuickAnalysis, OpeningLinesAndAdviceOrder) {
    const AnalysisResult r = QuickAnalysis(request(weddingDay(2024, 5, 1)));
    ASSERT_TRUE(r.ok());
    const std::string opening = "新朗输入时间公历：1984年3月1日10时16分30秒\r\n"
                                "新郎生辰八字：甲子 丙寅 甲午 己巳\r\n\r\n"
                                "新娘输入时间公历：1986年7月12日8时5分30秒\r\n"
                                "新娘生辰八字：丙寅 乙未 丁巳 甲辰\r\n\r\n"
                                "结婚日输入时间：2024年5月1日9时30分30秒\r\n"
                                "结婚年的干支：甲辰 戊辰 乙丑 辛巳\r\n\r\n";
    EXPECT_EQ(r.report.substr(0, opening.size()), opening);
    const std::string closing = "上下车(轿)方向：向西\r\n\r\n"
                                "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北。\r\n\r\n"
                                "娶送女客忌三相：蛇，鸡，牛\r\n\r\n"
                                "伴郎伴娘属相忌亥卯未申\r\n\r\n"
                                "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时\r\n\r\n"
                                "新娘结婚的大利月为二、八。\r\n\r\n"
                                "新娘结婚的小利月为三、九。\r\n\r\n";
    ASSERT_GE(r.report.size(), closing.size());
    EXPECT_EQ(r.report.substr(r.report.size() - closing.size()), closing);
    EXPECT_EQ(r.advice2, "上下车(轿)方向：向西； 安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北；\r\n");
    EXPECT_EQ(r.advice, "娶送女客忌三相：蛇，鸡，牛； 伴郎伴娘忌属相：猪、兔、羊。 "
                        "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时；\r\n");
    // The birth-date box shows the bride's date, the last one put into it.
    EXPECT_EQ(r.birthBoxDate, (calendar::Date{1986, 7, 12}));
}

TEST(QuickAnalysis, LunarEntriesAreConverted) {
    // Lunar 1980 四月 begins on 1980-05-14, so 四月初五 is 05-18; lunar 2024 腊月 begins on 2024-12-31, so
    // 腊月廿十 is 2025-01-19 (the reference lunar months).
    CoupleRequest req = request(lunarWeddingDay(2024, 12, 20));
    req.couple.groom = lunarBirth(1980, 4, 5, 10, 16);
    const AnalysisResult r = QuickAnalysis(req);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.report.substr(0, r.report.find("\r\n")), "新朗输入时间农历：1980年5月18日10时16分30秒");
    EXPECT_TRUE(has(r.report, "\r\n结婚日输入时间：2025年1月19日9时30分30秒\r\n"));
    EXPECT_EQ(r.birthBoxDate, (calendar::Date{2025, 1, 19}));
    EXPECT_EQ(r.weddingBoxDate, (calendar::Date{2025, 1, 19}));
}

TEST(QuickAnalysis, YearNumbersAreTheYearsAsEntered) {
    // A groom of 辛酉 may not marry in a 龙 year. The lunar wedding date 2024 腊月廿十 falls on 2025-01-19,
    // but its year as entered is 2024, a 龙 year.
    CoupleRequest req = request(lunarWeddingDay(2024, 12, 20));
    req.couple.groom = birth(1981, 6, 1, 10, 0);
    EXPECT_EQ(row(QuickAnalysis(req), "新郎禁婚年").verdict, Verdict::Bad);
    req.wedding = weddingDay(2025, 1, 19);
    EXPECT_EQ(row(QuickAnalysis(req), "新郎禁婚年").verdict, Verdict::Good);
    // A bride entered as lunar 1980 腊月初十 is 猴 by 1980, although her Gregorian date is in 1981.
    req.couple.bride = lunarBirth(1980, 12, 10, 8, 0);
    const AnalysisResult r = QuickAnalysis(req);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(has(r.report, "新娘输入时间农历：1981年"));
    EXPECT_TRUE(has(r.report, "新娘结婚的大利月为二、八。"));
}

struct ImpossibleCase {
    const char* what;
    bool quick;
    CoupleRequest request;
};

TEST(Analysis, AnImpossibleDateGivesOnlyAMessage) {
    auto req = [](auto change) {
        CoupleRequest r = request(weddingDay(2024, 4, 30));
        change(r);
        return r;
    };
    const ImpossibleCase cases[] = {
        {"groom 2月30日", false, req([](CoupleRequest& r) {
             r.couple.groom.month = 2;
             r.couple.groom.day = 30;
         })},
        {"bride minute 60", false, req([](CoupleRequest& r) { r.couple.bride.minute = 60; })},
        {"bride minute negative", false, req([](CoupleRequest& r) { r.couple.bride.minute = -1; })},
        {"groom hour 24", false, req([](CoupleRequest& r) { r.couple.groom.hour = 24; })},
        {"wedding 2023-02-29", false, req([](CoupleRequest& r) { r.wedding = weddingDay(2023, 2, 29); })},
        {"wedding before range", false, req([](CoupleRequest& r) { r.wedding = weddingDay(1901, 2, 18); })},
        {"wedding after range", false, req([](CoupleRequest& r) { r.wedding = weddingDay(2049, 1, 1); })},
        {"groom before range", false, req([](CoupleRequest& r) { r.couple.groom.year = 1900; })},
        {"quick groom 2月30日", true, req([](CoupleRequest& r) {
             r.couple.groom.month = 2;
             r.couple.groom.day = 30;
         })},
        // Lunar 1980 二月 has 29 days.
        {"quick lunar 二月三十", true, req([](CoupleRequest& r) { r.couple.bride = lunarBirth(1980, 2, 30, 8, 0); })},
        {"quick lunar month 13", true, req([](CoupleRequest& r) { r.wedding = lunarWeddingDay(2024, 13, 1); })},
        {"quick lunar out of range", true, req([](CoupleRequest& r) { r.wedding = lunarWeddingDay(2048, 12, 1); })},
        {"quick minute 75", true, req([](CoupleRequest& r) { r.couple.groom.minute = 75; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AnalysisResult r = c.quick ? QuickAnalysis(c.request) : DetailedAnalysis(c.request);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.header.empty());
        EXPECT_TRUE(r.report.empty());
        EXPECT_TRUE(r.findings.empty());
        EXPECT_TRUE(r.advice.empty());
        EXPECT_FALSE(r.advice2.has_value());
    }
}

TEST(Analysis, ErrorMessagesSayWhatIsWrong) {
    CoupleRequest r = request(weddingDay(2023, 2, 29));
    EXPECT_EQ(DetailedAnalysis(r).error, "结婚日期2023年2月29日不存在");
    r = request(weddingDay(2024, 4, 30));
    r.couple.bride.minute = 60;
    EXPECT_EQ(DetailedAnalysis(r).error, "新娘出生时间的分钟“60”无效，应为0至59");
    // A leap month belongs to lunar dates only.
    r = request(weddingDay(2023, 2, 4));
    r.wedding.leapMonth = true;
    EXPECT_EQ(DetailedAnalysis(r).error, "结婚日期是公历，没有闰月");
    EXPECT_EQ(QuickAnalysis(r).error, "结婚日期是公历，没有闰月");
    r = request(weddingDay(2024, 4, 30));
    r.couple.groom.leapMonth = true;
    EXPECT_EQ(DetailedAnalysis(r).error, "新郎出生日期是公历，没有闰月");

    // The quick analysis's lunar dates: the month's own length, a month that does not exist, the range.
    r = request(weddingDay(2024, 4, 30));
    r.couple.bride = lunarBirth(1980, 2, 30, 8, 0);
    EXPECT_EQ(QuickAnalysis(r).error, "新娘出生日期农历1980年二月三十不存在：农历1980年二月只有29天");
    r.couple.bride = lunarBirth(1980, 2, 31, 8, 0);
    EXPECT_EQ(QuickAnalysis(r).error, "新娘出生日期农历1980年二月31日不存在：农历1980年二月只有29天");
    r = request(lunarWeddingDay(2024, 13, 1));
    EXPECT_EQ(QuickAnalysis(r).error, "结婚日期农历2024年13月不存在：农历月份为1至12");
    r = request(lunarWeddingDay(2048, 12, 1));
    EXPECT_EQ(QuickAnalysis(r).error, "结婚日期农历2048年腊月超出可计算的范围（公历1901年2月19日至2048年12月31日）");
}

TEST(WeddingDayAdvice, GroupsOfTheYearTheBrideAndTheDay) {
    struct Case {
        std::string_view yearBranch, brideBranch, dayBranch;
        std::vector<std::string> report; // car, bed, escorts, lucky periods, attendants
    } cases[] = {
        // A wedding on 2024-05-01 (甲辰).
        {"辰",
         "寅",
         "丑",
         {"上下车(轿)方向：向西", "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北。",
          "娶送女客忌三相：蛇，鸡，牛", "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时", "伴郎伴娘属相忌亥卯未申"}},
        // A wedding on 2009-01-20 (戊子, before 立春) and a bride of 戌.
        {"子",
         "戌",
         "未",
         {"上下车(轿)方向：向南", "北房西间，南房东间，新娘坐床方向坐北向南。", "娶送女客忌三相：蛇，鸡，牛",
          "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时", "伴郎伴娘属相忌亥卯未辰"}},
        {"午",
         "巳",
         "子",
         {"上下车轿方向：向北", "东房北间，西房南间，新娘坐床方向坐西向东。", "娶送女客忌三相：猪，兔，羊",
          "本日吉时是：子时，丑时，卯时，午时，申时，酉时", "伴娘属相忌寅午戌亥"}},
        {"酉",
         "亥",
         "卯",
         {"上下车轿方向：向东", "东房北间，西房南间，新娘坐床方向坐东向西。", "娶送女客忌三相：虎，马，狗",
          "本日吉时是：子时，寅时，卯时，午时，未时，酉时", "伴娘属相忌申子辰巳"}},
        {"亥",
         "申",
         "亥",
         {"上下车(轿)方向：向南", "北房西间，南房东间，新娘坐床方向坐北向南。", "娶送女客忌三相：龙，鼠，猴",
          "本日吉时是：丑时，辰时，午时，未时，戌时，亥时", "伴娘属相忌巳酉丑寅"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yearBranch) + std::string(c.brideBranch) + std::string(c.dayBranch));
        const auto& s = c.report;
        const WeddingDayAdvice detailed =
            weddingDayAdvice(AdviceForm::Detailed, c.yearBranch, c.brideBranch, c.dayBranch);
        EXPECT_EQ(detailed.report,
                  s[0] + "\r\n\r\n" + s[1] + "\r\n\r\n" + s[2] + "\r\n\r\n" + s[3] + "\r\n\r\n" + s[4] + "\r\n\r\n");
        const WeddingDayAdvice quick = weddingDayAdvice(AdviceForm::Quick, c.yearBranch, c.brideBranch, c.dayBranch);
        EXPECT_EQ(quick.report,
                  s[0] + "\r\n\r\n" + s[1] + "\r\n\r\n" + s[2] + "\r\n\r\n" + s[4] + "\r\n\r\n" + s[3] + "\r\n\r\n");
    }
}

TEST(WeddingDayAdvice, TheDetailedSummaryReadsAsThreeLines) {
    const WeddingDayAdvice a = weddingDayAdvice(AdviceForm::Detailed, "辰", "寅", "丑");
    EXPECT_EQ(a.summary, "上下车(轿)方向：向西；" + std::string(19, ' ') +
                             "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北；\r\n"
                             "娶送女客忌三相：蛇，鸡，牛；" +
                             std::string(13, ' ') +
                             "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时；\r\n"
                             "伴郎伴娘忌属相：属猪、属兔、属羊。");
    const std::string other = weddingDayAdvice(AdviceForm::Detailed, "辰", "子", "丑").summary;
    EXPECT_EQ(other.substr(other.rfind("\r\n") + 2), "伴郎伴娘忌属相：属蛇、属鸡、属牛。");
}

TEST(WeddingDayAdvice, ClosingLinesOfTheBridesMonths) {
    EXPECT_EQ(closingLines("鼠"), "新娘结婚的大利月为六、腊。\r\n\r\n新娘结婚的小利月为正、七。\r\n\r\n");
    EXPECT_EQ(closingLines("猪"), "新娘结婚的大利月为三、九。\r\n\r\n新娘结婚的小利月为二、八。\r\n\r\n");
}

} // namespace
} // namespace xichen::analysis
