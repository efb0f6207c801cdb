// The stars catalogue (神煞): the auspicious stars (吉神) and the harmful stars (凶煞) that a chart carries.
// Every star is a table of entries and an ordered list of tests, each test a key made of chart positions
// and a heading; a test hits when its key is one of the table's entries.
#pragma once

#include "chart/birth_chart.h"
#include "chart/luck.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::chart {

/// The characters of one to three chart positions joined (月支+日干 is the month branch, then the day stem).
struct StarKey {
    std::array<Position, 3> positions{};
    int length = 0;
    constexpr StarKey(Position a) : positions{a, a, a}, length(1) {}
    constexpr StarKey(Position a, Position b) : positions{a, b, b}, length(2) {}
    constexpr StarKey(Position a, Position b, Position c) : positions{a, b, c}, length(3) {}
    std::string text(const BirthChart& chart) const;
};

struct StarTest {
    StarKey key;
    std::string_view heading;
    int paragraph = -1;         // -1: the star's own paragraph; otherwise this paragraph (0: none)
    std::string_view tail = {}; // a sentence written right after the paragraph
};

/// When a star's tests run at all.
enum class StarCondition {
    Always,
    YuanChenA, // 元辰 A: a yang-year man or a yin-year woman
    YuanChenB, // 元辰 B: a yin-year man or a yang-year woman
    TianLuo,   // 天罗: the year pillar's sound element ends in 火
    DiWang,    // 地网: the year pillar's sound element ends in 水 or 土
};

/// A star (`StarRule`): its table, its tests in report order and its paragraph (0: none).
struct StarRule {
    std::string_view name;
    std::string_view table; // entries separated by spaces
    std::span<const StarTest> tests;
    int paragraph = 0;
    StarCondition condition = StarCondition::Always;
};

/// The stars of the auspicious section and of the harmful section, in report order.
std::span<const StarRule> auspiciousStars();
std::span<const StarRule> harmfulStars();

/// One hit: the heading, the paragraph number (0: none) and the sentence after the paragraph.
struct StarHit {
    std::string_view heading;
    int paragraph = 0;
    std::string_view tail = {};
    friend bool operator==(const StarHit&, const StarHit&) = default;
};

/// The hits of a list of stars for a chart, in order; a star hit by several tests appears once per hit.
std::vector<StarHit> starHits(std::span<const StarRule> stars, const BirthChart& chart, Sex sex);

/// The two sections: the 吉神分析 banner with the auspicious hits, then the 凶煞分析 heading with the
/// harmful hits.
std::string starsText(const BirthChart& chart, Sex sex);

} // namespace xichen::chart
