#include "chart/chart_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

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
#ifdef __cpp_lib_to_chars
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // A standard library without floating-point to_chars (the WebAssembly one) gets the same text: the fewest
    // digits that read back as the value, in fixed or scientific notation, whichever is shorter (fixed on a tie).
    char scientific[32];
    int digits = 0;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits, value);
        if (std::strtod(scientific, nullptr) == value)
            break;
    }
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const int decimals = std::max(0, digits - exponent);
    std::string fixed(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
    std::snprintf(fixed.data(), fixed.size() + 1, "%.*f", decimals, value);
    return fixed.size() <= std::strlen(scientific) ? fixed : std::string(scientific);
#endif
}

} // namespace xichen::chart
