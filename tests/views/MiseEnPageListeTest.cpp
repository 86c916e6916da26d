// Placement of a printed list and the window texts of the period windows.
#include <gtest/gtest.h>

#include "HauteurdOChamps.h"
#include "MiseEnPageListe.h"
#include "PeriodesChamps.h"

using namespace vendrelle;

namespace {

TEST(MiseEnPageListe, TitreDesDeuxPremieresLignes) {
    EXPECT_EQ(TitreListe({"BREST", "G.M.T.+01Heures 00Min", " "}), "BREST G.M.T.+01Heures 00Min");
    EXPECT_EQ(TitreListe({"BREST"}), "BREST ");
    EXPECT_EQ(TitreListe({}), "");
}

// Title 300 twips high, lines 200: the first line 11 twips under the title, then every 211 twips.
TEST(MiseEnPageListe, LignesSousLeTitre) {
    const PlanListe plan = PlaceListe(5, 300, 200, 16838);
    EXPECT_EQ(plan.titre.page, 0);
    EXPECT_EQ(plan.titre.xTwips, 200);
    EXPECT_EQ(plan.titre.yTwips, 200);
    ASSERT_EQ(plan.lignes.size(), 3u);
    const double attendus[] = {511, 722, 933};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.lignes[i].page, 0);
        EXPECT_EQ(plan.lignes[i].xTwips, 200);
        EXPECT_EQ(plan.lignes[i].yTwips, attendus[i]);
    }
    EXPECT_TRUE(PlaceListe(2, 300, 200, 16838).lignes.empty());
}

// Page 2000 twips high, bottom margin 200: lines at 511, 722, ..., the last whose bottom stays at 1800 or
// above; the next one starts page 1 at the top margin, and the spacing goes on from there.
TEST(MiseEnPageListe, PagesSuivantesMemeMargeEtMemeInterligne) {
    const PlanListe plan = PlaceListe(2 + 10, 300, 200, 2000);
    ASSERT_EQ(plan.lignes.size(), 10u);
    const struct { int page; double y; } attendus[] = {
        {0, 511}, {0, 722}, {0, 933}, {0, 1144}, {0, 1355}, {0, 1566},  // 1566 + 200 = 1766 <= 1800
        {1, 200}, {1, 411}, {1, 622}, {1, 833},
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(plan.lignes[i].page, attendus[i].page) << i;
        EXPECT_EQ(plan.lignes[i].yTwips, attendus[i].y) << i;
        EXPECT_EQ(plan.lignes[i].xTwips, 200) << i;
    }
}

// A page too short for any line still takes one line each, and the placement ends.
TEST(MiseEnPageListe, PageTropCourtePourUneLigne) {
    const PlanListe plan = PlaceListe(2 + 3, 300, 200, 300);
    ASSERT_EQ(plan.lignes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.lignes[i].page, i + 1);
        EXPECT_EQ(plan.lignes[i].yTwips, 200);
    }
}

TEST(MiseEnPageListe, NomDuFichierPdf) {
    EXPECT_EQ(NomFichierPdfListe(SujetPdfHauteurs, {"BREST", "G.M.T.+01Heures 00Min"}), "Hauteurs d'eau BREST.pdf");
    EXPECT_EQ(NomFichierPdfListe(SujetPdfPeriodes(ConditionInferieure), {"ST/MALO: \"PORT\""}),
              "Hauteur d'eau inférieure à ST-MALO- -PORT-.pdf");
    EXPECT_EQ(NomFichierPdfListe("Essai", {}), "Essai.pdf");
}

TEST(ChampsDesFenetres, TextesDesBarres) {
    ChampsHauteurdO h;
    h.heure = 8;
    h.minute = 5;
    h.seconde = 0;
    h.positionIncrement = 24;
    h.dureeHeures = 48;
    const TextesHauteurdO th = TextesDe(h);
    EXPECT_EQ(th.heureEnMots, "08 heure 05 min 00 sec");
    EXPECT_EQ(th.heure, "8");
    EXPECT_EQ(th.minute, "5");
    EXPECT_EQ(th.seconde, "0");
    EXPECT_EQ(th.increment, "120");
    EXPECT_EQ(th.duree, "48");
    EXPECT_EQ(h.Demande().incrementMinutes, 120);

    ChampsPeriodes p;
    p.metres = 3;
    p.pas5cm = 9;
    p.nombreJours = 50;
    const TextesPeriodes tp = TextesDe(p);
    EXPECT_EQ(tp.seuilMetres, " 3 m");
    EXPECT_EQ(tp.seuilCentimetres, "45 cm");
    EXPECT_EQ(tp.nombreJours, "50");
}

}  // namespace
