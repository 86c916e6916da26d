// SPDX-License-Identifier: GPL-3.0-or-later
#include "DefinitionCartes.h"

#include <cmath>
#include <cstdio>

#include "GeometrieCarte.h"
#include "TableIntegrale.h"

namespace vendrelle::outils {

namespace {

// The windows read a map's top and bottom edges back with CalculeAngle, which stops at the first whole
// minute whose sum reaches the edge's value: an edge drawn at a smoothed value, between two steps of the
// staircase, reads as the next minute, and ports up to a minute beyond the picture were listed with their
// icons off it. Each edge is put a hair inside the step of its own latitude, on the equator's side, so that
// it reads back as that very latitude and the picture ends there to a fraction of a pixel.
double IntegraleDuBord(double latitude, double marge) {
    const double escalier = Table().Integrale(latitude);
    return latitude > 0 ? escalier - marge : latitude < 0 ? escalier + marge : 0.0;
}

// The factors of a record for a picture whose top and bottom edges have these values of `Integrale`.
void DefinitFacteurs(ParametresCarte& p, const DefinitionCarte& d, double integraleHaut, double etendueIntegrale) {
    const double etendueLongitude = d.LongitudeGauche - d.LongitudeDroite;
    // Y = (OrigineY + EchelleY x Integrale) x H is 0 at the top edge and H at the bottom edge;
    // X = (OrigineX + EchelleX x longitude) x W is 0 at the left edge and W at the right edge.
    p.EchelleY = float(-1.0 / etendueIntegrale);
    p.OrigineY = float(integraleHaut / etendueIntegrale);
    p.EchelleX = float(-1.0 / etendueLongitude);
    p.OrigineX = float(d.LongitudeGauche / etendueLongitude);
}

// The edges as the selection window reads them, in the program's own single-precision arithmetic.
bool BordsRelusExactement(const ParametresCarte& p, double latitudeHaut, double latitudeBas, bool avecBas) {
    GeometrieCarte g;
    g.W = 8535;
    g.H = 8535;
    g.OrigineY = p.OrigineY;
    g.EchelleY = p.EchelleY;
    g.OrigineX = p.OrigineX;
    g.EchelleX = p.EchelleX;
    const auto minute = [](double latitude) { return float(CalculeIntegrale(latitude).Angle); };
    if (g.CalculeLatitude(0) != minute(latitudeHaut)) return false;
    return !avecBas || g.CalculeLatitude(float(g.H)) == minute(latitudeBas);
}

// Whether a port at the very latitude an edge reads back as would have its icon beyond that edge.
struct PortsAuBord {
    bool HautDehors = false, BasDehors = false;
};
PortsAuBord PortsAuxBords(const ParametresCarte& p, bool avecBas) {
    GeometrieCarte g;
    g.W = 8535;
    g.H = 8535;
    g.OrigineY = p.OrigineY;
    g.EchelleY = p.EchelleY;
    g.OrigineX = p.OrigineX;
    g.EchelleX = p.EchelleX;
    // A fraction of a pixel (15 units): the margin that keeps an edge inside its step.
    constexpr double Tolerance = 1.0;
    PortsAuBord r;
    r.HautDehors = g.ProjetteY(g.CalculeLatitude(0)) < -Tolerance;
    r.BasDehors = avecBas && g.ProjetteY(g.CalculeLatitude(float(g.H))) > g.H + Tolerance;
    return r;
}

}  // namespace

std::vector<DefinitionCarte> DefinitionsCartes() {
    // Longitudes west positive: 5° W is 5, 8° E is -8. Edges on round values so the frames the selection
    // window draws on the planisphere read as a sailor expects.
    return {
        {1, "MONDE", "Planisphère", 180, -180, 82, 0},
        // The French coasts.
        {2, "MANCHE", "Manche", 5.3, -2.6, 51.2, 48.4},
        {3, "BRETAGN", "Bretagne", 5.3, 1.4, 49.0, 46.8},
        {4, "GASCOGN", "Golfe de Gascogne", 9.6, 0.3, 47.6, 43.0},
        {5, "MEDITER", "Méditerranée : côtes de France et Corse", -2.9, -9.9, 43.9, 41.2},
        // The French coasts overseas.
        {6, "ANTILLE", "Antilles : Guadeloupe, Martinique, Saint-Martin, Saint-Barthélemy", 65.0, 59.3, 18.6, 11.8},
        {7, "GUYANE", "Guyane", 54.8, 51.3, 6.2, 3.6},
        {8, "OCEANIND", "Océan Indien : La Réunion, Mayotte, Madagascar", -42.0, -60.0, -11.0, -26.0},
        {9, "NCALEDO", "Nouvelle-Calédonie", -163.3, -168.6, -19.3, -23.0},
        {10, "POLYNES", "Polynésie française", 155.5, 133.5, -7.0, -28.0},
        // The densest clusters of ports elsewhere.
        {11, "NORDEUR", "Îles Britanniques et mer du Nord", 11.0, -10.5, 61.0, 49.3},
        {12, "AMNORDE", "Amérique du Nord, côte est", 82.0, 52.0, 48.0, 24.0},
        {13, "CARAIBE", "Golfe du Mexique et mer des Caraïbes", 98.0, 59.0, 31.0, 8.0},
        {14, "AMNORDO", "Amérique du Nord, côte ouest", 135.0, 116.0, 51.5, 31.0},
        {15, "ALASKA", "Alaska et îles Aléoutiennes", 190.0, 129.5, 71.8, 50.5},
        {16, "JAPON", "Japon", -128.0, -146.0, 45.8, 30.0},
    };
}

CarteCalculee CalculeCarte(const DefinitionCarte& d) {
    const TableIntegrale& table = Table();
    CarteCalculee c;
    c.Definition = d;
    const double etendueLongitude = d.LongitudeGauche - d.LongitudeDroite;
    double integraleHaut = 0, rapport = 0, etendueIntegrale = 0;
    // The edge farther from the equator reads back as the angle its step ends on; a port at exactly that
    // latitude, in single precision, can take one more secant than the angle itself (the summation's own
    // rounding) and land a step beyond the picture while it is listed. Such an edge moves to the nearest
    // whole minute, on either side, where this does not happen.
    const double decalages[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5};
    bool trouve = false;
    for (const double decalageHaut : decalages) {
        for (const double decalageBas : decalages) {
            if (d.NumeroCarte == 1 && decalageBas != 0) break;
            const double haut = d.LatitudeHaut + decalageHaut / 60.0, bas = d.LatitudeBas + decalageBas / 60.0;
            // The smallest margin that reads back right (the factors are stored in single precision).
            for (double marge = 0.002; marge < 1; marge *= 2) {
                integraleHaut = IntegraleDuBord(haut, marge);
                etendueIntegrale = d.NumeroCarte == 1 ? etendueLongitude * 60.0 / RapportPlanisphere
                                                      : integraleHaut - IntegraleDuBord(bas, marge);
                DefinitFacteurs(c.Parametres, d, integraleHaut, etendueIntegrale);
                if (BordsRelusExactement(c.Parametres, haut, bas, d.NumeroCarte != 1)) break;
            }
            const PortsAuBord bords = PortsAuxBords(c.Parametres, d.NumeroCarte != 1);
            if (!bords.HautDehors && !bords.BasDehors) {
                trouve = true;
                break;
            }
            if (bords.HautDehors) break;  // the top must move first
        }
        if (trouve) break;
    }
    if (d.NumeroCarte == 1) {
        rapport = RapportPlanisphere;
        c.LargeurPixels = LargeurPlanispherePixels;
        c.HauteurPixels = HauteurPlanispherePixels;
    } else {
        rapport = etendueLongitude * 60.0 / etendueIntegrale;
        if (rapport > 1) {
            c.LargeurPixels = CotePlusLongPixels;
            c.HauteurPixels = int(std::lround(CotePlusLongPixels / rapport));
        } else {
            c.HauteurPixels = CotePlusLongPixels;
            c.LargeurPixels = int(std::lround(CotePlusLongPixels * rapport));
        }
    }
    c.LatitudeBas = table.LatitudeLissee(integraleHaut - etendueIntegrale);

    ParametresCarte& p = c.Parametres;
    p.CodeCarte = d.CodeCarte;
    p.TitreCarte = d.TitreCarte;
    p.RapportCarte = float(rapport);
    return c;
}

double CarteCalculee::XPixel(double longitudeOuest) const {
    return (double(Parametres.OrigineX) + double(Parametres.EchelleX) * longitudeOuest) * LargeurPixels;
}

double CarteCalculee::XPixelPort(double longitudeOuest) const {
    const double x = XPixel(longitudeOuest);
    if (x > LargeurPixels && Definition.LongitudeGauche > 180) return XPixel(longitudeOuest + 360);
    return x;
}

double CarteCalculee::YPixel(double latitude) const {
    return (double(Parametres.OrigineY) + double(Parametres.EchelleY) * Table().IntegraleLissee(latitude)) * HauteurPixels;
}

}  // namespace vendrelle::outils
