// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The delivered maps: which part of the world each one shows, and the factors of its "Parametres carte"
// record that place a port drawn at (Latitude, Longitude) where the windows put its icon.
//
// Longitudes WEST positive, as in the directory. A map is drawn north up with west on the left, so its left
// edge has the greater longitude: EchelleX and EchelleY are negative. A map that spans the 180° meridian
// gives its left edge beyond 180 (170° E is written 190): the selection window then reads its edges as
// left < right and keeps the ports on both sides of the meridian, and places the icon of a port east of
// 180° by adding 360 to its longitude. Ordinates are linear in `Integrale` (minutes of arc).
// Standard C++ only: the tests read the same definitions.
#include <string>
#include <vector>

#include "Enregistrements.h"

namespace vendrelle::outils {

struct DefinitionCarte {
    int NumeroCarte = 0;            // 1 the planisphere, 2..16 the regional maps
    std::string CodeCarte;          // 8 characters at most, never read by the program
    std::string TitreCarte;         // UTF-8, shown in the list of maps
    double LongitudeGauche = 0;     // west positive, may exceed 180 for a map spanning the meridian
    double LongitudeDroite = 0;     // west positive, less than LongitudeGauche
    double LatitudeHaut = 0;        // north positive
    double LatitudeBas = 0;         // ignored for the planisphere: its proportions decide it
};

// The planisphere fills the main window's 11775 x 7935 twips picture, and the selection window shows it
// with the same proportions.
inline constexpr double RapportPlanisphere = 11775.0 / 7935.0;

// Pictures are drawn at twice the size at which the windows show them: 785 x 529 pixels for the
// planisphere in the main window, 569 pixels on the longer side for a map in the selection window.
inline constexpr int LargeurPlanispherePixels = 1570;
inline constexpr int HauteurPlanispherePixels = 1058;
inline constexpr int CotePlusLongPixels = 1138;

struct CarteCalculee {
    DefinitionCarte Definition;
    ParametresCarte Parametres;     // the record, TitreCarte in UTF-8 (the codec converts)
    int LargeurPixels = 0;
    int HauteurPixels = 0;
    double LatitudeBas = 0;         // the planisphere's, computed from its proportions

    // Where a point falls in the picture, in pixels, with the record's factors: linear in the longitude
    // (west positive, unwrapped), and through the smoothed `Integrale` in the latitude, equal to the
    // program's own at every whole minute of arc.
    double XPixel(double longitudeOuest) const;
    double YPixel(double latitude) const;
    // The abscissa of a port's icon: as XPixel, but a port east of the right edge of a map spanning 180°
    // is placed 360° further, as the selection window does.
    double XPixelPort(double longitudeOuest) const;
};

// The sixteen maps, planisphere first.
std::vector<DefinitionCarte> DefinitionsCartes();

// Factors and picture size of a map. A regional map keeps the proportions of Mercator's projection (a
// degree of longitude as long as 60 units of `Integrale`); the planisphere keeps the main window's.
CarteCalculee CalculeCarte(const DefinitionCarte& definition);

}  // namespace vendrelle::outils
