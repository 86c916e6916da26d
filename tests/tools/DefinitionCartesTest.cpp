// SPDX-License-Identifier: GPL-3.0-or-later
// The delivered maps as the windows read them: edges, proportions, and the map that spans the 180°
// meridian, through the selection window's own code (no generated file needed).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BaseDeTemps.h"
#include "DefinitionCartes.h"
#include "Selection_PortLogique.h"
#include "TableIntegrale.h"
#include "Texte1252.h"

using namespace vendrelle;
using namespace vendrelle::outils;

namespace {

GeometrieCarte GeometrieAffichee(const CarteCalculee& carte) {
    const TailleCarte taille = carte.Definition.NumeroCarte == 1 ? TailleCarte{11775, 7935}
                                                                 : TailleAffichageCarte(carte.Parametres.RapportCarte);
    return GeometrieDe(carte.Parametres, taille.largeur, taille.hauteur);
}

TEST(DefinitionCartes, SeizeCartesAuxTitresDistinctsQuiTiennentDansLeursChamps) {
    const auto definitions = DefinitionsCartes();
    ASSERT_EQ(definitions.size(), 16u);
    std::set<std::string> titres;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const DefinitionCarte& d = definitions[i];
        EXPECT_EQ(d.NumeroCarte, int(i + 1));
        EXPECT_LE(VersWindows1252(d.CodeCarte).size(), 8u);
        EXPECT_LE(VersWindows1252(d.TitreCarte).size(), 120u);
        EXPECT_EQ(VersWindows1252(d.TitreCarte).find('?'), std::string::npos) << d.TitreCarte;
        EXPECT_TRUE(titres.insert(d.TitreCarte).second) << d.TitreCarte;
    }
    EXPECT_EQ(NomImageCarte(1), "Carte 00.BMP");
    EXPECT_EQ(NomImageCarte(16), "Carte 15.BMP");
    EXPECT_EQ(NomImageCarte(11), "Carte 10.BMP");
}

// Read back by the selection window, each map shows what it was drawn to show: north up, west on the
// left, its edges within a minute of arc of the definition.
TEST(DefinitionCartes, LesBordsLusParLaFenetreSontCeuxDeLaDefinition) {
    for (const DefinitionCarte& d : DefinitionsCartes()) {
        const CarteCalculee carte = CalculeCarte(d);
        SCOPED_TRACE(d.TitreCarte);
        EXPECT_LT(carte.Parametres.EchelleX, 0);
        EXPECT_LT(carte.Parametres.EchelleY, 0);
        const BordsCarte bords = CalculeBordsCarte(GeometrieAffichee(carte));
        // The window reads an edge back as the whole minute where the summation reaches it, within a
        // minute and a half of the smoothed line the map was drawn with. The edge may have been moved a few
        // minutes from the definition, to a minute where a port on the edge stays on the picture.
        EXPECT_NEAR(bords.LatitudeHaut, d.LatitudeHaut, 5.51 / 60);
        EXPECT_NEAR(bords.LatitudeBas, carte.LatitudeBas, 1.51 / 60);
        if (d.NumeroCarte != 1) {
            EXPECT_NEAR(bords.LatitudeBas, d.LatitudeBas, 5.51 / 60);
        }
        // A port at exactly the latitude and longitude of an edge, as the window reads them, is listed and its
        // icon's centre is on the picture, to a fraction of a pixel (15 units).
        const GeometrieCarte g = GeometrieAffichee(carte);
        for (const float latitude : {bords.LatitudeHaut, bords.LatitudeBas}) {
            for (const float longitude : {bords.LongitudeGauche, bords.LongitudeDroite}) {
                const PositionPort port{latitude, longitude};
                if (d.NumeroCarte != 1) {
                    EXPECT_TRUE(EstDansCarte(bords, port)) << latitude << ", " << longitude;
                }
                const PlaceIcone icone = CalculePlaceIcone(g, port, true);
                const double x = icone.Gauche + CoteIcone / 2, y = icone.Haut + CoteIcone / 2;
                EXPECT_TRUE(x >= -1 && x <= g.W + 1 && y >= -1 && y <= g.H + 1)
                    << latitude << ", " << longitude << " : " << x << ", " << y;
            }
        }
        const auto ramene = [](double lambda) { return lambda > 180 ? lambda - 360 : lambda < -180 ? lambda + 360 : lambda; };
        EXPECT_NEAR(bords.LongitudeGauche, ramene(d.LongitudeGauche), 1e-3);
        EXPECT_NEAR(bords.LongitudeDroite, ramene(d.LongitudeDroite), 1e-3);
    }
}

// Mercator keeps shapes: a minute of latitude near the middle of a map is as long as a minute of
// longitude there, whatever the rounding of the picture's size.
TEST(DefinitionCartes, LesCartesGardentLesFormes) {
    for (const DefinitionCarte& d : DefinitionsCartes()) {
        const CarteCalculee carte = CalculeCarte(d);
        SCOPED_TRACE(d.TitreCarte);
        const double milieu = (d.LatitudeHaut + carte.LatitudeBas) / 2;
        const double dy = carte.YPixel(milieu - 0.5) - carte.YPixel(milieu + 0.5);
        const double dx = (carte.XPixel(0) - carte.XPixel(1)) / std::cos(milieu * PI / 180);
        EXPECT_NEAR(dy / dx, 1.0, 0.01);
        EXPECT_NEAR(double(carte.LargeurPixels) / carte.HauteurPixels, carte.Parametres.RapportCarte, 0.002);
        EXPECT_EQ(std::max(carte.LargeurPixels, carte.HauteurPixels), d.NumeroCarte == 1 ? 1570 : 1138);
    }
    const CarteCalculee planisphere = CalculeCarte(DefinitionsCartes().front());
    EXPECT_FLOAT_EQ(planisphere.Parametres.RapportCarte, float(11775.0 / 7935.0));
    EXPECT_EQ(planisphere.LargeurPixels, 1570);
    EXPECT_EQ(planisphere.HauteurPixels, 1058);
}

// The regional maps are parts of the planisphere: a click there can reach each of them.
TEST(DefinitionCartes, LesCartesRegionalesSontSurLePlanisphere) {
    const auto definitions = DefinitionsCartes();
    const CarteCalculee planisphere = CalculeCarte(definitions.front());
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        EXPECT_LE(definitions[i].LatitudeHaut, definitions.front().LatitudeHaut) << definitions[i].TitreCarte;
        EXPECT_GE(definitions[i].LatitudeBas, planisphere.LatitudeBas) << definitions[i].TitreCarte;
    }
}

// The map across the 180° meridian: the window sees its left edge east of its right edge, keeps the ports
// of both sides, places every icon inside the picture and outlines it in two frames on the planisphere.
TEST(DefinitionCartes, UneCarteTraverseLeMeridien180) {
    const auto definitions = DefinitionsCartes();
    int traversantes = 0;
    const GeometrieCarte planisphere = GeometrieAffichee(CalculeCarte(definitions.front()));
    for (const DefinitionCarte& d : definitions) {
        if (d.LongitudeGauche <= 180) continue;
        ++traversantes;
        SCOPED_TRACE(d.TitreCarte);
        const CarteCalculee carte = CalculeCarte(d);
        const GeometrieCarte g = GeometrieAffichee(carte);
        const BordsCarte bords = CalculeBordsCarte(g);
        EXPECT_LT(bords.LongitudeGauche, bords.LongitudeDroite);
        const double latitude = (d.LatitudeHaut + carte.LatitudeBas) / 2;
        const double gaucheEst = 360 - d.LongitudeGauche;  // degrees east of the left edge
        struct Cas {
            double longitude;  // west positive
            bool dedans;
        } cas[] = {{-(gaucheEst + 0.5), true}, {-179.9f, true}, {179.9f, true}, {d.LongitudeDroite + 0.5, true},
                   {d.LongitudeDroite - 0.5, false}, {-(gaucheEst - 0.5), false}, {0, false}};
        for (const Cas& c : cas) {
            const PositionPort port{float(latitude), float(c.longitude)};
            EXPECT_EQ(EstDansCarte(bords, port), c.dedans) << "longitude " << c.longitude;
            if (!c.dedans) continue;
            const PlaceIcone icone = CalculePlaceIcone(g, port, true);
            EXPECT_GE(icone.Gauche + CoteIcone / 2, 0) << "longitude " << c.longitude;
            EXPECT_LE(icone.Gauche + CoteIcone / 2, g.W) << "longitude " << c.longitude;
        }
        EXPECT_EQ(CadresContour(CalculeContour(planisphere, carte.Parametres), planisphere.W).size(), 2u);
    }
    EXPECT_GE(traversantes, 1);
}

}  // namespace
