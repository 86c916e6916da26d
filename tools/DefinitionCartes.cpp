#include "DefinitionCartes.h"

#include <cmath>
#include <cstdio>

#include "TableIntegrale.h"

namespace vendrelle::outils {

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
    const double integraleHaut = table.IntegraleLissee(d.LatitudeHaut);
    const double etendueLongitude = d.LongitudeGauche - d.LongitudeDroite;
    double rapport, etendueIntegrale;
    if (d.NumeroCarte == 1) {
        rapport = RapportPlanisphere;
        etendueIntegrale = etendueLongitude * 60.0 / rapport;
        c.LargeurPixels = LargeurPlanispherePixels;
        c.HauteurPixels = HauteurPlanispherePixels;
    } else {
        etendueIntegrale = integraleHaut - table.IntegraleLissee(d.LatitudeBas);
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
    // Y = (OrigineY + EchelleY x Integrale) x H is 0 at the top edge and H at the bottom edge;
    // X = (OrigineX + EchelleX x longitude) x W is 0 at the left edge and W at the right edge.
    p.EchelleY = float(-1.0 / etendueIntegrale);
    p.OrigineY = float(integraleHaut / etendueIntegrale);
    p.EchelleX = float(-1.0 / etendueLongitude);
    p.OrigineX = float(d.LongitudeGauche / etendueLongitude);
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
