// The calendar's costs: one year worked out by the engine from nothing, and warm pillars and lunar dates;
// the equation of time (true solar time) from the engine and from the build's table.
#include "calendar/astronomy.h"
#include "calendar/calendar_component.h"
#include "calendar/lunar_date_box.h"
#include "calendar/month_name.h"
#include "calendar/vocabulary.h"
#ifdef XICHEN_PRECOMPUTED_CALENDAR
#include "calendar/equation_of_time_table.h"
#endif

#include <benchmark/benchmark.h>
#include <cmath>

using namespace xichen::calendar;

// The 24 solar terms and the new moons of one Gregorian year, solved by the engine (no table, no cache).
static void BM_EngineYearFromCold(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 1; i <= 24; ++i)
            benchmark::DoNotOptimize(astro::solarTermTt(year, SolarTerm(i).longitude()));
        // Lunations whose new moons fall in the year (k = 0: 2000-01-06).
        const int first = static_cast<int>(std::floor((year - 2000) * 12.3685));
        for (int k = first; k < first + 13; ++k)
            benchmark::DoNotOptimize(astro::solveNewMoon(k));
    }
    state.SetLabel("24 terms + 13 new moons");
}
BENCHMARK(BM_EngineYearFromCold)->Arg(1901)->Arg(2024)->Unit(benchmark::kMillisecond);

// The equation of time at moments a few hours apart over the years, from ERFA (what the tool uses) and, where
// the build wrote the table, from the table's cubic (what the web page uses).
static void BM_EquationOfTimeEngine(benchmark::State& state) {
    double jd = 2447000.25;
    for (auto _ : state) {
        jd += 0.37;
        benchmark::DoNotOptimize(astro::equationOfTime(jd));
    }
}
BENCHMARK(BM_EquationOfTimeEngine)->Unit(benchmark::kMicrosecond);

#ifdef XICHEN_PRECOMPUTED_CALENDAR
static void BM_EquationOfTimeTable(benchmark::State& state) {
    double jd = 2447000.25;
    tabulatedEquationOfTime(jd); // the table summed up once
    for (auto _ : state) {
        jd = jd > 2470000 ? 2447000.25 : jd + 0.37;
        benchmark::DoNotOptimize(tabulatedEquationOfTime(jd));
    }
}
BENCHMARK(BM_EquationOfTimeTable);
#endif

static void BM_FourPillarsWarm(benchmark::State& state) {
    int minute = 0;
    CalendarComponent::FourPillarsOf({2024, 2, 4, 16, 0, 0}); // warm the year
    for (auto _ : state) {
        minute = (minute + 7) % 60;
        benchmark::DoNotOptimize(CalendarComponent::FourPillarsOf({2024, 2, 4, 16, minute, 0}));
    }
}
BENCHMARK(BM_FourPillarsWarm);

static void BM_LunarDateWarm(benchmark::State& state) {
    LunarDateBox box;
    int day = 1;
    for (auto _ : state) {
        day = day % 28 + 1;
        box.setDate({2024, 3, day, 9, 30, 30});
        benchmark::DoNotOptimize(box.LunarDay());
        benchmark::DoNotOptimize(box.LunarMonthDays());
    }
}
BENCHMARK(BM_LunarDateWarm);

static void BM_MonthNamesWarm(benchmark::State& state) {
    int day = 1;
    for (auto _ : state) {
        day = day % 28 + 1;
        const Moment m{2024, 3, day, 23, 59, 59};
        benchmark::DoNotOptimize(MonthNameByPillar(m));
        benchmark::DoNotOptimize(MonthNameByTermWalk(m));
    }
}
BENCHMARK(BM_MonthNamesWarm);
