// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanevasCourbe.h"

#include <cmath>
#include <cstdio>

#include "Arrondi.h"

namespace vendrelle {

long long RepereCourbe::Y(double hauteurMetres) const {
    // A straight-line map with Haut at y = 22 and Bas at y = H: with H = 422, Haut 6 and Bas -2,
    // the 0 m line lands at 22 + 400 × 6 / 8 = 322.
    return ArrondiEntier(HautZoneTrace + (double(H) - HautZoneTrace) * (Haut - hauteurMetres) / (Haut - Bas));
}

std::string TexteEtiquetteMetres(int metres) {
    char texte[24];
    std::snprintf(texte, sizeof texte, "%2d m.", metres);
    return texte;
}

std::string TexteEtiquetteHeure(int index) {
    char texte[24];
    std::snprintf(texte, sizeof texte, "%2d h.", 3 * (index + 1));
    return texte;
}

namespace {
// Height in pixels of a metre label; the labels above 15 m are spaced at least this far apart.
constexpr double HauteurEtiquette = 16;
// The quarter-metre loop runs 4 × (Haut - Bas) times, so this bound holds it to 40 000 lines.
constexpr double EchelleMaximumMetres = 10000;

// Every how many metres the labels above 15 m go: 1, 2, 5, 10, 20, 50...
int PasEtiquettesHautes(double pixelsParMetre) {
    // Tries 1, 2, 5, 10, 20, 50 and so on up to 500 000, keeping the first step whose spacing
    // reaches 16 pixels: at 5 pixels per metre, 1 and 2 fall short and 5 (25 pixels) is chosen;
    // when none fits, 500 000 is returned.
    int pas = 1;
    for (int base = 1; base <= 100000; base *= 10)
        for (int facteur : {1, 2, 5}) {
            pas = base * facteur;
            if (pas * pixelsParMetre >= HauteurEtiquette) return pas;
        }
    return pas;
}
}  // namespace

Canevas CalculeCanevas(int W, int H, double Haut, double Bas, double ZoCm) {
    Canevas c;
    c.Repere = RepereCourbe{W, H, Haut, Bas};
    const RepereCourbe& r = c.Repere;
    const double largeur = r.LargeurTrace();

    // Alternate three-hour bands: 0-3 h, 6-9 h, 12-15 h, 18-21 h.
    for (int i = 0; i <= 18; i += 6)
        c.Rectangles.push_back(
            {r.XHeures(i), double(HautZoneTrace), r.XHeures(i + 3), double(H), CouleursCourbe::Bande});

    // NaN, infinite, inverted or too tall scales skip the metre lines, their labels and the
    // mean-level line; the bands and hour lines are drawn regardless.
    const bool echelleSaine =
        std::isfinite(Haut) && std::isfinite(Bas) && Haut > Bas && Haut - Bas <= EchelleMaximumMetres;
    if (echelleSaine) {
        // The grey area runs from the 0 m line down to the bottom of the plotting area, and only
        // when the scale goes below datum.
        if (Bas < 0) c.Rectangles.push_back({0, double(r.Y(0)), largeur, double(H), CouleursCourbe::SousZero});

        const double pixelsParMetre = (double(H) - HautZoneTrace) / (Haut - Bas);
        const int pasHaut = PasEtiquettesHautes(pixelsParMetre);
        // Counted in quarters from Bas (a whole number), so every height is exact.
        const long long quarts = std::llround(4 * (Haut - Bas));
        for (long long k = 1; k <= quarts; ++k) {
            const double v = Bas + 0.25 * double(k);
            const double y = double(r.Y(v));
            // Quarters 1 and 3 of each metre are quarter lines, 2 the half-metre line, 0 a whole
            // metre with its possible label.
            switch (k % 4) {
                case 1:
                case 3:
                    c.Traits.push_back({0, y, largeur, y, CouleursCourbe::Quart});
                    break;
                case 2:
                    c.Traits.push_back({0, y, largeur, y, CouleursCourbe::Demi});
                    break;
                default: {
                    // Whole-metre lines run 45 pixels short of W, up to the left edge of their
                    // label in the right-hand strip.
                    c.Traits.push_back({0, y, double(W) - 45, y, CouleursCourbe::Entier});
                    const long long metres = std::llround(v);
                    const bool etiquetee = metres < NombreEtiquettesMetres || (metres % pasHaut == 0);
                    // The line at Haut and the lines below 0 m stay unlabelled; the label goes 8
                    // pixels above its line.
                    if (v >= 0 && v < Haut && etiquetee)
                        c.Metres.push_back({int(metres), TexteEtiquetteMetres(int(metres)), double(W) - 45, y - 8});
                }
            }
        }
    }

    // 96 quarter hours cover the 24 h; every twelfth (each 3 h) also gets a line from y = 17 and a
    // label, except the 24 h mark at the right edge, which leaves seven labels, index 0..6.
    for (int k = 1; k <= 96; ++k) {
        const double u = 0.25 * k;
        const double x = r.XHeures(u);
        if (k % 12 == 0) {
            c.Traits.push_back({x, 17, x, double(H), CouleursCourbe::Entier});
            if (k < 96) {
                const int index = k / 12 - 1;
                c.LegendeHeure.push_back({index, TexteEtiquetteHeure(index), x - 23, 0});
            }
        }
        // Every quarter-hour line starts at y = 23; whole hours (k a multiple of 4) use the darker
        // colour.
        c.Traits.push_back({x, 23, x, double(H), k % 4 != 0 ? CouleursCourbe::Quart : CouleursCourbe::Entier});
    }

    if (echelleSaine) {
        const double y = double(r.Y(double(ZoCm) / 100.0));
        c.Traits.push_back({0, y, largeur, y, CouleursCourbe::NiveauMoyen});
    }
    return c;
}

}  // namespace vendrelle
