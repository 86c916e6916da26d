#pragma once
// The program's Mercator ordinate, `Integrale`, for drawing hundreds of thousands of coastline points.
//
// `CalculeIntegrale` sums one secant per minute of arc up to the latitude: exact for a port, far too slow
// to call for every vertex of every coastline. This table runs the very same summation once, up to the
// pole, and keeps each accumulated angle a(n) with the sum S(n) reached there; CalculeIntegrale(phi) is
// then S(n) for the first n with a(n) >= |phi|, bit for bit (the same additions in the same order).
//
// `Integrale` is a staircase (whole minutes of arc). A coastline drawn on the staircase would come out in
// steps of one minute, so the drawing uses `IntegraleLissee`, the broken line through the corners
// (a(n), S(n)): at every corner, and so at every whole-minute latitude of a port, it is exactly the value
// the selection window uses to place the port's icon.
//
// Latitudes in decimal degrees, north positive; values in minutes of arc, odd in the latitude.
#include <vector>

namespace vendrelle::outils {

class TableIntegrale {
public:
    TableIntegrale();

    // The same value as CalculeIntegrale(latitude).Integrale, for any latitude in -90..90.
    double Integrale(double latitudeDegres) const;

    // Continuous in the latitude; equal to Integrale() wherever the latitude is one of the summation's
    // accumulated angles. 0 at the equator. Latitudes beyond the poles are taken at the pole.
    double IntegraleLissee(double latitudeDegres) const;

    // Inverse of IntegraleLissee: the latitude (degrees) whose smoothed value is `integrale`.
    double LatitudeLissee(double integrale) const;

private:
    std::vector<double> angles_;  // a(n), degrees, increasing, a(0) = 0
    std::vector<double> sommes_;  // S(n), minutes of arc
};

// One table for the whole program run (built on first use, about 5400 secants).
const TableIntegrale& Table();

}  // namespace vendrelle::outils
