#include "calendar/calendar_data.h"

#include "calendar/astronomy.h"
#include "calendar/vocabulary.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#ifdef XICHEN_PRECOMPUTED_CALENDAR
#include "calendar/calendar_table.h"
#endif

namespace xichen::calendar::calendar_data {
namespace {

constexpr int kLunationCount = kLastLunation - kFirstLunation + 1;
constexpr int kFirstSolsticeYear = 1900;
constexpr int kLastSolsticeYear = 2049;

DayNumber dayOfInstant(LocalSeconds s) {
    return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

#ifndef XICHEN_PRECOMPUTED_CALENDAR
constexpr int kYearCount = kLastTermYear - kFirstTermYear + 1;

YearTerms computeYear(int year) {
    YearTerms out{};
    for (int i = 0; i < 24; ++i)
        out[i] = astro::cstSecondsOfTt(astro::solarTermTt(year, SolarTerm(i + 1).longitude()));
    return out;
}
#endif

// The lunation whose new moon opens the month holding `day`.
int lunationHolding(DayNumber day) {
    // Mean lunation from 2000-01-06 (day 10962 since 1970), then the true new moons decide.
    int k = static_cast<int>(std::floor((static_cast<double>(day) - 10962.0) / 29.530588861));
    k = std::clamp(k, kFirstLunation, kLastLunation);
    while (k > kFirstLunation && dayOfInstant(*newMoon(k)) > day)
        --k;
    while (k < kLastLunation && dayOfInstant(*newMoon(k + 1)) <= day)
        ++k;
    return k;
}

// The year from the month holding 冬至 of Y − 1 to the month holding 冬至 of Y: twelve months, or
// thirteen with a leap month, the first that holds no principal term (中气).
std::vector<LunarMonth> buildYear(int year) {
    const DayNumber solsticeBefore = dayOfInstant((*terms(year - 1))[23]);
    const DayNumber solstice = dayOfInstant((*terms(year))[23]);
    const int first = lunationHolding(solsticeBefore);
    const int last = lunationHolding(solstice); // exclusive
    const bool hasLeap = last - first == 13;
    // Principal-term days from 冬至 of Y − 1 to 冬至 of Y (odd indices: 大寒, 雨水 … 冬至).
    std::vector<DayNumber> principal;
    for (int y = year - 1; y <= year; ++y)
        for (int i = 1; i < 24; i += 2)
            principal.push_back(dayOfInstant((*terms(y))[i]));
    std::vector<LunarMonth> months;
    bool leapTaken = false;
    int number = 11;
    for (int k = first; k < last; ++k) {
        LunarMonth month;
        month.firstDay = dayOfInstant(*newMoon(k));
        const DayNumber next = dayOfInstant(*newMoon(k + 1));
        month.days = static_cast<int>(next - month.firstDay);
        const bool holdsPrincipal = std::any_of(principal.begin(), principal.end(),
                                                [&](DayNumber d) { return d >= month.firstDay && d < next; });
        if (k != first) {
            if (hasLeap && !leapTaken && !holdsPrincipal) {
                month.leap = true;
                leapTaken = true;
            } else {
                number = number % 12 + 1;
            }
        }
        month.number = number;
        // Months 11 and 12 (and a leap month among them) belong to the lunar year begun before.
        month.lunarYear = (month.number >= 11 && k - first < 3) ? year - 1 : year;
        months.push_back(month);
    }
    return months;
}

} // namespace

const YearTerms* terms(int year) {
    if (year < kFirstTermYear || year > kLastTermYear)
        return nullptr;
#ifdef XICHEN_PRECOMPUTED_CALENDAR
    return reinterpret_cast<const YearTerms*>(table::kTerms[year - table::kFirstYear]);
#else
    static std::array<YearTerms, kYearCount> years;
    static std::array<std::once_flag, kYearCount> done;
    const int slot = year - kFirstTermYear;
    std::call_once(done[slot], [&] { years[slot] = computeYear(year); });
    return &years[slot];
#endif
}

std::optional<LocalSeconds> term(int year, int index) {
    const YearTerms* t = terms(year);
    if (!t || index < 1 || index > 24)
        return std::nullopt;
    return (*t)[index - 1];
}

std::optional<LocalSeconds> newMoon(int k) {
    if (k < kFirstLunation || k > kLastLunation)
        return std::nullopt;
#ifdef XICHEN_PRECOMPUTED_CALENDAR
    return table::kNewMoons[k - table::kFirstLunation];
#else
    static std::array<LocalSeconds, kLunationCount> moons;
    static std::array<std::once_flag, kLunationCount> done;
    const int slot = k - kFirstLunation;
    std::call_once(done[slot], [&] { moons[slot] = astro::cstSecondsOfTt(astro::solveNewMoon(k)); });
    return moons[slot];
#endif
}

std::vector<LocalSeconds> newMoons() {
    std::vector<LocalSeconds> out;
    out.reserve(kLunationCount);
    for (int k = kFirstLunation; k <= kLastLunation; ++k)
        out.push_back(*newMoon(k));
    return out;
}

const std::vector<LunarMonth>* monthsBetweenSolstices(int year) {
    constexpr int kCount = kLastSolsticeYear - kFirstSolsticeYear + 1;
    if (year < kFirstSolsticeYear || year > kLastSolsticeYear)
        return nullptr;
    static std::array<std::vector<LunarMonth>, kCount> years;
    static std::array<std::once_flag, kCount> done;
    const int slot = year - kFirstSolsticeYear;
    std::call_once(done[slot], [&] { years[slot] = buildYear(year); });
    return &years[slot];
}

std::optional<LunarDate> lunarDateOf(DayNumber day) {
    // A day of Gregorian year Y lies before the month holding 冬至 of Y, or in it or after it.
    const int year = dateOf(day).year;
    for (int y : {year, year + 1}) {
        const std::vector<LunarMonth>* months = monthsBetweenSolstices(y);
        if (!months || months->empty() || day < months->front().firstDay)
            continue;
        const LunarMonth& last = months->back();
        if (day >= last.firstDay + last.days)
            continue;
        auto it = std::upper_bound(months->begin(), months->end(), day,
                                   [](DayNumber d, const LunarMonth& m) { return d < m.firstDay; });
        const LunarMonth& m = *(it - 1);
        return LunarDate{m.lunarYear, m.number, m.leap, static_cast<int>(day - m.firstDay) + 1, m.days};
    }
    return std::nullopt;
}

const LunarMonth* lunarMonthOf(int year, int month, bool leap) {
    // Months 1-10 of lunar year L lie between the solstices of L − 1 and L; months 11 and 12 after 冬至 of L.
    for (int y : {year, year + 1}) {
        const std::vector<LunarMonth>* months = monthsBetweenSolstices(y);
        if (!months)
            continue;
        for (const LunarMonth& m : *months)
            if (m.lunarYear == year && m.number == month && m.leap == leap)
                return &m;
    }
    return nullptr;
}

} // namespace xichen::calendar::calendar_data
