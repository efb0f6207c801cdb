#include "calendar/calendar_data.h"

#include "calendar/astronomy.h"
#include "calendar/vocabulary.h"

#include <algorithm>
#include <mutex>

#ifdef XICHEN_PRECOMPUTED_CALENDAR
#include "calendar/calendar_table.h"
#endif

namespace xichen::calendar::calendar_data {
namespace {

constexpr int kYearCount = kLastTermYear - kFirstTermYear + 1;

DayNumber dayOfInstant(LocalSeconds s) {
    return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

#ifndef XICHEN_PRECOMPUTED_CALENDAR
// Lunations whose new moons fall from 1879-11 to 2080-02 (k = 0: 2000-01-06).
constexpr int kFirstLunation = -1486;
constexpr int kLastLunation = 991;

YearTerms computeYear(int year) {
    YearTerms out{};
    for (int i = 0; i < 24; ++i)
        out[i] = astro::cstSecondsOfTt(astro::solarTermTt(year, SolarTerm(i + 1).longitude()));
    return out;
}
#endif

std::vector<LunarMonth> buildLunarMonths() {
    const std::vector<LocalSeconds>& moons = newMoons();
    std::vector<DayNumber> moonDays(moons.size());
    std::transform(moons.begin(), moons.end(), moonDays.begin(), dayOfInstant);

    // Index of the month (its opening new moon) that holds a given day.
    auto monthHolding = [&](DayNumber day) {
        return static_cast<std::size_t>(std::upper_bound(moonDays.begin(), moonDays.end(), day) - moonDays.begin() - 1);
    };
    auto winterSolsticeDay = [](int year) { return dayOfInstant((*terms(year))[23]); };

    // Each year from the month holding 冬至 of Y − 1 to the month holding 冬至 of Y: twelve months, or
    // thirteen with a leap month, the first that holds no principal term.
    std::vector<LunarMonth> months;
    for (int year = 1900; year <= 2049; ++year) {
        const std::size_t first = monthHolding(winterSolsticeDay(year - 1));
        const std::size_t last = monthHolding(winterSolsticeDay(year)); // exclusive
        const bool hasLeap = last - first == 13;
        // Principal-term days from 冬至 of Y − 1 to 冬至 of Y.
        std::vector<DayNumber> principal;
        for (int y = year - 1; y <= year; ++y)
            for (int i = 1; i < 24; i += 2)
                principal.push_back(dayOfInstant((*terms(y))[i]));
        bool leapTaken = false;
        int number = 11;
        for (std::size_t m = first; m < last; ++m) {
            LunarMonth month;
            month.firstDay = moonDays[m];
            month.days = static_cast<int>(moonDays[m + 1] - moonDays[m]);
            bool holdsPrincipal = std::any_of(principal.begin(), principal.end(),
                                              [&](DayNumber d) { return d >= moonDays[m] && d < moonDays[m + 1]; });
            if (m != first) {
                if (hasLeap && !leapTaken && !holdsPrincipal) {
                    month.leap = true;
                    leapTaken = true;
                } else {
                    number = number % 12 + 1;
                }
            }
            month.number = number;
            // Months 11 and 12 (and a leap month after them) belong to the year begun before.
            month.lunarYear = (month.number >= 11 && m - first < 3) ? year - 1 : year;
            months.push_back(month);
        }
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

const std::vector<LocalSeconds>& newMoons() {
#ifdef XICHEN_PRECOMPUTED_CALENDAR
    static const std::vector<LocalSeconds> moons(table::kNewMoons, table::kNewMoons + table::kNewMoonCount);
#else
    static const std::vector<LocalSeconds> moons = [] {
        std::vector<LocalSeconds> out;
        for (int k = kFirstLunation; k <= kLastLunation; ++k)
            out.push_back(astro::cstSecondsOfTt(astro::solveNewMoon(k)));
        return out;
    }();
#endif
    return moons;
}

const std::vector<LunarMonth>& lunarMonths() {
    static const std::vector<LunarMonth> months = buildLunarMonths();
    return months;
}

std::optional<LunarDate> lunarDateOf(DayNumber day) {
    const auto& months = lunarMonths();
    auto it = std::upper_bound(months.begin(), months.end(), day,
                               [](DayNumber d, const LunarMonth& m) { return d < m.firstDay; });
    if (it == months.begin())
        return std::nullopt;
    const LunarMonth& m = *(it - 1);
    if (day >= m.firstDay + m.days)
        return std::nullopt;
    return LunarDate{m.lunarYear, m.number, m.leap, static_cast<int>(day - m.firstDay) + 1, m.days};
}

const LunarMonth* lunarMonthOf(int year, int month, bool leap) {
    const auto& months = lunarMonths();
    for (const LunarMonth& m : months)
        if (m.lunarYear == year && m.number == month && m.leap == leap)
            return &m;
    return nullptr;
}

} // namespace xichen::calendar::calendar_data
