// Solar-term and new-moon instants worked out by the astronomical engine when the program is built
// (tools/calgen), so that the running program does not solve them again.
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

} // namespace xichen::calendar::table
