// One four-pillar reading with warm calendar caches, and the luck computation alone.
#include "chart/four_pillar_reading.h"
#include "chart/luck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen::chart;

// The fixed `now` keeps the reading independent of the clock, so runs stay comparable.
FourPillarReadingRequest request() {
    FourPillarReadingRequest r;
    r.birth.year = 1986;
    r.birth.month = 2;
    r.birth.day = 20;
    r.birth.hour = 9;
    r.birth.minute = 30;
    r.birth.second = 30;
    r.sex = Sex::Male;
    r.now = {2026, 12, 13, 10, 0, 0};
    return r;
}

void FourPillarReadingWarm(benchmark::State& state) {
    const FourPillarReadingRequest r = request();
    benchmark::DoNotOptimize(FourPillarReading(r)); // fills the calendar's caches
    for (auto _ : state)
        benchmark::DoNotOptimize(FourPillarReading(r));
}
BENCHMARK(FourPillarReadingWarm)->Unit(benchmark::kMicrosecond);

void LuckPillarsWarm(benchmark::State& state) {
    // This is the same birth and `now` as request(), so this benchmark times the luck part of that
    // chart.
    const xichen::calendar::Moment birth{1986, 2, 20, 9, 30, 30};
    const xichen::calendar::Moment now{2026, 12, 13, 10, 0, 0};
    // The birth year 1986 and the Forward direction are passed directly, and the untimed first
    // call warms the caches.
    benchmark::DoNotOptimize(computeLuckPillars(birth, 1986, LuckDirection::Forward, now));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeLuckPillars(birth, 1986, LuckDirection::Forward, now));
}
BENCHMARK(LuckPillarsWarm)->Unit(benchmark::kMicrosecond);

} // namespace
