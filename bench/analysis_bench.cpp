// One detailed and one quick wedding-date analysis with warm calendar caches.
#include "analysis/analysis.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen::analysis;

AnalysisRequest request() {
    AnalysisRequest r;
    r.groom = {"", std::string(kGregorianKind), "1984", "3", "1", "10", "16", "龙", "蛇"};
    r.bride = {"", std::string(kGregorianKind), "1986", "7", "12", "8", "5", "", ""};
    r.wedding = {"2024", "3", "12", std::string(kGregorianKind)};
    return r;
}

void DetailedAnalysisWarm(benchmark::State& state) {
    const AnalysisRequest r = request();
    benchmark::DoNotOptimize(DetailedAnalysis(r)); // fills the calendar's caches
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedAnalysis(r));
}
BENCHMARK(DetailedAnalysisWarm)->Unit(benchmark::kMicrosecond);

void QuickAnalysisWarm(benchmark::State& state) {
    AnalysisRequest r = request();
    r.groom.calendarKind = kLunarKind; // one lunar conversion, as the quick form allows
    benchmark::DoNotOptimize(QuickAnalysis(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickAnalysis(r));
}
BENCHMARK(QuickAnalysisWarm)->Unit(benchmark::kMicrosecond);

// Births that draw every kind of note: the groom 5 minutes before 11:00, the bride an hour before 小暑
// 1988 in that summer's clock time; with the argument 1 the groom is also born in Urumqi (true solar time,
// the equation of time worked out by the astronomy engine).
void DetailedAnalysisWithWarnings(benchmark::State& state) {
    AnalysisRequest r = request();
    r.groom = {"", std::string(kGregorianKind), "1984", "3", "1", "10", "55", "龙", "蛇"};
    r.bride = {"", std::string(kGregorianKind), "1988", "7", "7", "9", "40", "", ""};
    if (state.range(0) == 1)
        r.groomClock.place = "乌鲁木齐";
    const AnalysisResult first = DetailedAnalysis(r);
    if (first.warnings.empty() || first.solarLines.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the births draw other notes than meant");
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedAnalysis(r));
}
BENCHMARK(DetailedAnalysisWithWarnings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
