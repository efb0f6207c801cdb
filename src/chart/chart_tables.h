// The constant chart tables shared by the four-pillar reading and the compatibility report: the stem and
// branch data (elements, hidden stems, element weights, month coefficients, element groups), the ten
// gods, the element labels and the twelve growth stages.
#pragma once

#include "calendar/vocabulary.h"

#include <array>
#include <optional>
#include <string_view>

namespace xichen::chart {

using calendar::Branch;
using calendar::Element;
using calendar::Stem;

/// The five elements in the order every chart line lists them: 金 木 水 火 土.
inline constexpr std::array<Element, 5> kElementOrder = {Element::Metal, Element::Wood, Element::Water, Element::Fire,
                                                         Element::Earth};

/// The element that controls (克) `e`: 金 by 火, 木 by 金, 水 by 土, 火 by 水, 土 by 木.
Element controllerOf(Element e);

/// The element of a one-character element name ("金" … "土"), if it is one.
std::optional<Element> elementOfText(std::string_view oneChar);

/// One element's share of a branch, in percent.
struct ElementShare {
    Element element = Element::Metal;
    int percent = 0; // 0 marks an unused slot
};

/// A branch row of the stem and branch table: hidden stems (支藏), element weights, hidden elements (藏五行).
struct BranchRow {
    std::string_view branch;
    std::string_view hiddenStems;        // in order, separated by one space ("己 癸 辛")
    std::array<ElementShare, 3> weights; // add up to 100
    std::string_view hiddenElements;     // in the order of the hidden stems ("土 水 金")
};

/// The seasonal coefficients of the five elements in one month branch.
struct MonthCoefficientRow {
    std::string_view branch;
    float wood, fire, earth, metal, water;
};

/// The elements that support a day-stem element (同类: its generator, then itself) and the others (异类).
struct ElementGroupRow {
    Element dayElement;
    std::string_view sameKind;  // two element characters
    std::string_view otherKind; // three element characters
};

/// The stem and branch data table (`StemBranchTable`).
struct StemBranchTable {
    // clang-format off
    static constexpr std::array<BranchRow, 12> kBranches{{
        {"子", "癸",       {{{Element::Water, 100}}},                                          "水"},
        {"丑", "己 癸 辛", {{{Element::Earth, 60}, {Element::Water, 30}, {Element::Metal, 10}}}, "土 水 金"},
        {"寅", "甲 丙 戊", {{{Element::Wood, 60}, {Element::Fire, 30}, {Element::Earth, 10}}},   "木 火 土"},
        {"卯", "乙",       {{{Element::Wood, 100}}},                                           "木"},
        {"辰", "戊 乙 癸", {{{Element::Earth, 60}, {Element::Wood, 30}, {Element::Water, 10}}},  "土 木 水"},
        {"巳", "丙 戊 庚", {{{Element::Fire, 60}, {Element::Earth, 30}, {Element::Metal, 10}}},  "火 土 金"},
        {"午", "丁 己",    {{{Element::Fire, 70}, {Element::Earth, 30}}},                       "火 土"},
        {"未", "己 丁 乙", {{{Element::Earth, 60}, {Element::Fire, 30}, {Element::Wood, 10}}},   "土 火 木"},
        {"申", "庚 壬 戊", {{{Element::Metal, 60}, {Element::Water, 30}, {Element::Earth, 10}}}, "金 水 土"},
        {"酉", "辛",       {{{Element::Metal, 100}}},                                          "金"},
        {"戌", "戊 辛 丁", {{{Element::Earth, 60}, {Element::Metal, 30}, {Element::Fire, 10}}},  "土 金 火"},
        {"亥", "壬 甲",    {{{Element::Water, 70}, {Element::Wood, 30}}},                       "水 木"},
    }};

    static constexpr std::array<MonthCoefficientRow, 12> kMonthCoefficients{{
        //      木      火      土      金      水
        {"寅", 1.571f, 1.548f, 0.924f, 0.716f, 0.862f},
        {"卯", 2.000f, 1.414f, 0.500f, 0.707f, 1.000f},
        {"辰", 1.166f, 1.074f, 1.421f, 1.161f, 0.800f},
        {"巳", 0.862f, 1.571f, 1.548f, 0.924f, 0.716f},
        {"午", 0.912f, 1.700f, 1.590f, 0.774f, 0.645f},
        {"未", 0.924f, 1.341f, 1.674f, 1.069f, 0.612f},
        {"申", 0.795f, 0.674f, 1.012f, 1.641f, 1.498f},
        {"酉", 0.500f, 0.707f, 1.000f, 2.000f, 1.414f},
        {"戌", 0.674f, 1.012f, 1.641f, 1.498f, 0.795f},
        {"亥", 1.590f, 0.774f, 0.645f, 0.912f, 1.700f},
        {"子", 1.414f, 0.500f, 0.707f, 1.000f, 2.000f},
        {"丑", 0.898f, 0.821f, 1.512f, 1.348f, 1.041f},
    }};

    static constexpr std::array<ElementGroupRow, 5> kElementGroups{{
        {Element::Metal, "土金", "木水火"},
        {Element::Wood,  "水木", "土火金"},
        {Element::Water, "金水", "火木土"},
        {Element::Fire,  "木火", "金土水"},
        {Element::Earth, "火土", "水金木"},
    }};
    // clang-format on

    /// 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水.
    static Element stemElement(Stem s) { return s.element(); }
    static const BranchRow& branchRow(Branch b);
    static std::string_view hiddenStems(Branch b) { return branchRow(b).hiddenStems; }
    static std::string_view hiddenElements(Branch b) { return branchRow(b).hiddenElements; }
    /// The first hidden stem (本气) of a branch.
    static Stem mainHiddenStem(Branch b);
    /// The weight (percent) the branch gives `e`; 0 when the row does not name it.
    static int elementWeight(Branch b, Element e);
    static float monthCoefficient(Branch month, Element e);
    static const ElementGroupRow& elementGroups(Element dayElement);
};

/// The ten god (十神) of any stem seen from the day stem (`TenGodTable`): rows are the day stem, columns
/// the other stem, both in the order 甲 … 癸.
struct TenGodTable {
    // clang-format off
    static constexpr std::array<std::array<std::string_view, 10>, 10> kRows{{
        //  甲      乙      丙      丁      戊      己      庚      辛      壬      癸
        {"比肩", "劫财", "食神", "伤官", "偏财", "正财", "偏官", "正官", "偏印", "正印"}, // 甲
        {"劫财", "比肩", "伤官", "食神", "正财", "偏财", "正官", "偏官", "正印", "偏印"}, // 乙
        {"偏印", "正印", "比肩", "劫财", "食神", "伤官", "偏财", "正财", "偏官", "正官"}, // 丙
        {"正印", "偏印", "劫财", "比肩", "伤官", "食神", "正财", "偏财", "正官", "偏官"}, // 丁
        {"偏官", "正官", "偏印", "正印", "比肩", "劫财", "食神", "伤官", "偏财", "正财"}, // 戊
        {"正官", "偏官", "正印", "偏印", "劫财", "比肩", "伤官", "食神", "正财", "偏财"}, // 己
        {"偏财", "正财", "偏官", "正官", "偏印", "正印", "比肩", "劫财", "食神", "伤官"}, // 庚
        {"正财", "偏财", "正官", "偏官", "正印", "偏印", "劫财", "比肩", "伤官", "食神"}, // 辛
        {"食神", "伤官", "偏财", "正财", "偏官", "正官", "偏印", "正印", "比肩", "劫财"}, // 壬
        {"伤官", "食神", "正财", "偏财", "正官", "偏官", "正印", "偏印", "劫财", "比肩"}, // 癸
    }};
    // clang-format on

    static std::string_view of(Stem day, Stem other) { return kRows[day.number() - 1][other.number() - 1]; }
    /// The same lookup by one-character stem texts; empty when either is not a stem.
    static std::string_view of(std::string_view dayStem, std::string_view otherStem);
};

/// The two-character element label (`StemBranchLabelTable`) of each stem and branch, shown on the
/// element lines: yin or yang, then the element (for a branch, the element of its first hidden stem).
struct StemBranchLabelTable {
    struct Row {
        std::string_view character;
        std::string_view label;
    };
    // clang-format off
    static constexpr std::array<Row, 22> kRows{{
        {"甲", "阳木"}, {"乙", "阴木"}, {"丙", "阳火"}, {"丁", "阴火"}, {"戊", "阳土"},
        {"己", "阴土"}, {"庚", "阳金"}, {"辛", "阴金"}, {"壬", "阳水"}, {"癸", "阴水"},
        {"子", "阳水"}, {"丑", "阴土"}, {"寅", "阳木"}, {"卯", "阴木"}, {"辰", "阳土"}, {"巳", "阴火"},
        {"午", "阳火"}, {"未", "阴土"}, {"申", "阳金"}, {"酉", "阴金"}, {"戌", "阳土"}, {"亥", "阴水"},
    }};
    // clang-format on

    /// The label of a one-character stem or branch text; empty for any other text.
    static std::string_view of(std::string_view stemOrBranch);
};

/// The twelve growth stages (十二长生) of every stem over the branches (`GrowthStageTable`): the yang
/// stems run forward from their 长生 branch, the yin stems backward.
struct GrowthStageTable {
    // clang-format off
    static constexpr std::array<std::array<std::string_view, 12>, 10> kRows{{
        //  子      丑      寅      卯      辰      巳      午      未      申      酉      戌      亥
        {"沐浴", "冠带", "临官", "帝旺", "衰",   "病",   "死",   "墓",   "绝",   "胎",   "养",   "长生"}, // 甲
        {"病",   "衰",   "帝旺", "临官", "冠带", "沐浴", "长生", "养",   "胎",   "绝",   "墓",   "死"},   // 乙
        {"胎",   "养",   "长生", "沐浴", "冠带", "临官", "帝旺", "衰",   "病",   "死",   "墓",   "绝"},   // 丙
        {"绝",   "墓",   "死",   "病",   "衰",   "帝旺", "临官", "冠带", "沐浴", "长生", "养",   "胎"},   // 丁
        {"胎",   "养",   "长生", "沐浴", "冠带", "临官", "帝旺", "衰",   "病",   "死",   "墓",   "绝"},   // 戊
        {"绝",   "墓",   "死",   "病",   "衰",   "帝旺", "临官", "冠带", "沐浴", "长生", "养",   "胎"},   // 己
        {"死",   "墓",   "绝",   "胎",   "养",   "长生", "沐浴", "冠带", "临官", "帝旺", "衰",   "病"},   // 庚
        {"长生", "养",   "胎",   "绝",   "墓",   "死",   "病",   "衰",   "帝旺", "临官", "冠带", "沐浴"}, // 辛
        {"帝旺", "衰",   "病",   "死",   "墓",   "绝",   "胎",   "养",   "长生", "沐浴", "冠带", "临官"}, // 壬
        {"临官", "冠带", "沐浴", "长生", "养",   "胎",   "绝",   "墓",   "死",   "病",   "衰",   "帝旺"}, // 癸
    }};
    // clang-format on

    static std::string_view of(Stem s, Branch b) { return kRows[s.number() - 1][b.number() - 1]; }
};

} // namespace xichen::chart
