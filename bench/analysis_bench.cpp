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

} // namespace
