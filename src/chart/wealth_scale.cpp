/*
 * Looks up per-pillar weights and their verdicts for the wealth-scale section, and the day
 * pillar's marriage note. The weight text made by chartWeightText is also the key into
 * WeightVerdictTable, so both must be formatted the same way.
 */
#include "chart/wealth_scale.h"

#include "calendar/text_lookup.h"
#include "chart/chart_numbers.h"
#include "chart/chart_texts.h"

#include <cassert>

namespace xichen::chart {

float PillarWeightTable::of(calendar::CyclePair pillar) {
    for (const Row& row : kRows)
        if (row.pillar == pillar.name())
            return row.weight;
    // Reached only if a pillar name is missing from kRows; in release builds the pillar then
    // weighs 0.
    assert(false && "every pillar has a weight");
    return 0.0f;
}

// Row index i maps to verse i+1: "2.1" gets verse 1, "7.1" verse 51.
std::string WeightVerdictTable::valueOf(std::string_view key) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].key == key)
            return std::string(kRows[i].headline) + "  " + std::string(weightVerse(static_cast<int>(i) + 1));
    return {};
}

std::string chartWeightText(const BirthChart& chart) {
    double sum = 0.0;
    for (calendar::CyclePair pillar : chart.pillars)
        sum += static_cast<double>(PillarWeightTable::of(pillar));
    // Example: 1.04 + 0.84 + 1.06 + 2.03 sums to 4.97, rounds to 5.0 and is written "5", which
    // matches the key "5", so keys carry no ".0".
    const float stored = static_cast<float>(sum);
    return shortestText(roundHalfAway(static_cast<double>(stored), 1));
}

std::string wealthScaleText(const BirthChart& chart) {
    std::string text = "\r\n--------------------------★-★-★---贫富秤分析---★-★-★--------------------------\r\n\r\n";
    const std::string weight = chartWeightText(chart);
    std::string verdict = WeightVerdictTable::valueOf(weight);
    // Sums outside 2.1 to 7.1 find no row and get this fallback sentence.
    if (verdict.empty())
        verdict = "  此分量不在贫富秤二两一至七两一之列，秤上没有它的断语。";
    text += "贫富秤：" + weight + verdict + "\r\n\r\n";
    return text;
}

// The linear scan takes the first row whose space-separated list contains the day pillar.
std::string_view SpouseNoteTable::noteOf(calendar::CyclePair dayPillar, Sex sex) {
    for (const Row& row : kRows)
        if (calendar::contains(row.dayPillars, dayPillar.name()))
            return spouseNote(sex == Sex::Male ? row.menNote : row.womenNote);
    assert(false && "every day pillar has a note");
    return {};
}

std::string marriageText(const BirthChart& chart, Sex sex) {
    std::string text = "\r\n---------------------------★-★-★---婚姻分析---★-★-★---------------------------\r\n\r\n";
    text += "婚姻简评：";
    text += SpouseNoteTable::noteOf(chart.day(), sex);
    text += "\r\n\r\n";
    return text;
}

} // namespace xichen::chart
