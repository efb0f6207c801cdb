// Rounding and number text of the four-pillar report.
#pragma once

#include <string>

namespace xichen::chart {

/// Rounds half away from zero to `places` decimals: the magnitude is scaled by the power of ten and
/// rounds up when its fraction, plus 1e-12, is 0.5 or more.
double roundHalfAway(double value, int places);

/// A number with at most six significant digits and no trailing zeros (160, 23.45, 7.5).
std::string scoreText(double value);

/// The shortest decimal text that reads back as `value` (3.9, 3), with no trailing zeros.
std::string shortestText(double value);

} // namespace xichen::chart
