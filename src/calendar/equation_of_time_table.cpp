#include "calendar/equation_of_time_table.h"

#include "calendar/calendar_table.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace xichen::calendar {
namespace {

// The table's values in seconds, day by day, summed up once from its fourth differences (in whole
// ten-thousandths of a second, so the sums are exact).
const std::vector<double>& dailyValues() {
    static const std::vector<double> values = [] {
        std::vector<std::int64_t> e(table::kEotCount);
        for (std::size_t i = 0; i < 4; ++i)
            e[i] = table::kEotFirstValues[i];
        for (std::size_t i = 4; i < e.size(); ++i)
            e[i] = 4 * e[i - 1] - 6 * e[i - 2] + 4 * e[i - 3] - e[i - 4] + table::kEotFourthDifferences[i - 4];
        std::vector<double> out(e.size());
        for (std::size_t i = 0; i < e.size(); ++i)
            out[i] = static_cast<double>(e[i]) / 1e4;
        return out;
    }();
    return values;
}

} // namespace

std::optional<double> tabulatedEquationOfTime(double jdUt) {
    constexpr double kUnixEpochJd = 2440587.5;
    const std::vector<double>& e = dailyValues();
    const double x = jdUt - kUnixEpochJd - static_cast<double>(table::kEotFirstDay);
    const double day = std::floor(x);
    // The four days around the instant: the one before, its own, and the two after.
    if (!(day >= 1 && day + 2 < static_cast<double>(e.size())))
        return std::nullopt;
    const auto i = static_cast<std::size_t>(day);
    const double t = x - day;
    // Lagrange's weights for the days at −1, 0, 1 and 2, at t in [0, 1).
    const double w0 = -t * (t - 1) * (t - 2) / 6;
    const double w1 = (t + 1) * (t - 1) * (t - 2) / 2;
    const double w2 = -(t + 1) * t * (t - 2) / 2;
    const double w3 = (t + 1) * t * (t - 1) / 6;
    return w0 * e[i - 1] + w1 * e[i] + w2 * e[i + 1] + w3 * e[i + 2];
}

} // namespace xichen::calendar
