// The wealth scale (贫富秤): the weights of the sixty pillars, their sum for a chart and the verdict on
// it; and the marriage note (婚姻简评) of the day pillar.
#pragma once

#include "chart/birth_chart.h"
#include "chart/luck.h"

#include <array>
#include <string>
#include <string_view>

namespace xichen::chart {

/// The weight (in 两) of each of the sixty pillars (`PillarWeightTable`).
struct PillarWeightTable {
    struct Row {
        std::string_view pillar;
        float weight;
    };
    // clang-format off
    static constexpr std::array<Row, 60> kRows{{
        {"甲子", 1.04f}, {"丙子", 1.01f}, {"戊子", 1.06f}, {"庚子", 1.04f}, {"壬子", 0.91f},
        {"乙丑", 0.84f}, {"丁丑", 1.01f}, {"己丑", 0.84f}, {"辛丑", 0.72f}, {"癸丑", 0.11f},
        {"甲寅", 1.06f}, {"丙寅", 0.95f}, {"戊寅", 1.02f}, {"庚寅", 2.03f}, {"壬寅", 0.93f},
        {"乙卯", 2.03f}, {"丁卯", 0.93f}, {"己卯", 0.73f}, {"辛卯", 0.60f}, {"癸卯", 0.70f},
        {"甲辰", 1.04f}, {"丙辰", 0.95f}, {"戊辰", 0.12f}, {"庚辰", 0.73f}, {"壬辰", 1.05f},
        {"乙巳", 0.24f}, {"丁巳", 0.93f}, {"己巳", 0.85f}, {"辛巳", 0.55f}, {"癸巳", 1.05f},
        {"甲午", 1.05f}, {"丙午", 1.03f}, {"戊午", 0.83f}, {"庚午", 0.17f}, {"壬午", 0.93f},
        {"乙未", 0.93f}, {"丁未", 1.09f}, {"己未", 1.05f}, {"辛未", 0.81f}, {"癸未", 0.91f},
        {"甲申", 0.70f}, {"丙申", 0.65f}, {"戊申", 0.93f}, {"庚申", 1.03f}, {"壬申", 0.91f},
        {"乙酉", 1.01f}, {"丁酉", 0.95f}, {"己酉", 0.55f}, {"辛酉", 0.95f}, {"癸酉", 0.75f},
        {"甲戌", 1.04f}, {"丙戌", 0.70f}, {"戊戌", 0.90f}, {"庚戌", 0.95f}, {"壬戌", 1.20f},
        {"乙亥", 2.00f}, {"丁亥", 0.79f}, {"己亥", 1.05f}, {"辛亥", 1.02f}, {"癸亥", 1.05f},
    }};
    // clang-format on

    static float of(calendar::CyclePair pillar);
};

/// The verdicts of the wealth scale (`WeightVerdictTable`), keyed by the weight text 2.1 … 7.1.
struct WeightVerdictTable {
    struct Row {
        std::string_view key;
        std::string_view headline;
    };
    // clang-format off
    static constexpr std::array<Row, 51> kRows{{
        {"2.1", "此乃衣食奔波求乞之命"}, {"2.2", "此乃孤苦無福清泰之命"}, {"2.3", "此乃事事求人糊口之命"},
        {"2.4", "此乃心胸多智外遊之命"}, {"2.5", "此乃身閒不閒藝人之命"}, {"2.6", "此乃运输飘荡畅乐之命"},
        {"2.7", "此乃聰明自誤剛毅之命"}, {"2.8", "此乃離祖發跡近貴之命"}, {"2.9", "此乃多智應變工商之命"},
        {"3",   "此乃獨自卓立成就之命"}, {"3.1", "此乃先貧後富藝術之命"}, {"3.2", "此乃性巧過人精明之命"},
        {"3.3", "此乃根基豐厚食祿之命"}, {"3.4", "此乃財旺妻賢內助之命"}, {"3.5", "此乃先難後貴契贅之命"},
        {"3.6", "此乃出類拔萃才藝之命"}, {"3.7", "此乃聰明福壽晚逸之命"}, {"3.8", "此乃財帛豐厚安穩之命"},
        {"3.9", "此乃藝能才華致富之命"}, {"4",   "此乃金融人員旺財之命"}, {"4.1", "此乃專業人才衣祿之命"},
        {"4.2", "此乃掌權掌印多能之命"}, {"4.3", "此乃白手成家立志之命"}, {"4.4", "此乃多才飽學財富之命"},
        {"4.5", "此乃福祿豐滿財貴之命"}, {"4.6", "此乃財子壽全仁厚之命"}, {"4.7", "此乃富學高官傑出之命"},
        {"4.8", "此乃有官有財富貴之命"}, {"4.9", "此乃財祿豐厚智商之命"}, {"5",   "此乃文武全才豐財之命"},
        {"5.1", "此乃財祿官祿榮昌之命"}, {"5.2", "此乃男權女能福壽之命"}, {"5.3", "此乃僧道上貴雙象之命"},
        {"5.4", "此乃福祿財貴勇武之命"}, {"5.5", "此乃財祿近貴豐隆之命"}, {"5.6", "此乃榮華富貴享祿之命"},
        {"5.7", "此乃官祿文章天才之命"}, {"5.8", "此乃財官雙美富貴之命"}, {"5.9", "此乃官職財祿享名之命"},
        {"6",   "此乃官祿福壽貴品之命"}, {"6.1", "此乃法官主權出類之命"}, {"6.2", "此乃官高任重顯貴之命"},
        {"6.3", "此乃發號施令權柄之命"}, {"6.4", "此乃文官高職特品之命"}, {"6.5", "此乃掌握威權獨特之命"},
        {"6.6", "此乃高官顯耀出群之命"}, {"6.7", "此乃富甲一方上格之命"}, {"6.8", "此乃幸福美滿超凡之命"},
        {"6.9", "此乃財貴顯達崇高之命"}, {"7",   "此乃權勢俱備上流之命"}, {"7.1", "此乃大富大貴極品之命"},
    }};
    // clang-format on

    /// The row's value: headline, two spaces, verse; empty for a key with no row.
    static std::string valueOf(std::string_view key);
};

/// The shown weight of a chart: the four pillar weights added in double precision, stored as a 32-bit
/// float, then rounded to one decimal half away from zero; written as its shortest text ("3.9", "3").
std::string chartWeightText(const BirthChart& chart);

/// The wealth-scale section: its banner and the line "贫富秤：" + weight + verdict.
std::string wealthScaleText(const BirthChart& chart);

/// The marriage notes (`SpouseNoteTable`): the ten gods with the day pillars whose day branch's first
/// hidden stem stands in that ten god to the day stem, and the numbers of the men's and women's notes.
struct SpouseNoteTable {
    struct Row {
        std::string_view tenGod;
        std::string_view dayPillars;
        int menNote;
        int womenNote;
    };
    // clang-format off
    static constexpr std::array<Row, 10> kRows{{
        {"比肩", "甲寅 乙卯 己未 庚申 辛酉 戊辰 己丑 戊戌", 1, 11},
        {"劫财", "壬子 丁巳 癸亥 丙午",                     2, 12},
        {"食神", "戊申 己酉 丙辰 丁丑 丙戌 壬寅 癸卯 丁未", 3, 13},
        {"伤官", "辛亥 甲午 庚子 乙巳",                     4, 14},
        {"偏财", "乙丑 甲戌 庚寅 辛卯 乙未 丙申 丁酉 甲辰", 5, 15},
        {"正财", "壬午 戊子 癸巳 己亥",                     6, 16},
        {"偏官", "癸丑 壬戌 戊寅 己卯 癸未 甲申 乙酉 壬辰", 7, 17},
        {"正官", "庚午 丙子 辛巳 丁亥",                     8, 18},
        {"偏印", "庚戌 丙寅 丁卯 辛未 壬申 癸酉 庚辰 辛丑", 9, 19},
        {"正印", "戊午 甲子 己巳 乙亥",                     10, 20},
    }};
    // clang-format on

    /// The note for a day pillar: the men's text for a man, the women's otherwise.
    static std::string_view noteOf(calendar::CyclePair dayPillar, Sex sex);
};

/// The marriage section: its banner and the line "婚姻简评：" + note.
std::string marriageText(const BirthChart& chart, Sex sex);

} // namespace xichen::chart
