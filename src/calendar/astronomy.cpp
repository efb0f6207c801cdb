#include "calendar/astronomy.h"

#include "calendar/delta_t.h"

#include <cmath>
#include <erfa.h>

namespace xichen::calendar::astro {
namespace {

constexpr double kMjdZero = 2400000.5;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kAuLightDays = 499.004783836 / 86400.0; // light-time for one astronomical unit, in days

double normalize(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Difference a − b folded into [−180, 180).
double signedDifference(double a, double b) { return normalize(a - b + 180.0) - 180.0; }

// Longitude on the true ecliptic and equinox of date of a direction given in the GCRS/ICRS frame.
double eclipticLongitudeOfDate(double jdTt, double direction[3]) {
    double rm[3][3];
    eraEcm06(kMjdZero, jdTt - kMjdZero, rm); // ICRS → mean ecliptic and equinox of date (bias + precession)
    double ecl[3];
    eraRxp(rm, direction, ecl);
    double dpsi = 0, deps = 0;
    eraNut06a(kMjdZero, jdTt - kMjdZero, &dpsi, &deps); // the true equinox lies Δψ along the ecliptic
    return normalize((std::atan2(ecl[1], ecl[0]) + dpsi) * kDegreesPerRadian);
}

} // namespace

double sunLongitude(double jdTt) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(kMjdZero, jdTt - kMjdZero, pvh, pvb);
    // Geometric Sun as seen from the Earth; light left the Sun about eight minutes before.
    double toSun[3];
    eraSxp(-1.0, pvh[0], toSun);
    const double distance = eraPm(toSun);
    double pvhEarlier[2][3], pvbEarlier[2][3];
    eraEpv00(kMjdZero, jdTt - distance * kAuLightDays - kMjdZero, pvhEarlier, pvbEarlier);
    double sunBaryEarlier[3];
    eraPmp(pvbEarlier[0], pvhEarlier[0], sunBaryEarlier); // Sun's barycentric position at emission
    double natural[3];
    eraPmp(sunBaryEarlier, pvb[0], natural);
    double unit[3], r = 0;
    eraPn(natural, &r, unit);
    // Annual aberration from the Earth's barycentric velocity (in units of c).
    double v[3];
    eraSxp(kAuLightDays, pvb[1], v);
    const double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
    double apparent[3];
    eraAb(unit, v, r, bm1, apparent);
    return eclipticLongitudeOfDate(jdTt, apparent);
}

double moonLongitude(double jdTt) {
    double pv[2][3];
    eraMoon98(kMjdZero, jdTt - kMjdZero, pv);
    const double lightTime = eraPm(pv[0]) * kAuLightDays;
    eraMoon98(kMjdZero, jdTt - lightTime - kMjdZero, pv);
    return eclipticLongitudeOfDate(jdTt, pv[0]);
}

double solveSunLongitude(double degrees, double jdGuess) {
    // Newton steps with the Sun's mean motion as the derivative, then secant steps; each step gains
    // two orders of magnitude, and 1e-8 day is under a millisecond.
    constexpr double kMeanMotion = 360.0 / 365.2422; // degrees per day
    double t0 = jdGuess;
    double f0 = signedDifference(sunLongitude(t0), degrees);
    double t1 = t0 - f0 / kMeanMotion;
    for (int i = 0; i < 12; ++i) {
        const double f1 = signedDifference(sunLongitude(t1), degrees);
        if (f1 == 0.0)
            break;
        const double slope = (f1 - f0) / (t1 - t0);
        const double t2 = t1 - f1 / (std::isfinite(slope) && slope > 0.5 ? slope : kMeanMotion);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        if (std::fabs(t1 - t0) < 1e-8)
            break;
    }
    return t1;
}

double solveNewMoon(int k) {
    // Mean new moon (Meeus), then secant steps on the Moon's elongation.
    const double meanMoon = 2451550.09766 + 29.530588861 * k;
    constexpr double kMeanElongationRate = 360.0 / 29.530588861;
    auto elongation = [](double t) { return signedDifference(moonLongitude(t), sunLongitude(t)); };
    double t0 = meanMoon;
    double f0 = elongation(t0);
    double t1 = t0 - f0 / kMeanElongationRate;
    for (int i = 0; i < 16; ++i) {
        const double f1 = elongation(t1);
        if (f1 == 0.0)
            break;
        const double slope = (f1 - f0) / (t1 - t0);
        const double t2 = t1 - f1 / (std::isfinite(slope) && slope > 5.0 ? slope : kMeanElongationRate);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        if (std::fabs(t1 - t0) < 1e-8)
            break;
    }
    return t1;
}

double solarTermTt(int year, int longitude) {
    // Days after 1 January at which the Sun reaches the longitude, on average (春分 ≈ day 79).
    const double dayOfYear = std::fmod((longitude - 280.0 + 360.0), 360.0) / (360.0 / 365.2422) + 1.0;
    double jd0 = 0, jd1 = 0;
    eraCal2jd(year, 1, 1, &jd0, &jd1);
    return solveSunLongitude(longitude, jd0 + jd1 + dayOfYear);
}

std::int64_t cstSecondsOfTt(double jdTt) {
    const double jdUt = utFromTt(jdTt);
    constexpr double kUnixEpochJd = 2440587.5;
    const double seconds = (jdUt - kUnixEpochJd) * 86400.0 + 8.0 * 3600.0;
    return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

} // namespace xichen::calendar::astro
