// The long texts of the four-pillar reading, compiled in from data/chart/: the star paragraphs, the
// wealth-scale verses and the marriage notes.
#pragma once

#include <string_view>

namespace xichen::chart {

/// Star paragraph P1 … P36 (some begin or end with a space, kept as written).
std::string_view starParagraph(int id);

/// The verse of wealth-scale row 1 (weight 2.1) … 51 (weight 7.1).
std::string_view weightVerse(int row);

/// Marriage note 1 … 10 (men's, in the ten-god order 比肩 … 正印) and 11 … 20 (women's, same order).
std::string_view spouseNote(int id);

} // namespace xichen::chart
