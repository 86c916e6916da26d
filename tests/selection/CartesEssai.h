// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small maps for the tests of the port selection: a planisphere, a map of Brittany and a map of the
// Fiji sea that spans the 180° meridian, with the factors a map generator would give them.
// Longitudes west positive; a map is drawn north up with west on the left.
#include <string>
#include <vector>

#include "Enregistrements.h"
#include "GeometrieCarte.h"

namespace vendrelle::test {

// The side of a map is 8535 units, i.e. 569 pixels: a ratio of 8535 / 5685 makes the other side a whole
// number of pixels (379), so the window shows the map at exactly the size these tests compute with.
inline constexpr double LargeurEssai = 8535;
inline constexpr double HauteurEssai = 5685;

// A map whose whole picture runs from longitude `gauche` (left edge, may exceed 180 across the
// meridian) to `droite`, and from latitude `haut` to `bas`.
inline ParametresCarte CarteEssai(const std::string& titre, double gauche, double droite, double haut, double bas) {
    ParametresCarte c;
    c.CodeCarte = "ESSAI";
    c.TitreCarte = titre;
    c.RapportCarte = static_cast<float>(LargeurEssai / HauteurEssai);
    c.EchelleX = static_cast<float>(1.0 / (droite - gauche));
    c.OrigineX = static_cast<float>(-c.EchelleX * gauche);
    const double integraleHaut = CalculeIntegrale(haut).Integrale;
    const double integraleBas = CalculeIntegrale(bas).Integrale;
    c.EchelleY = static_cast<float>(1.0 / (integraleBas - integraleHaut));
    c.OrigineY = static_cast<float>(-c.EchelleY * integraleHaut);
    return c;
}

inline ParametresCarte PlanisphereEssai() { return CarteEssai("Planisphère", 180, -180, 75, -75); }
inline ParametresCarte BretagneEssai() { return CarteEssai("Bretagne", 6, 2, 49.5, 47); }
// From 170° E (written 190) to 170° W.
inline ParametresCarte FidjiEssai() { return CarteEssai("Mer des Fidji", 190, 170, -10, -25); }

inline std::vector<ParametresCarte> CartesEssai() { return {PlanisphereEssai(), BretagneEssai(), FidjiEssai()}; }

inline GeometrieCarte GeometrieEssai(const ParametresCarte& c) {
    GeometrieCarte g;
    g.W = LargeurEssai;
    g.H = HauteurEssai;
    g.OrigineY = c.OrigineY;
    g.EchelleY = c.EchelleY;
    g.OrigineX = c.OrigineX;
    g.EchelleX = c.EchelleX;
    return g;
}

}  // namespace vendrelle::test
