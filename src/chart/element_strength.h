// The element strength (五行份量) of a chart: raw scores, seasonal percentages, the balance between the
// elements that support the day stem and the others, and the useful elements (用神) of a balanced chart.
#pragma once

#include "chart/birth_chart.h"
#include "chart/chart_tables.h"

#include <array>
#include <optional>
#include <string>

namespace xichen::chart {

/// One element's figures; every value is kept as a 32-bit float.
struct ElementScore {
    float raw = 0.0f;
    float coefficient = 0.0f; // of the birth month's branch
    float weighted = 0.0f;    // raw × coefficient
    float percentage = 0.0f;  // weighted ÷ total × 100, to two decimals
};

/// The element figures of one chart (`ElementScores`), in the order 金 木 水 火 土.
struct ElementScores {
    std::array<ElementScore, 5> scores{};
    int total = 0; // sum of the weighted scores, fraction dropped
    Element dayElement = Element::Metal;
    ElementGroupRow groups{};
    int sameKind = 0;   // A
    int otherKind = 0;  // B
    int difference = 0; // D = A − B
    Element strongest = Element::Metal;
    Element weakest = Element::Metal;
    std::optional<Element> secondWeakest;
    /// Two element characters when the chart is balanced (−10 ≤ D ≤ 10), otherwise nullopt.
    std::optional<std::string> usefulElements;

    const ElementScore& of(Element e) const { return scores[static_cast<std::size_t>(e)]; }
};

ElementScores weighElements(const BirthChart& chart);

/// Sets the strongest, weakest and second-weakest elements from the percentages. The running bound is a
/// whole number (fraction dropped) and a percentage must pass it by more than 1e-7.
void rankElements(ElementScores& scores);

/// The useful elements from the percentages, groups and ranks of a balanced chart.
std::string chooseUsefulElements(const ElementScores& scores);

/// The section from its banner to the balance line "同类…得分：A  异类…得分：B  相差：D" (no line end:
/// the current-luck line supplies it).
std::string elementStrengthText(const ElementScores& scores);

} // namespace xichen::chart
