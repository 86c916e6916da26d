// SPDX-License-Identifier: GPL-3.0-or-later
// Placement of a printed list and the window texts of the period windows.
#include <gtest/gtest.h>

#include <algorithm>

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

// The name says what the file holds: the subject (with its threshold), the port and the first day.
TEST(MiseEnPageListe, NomDuFichierPdf) {
    EXPECT_EQ(NomFichierPdfListe(SujetPdfHauteurs, {"BREST", "G.M.T.+01Heures 00Min"}, Date{2026, 12, 13}),
              "Hauteurs BREST 2026-12-13.pdf");
    EXPECT_EQ(NomFichierPdfListe(SujetPdfPeriodes(ConditionSuperieure, 4, 10), {"GOLFITO"}, Date{2026, 1, 5}),
              "Périodes au-dessus de 4,50 m GOLFITO 2026-01-05.pdf");
    EXPECT_EQ(NomFichierPdfListe(SujetPdfPeriodes(ConditionInferieure, 0, 1), {"ST/MALO: \"PORT\""}, Date{2026, 3, 1}),
              "Périodes au-dessous de 0,05 m ST-MALO- -PORT- 2026-03-01.pdf");
    EXPECT_EQ(NomFichierPdfListe("Essai", {}), "Essai.pdf");
}

TEST(MiseEnPageListe, EnteteDeJour) {
    EXPECT_TRUE(EstEnteteJour("MARDI, 05 MARS 2024"));
    EXPECT_TRUE(EstEnteteJour("DIMANCHE, 31 DÉCEMBRE 2023"));
    EXPECT_FALSE(EstEnteteJour("  10 h 07  03.05m"));
    EXPECT_FALSE(EstEnteteJour("Hauteur d'eau supérieure à  3 m  5 cm"));
    EXPECT_FALSE(EstEnteteJour("MARDIGRAS"));
    EXPECT_FALSE(EstEnteteJour(" "));
}

// A list of the period windows over three pages of 2000 twips: each page after the first opens with the
// title, the threshold line and the heading of the day it goes on with, and every page says « page N / 3 ».
TEST(MiseEnPageListe, PagesSuivantesRepetentLEnteteEtSontNumerotees) {
    std::vector<std::string> liste = {"BREST", "G.M.T.+01Heures 00Min", "Hauteur d'eau supérieure à  3 m  5 cm", " ",
                                      " ", "MARDI, 05 MARS 2024"};
    for (int i = 0; i < 12; ++i) liste.push_back("de  " + std::to_string(i) + " h  0 min à  1 h  0 min");
    const std::size_t mercredi = liste.size() + 1;
    liste.push_back(" ");
    liste.push_back("MERCREDI, 06 MARS 2024");
    for (int i = 0; i < 3; ++i) liste.push_back("de  2 h  0 min à  3 h  0 min");

    const PagesListe pages = PaginationListe(liste, 300, 200, 2000);
    ASSERT_EQ(pages.plan.lignes.size(), liste.size() - 2);
    ASSERT_GE(pages.nombrePages, 3);
    ASSERT_EQ(pages.entetes.size(), std::size_t(pages.nombrePages - 1));
    ASSERT_EQ(pages.pieds.size(), std::size_t(pages.nombrePages));
    for (int page = 0; page < pages.nombrePages; ++page) {
        EXPECT_EQ(pages.pieds[page].texte, "page " + std::to_string(page + 1) + " / " + std::to_string(pages.nombrePages));
        // The page number stands below every line of its page.
        for (const PlaceLigneListe& l : pages.plan.lignes)
            if (l.page == page) EXPECT_LE(l.yTwips + 200, pages.pieds[page].yTwips);
    }
    for (const EnTetePage& e : pages.entetes) {
        EXPECT_EQ(e.yTitre, MargeHautListeTwips);
        ASSERT_GE(e.lignes.size(), 1u);
        EXPECT_EQ(e.lignes[0].indexListe, 2u);  // the threshold
        EXPECT_EQ(e.lignes[0].yTwips, MargeHautListeTwips + 300 + InterligneListeTwips);
        // The first line of the page comes under its header.
        double premiere = 1e9;
        for (const PlaceLigneListe& l : pages.plan.lignes)
            if (l.page == e.page) premiere = std::min(premiere, l.yTwips);
        EXPECT_GT(premiere, e.lignes.back().yTwips);
    }
    // Page 2 goes on with Tuesday: its heading is repeated.
    ASSERT_EQ(pages.entetes[0].lignes.size(), 2u);
    EXPECT_EQ(pages.entetes[0].lignes[1].indexListe, 5u);
    // The page that opens on Wednesday's own heading repeats none of Tuesday's.
    for (const EnTetePage& e : pages.entetes) {
        std::size_t premiere = liste.size();
        for (std::size_t i = 0; i < pages.plan.lignes.size(); ++i)
            if (pages.plan.lignes[i].page == e.page) { premiere = i + 2; break; }
        if (premiere >= mercredi - 1 && premiere <= mercredi) EXPECT_EQ(e.lignes.size(), 1u);
        if (premiere > mercredi) EXPECT_EQ(e.lignes.back().indexListe, mercredi);
    }
}

// A list without day headings repeats only its title: none of its lines is taken for a threshold line.
TEST(MiseEnPageListe, SansJourSeulLeTitreEstRepete) {
    std::vector<std::string> liste = {"BREST", "G.M.T.+01Heures 00Min"};
    for (int i = 1; i <= 40; ++i) liste.push_back("Ligne " + std::to_string(i));
    const PagesListe pages = PaginationListe(liste, 300, 200, 2000);
    ASSERT_GT(pages.nombrePages, 2);
    for (const EnTetePage& e : pages.entetes) EXPECT_TRUE(e.lignes.empty()) << e.page;
    ASSERT_EQ(pages.plan.lignes.size(), 40u);
}

// A list that fits one page keeps the one-page layout: no repeated header, no page number.
TEST(MiseEnPageListe, UnePageSansNumero) {
    const std::vector<std::string> liste = {"BREST", "G.M.T.+01Heures 00Min", " ", "MARDI, 05 MARS 2024", " ", "  10 h 07  03.05m"};
    const PagesListe pages = PaginationListe(liste, 300, 200, 16838);
    EXPECT_EQ(pages.nombrePages, 1);
    EXPECT_TRUE(pages.entetes.empty());
    EXPECT_TRUE(pages.pieds.empty());
    const PlanListe simple = PlaceListe(liste.size(), 300, 200, 16838);
    ASSERT_EQ(pages.plan.lignes.size(), simple.lignes.size());
    for (std::size_t i = 0; i < simple.lignes.size(); ++i) EXPECT_EQ(pages.plan.lignes[i].yTwips, simple.lignes[i].yTwips);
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
