// Solar-term and new-moon instants and the equation of time, worked out by the astronomical engine when
// the program is built (tools/calgen), so that the running program does not solve them again and a build
// without the engine (the web page's) has them too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xichen::calendar::table {

extern const int kFirstYear;
extern const int kLastYear;
/// kTerms[year - kFirstYear][i]: term i + 1 (1 小寒 … 24 冬至), whole seconds CST since 1970-01-01.
extern const std::int64_t kTerms[][24];
extern const int kFirstLunation;
extern const std::size_t kNewMoonCount;
/// New moons of lunations kFirstLunation, kFirstLunation + 1, …, whole seconds CST.
extern const std::int64_t kNewMoons[];

/// The equation of time at 0 h UT1 of each day from kEotFirstDay (days since 1970-01-01), kEotCount days,
/// in ten-thousandths of a second: the first four days' values, then each later day's as its fourth
/// difference, kEotFourthDifferences[i] = e[i + 4] − 4 e[i + 3] + 6 e[i + 2] − 4 e[i + 1] + e[i] (a smooth
/// curve whose fourth differences stay within a few thousandths of a second, so one byte a day holds it
/// exactly).
extern const std::int64_t kEotFirstDay;
extern const std::size_t kEotCount;
extern const std::int32_t kEotFirstValues[4];
extern const std::int8_t kEotFourthDifferences[];

} // namespace xichen::calendar::table
