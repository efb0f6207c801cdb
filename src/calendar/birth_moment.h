// Births as people record them: where a birth moment's pillars hang on minutes (a 节, an odd hour,
// 23:00), and the clock the moment was read from.
#pragma once

#include "calendar/birth.h"
#include "calendar/civil_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::calendar {

/// How close to a pillar's edge a birth must be for a warning.
inline constexpr LocalSeconds kTermMargin = 2 * 3600; // a 节 instant: the month pillar (and at 立春 the year)
inline constexpr LocalSeconds kHourMargin = 10 * 60;  // an odd hour (the hour pillar; at 23:00 the day too)

/// One sentence for each edge the birth lies within the margin of (edge included), saying what the
/// pillars would be on the other side: "出生时刻距小暑 14:56:12 仅 59 分钟：若实际出生晚于该时刻，月柱为丁未
/// 而非丙午。". `who` begins each sentence ("新郎", or empty). None outside the calendar's range.
std::vector<std::string> BoundaryWarnings(const Moment& birth, std::string_view who = {});

/// A summer of China's daylight saving time (1986-1991), in China Standard Time: from `start` (clocks
/// from 02:00 to 03:00) until `end` (clocks from 02:00 summer time back to 01:00).
struct SummerTime {
    LocalSeconds start;
    LocalSeconds end;
};
/// The summers the time-zone database records for Asia/Shanghai.
const std::vector<SummerTime>& ChinaSummerTimes();

/// A 夏令时 warning for an entry read as China Standard Time that a clock of those summers could have
/// shown one hour ahead (with the standard-time moment it would then be), or that lies in the hour the
/// clocks skipped or showed twice; nullopt outside the summers.
std::optional<std::string> SummerTimeWarning(const Moment& entered, std::string_view who = {});

/// An entry read as the clock showed it, converted to China Standard Time.
struct ClockReading {
    Moment standard;   // the moment in China Standard Time
    std::string error; // the hour the clocks skipped: no such clock time
    std::string note;  // what was converted, and for the hour shown twice, that it is ambiguous
};
ClockReading ReadClockTime(const Moment& clock, std::string_view who = {});

/// A birthplace of the list: its name and longitude in degrees east.
struct Place {
    std::string_view name;
    double longitude;
};
/// The municipalities, the provincial capitals, Hong Kong, Macao and Taipei, in the list's order.
const std::vector<Place>& BirthPlaces();

/// Local apparent solar time (真太阳时) at a longitude for a moment of China Standard Time.
struct SolarTime {
    Moment solar;                // the moment used, to the second
    LocalSeconds longitudeShift; // (longitude − 120°) × 4 min, rounded to the second
    double equationOfTime;       // seconds, apparent minus mean solar time at that instant
};
SolarTime ApparentSolarTime(const Moment& standard, double longitude);

/// How a birth's entered moment is read: as China Standard Time (the default) or as the clock showed it,
/// and optionally turned into true solar time at a birthplace of the list or a typed longitude (texts as
/// entered; both empty: off).
struct BirthClock {
    bool clockTime = false;
    std::string place;
    std::string longitude;
    bool solar() const { return !place.empty() || !longitude.empty(); }
};

/// A birthplace as one entry of the window holds it: a longitude in degrees when the text is a number,
/// else a place of the list; empty text: true solar time off.
BirthClock birthplaceEntry(std::string_view text, bool clockTime = false);

/// The birthplace of a window's or a tool's two entries, a place of the list (Simplified or Traditional
/// characters) or a longitude; nullopt when both are empty. Throws InputError when both are given, the
/// place is not in the list or the longitude is no number in [-180, 180].
std::optional<Birthplace> birthplaceOf(const BirthClock& how, std::string_view who = {});

/// True solar time at a birthplace for a moment of China Standard Time, and the line that says so.
struct SolarLine {
    Moment solar;
    std::string text;
};
SolarLine solarTimeAt(const Moment& standard, const Birthplace& place, std::string_view who = {});

/// The moment a birth's pillars are computed on, and what is said about it.
struct BirthMomentUsed {
    Moment moment;
    std::string error;                 // a bad birthplace or longitude, a clock time that did not exist
    std::string solarLine;             // with true solar time: which moment is used and why
    std::vector<std::string> warnings; // 夏令时 and the pillars' edges
    bool summerTime = false;           // read as standard time, the entry could be a summer clock time
    bool ok() const { return error.empty(); }
};
/// Reads `entered` as `how` says (clock time first, then true solar time) and adds the warnings of the
/// moment used: `who` begins the sentences ("新郎", or empty).
BirthMomentUsed MomentUsed(const Moment& entered, const BirthClock& how, std::string_view who = {});

} // namespace xichen::calendar
