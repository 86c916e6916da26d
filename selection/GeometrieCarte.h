// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mercator geometry of the maps: ordinates are linear in `Integrale`, the sum of the secants of the
// latitude taken minute of arc by minute of arc (latitudes croissantes, in minutes of arc).
//
// Latitudes north positive, longitudes WEST positive, decimal degrees. Picture positions in layout units
// (1/1440 inch) from the picture's top-left corner, x to the right, y downwards.
// Standard C++ only: the map generators and the command line use the same code as the windows.

namespace vendrelle {

struct ResultatIntegrale {
    double Integrale = 0;  // minutes of arc
    double Angle = 0;      // degrees: the last angle the summation reached
};

// Sum of sec(0'), sec(1'), ... until the accumulated angle reaches |latitude|. Latitudes beyond
// the poles (and NaN) are brought back to +-90 (0), so the summation always ends.
ResultatIntegrale CalculeIntegrale(double latitudeDegres);

// Latitude (degrees, the angle reached) at which the same summation first reaches |T|; stops at the pole.
// A NaN target gives the equator.
ResultatIntegrale CalculeAngle(double integraleCible);

// Great-circle distance in nautical miles, every intermediate held in single precision. Identical points
// give about -18.56 million (nearer than anything, inside any radius).
float DistanceMilles(float latitudeReference, float longitudeReference, float latitudePort, float longitudePort);

// The factors of one map (a `ParametresCarte` record) and the size at which it is displayed.
struct GeometrieCarte {
    double W = 0, H = 0;  // displayed picture size, layout units
    float OrigineY = 0, EchelleY = 0, OrigineX = 0, EchelleX = 0;

    float CalculeY1(double integrale) const;      // (OrigineY + EchelleY x Integrale) x H, in Single
    float calculeX1(float longitude) const;       // (OrigineX + EchelleX x longitude) x W, in Single
    float ProjetteY(double latitude) const { return CalculeY1(CalculeIntegrale(latitude).Integrale); }
    float CalculeLatitude(float y) const;         // inverse of ProjetteY, whole minutes of arc
    float CalculeLongitude(float x) const;        // inverse of calculeX1, brought into -180..180
};

// Size of a map picture in the selection window for its width/height ratio: the larger side is 8535 units.
struct TailleCarte {
    double largeur = 0, hauteur = 0;
};
TailleCarte TailleAffichageCarte(float rapportCarte);

}  // namespace vendrelle
