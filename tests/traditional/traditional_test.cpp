#include "golden_files.h"
#include "traditional/text_width.h"
#include "traditional/traditional.h"

#include <gtest/gtest.h>

namespace xichen::traditional {
namespace {

// The display column at which each word after a blank starts, line by line: where a report's columns stand.
std::vector<std::vector<std::size_t>> columnsOf(std::string_view text) {
    std::vector<std::vector<std::size_t>> lines(1);
    std::size_t column = 0;
    bool inBlank = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(static_cast<unsigned char>(text[i]));
        const std::string_view ch = text.substr(i, len);
        if (ch == "\n") {
            lines.emplace_back();
            column = 0;
            inBlank = false;
        } else {
            const bool blank = ch == " " || ch == "\u3000";
            if (!blank && inBlank && ch != "\r")
                lines.back().push_back(column);
            inBlank = blank;
            column += displayWidth(ch);
        }
        i += len;
    }
    return lines;
}

// Every word of the almanac's own table, alone, in both regional scripts: the branch 丑, the stem 干 and the
// clash 沖 where OpenCC would write 醜, 幹 or 乾 and 衝, and the common words that keep OpenCC's sense.
TEST(Traditional, EachWordOfTheAlmanacTable) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"丑", "丑"},     {"干", "干"},         {"冲", "沖"},
        {"丑陋", "醜陋"}, {"干脆", "乾脆"},     {"做事干脆", "做事乾脆"},
        {"干净", "乾淨"}, {"干燥", "乾燥"},     {"干活", "幹活"},
        {"能干", "能幹"}, {"冲动", "衝動"},     {"冲突", "衝突"},
        {"冲击", "衝擊"}, {"多冲", "多沖"},     {"只冲", "只沖"},
        {"诀云", "訣云"}, {"撒谷豆", "撒穀豆"},
    };
    for (const auto& [simplified, traditional] : words) {
        SCOPED_TRACE(simplified);
        EXPECT_EQ(convert(simplified, Script::Taiwan), traditional);
        EXPECT_EQ(convert(simplified, Script::HongKong), traditional);
    }
}

TEST(Traditional, AlmanacTermsTakeTheirTraditionalForms) {
    struct Case {
        std::string_view simplified, taiwan, hongKong;
    };
    const Case cases[] = {
        {"农历", "農曆", "農曆"},
        {"黄道吉日", "黃道吉日", "黃道吉日"},
        {"闰四月", "閏四月", "閏四月"},
        {"冲煞", "沖煞", "沖煞"},
        {"喜神", "喜神", "喜神"},
        {"财神", "財神", "財神"},
        {"岁破", "歲破", "歲破"},
        {"红鸾", "紅鸞", "紅鸞"},
        {"惊蛰", "驚蟄", "驚蟄"},
        {"谷雨", "穀雨", "穀雨"},
        {"腊月", "臘月", "臘月"},
        {"纳采", "納采", "納采"},
        {"伤官", "傷官", "傷官"},
        {"劫财", "劫財", "劫財"},
        {"驿马", "驛馬", "驛馬"},
        {"华盖", "華蓋", "華蓋"},
        // The branch 丑, the stem 干 and the clash 沖 are the almanac's, not OpenCC's 醜, 幹 and 衝.
        {"乙丑年", "乙丑年", "乙丑年"},
        {"子丑合", "子丑合", "子丑合"},
        {"丑时", "丑時", "丑時"},
        {"天干地支", "天干地支", "天干地支"},
        {"年干", "年干", "年干"},
        {"藏干", "藏干", "藏干"},
        {"日冲鼠", "日沖鼠", "日沖鼠"},
        {"六冲", "六沖", "六沖"},
        {"本日冲妻", "本日沖妻", "本日沖妻"},
        {"过多冲淡", "過多沖淡", "過多沖淡"},
        // ... while the common words keep their common forms.
        {"容易冲动", "容易衝動", "容易衝動"},
        {"做事干脆", "做事乾脆", "做事乾脆"},
        {"相貌丑陋", "相貌醜陋", "相貌醜陋"},
        // The findings table's items are 項目 in Taiwan too, not the projects (專案) of its phrase table.
        {"分析项目", "分析項目", "分析項目"},
        // Taiwan and Hong Kong write some characters and phrases differently.
        {"家里", "家裡", "家裏"},
        {"卫生", "衛生", "衞生"},
        {"本程序", "本程式", "本程序"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.simplified));
        EXPECT_EQ(convert(c.simplified, Script::Taiwan), c.taiwan);
        EXPECT_EQ(convert(c.simplified, Script::HongKong), c.hongKong);
        EXPECT_EQ(convert(c.simplified, Script::Simplified), c.simplified);
    }
}

TEST(Traditional, ScriptCodes) {
    EXPECT_EQ(scriptOfCode("tw"), Script::Taiwan);
    EXPECT_EQ(scriptOfCode("hk"), Script::HongKong);
    EXPECT_EQ(scriptOfCode("TW"), std::nullopt);
    EXPECT_EQ(scriptOfCode(""), std::nullopt);
}

// A whole four-pillar report: every line, its "\r\n" end and every column where it was.
TEST(Traditional, WholeReportKeepsItsColumns) {
    const std::string report = testing::readFile(testing::goldenDir("chart") / "balanced_man_2046" / "report.txt");
    ASSERT_FALSE(report.empty());
    for (const Script script : {Script::Taiwan, Script::HongKong}) {
        const std::string converted = convert(report, script);
        EXPECT_NE(converted, report);
        EXPECT_EQ(columnsOf(converted), columnsOf(report));
        EXPECT_EQ(std::count(converted.begin(), converted.end(), '\n'), std::count(report.begin(), report.end(), '\n'));
        EXPECT_EQ(std::count(converted.begin(), converted.end(), '\r'), std::count(report.begin(), report.end(), '\r'));
        EXPECT_NE(converted.find("八字五行個數（含餘氣）"), std::string::npos);
        EXPECT_NE(converted.find("藏五行：木 火 土"), std::string::npos);
    }
}

// Taiwan's phrases can be wider or narrower than the Simplified words (内存 → 記憶體, 出租车 → 計程車 is
// as wide); the blanks after such a word give or take the difference, at least one blank stays.
TEST(Traditional, WiderPhrasesTakeFromTheBlanksAfterThem) {
    const std::string table = "内存    甲子    1\r\n程序    乙丑    2\r\n";
    const std::string converted = convert(table, Script::Taiwan);
    EXPECT_EQ(converted, "記憶體  甲子    1\r\n程式    乙丑    2\r\n");
    EXPECT_EQ(columnsOf(converted), columnsOf(table));
    // Too little room: the words stay apart by one blank and the line runs on from there.
    EXPECT_EQ(convert("内存 甲子  1", Script::Taiwan), "記憶體 甲子 1");
    // A text without blanks is converted as it is.
    EXPECT_EQ(convert("内存不足", Script::Taiwan), "記憶體不足");
}

} // namespace
} // namespace xichen::traditional
