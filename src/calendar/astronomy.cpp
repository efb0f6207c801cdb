#include "calendar/astronomy.h"

#include "calendar/delta_t.h"

#include <cmath>
#include <erfa.h>

namespace xichen::calendar::astro {
namespace {

constexpr double kMjdZero = 2400000.5;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kAuLightDays = 499.004783836 / 86400.0; // light-time for one astronomical unit, in days
// General precession in longitude, degrees per day (5028.8″ per Julian century).
constexpr double kPrecessionRate = 5028.796195 / 3600.0 / 36525.0;

double normalize(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Difference a − b folded into [−180, 180).
double signedDifference(double a, double b) {
    return normalize(a - b + 180.0) - 180.0;
}

// Longitude (degrees) and its rate (degrees per day) on the mean ecliptic and equinox of date, of a
// position and velocity given in the GCRS/ICRS frame.
struct Longitude {
    double degrees;
    double rate;
};

Longitude meanEclipticLongitude(double jdTt, double position[3], double velocity[3]) {
    double rm[3][3];
    eraEcm06(kMjdZero, jdTt - kMjdZero, rm); // ICRS → mean ecliptic and equinox of date (bias + precession)
    double p[3], v[3];
    eraRxp(rm, position, p);
    eraRxp(rm, velocity, v);
    const double r2 = p[0] * p[0] + p[1] * p[1];
    return {std::atan2(p[1], p[0]) * kDegreesPerRadian,
            (p[0] * v[1] - p[1] * v[0]) / r2 * kDegreesPerRadian + kPrecessionRate};
}

// Nutation in longitude, IAU 2000A with the IAU 2006 adjustments, in degrees.
double nutationInLongitude(double jdTt) {
    double dpsi = 0, deps = 0;
    eraNut06a(kMjdZero, jdTt - kMjdZero, &dpsi, &deps);
    return dpsi * kDegreesPerRadian;
}

// The Sun's apparent direction before nutation: geometric position corrected for light-time and for
// annual aberration. Returns the mean-ecliptic longitude and its rate.
// The Sun's apparent direction (a unit vector in the GCRS), its distance in astronomical units and its
// motion as seen from the Earth.
struct SunDirection {
    double apparent[3];
    double distance;
    double relative[3];
};

SunDirection sunDirection(double jdTt) {
    SunDirection sun{};
    double pvh[2][3], pvb[2][3];
    eraEpv00(kMjdZero, jdTt - kMjdZero, pvh, pvb);
    // The Sun's barycentric position when the light left it, about eight minutes earlier; its
    // barycentric motion over that time is a few kilometres and is taken as uniform.
    double toSun[3], sunVelocity[3];
    eraSxp(-1.0, pvh[0], toSun);
    const double lightTime = eraPm(toSun) * kAuLightDays;
    eraPmp(pvb[1], pvh[1], sunVelocity);
    double natural[3];
    for (int i = 0; i < 3; ++i)
        natural[i] = toSun[i] - lightTime * sunVelocity[i];
    double unit[3], r = 0;
    eraPn(natural, &r, unit);
    // Annual aberration from the Earth's barycentric velocity (in units of c).
    double v[3];
    eraSxp(kAuLightDays, pvb[1], v);
    const double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
    eraAb(unit, v, r, bm1, sun.apparent);
    sun.distance = r;
    eraSxp(-1.0, pvh[1], sun.relative); // the Sun's motion as seen from the Earth
    return sun;
}

Longitude sunMeanLongitude(double jdTt) {
    SunDirection sun = sunDirection(jdTt);
    double position[3];
    eraSxp(sun.distance, sun.apparent, position); // back to astronomical units, so that the rate comes out right
    return meanEclipticLongitude(jdTt, position, sun.relative);
}

Longitude moonMeanLongitude(double jdTt) {
    double pv[2][3];
    eraMoon98(kMjdZero, jdTt - kMjdZero, pv);
    const double lightTime = eraPm(pv[0]) * kAuLightDays;
    double position[3];
    for (int i = 0; i < 3; ++i)
        position[i] = pv[0][i] - lightTime * pv[1][i];
    return meanEclipticLongitude(jdTt, position, pv[1]);
}

// A first guess good to about 0.01° (Meeus, Astronomical Algorithms, ch. 25): the Sun's apparent
// longitude from its mean longitude, mean anomaly and equation of centre, plus the Moon's pull on the
// Earth (6.45″ sin D), the largest periodic term that changes within a month.
double roughSunLongitude(double jdTt) {
    const double t = (jdTt - 2451545.0) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) / kDegreesPerRadian;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double omega = (125.04 - 1934.136 * t) / kDegreesPerRadian;
    const double d = (297.8501921 + 445267.1114034 * t) / kDegreesPerRadian;
    return normalize(l0 + c - 0.00569 - 0.00478 * std::sin(omega) + 6.454 / 3600.0 * std::sin(d));
}

double roughSunSolution(double degrees, double jdGuess) {
    constexpr double kMeanMotion = 360.0 / 365.2422; // degrees per day
    double t = jdGuess;
    for (int i = 0; i < 4; ++i)
        t -= signedDifference(roughSunLongitude(t), degrees) / kMeanMotion;
    return t;
}

// Newton steps on f(t) = 0 with the analytic rate. `f` returns the value (degrees) and rate (degrees
// per day) at t. Convergence is quadratic: once a step is under three minutes, the error left after it
// is a few milliseconds at most, and the loop ends.
template <typename F> double newton(double t, F f) {
    for (int i = 0; i < 8; ++i) {
        const Longitude value = f(t);
        const double step = value.degrees / value.rate;
        t -= step;
        if (std::fabs(step) < 2e-3)
            break;
    }
    return t;
}

double preciseSunSolution(double degrees, double roughSolution) {
    // Nutation is taken once at the rough solution: over the remaining minutes it changes by well
    // under a milliarcsecond.
    const double nutation = nutationInLongitude(roughSolution);
    return newton(roughSolution, [&](double at) {
        const Longitude sun = sunMeanLongitude(at);
        return Longitude{signedDifference(sun.degrees + nutation, degrees), sun.rate};
    });
}

// The rough elongation of the Moon: its lunar series against the rough Sun, good to about 0.01°.
double roughNewMoon(int k) {
    double t = 2451550.09766 + 29.530588861 * k; // mean new moon (Meeus)
    for (int i = 0; i < 6; ++i) {
        const Longitude moon = moonMeanLongitude(t);
        const double step = signedDifference(moon.degrees, roughSunLongitude(t)) / (moon.rate - 0.9856);
        t -= step;
        if (std::fabs(step) < 1e-4)
            break;
    }
    return t;
}

} // namespace

double sunLongitude(double jdTt) {
    return normalize(sunMeanLongitude(jdTt).degrees + nutationInLongitude(jdTt));
}

double moonLongitude(double jdTt) {
    return normalize(moonMeanLongitude(jdTt).degrees + nutationInLongitude(jdTt));
}

double solveSunLongitude(double degrees, double jdGuess) {
    return preciseSunSolution(degrees, roughSunSolution(degrees, jdGuess));
}

double solveNewMoon(int k) {
    // Newton steps on the elongation from the rough solution. Nutation moves both bodies alike and
    // drops out of the difference.
    return newton(roughNewMoon(k), [](double at) {
        const Longitude moon = moonMeanLongitude(at);
        const Longitude sun = sunMeanLongitude(at);
        return Longitude{signedDifference(moon.degrees, sun.degrees), moon.rate - sun.rate};
    });
}

double solarTermTt(int year, int longitude) {
    // Days after 1 January at which the Sun reaches the longitude, on average (春分 ≈ day 79).
    const double dayOfYear = std::fmod((longitude - 280.0 + 360.0), 360.0) / (360.0 / 365.2422) + 1.0;
    double jd0 = 0, jd1 = 0;
    eraCal2jd(year, 1, 1, &jd0, &jd1);
    return solveSunLongitude(longitude, jd0 + jd1 + dayOfYear);
}

double equationOfTime(double jdUt) {
    const double jdTt = jdUt + deltaT(jdUt) / 86400.0;
    // One bias-precession-nutation matrix serves the Sun's apparent right ascension and the sidereal time.
    double npb[3][3];
    eraPnm06a(kMjdZero, jdTt - kMjdZero, npb);
    SunDirection sun = sunDirection(jdTt);
    double ofDate[3];
    eraRxp(npb, sun.apparent, ofDate);
    const double rightAscension = std::atan2(ofDate[1], ofDate[0]);
    const double siderealTime = eraGst06(kMjdZero, jdUt - kMjdZero, kMjdZero, jdTt - kMjdZero, npb);
    // A Julian date begins at noon: its fraction is the mean Sun's hour angle at Greenwich.
    const double meanHourAngle = (jdUt - std::floor(jdUt)) * 2.0 * kPi;
    return eraAnpm(siderealTime - rightAscension - meanHourAngle) / (2.0 * kPi) * 86400.0;
}

std::int64_t cstSecondsOfTt(double jdTt) {
    const double jdUt = utFromTt(jdTt);
    constexpr double kUnixEpochJd = 2440587.5;
    const double seconds = (jdUt - kUnixEpochJd) * 86400.0 + 8.0 * 3600.0;
    return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

} // namespace xichen::calendar::astro
