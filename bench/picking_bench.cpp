// A twelve-month day scan with cold calendar caches (the first scan of the process) and with warm ones.
#include "picking/day_scan.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace xichen::picking;

ScanRequest request(int year) {
    ScanRequest r;
    r.range = {std::to_string(year), "1", "12"};
    r.groom = {"", "", "1984", "3", "1", "10", "16", "龙", "蛇"};
    r.bride = {"", "", "1986", "7", "12", "8", "5", "", ""};
    r.threshold = {false, "95"};
    return r;
}

// The first scan of the process: the calendar works out (or unpacks) its year data and lunar months.
// Registered first, run once.
void YearScanCold(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DayScan(request(2024)));
}
BENCHMARK(YearScanCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void YearScanWarm(benchmark::State& state) {
    const ScanRequest r = request(2024);
    benchmark::DoNotOptimize(DayScan(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(DayScan(r));
}
BENCHMARK(YearScanWarm)->Unit(benchmark::kMillisecond);

} // namespace
