// The astronomical engine behind the calendar: apparent geocentric ecliptic longitudes of the Sun
// and the Moon (true equinox and ecliptic of date) and the instants of solar terms and new moons.
#pragma once

#include <cstdint>

namespace xichen::calendar::astro {

/// Apparent geocentric ecliptic longitude of the Sun in degrees [0, 360), at a Julian date in TT:
/// Earth from the VSOP-based series of eraEpv00, light-time, annual aberration, the IAU 2006
/// precession with frame bias, and IAU 2000A nutation in longitude.
double sunLongitude(double jdTt);

/// Apparent geocentric ecliptic longitude of the Moon in degrees [0, 360), at a Julian date in TT,
/// from ERFA's lunar series (eraMoon98), light-time, IAU 2006 precession and IAU 2000A nutation.
double moonLongitude(double jdTt);

/// The instant (Julian date in TT) at which the Sun's apparent longitude reaches `degrees`, near `jdGuess`.
double solveSunLongitude(double degrees, double jdGuess);

/// The instant (Julian date in TT) of the new moon of lunation `k` (k = 0: the new moon of 2000-01-06).
double solveNewMoon(int k);

/// The instant of the solar term with the given longitude (a multiple of 15) in the Gregorian `year`,
/// as a Julian date in TT.
double solarTermTt(int year, int longitude);

/// The equation of time in seconds (apparent minus mean solar time) at a Julian date in UT1: the
/// Greenwich hour angle of the Sun (apparent sidereal time, IAU 2006/2000A, less the Sun's apparent right
/// ascension of date) less that of the mean Sun (UT1 − 12 h).
double equationOfTime(double jdUt);

/// Julian date in UT1 + 8 h (China Standard Time) turned into local seconds since 1970-01-01,
/// rounded to the nearest second.
std::int64_t cstSecondsOfTt(double jdTt);

} // namespace xichen::calendar::astro
