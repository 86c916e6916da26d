// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceFenetre.h"

#include <algorithm>

namespace vendrelle {

namespace {
// Clamps valeur into [bas, haut]; when haut is below bas the result is bas, because max is applied
// last.
int Borne(int valeur, int bas, int haut) { return std::max(bas, std::min(valeur, haut)); }
}  // namespace

RectangleEcran PlaceFenetreSurEcran(RectangleEcran r, const RectangleEcran& ecran, int largeurMinimum,
                                    int hauteurMinimum, int largeurDefaut, int hauteurDefaut) {
    if (r.largeur < largeurMinimum) r.largeur = std::max(largeurDefaut, largeurMinimum);
    if (r.hauteur < hauteurMinimum) r.hauteur = std::max(hauteurDefaut, hauteurMinimum);
    // A screen of no size gives nothing to fit into, so only the size correction is kept.
    if (ecran.largeur <= 0 || ecran.hauteur <= 0) return r;
    r.largeur = std::min(r.largeur, ecran.largeur);
    r.hauteur = std::min(r.hauteur, ecran.hauteur);
    // The width was already cut to the screen, so the upper bound never falls below ecran.x. For
    // example, with a screen from 0 to 1920, a width of 650 and x at 4000, the result is 1270.
    r.x = Borne(r.x, ecran.x, ecran.x + ecran.largeur - r.largeur);
    r.y = Borne(r.y, ecran.y, ecran.y + ecran.hauteur - r.hauteur);
    return r;
}

}  // namespace vendrelle
