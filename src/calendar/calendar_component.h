// The calendar component: four pillars of a moment, animals, sound elements, lunar text and
// solar-term instants, in the spellings of the vocabulary.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>

namespace xichen::calendar {

/// First and last days on which lunar dates, pillars and the lunar date box are defined.
inline constexpr Date kFirstDay{1901, 2, 19};
inline constexpr Date kLastDay{2048, 12, 31};

bool inRange(const Date& d);

/// The year, month, day and hour pair texts of one moment; four empty texts outside the range.
struct FourPillars {
    std::string_view year;
    std::string_view month;
    std::string_view day;
    std::string_view hour;
    bool empty() const { return year.empty(); }
    friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

/// "甲子 丙寅 戊辰 庚申": the four pillars, year first, one blank between them.
std::string pillarsText(const FourPillars& p);

/// The adapter through which the system reaches the Chinese calendar.
class CalendarComponent {
public:
    enum class Pillars { All, MonthOnly };

    /// The year pillar turns at the instant of 立春, the month pillar at each month-opening term (an
    /// equal second counts as after), the day pillar at 23:00; the hour stem follows the day stem.
    static FourPillars FourPillarsOf(const Moment& m, Pillars which = Pillars::All);

    /// Animal of the plain year number (1984 → 鼠), with no regard to 立春 or the lunar new year.
    static std::string_view AnimalOfYearNumber(int year);

    /// Animal of the branch of the moment's year pillar; empty outside the range.
    static std::string_view AnimalOfMoment(const Moment& m);

    static std::string_view SoundElementOf(std::string_view pair) { return soundElementOf(pair); }

    /// The format with %Y year pillar, %S animal, %M lunar month name, %D lunar day name and %y %m %d
    /// the Gregorian year, month and day as plain decimals; empty outside the range.
    static std::string LunarText(const Moment& m, std::string_view format);

    /// n = 1 … 22: 立春, 雨水 … 冬至 of `year`; n = 23, 24: 小寒 and 大寒 of the same year's January.
    /// Whole seconds; nullopt outside 1880-2079 or for another n.
    static std::optional<Moment> SolarTermInstant(int year, int n);

    /// The solar term whose instant falls on the date (China Standard Time); nullopt on other days and
    /// outside 1880-2079.
    static std::optional<SolarTerm> SolarTermOn(const Date& d);
};

} // namespace xichen::calendar
