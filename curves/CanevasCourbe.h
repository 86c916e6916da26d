// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid of the tide curves (daily and monthly windows), described without a window: which
// rectangles and lines to draw, in which colours, and where the metre and hour labels go. The Qt
// layer paints this description on the screen, a printer or a picture.
//
// Pixels of the graph area, x to the right and y downwards. The plotting area runs from x = 0
// to x = W - 50 (0 h to 24 h of legal time) and from y = 22 (the top of the scale, Haut) to
// y = H (its bottom, Bas); the 50 pixels on the right hold the metre labels.
#include <string>
#include <vector>

namespace vendrelle {

struct CouleurRVB {
    int Rouge = 0, Vert = 0, Bleu = 0;  // 0..255
    friend bool operator==(const CouleurRVB&, const CouleurRVB&) = default;
};

namespace CouleursCourbe {
inline constexpr CouleurRVB Fond{15, 0, 130};
inline constexpr CouleurRVB Bande{15, 0, 140};     // every other three-hour band
inline constexpr CouleurRVB SousZero{50, 50, 50};  // below chart datum
inline constexpr CouleurRVB Quart{0, 1, 100};      // quarter metres and quarter hours
inline constexpr CouleurRVB Demi{0, 1, 75};        // half metres
inline constexpr CouleurRVB Entier{0, 1, 5};       // whole metres and whole hours
inline constexpr CouleurRVB NiveauMoyen{120, 120, 120};
inline constexpr CouleurRVB Principal{200, 200, 250};  // curve of a principal port
inline constexpr CouleurRVB Reference{150, 0, 50};     // reference curve of a secondary port
inline constexpr CouleurRVB Rattache{200, 200, 200};   // a secondary port's own curve
inline constexpr CouleurRVB Croix{250, 250, 250};      // read-out cross, drawn inverted
}  // namespace CouleursCourbe

inline constexpr int HautZoneTrace = 22;           // y of the top of the scale
inline constexpr int LargeurBandeEtiquettes = 50;  // right-hand strip of the metre labels
// Labels made for the metres 0 to 15; a taller scale gets more labels (see CalculeCanevas).
inline constexpr int NombreEtiquettesMetres = 16;
inline constexpr int NombreEtiquettesHeures = 7;

// From time and height to pixels and back, for one graph size and one vertical range.
struct RepereCourbe {
    int W = 0, H = 0;          // pixels
    double Haut = 1, Bas = 0;  // metres, whole numbers, Haut > Bas

    double LargeurTrace() const { return double(W) - LargeurBandeEtiquettes; }
    double XSecondes(double secondes) const { return LargeurTrace() * secondes / 86400.0; }
    double XMinutes(double minutes) const { return LargeurTrace() * minutes / 1440.0; }
    double XHeures(double heures) const { return LargeurTrace() * heures / 24.0; }
    // y of a height, to the nearest pixel (halves to even).
    long long Y(double hauteurMetres) const;
    double SecondesDeX(double x) const { return x * 86400.0 / LargeurTrace(); }
    double MinutesDeX(double x) const { return x * 1440.0 / LargeurTrace(); }
    // Where a click reads the curve (and the pointer is a cross-hair): strictly left of the label
    // strip and strictly below the top of the scale.
    bool DansZoneTrace(double x, double y) const { return x < LargeurTrace() && y > HautZoneTrace; }
};

struct RectangleCanevas {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // two opposite corners
    CouleurRVB Couleur;
};
struct TraitCanevas {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    CouleurRVB Couleur;
};
struct EtiquetteCanevas {
    int Index = 0;                // metres for `Metres`, 0..6 for `LegendeHeure`
    std::string Texte;            // " 3 m." / "12 h."
    double Gauche = 0, Haut = 0;  // top-left corner, pixels of the graph
};

struct Canevas {
    RepereCourbe Repere;
    CouleurRVB Fond = CouleursCourbe::Fond;
    std::vector<RectangleCanevas> Rectangles;  // drawn first, in order
    std::vector<TraitCanevas> Traits;          // then the lines, in order
    std::vector<EtiquetteCanevas> Metres;      // the metre labels to show
    std::vector<EtiquetteCanevas> LegendeHeure;
};

// The grid for a graph of W x H pixels, a scale from Bas to Haut metres and a mean level ZoCm:
// the three-hour bands, the area below chart datum, the quarter, half and whole metre lines with
// their labels, the quarter-hour and hour lines with their labels, and the mean-level line.
// Metres 0 to 15 are labelled on every whole metre. On a scale that reaches above 15 m the labels
// go on ("16 m.", "17 m.", ...), every 1, 2, 5, 10... metres so that they never overlap.
// A scale that is not finite or absurdly tall (more than 10 000 m) gets no metre lines at all.
Canevas CalculeCanevas(int W, int H, double Haut, double Bas, double ZoCm);

// " 0 m." ... " 9 m.", "10 m." ... : the text of the metre label v.
std::string TexteEtiquetteMetres(int metres);
// " 3 h.", " 6 h.", ... "21 h.": the hour label of index 0..6.
std::string TexteEtiquetteHeure(int index);

}  // namespace vendrelle
