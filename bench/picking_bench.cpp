// The day scan: a 36-month span scan with every day's details and rules hit, with cold calendar caches
// (the first scan of the process) and with warm ones; and the one year of the picking page.
#include "picking/day_scan.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace xichen::picking;

// A couple of lunar births (one conversion each per scan), the groom's parents 龙 and 蛇.
xichen::calendar::Couple couple() {
    using xichen::calendar::CalendarKind;
    xichen::calendar::Couple c;
    c.groom = {.kind = CalendarKind::Lunar, .year = 1984, .month = 3, .day = 1, .hour = 10, .minute = 16};
    c.bride = {.kind = CalendarKind::Lunar, .year = 1986, .month = 7, .day = 12, .hour = 8, .minute = 5};
    c.parents = {xichen::calendar::animalOf("龙"), xichen::calendar::animalOf("蛇")};
    return c;
}

// 2024-01 to `last`; to 2026-12 it is 1096 days, every one with its details.
SpanScanRequest spanRequest(YearMonth last = {2026, 12}) {
    SpanScanRequest r;
    r.first = {2024, 1};
    r.last = last;
    r.couple = couple();
    return r;
}

// The first scan of the process: the calendar works out (or unpacks) its year data and lunar months.
// Registered first, run once.
void SpanScan36Cold(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanSpan(spanRequest()));
}
BENCHMARK(SpanScan36Cold)->Unit(benchmark::kMillisecond)->Iterations(1);

void SpanScan36Warm(benchmark::State& state) {
    const SpanScanRequest r = spanRequest();
    benchmark::DoNotOptimize(ScanSpan(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanSpan(r));
}
BENCHMARK(SpanScan36Warm)->Unit(benchmark::kMillisecond);

void YearScanWarm(benchmark::State& state) {
    const SpanScanRequest r = spanRequest({2024, 12});
    benchmark::DoNotOptimize(ScanSpan(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanSpan(r));
}
BENCHMARK(YearScanWarm)->Unit(benchmark::kMillisecond);

} // namespace
