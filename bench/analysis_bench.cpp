// One detailed and one quick wedding-date analysis with warm calendar caches.
#include "analysis/analysis.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen::analysis;

using xichen::calendar::CalendarKind;

// A groom of 1984-03-01 10:16 with parents 龙 and 蛇, a bride of 1986-07-12 08:05, the wedding on 2024-03-12.
CoupleRequest request() {
    CoupleRequest r;
    r.couple.groom = {.year = 1984, .month = 3, .day = 1, .hour = 10, .minute = 16};
    r.couple.bride = {.year = 1986, .month = 7, .day = 12, .hour = 8, .minute = 5};
    r.couple.parents = {xichen::calendar::animalOf("龙"), xichen::calendar::animalOf("蛇")};
    r.wedding = {CalendarKind::Gregorian, 2024, 3, 12};
    return r;
}

void DetailedAnalysisWarm(benchmark::State& state) {
    const CoupleRequest r = request();
    benchmark::DoNotOptimize(DetailedAnalysis(r)); // fills the calendar's caches
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedAnalysis(r));
}
BENCHMARK(DetailedAnalysisWarm)->Unit(benchmark::kMicrosecond);

void QuickAnalysisWarm(benchmark::State& state) {
    CoupleRequest r = request();
    r.couple.groom.kind = CalendarKind::Lunar; // one lunar conversion, as the quick form allows
    benchmark::DoNotOptimize(QuickAnalysis(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickAnalysis(r));
}
BENCHMARK(QuickAnalysisWarm)->Unit(benchmark::kMicrosecond);

// Births that draw every kind of note: the groom 5 minutes before 11:00, the bride an hour before 小暑
// 1988 in that summer's clock time; with the argument 1 the groom is also born in Urumqi (true solar time,
// the equation of time worked out by the astronomy engine).
void DetailedAnalysisWithWarnings(benchmark::State& state) {
    CoupleRequest r = request();
    r.couple.groom = {.year = 1984, .month = 3, .day = 1, .hour = 10, .minute = 55};
    r.couple.bride = {.year = 1988, .month = 7, .day = 7, .hour = 9, .minute = 40};
    if (state.range(0) == 1)
        r.couple.groom.place = xichen::calendar::birthplaceOf("乌鲁木齐");
    const AnalysisResult first = DetailedAnalysis(r);
    if (first.warnings.empty() || first.solarLines.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the births draw other notes than meant");
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedAnalysis(r));
}
BENCHMARK(DetailedAnalysisWithWarnings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
