#include "chart/chart_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace xichen::chart {

double roundHalfAway(double value, int places) {
    const double scale = std::pow(10.0, places);
    const double scaled = std::fabs(value) * scale;
    double whole = std::floor(scaled);
    if (scaled - whole + 1e-12 >= 0.5)
        whole += 1.0;
    const double rounded = whole / scale;
    return value < 0 ? -rounded : rounded;
}

std::string scoreText(double value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string shortestText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace xichen::chart
