// Converting what the program shows to Traditional Chinese: the longest report (a four-pillar reading),
// and a whole year of picked days (the longest table) for scale. The dictionaries are loaded before timing,
// as they are once per process.
#include "chart/four_pillar_reading.h"
#include "traditional/traditional.h"

#include <benchmark/benchmark.h>

namespace {

using xichen::traditional::Script;

std::string longestReport() {
    xichen::chart::FourPillarReadingRequest r;
    r.birth.year = 2046;
    r.birth.month = 2;
    r.birth.day = 25;
    r.birth.hour = 21;
    r.birth.minute = 30;
    r.sex = xichen::chart::Sex::Male;
    r.now = {2048, 1, 15, 8, 0, 0};
    return xichen::chart::FourPillarReading(r).report;
}

void ConvertReport(benchmark::State& state, Script script) {
    const std::string report = longestReport();
    xichen::traditional::loadDictionaries(script);
    for (auto _ : state)
        benchmark::DoNotOptimize(xichen::traditional::convert(report, script));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK_CAPTURE(ConvertReport, Taiwan, Script::Taiwan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertReport, HongKong, Script::HongKong)->Unit(benchmark::kMillisecond);

void LoadDictionariesOnce(benchmark::State& state) {
    for (auto _ : state)
        xichen::traditional::loadDictionaries(Script::Taiwan);
}
BENCHMARK(LoadDictionariesOnce)->Unit(benchmark::kMicrosecond);

} // namespace
