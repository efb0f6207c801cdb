/*
 * Gives ΔT in seconds for a Julian date in UT1, and turns a Julian date in TT back into UT1.
 * deltaT looks the instant up in a monthly table, parsed once from the embedded file on first use,
 * and interpolates linearly between the two rows around it. Outside the table's first and last
 * dates, or when fewer than two rows parse, it uses polynomial segments keyed by decimal year.
 * utFromTt inverts the relation by iteration, because deltaT expects its argument in UT1.
 */
#include "calendar/delta_t.h"
#include "calendar/table_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace xichen::calendar::data {
std::optional<std::string_view> calendarFile(std::string_view path);
}

namespace xichen::calendar::astro {
namespace {

struct Sample {
    double jdUt;
    double seconds;
};

// The monthly table, read once from the embedded file (three tab-separated columns: date, jd_ut, ΔT).
const std::vector<Sample>& table() {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> out;
        for (const auto& row : tableRows(data::calendarFile("deltat_1870_2090.tsv").value_or(""))) {
            if (row.size() < 3 || row[0].front() < '0' || row[0].front() > '9') // the heading line
                continue;
            Sample s{};
            std::string_view dt = row[2];
            while (!dt.empty() && dt.back() == ' ')
                dt.remove_suffix(1);
            // The parse results are not checked: a column that does not parse keeps the zero of
            // `Sample s{}`.
            std::from_chars(row[1].data(), row[1].data() + row[1].size(), s.jdUt);
            std::from_chars(dt.data(), dt.data() + dt.size(), s.seconds);
            // Rows keep file order; the lower_bound in deltaT needs them in ascending jd_ut.
            out.push_back(s);
        }
        return out;
    }();
    return samples;
}

// Decimal year of a Julian date, as the polynomial expressions use it.
double decimalYear(double jd) {
    // For example, jd = 2451544.5 + 20 × 365.2425 gives exactly 2020.0.
    return 2000.0 + (jd - 2451544.5) / 365.2425;
}

// Espenak & Meeus (2006), the segments around our table, then the long-term parabola.
double longTerm(double jdUt) {
    const double y = decimalYear(jdUt);
    // Centuries from 1820, for the parabola. At y = 1920, u = 1 and the parabola gives −20 + 32 =
    // 12 s.
    const double u = (y - 1820.0) / 100.0;
    if (y >= 1860.0 && y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
               std::pow(t, 5) / 233174.0;
    }
    if (y >= 1800.0 && y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) - 0.00037436 * std::pow(t, 4) +
               0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
    }
    // The parabola is lowered by 0.5628 s for each year left to 2150, so it meets the plain
    // parabola at 2150. At y = 2100: −20 + 32 × 2.8² = 230.88, minus 0.5628 × 50 = 28.14, gives
    // 202.74.
    if (y >= 2050.0 && y < 2150.0)
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

} // namespace

double deltaT(double jdUt) {
    const auto& samples = table();
    // Both ends are inclusive. At the last row's date, lower_bound lands on that row and f comes
    // out as 1.
    if (samples.size() < 2 || jdUt < samples.front().jdUt || jdUt > samples.back().jdUt)
        return longTerm(jdUt);
    auto hi =
        std::lower_bound(samples.begin(), samples.end(), jdUt, [](const Sample& s, double jd) { return s.jdUt < jd; });
    // Reached only when jdUt equals the first row's date exactly. It returns that row without a
    // division.
    if (hi == samples.begin())
        return hi->seconds;
    auto lo = hi - 1;
    // f lies in (0, 1]. Halfway between two monthly rows, the result is their mean.
    const double f = (jdUt - lo->jdUt) / (hi->jdUt - lo->jdUt);
    return lo->seconds + f * (hi->seconds - lo->seconds);
}

double utFromTt(double jdTt) {
    // The first estimate reads ΔT at the TT date itself. Each later pass reads it again at the
    // latest UT estimate. The result then nearly satisfies ut + ΔT(ut)/86400 = jdTt, since ΔT
    // changes slowly.
    double ut = jdTt - deltaT(jdTt) / 86400.0;
    ut = jdTt - deltaT(ut) / 86400.0;
    return jdTt - deltaT(ut) / 86400.0;
}

} // namespace xichen::calendar::astro
