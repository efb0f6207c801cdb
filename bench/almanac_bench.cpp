// The almanac day page: one page warm (the tables read, the calendar's years worked out), and the almanac's two
// columns of a 36-month scan (every day's page, its mark for weddings and the couple's ceremony hours), alone and
// with the scan itself.
#include "almanac/almanac.h"
#include "picking/day_scan.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen;

// A couple of lunar births, the groom's parents 龙 and 蛇.
calendar::Couple couple() {
    calendar::Couple c;
    c.groom = {.kind = calendar::CalendarKind::Lunar, .year = 1984, .month = 3, .day = 1, .hour = 10, .minute = 16};
    c.bride = {.kind = calendar::CalendarKind::Lunar, .year = 1986, .month = 7, .day = 12, .hour = 8, .minute = 5};
    c.parents = {calendar::animalOf("龙"), calendar::animalOf("蛇")};
    return c;
}

void DayPageWarm(benchmark::State& state) {
    const calendar::DayNumber first = calendar::dayNumber({2024, 1, 1});
    benchmark::DoNotOptimize(almanac::dayPage({2024, 1, 1}));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(almanac::dayPage(calendar::dateOf(first + i)));
        i = (i + 1) % 1096;
    }
}
BENCHMARK(DayPageWarm)->Unit(benchmark::kMicrosecond);

int almanacColumns(const picking::SpanScanResult& r) {
    int yi = 0;
    const auto groom = calendar::CyclePair::fromText(r.groomPillars.year);
    const auto bride = calendar::CyclePair::fromText(r.bridePillars.year);
    for (const picking::ScannedDay& day : r.days) {
        const auto page = almanac::dayPage(day.date);
        const auto hours = almanac::luckyHours(*page, groom->branch(), bride->branch());
        yi += page->standing("嫁娶") == almanac::Standing::Yi ? 1 : 0;
        benchmark::DoNotOptimize(hours);
    }
    return yi;
}

picking::SpanScanRequest spanRequest() {
    picking::SpanScanRequest r;
    r.first = {2024, 1};
    r.last = {2026, 12};
    r.couple = couple();
    r.threshold = {false, 95};
    return r;
}

// The almanac columns of all 1096 days of 2024-2026.
void AlmanacColumns36Warm(benchmark::State& state) {
    const picking::SpanScanResult r = picking::ScanSpan(spanRequest());
    benchmark::DoNotOptimize(almanacColumns(r));
    for (auto _ : state)
        benchmark::DoNotOptimize(almanacColumns(r));
}
BENCHMARK(AlmanacColumns36Warm)->Unit(benchmark::kMillisecond);

// The whole 36-month scan with the almanac columns.
void SpanScan36WithAlmanacWarm(benchmark::State& state) {
    const picking::SpanScanRequest request = spanRequest();
    benchmark::DoNotOptimize(almanacColumns(picking::ScanSpan(request)));
    for (auto _ : state)
        benchmark::DoNotOptimize(almanacColumns(picking::ScanSpan(request)));
}
BENCHMARK(SpanScan36WithAlmanacWarm)->Unit(benchmark::kMillisecond);

} // namespace
