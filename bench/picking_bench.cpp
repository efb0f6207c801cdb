// The day scan: a 36-month span scan with every day's details and rules hit, with cold calendar caches
// (the first scan of the process) and with warm ones; and the one year of the picking page.
#include "picking/day_scan.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace xichen::picking;

const xichen::analysis::BirthData kGroom{"", "", "1984", "3", "1", "10", "16", "龙", "蛇"};
const xichen::analysis::BirthData kBride{"", "", "1986", "7", "12", "8", "5", "", ""};

// 2024-01 to `last`; to 2026-12 it is 1096 days, every one with its details.
SpanScanRequest spanRequest(YearMonth last = {2026, 12}) {
    SpanScanRequest r;
    r.first = {2024, 1};
    r.last = last;
    r.groom = kGroom;
    r.bride = kBride;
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
