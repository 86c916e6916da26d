// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the water-height window.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "HauteurdOLignes.h"
#include "PortsListes.h"
#include "TextesCommuns.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

const std::regex LigneHauteur(R"(  \d\d h \d\d [ -]\d\d\.\d\dm)");

// The step count is the duration in minutes over the increment, rounded to the nearest whole
// number with halves going to the even one: 60/120 = 0.5 gives 0, 180/120 = 1.5 gives 2, 300/120 =
// 2.5 gives 2, 420/120 = 3.5 gives 4, and 60/35 ≈ 1.71 gives 2.
TEST(HauteurdO, NombreDePas) {
    const struct { int increment, duree, n; } cas[] = {
        {5, 1, 12}, {120, 1, 0}, {120, 3, 2}, {120, 5, 2}, {120, 7, 4}, {5, 48, 576}, {45, 1, 1}, {35, 1, 2},
    };
    for (const auto& c : cas) EXPECT_EQ(NombrePas(c.increment, c.duree), c.n) << c.increment << " " << c.duree;
}

// Seconds round the time to the nearest minute, with exactly 30 staying down; the height is
// zero-padded to two integer digits with two decimals, so 13.5 becomes 13.50 and -0.25 becomes
// -00.25.
TEST(HauteurdO, LigneDeHauteur) {
    const struct { int h, m, s; double hauteur; const char* attendu; } cas[] = {
        {10, 7, 0, 3.05, "  10 h 07  03.05m"},
        {3, 45, 0, -0.25, "  03 h 45 -00.25m"},
        {4, 10, 0, -0.12, "  04 h 10 -00.12m"},
        {0, 0, 0, 0.29, "  00 h 00  00.29m"},
        {12, 0, 0, 3.57, "  12 h 00  03.57m"},
        {12, 0, 0, 13.5, "  12 h 00  13.50m"},
        {8, 5, 30, 1, "  08 h 05  01.00m"},   // second 30: minute unchanged
        {8, 5, 31, 1, "  08 h 06  01.00m"},   // second 31: minute + 1
        {10, 59, 31, 1, "  11 h 00  01.00m"}, // the minute carries into the hour
        {23, 59, 31, 1, "  00 h 00  01.00m"}, // and the hour into the next day
    };
    for (const auto& c : cas) EXPECT_EQ(TraceHauteur(c.h, c.m, c.s, c.hauteur), c.attendu);
}

// The port name is trimmed and upper-cased, accented letters included; the offset is written as
// its sign followed by the hours and minutes of its size, so -3.5 hours gives -03Heures 30Min.
TEST(HauteurdO, TextesDeLaFenetre) {
    Port p = PortSemiDiurne();
    p.NomPort = " Bénodet  ";
    EXPECT_EQ(TexteEntetePort(p), "BÉNODET, G.M.T.+01Heures 00Min");
    p.FuseauLegal = -3.5f;
    EXPECT_EQ(TexteEntetePort(p), "BÉNODET, G.M.T.-03Heures 30Min");
    EXPECT_EQ(TexteHeureEnMots(8, 5, 0), "08 heure 05 min 00 sec");
}

// Five heading lines come first: the port name, its offset, a blank, the day in capitals and a
// blank. Steps of 5 minutes over one hour give 12 heights, the first at the start time and the
// last 55 minutes later, 10 h 07 to 11 h 02, so 5 + 12 = 17 lines.
TEST(HauteurdO, EnteteEtDouzeHauteurs) {
    const Port p = PortSemiDiurne();
    const auto lignes = ListeHauteurs(p, {{2024, 3, 5}, 10, 7, 0, 5, 1});
    ASSERT_EQ(lignes.size(), 17u);
    EXPECT_EQ(lignes[0], "BREST");
    EXPECT_EQ(lignes[1], "G.M.T.+01Heures 00Min");
    EXPECT_EQ(lignes[2], " ");
    EXPECT_EQ(lignes[3], "MARDI, 05 MARS 2024");
    EXPECT_EQ(lignes[4], " ");
    EXPECT_EQ(lignes[5].substr(0, 9), "  10 h 07");
    EXPECT_EQ(lignes[16].substr(0, 9), "  11 h 02");
    for (size_t i = 5; i < lignes.size(); ++i) EXPECT_TRUE(std::regex_match(lignes[i], LigneHauteur)) << lignes[i];
    // Each height is the legal-time height at its step, rounded to the centimetre.
    const double h = CalculeHauteur(p, 2024, 3, 5, 10, 7, 0);
    EXPECT_EQ(lignes[5].substr(9), " " + FormateHauteur(h, '.') + "m");
}

// With 120-minute steps one hour rounds 0.5 down to no height at all, leaving only the five
// heading lines, while three and five hours both round to two heights (1.5 up, 2.5 down).
TEST(HauteurdO, DemiPasArrondiAuPair) {
    const Port p = PortSemiDiurne();
    EXPECT_EQ(ListeHauteurs(p, {{2024, 3, 5}, 10, 0, 0, 120, 1}).size(), 5u);
    EXPECT_EQ(ListeHauteurs(p, {{2024, 3, 5}, 10, 0, 0, 120, 3}).size(), 7u);
    EXPECT_EQ(ListeHauteurs(p, {{2024, 3, 5}, 10, 0, 0, 120, 5}).size(), 7u);
}

// A change of day puts four lines between two heights: two blanks, the new day's heading and one
// blank; here 23 h 30 and 00 h 30 give 5 + 1 + 4 + 1 = 11 lines across the new year.
TEST(HauteurdO, PassageALAnneeSuivante) {
    const auto lignes = ListeHauteurs(PortSemiDiurne(), {{2003, 12, 31}, 23, 30, 0, 60, 2});
    ASSERT_EQ(lignes.size(), 11u);
    EXPECT_EQ(lignes[3], "MERCREDI, 31 DÉCEMBRE 2003");
    EXPECT_EQ(lignes[5].substr(0, 9), "  23 h 30");
    EXPECT_EQ(lignes[6], " ");
    EXPECT_EQ(lignes[7], " ");
    EXPECT_EQ(lignes[8], "JEUDI, 01 JANVIER 2004");
    EXPECT_EQ(lignes[9], " ");
    EXPECT_EQ(lignes[10].substr(0, 9), "  00 h 30");
}

// The next step would fall at midnight, but one hour of 60-minute steps gives a single height, so
// the next day's heading is never written: 5 + 1 = 6 lines.
TEST(HauteurdO, PasDEnteteApresLaDerniereHauteur) {
    const auto lignes = ListeHauteurs(PortSemiDiurne(), {{2004, 3, 1}, 23, 0, 0, 60, 1});
    ASSERT_EQ(lignes.size(), 6u);
    EXPECT_EQ(lignes[5].substr(0, 9), "  23 h 00");
}

TEST(HauteurdO, MinuitAtteintParLArrondiDeLaSeconde) {
    // 23:59:31 is shown as 00 h 00 under the next day's heading, and that day gets no second heading.
    const auto lignes = ListeHauteurs(PortSemiDiurne(), {{2004, 2, 28}, 23, 54, 31, 5, 1});
    // Five headings, 23 h 55, four lines for the day change, then eleven heights from 00 h 00 to
    // 00 h 50: 21 lines.
    ASSERT_EQ(lignes.size(), 21u);
    EXPECT_EQ(lignes[3], "SAMEDI, 28 FÉVRIER 2004");
    EXPECT_EQ(lignes[5].substr(0, 9), "  23 h 55");
    EXPECT_EQ(lignes[6], " ");
    EXPECT_EQ(lignes[7], " ");
    EXPECT_EQ(lignes[8], "DIMANCHE, 29 FÉVRIER 2004");
    EXPECT_EQ(lignes[9], " ");
    EXPECT_EQ(lignes[10].substr(0, 9), "  00 h 00");
    EXPECT_EQ(lignes[11].substr(0, 9), "  00 h 05");
    EXPECT_EQ(lignes[20].substr(0, 9), "  00 h 50");
}

TEST(HauteurdO, PortRattacheSuitLesJours) {
    // Heights every 5 minutes over 48 hours: the tables of each new day take over at midnight,
    // so the series never jumps.
    const Port r = PortRattacheA(PortSemiDiurne(), 0.5f, -0.25f, 0.3f, -0.1f);
    // 48 hours at 5 minutes is 576 steps; starting at midnight puts the 14 March heading among the
    // first five lines, so only the 15 March one is counted, and the last step at 23 h 55 on the
    // 15th keeps any 16 March heading out.
    const auto lignes = ListeHauteurs(r, {{2004, 3, 14}, 0, 0, 0, 5, 48});
    std::vector<double> hauteurs;
    int entetesDeJour = 0;
    for (size_t i = 5; i < lignes.size(); ++i) {
        if (std::regex_match(lignes[i], LigneHauteur))
            hauteurs.push_back(std::stod(lignes[i].substr(10, 6)));
        else if (lignes[i] == "LUNDI, 15 MARS 2004")
            ++entetesDeJour;
    }
    ASSERT_EQ(hauteurs.size(), 576u);
    EXPECT_EQ(entetesDeJour, 1);
    // Five-minute neighbours never differ by 0.1 m or more, across midnight as well.
    for (size_t i = 1; i < hauteurs.size(); ++i) EXPECT_LT(std::fabs(hauteurs[i] - hauteurs[i - 1]), 0.1) << i;
}

}  // namespace
