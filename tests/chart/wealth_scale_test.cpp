/*
 * Checks the wealth-scale weight, its verdict line, the shape of every weight verse and the spouse
 * notes of the marriage section. Each test builds a chart with chartOf from four pillar strings
 * and compares exact output, including the banners and the CRLF line endings. The weight cases
 * depend on the four pillar weights being summed as 32-bit floats before rounding to one decimal.
 * A change of summation type or rounding would therefore show up here first.
 */
#include "chart/wealth_scale.h"

#include "chart/chart_texts.h"
#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::chart {
namespace {

using testing::chartOf;

TEST(WealthScale, WeightOfTheFourPillarsAsA32BitSum) {
    struct Case {
        const char* pillars[4];
        const char* weight;
    };
    // Whole sums print without a decimal: 2.97 rounds to 3 and shows as "3", not "3.0".
    const Case cases[] = {
        {{"庚申", "壬午", "甲子", "丙寅"}, "3.9"}, // 1.03 + 0.93 + 1.04 + 0.95
        {{"甲子", "丙子", "戊子", "庚子"}, "4.1"}, // 1.04 + 1.01 + 1.06 + 1.04: the float sum lies below 4.15
        // 2.00 + 0.84 + 0.81 + 0.90: the double sum of the four floats lies just below 4.55, but stored as a
        // 32-bit float it is 4.5500002 and rounds up.
        {{"乙亥", "己丑", "辛未", "戊戌"}, "4.6"},
        {{"丙子", "丁丑", "乙丑", "癸丑"}, "3"},   // 1.01 + 1.01 + 0.84 + 0.11 = 2.97
        {{"癸丑", "戊辰", "庚午", "乙巳"}, "0.6"}, // 0.11 + 0.12 + 0.17 + 0.24
        {{"庚寅", "乙卯", "乙亥", "庚寅"}, "8.1"}, // 2.03 + 2.03 + 2.00 + 2.03
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(chartWeightText(chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3])), c.weight);
    }
}

// Every wealth-scale text opens with this banner; the CRLF pairs match the rest of the output.
constexpr const char* kBanner =
    "\r\n--------------------------★-★-★---贫富秤分析---★-★-★--------------------------\r\n\r\n";

// The verdict line is "贫富秤：", the weight, the verdict phrase, two spaces, the verse and CRLF
// twice.
TEST(WealthScale, VerdictLine) {
    EXPECT_EQ(wealthScaleText(chartOf("庚申", "壬午", "甲子", "丙寅")),
              std::string(kBanner) + "贫富秤：3.9此乃藝能才華致富之命  " + std::string(weightVerse(19)) + "\r\n\r\n");
    // A whole weight has the key 3, never 2.3.
    EXPECT_EQ(wealthScaleText(chartOf("丙子", "丁丑", "乙丑", "癸丑")),
              std::string(kBanner) + "贫富秤：3此乃獨自卓立成就之命  " + std::string(weightVerse(10)) + "\r\n\r\n");
    // The table is looked up by the weight text itself, so its key must match chartWeightText
    // exactly.
    EXPECT_EQ(WeightVerdictTable::valueOf("2.1"),
              "此乃衣食奔波求乞之命  石上栽蓮事枉勞,依人渡日首難高,鹽車路澀行難進,老馬空悲受病磨.");
    // substr counts bytes: 30 bytes are ten three-byte UTF-8 characters, the whole ten-character
    // phrase.
    EXPECT_EQ(WeightVerdictTable::valueOf("7.1").substr(0, 30), "此乃大富大貴極品之命");
}

// 0.6 and 8.1 have no verdict, so the weight is followed directly by the two spaces, and the text
// still ends with CRLF twice.
TEST(WealthScale, AWeightOutsideTheScaleSaysSo) {
    for (const auto& [chart, weight] : {std::pair{chartOf("癸丑", "戊辰", "庚午", "乙巳"), "0.6"},
                                        std::pair{chartOf("庚寅", "乙卯", "乙亥", "庚寅"), "8.1"}}) {
        SCOPED_TRACE(weight);
        const std::string text = wealthScaleText(chart);
        const std::string start = std::string(kBanner) + "贫富秤：" + weight + "  ";
        EXPECT_EQ(text.substr(0, start.size()), start);
        EXPECT_NE(text.find("没有"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    }
}

TEST(WeightVerses, FourLinesOfSevenCharacters) {
    for (int row = 1; row <= 51; ++row) {
        SCOPED_TRACE(row);
        std::string_view verse = weightVerse(row);
        // charCount counts characters, not bytes: 28 characters plus 4 marks make 32.
        ASSERT_EQ(calendar::charCount(verse), 32u); // 4 × 7 characters, 3 commas and a full stop
        for (std::size_t line = 0; line < 4; ++line) {
            // Lines one to three end at an ASCII comma and line four at an ASCII full stop.
            // remove_prefix(end + 1) drops the line with its mark, so the view is empty after four
            // lines.
            const std::size_t end = verse.find(line == 3 ? '.' : ',');
            EXPECT_EQ(calendar::charCount(verse.substr(0, end)), 7u);
            verse.remove_prefix(end + 1);
        }
        EXPECT_TRUE(verse.empty());
    }
}

TEST(MarriageNotes, ChosenByDayPillarAndSexOnly) {
    const std::string men = marriageText(chartOf("庚申", "壬午", "甲子", "丙寅"), Sex::Male);
    const std::string women = marriageText(chartOf("庚申", "壬午", "甲子", "丙寅"), Sex::Female);
    const std::string banner =
        "\r\n---------------------------★-★-★---婚姻分析---★-★-★---------------------------\r\n\r\n婚姻简评：";
    // 甲子: 子's first hidden stem 癸 is 正印 of 甲.
    EXPECT_EQ(men, banner + std::string(spouseNote(10)) + "\r\n\r\n");
    EXPECT_EQ(women, banner + std::string(spouseNote(20)) + "\r\n\r\n");
    // 36 bytes are 12 CJK characters, the whole opening phrase; likewise 60 bytes are 20
    // characters below.
    EXPECT_EQ(spouseNote(10).substr(0, 36), "你的妻子多是一个感情细腻");
    EXPECT_EQ(spouseNote(20).substr(0, 60), "你的丈夫多是一个聪明智慧、有技艺在身的人");
    // Only the day pillar 甲子 is shared with the first chart, and the text is identical, so the
    // other pillars have no effect.
    EXPECT_EQ(marriageText(chartOf("癸亥", "癸亥", "甲子", "癸亥"), Sex::Male), men);
}

TEST(MarriageNotes, EveryNoteOpensAsTheTableSaysAndRunsTwoToThreeHundredFiftyCharacters) {
    const char* const openings[] = {
        "你的妻子多是一个温柔善良、小鸟依人需要你多加疼爱的小女人",
        "你的妻子多是一个机敏时尚、坚强有魄力、喜独断独行之人",
        "你的妻子多是一个生性清高",
        "你的妻子多是一个慈悲为怀、正直乐观、安于现状的人",
        "你的妻子多是一个性格乐观、朋友缘深、不善于理财的人",
        "你的妻子多是一个贤惠顾家、不记得失、自由快乐的魅力女人",
        "你的妻子多是一个富有才华及创新精神的大女人",
        "树杆为正官的男命可没有树杆为正官的女命那样自享清福",
        "你的妻子多是一位勤劳节俭、善于持家的贤妻良母",
        "你的妻子多是一个感情细腻",
        "你的丈夫多是一个有经济头脑、务实能干、思想较开放的人",
        "你的丈夫多是一个豪爽果敢、轻财重义之人",
        "你的丈夫多是一个任性好胜、偏激易怒、随机应变的人",
        "你的丈夫多是一个光明磊落、办事认真、但喜维持现状的人",
        "你的丈夫多是一位心地善良、喜静不喜动、乐观享受的人",
        "你的丈夫多是一个兴趣广泛",
        "你的丈夫多是一个热诚坦率",
        "你的丈夫多是一个温文尔雅、积极进取、恋家厚重的人",
        "你的丈夫多是一个悟性较高",
        "你的丈夫多是一个聪明智慧、有技艺在身的人",
    };
    for (int id = 1; id <= 20; ++id) {
        SCOPED_TRACE(id);
        const std::string_view note = spouseNote(id);
        // Ids start at 1. Ids 1 to 10 are the wife notes and 11 to 20 the husband notes.
        const std::string_view opening = openings[id - 1];
        EXPECT_EQ(note.substr(0, opening.size()), opening);
        EXPECT_GE(calendar::charCount(note), 200u);
        EXPECT_LE(calendar::charCount(note), 350u);
        // A note never contains a newline, so it stays one paragraph between the CRLFs that frame
        // it.
        EXPECT_EQ(note.find('\n'), std::string_view::npos);
    }
}

} // namespace
} // namespace xichen::chart
