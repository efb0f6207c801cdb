// ΔT = TT − UT1, the difference between uniform time and the Earth's rotation.
#pragma once

namespace xichen::calendar::astro {

/// ΔT in seconds at the given Julian date in UT1. Inside 1870-2090 it interpolates linearly the
/// monthly values of the embedded table; outside it uses the polynomial expressions of Espenak and
/// Meeus (2006), which join the long-term parabola of Morrison and Stephenson (2004),
/// ΔT = −20 + 32 u² with u = (year − 1820) / 100.
double deltaT(double jdUt);

/// The Julian date in UT1 of an instant given as a Julian date in TT.
double utFromTt(double jdTt);

} // namespace xichen::calendar::astro
