// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's Mercator ordinate, `Integrale`, for drawing hundreds of thousands of coastline points.
//
// `CalculeIntegrale` sums one secant per minute of arc up to the latitude: exact for a port, far too slow
// to call for every vertex of every coastline. This table runs the very same summation once, up to the
// pole, and keeps each accumulated angle a(n) with the sum S(n) reached there; CalculeIntegrale(phi) is
// then S(n) for the first n with a(n) >= |phi|, bit for bit (the same additions in the same order).
//
// `Integrale` is a staircase: every latitude in (a(n-1), a(n)] gets S(n). A coastline drawn on the staircase
// would come out in steps of one minute of arc, so the drawing uses `IntegraleLissee`, the broken line
// through the middle of each step, (a(n-1) + a(n)) / 2 -> S(n). A port's icon, placed on the staircase,
// is then never more than half a step (half a minute of latitude) from the coast drawn at its latitude,
// whichever side of a whole minute its single-precision latitude falls.
//
// Latitudes in decimal degrees, north positive; values in minutes of arc, odd in the latitude.
#include <vector>

namespace vendrelle::outils {

class TableIntegrale {
public:
    TableIntegrale();

    // The same value as CalculeIntegrale(latitude).Integrale, for any latitude in -90..90.
    double Integrale(double latitudeDegres) const;

    // Continuous and increasing in the latitude, odd, 0 at the equator; within half a step of Integrale()
    // everywhere, and equal to it in the middle of each step. Latitudes beyond the poles are taken at
    // the pole.
    double IntegraleLissee(double latitudeDegres) const;

    // Inverse of IntegraleLissee: the latitude (degrees) whose smoothed value is `integrale`.
    double LatitudeLissee(double integrale) const;

private:
    std::vector<double> angles_;   // a(n), degrees, increasing, a(0) = 0
    std::vector<double> sommes_;   // S(n), minutes of arc
    std::vector<double> milieux_;  // corners of the smoothed line: 0, then (a(n-1) + a(n)) / 2 for n >= 1
    std::vector<double> valeurs_;  // its values there: 0, then S(n)
};

// One table for the whole program run (built on first use, about 5400 secants).
const TableIntegrale& Table();

}  // namespace vendrelle::outils
