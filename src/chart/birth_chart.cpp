/*
 * Parses the four pillar texts into cycle pairs and fails on the first text that is not one. It
 * also maps each chart Position to the text of a stem, a branch or a whole pillar.
 */
#include "chart/birth_chart.h"

namespace xichen::chart {

std::optional<BirthChart> BirthChart::of(const calendar::FourPillars& texts) {
    const std::array<std::string_view, 4> names = {texts.year, texts.month, texts.day, texts.hour};
    BirthChart chart;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto pair = calendar::CyclePair::fromText(names[i]);
        if (!pair)
            return std::nullopt;
        chart.pillars[i] = *pair;
    }
    return chart;
}

std::string_view BirthChart::text(Position p) const {
    // Positions 0–3 are stems, 4–7 branches and 8–11 pillars; for example, DayBranch (6) reads
    // pillars[2].branch().
    const int n = static_cast<int>(p);
    if (n < 4)
        return pillars[n].stem().name();
    if (n < 8)
        return pillars[n - 4].branch().name();
    return pillars[n - 8].name();
}

} // namespace xichen::chart
