// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hauteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BaseDeTemps.h"
#include "PortsEssai.h"

namespace vendrelle {
namespace {

double rad(double degres) { return degres * PI / 180; }

TEST(CalculeHauteurDeBase, SingleM2PortToTheMillimetre) {
    const Port port = essai::PortM2Seul();
    EXPECT_NEAR(CalculeHauteurDeBase(port, 2000, 1, 1, 0, 0, 0), 5.733, 0.0005);
    EXPECT_NEAR(CalculeHauteurDeBase(port, 2000, 1, 1, 6, 0, 0), 2.153, 0.0005);
}

TEST(CalculeHauteurDeBase, NoAmplitudeGivesMeanLevelAlways) {
    Port port = essai::PortPrincipal(123.4f);
    for (float& g : port.Situation) g = 77;  // phase lags alone must not move the water
    const double attendu = double(port.Zo) / 100.0;
    for (double heures : {-23.0, 0.0, 6.25, 17.0, 48.0})
        for (int annee : {1582, 2004, 9999})
            EXPECT_DOUBLE_EQ(CalculeHauteurDeBase(port, annee, 3, 15, heures, 0, 0), attendu) << annee << " " << heures;
}

TEST(CalculeHauteurDeBase, HoursPastTheDayMeetTheNeighbouringDays) {
    const Port port = essai::PortComplet();
    const struct {
        int a, m, j;
        double h;
        int a2, m2, j2;
        double h2;
    } cas[] = {
        {2004, 3, 15, 36, 2004, 3, 16, 12},   {2004, 3, 15, -6, 2004, 3, 14, 18},
        {2003, 12, 31, 36, 2004, 1, 1, 12},   {2004, 2, 28, 36, 2004, 2, 29, 12},
        {2004, 3, 1, -6, 2004, 2, 29, 18},    {2004, 1, 31, 24.5, 2004, 2, 1, 0.5},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(CalculeHauteurDeBase(port, c.a, c.m, c.j, c.h, 0, 0),
                    CalculeHauteurDeBase(port, c.a2, c.m2, c.j2, c.h2, 0, 0), 1e-9)
            << c.a << "-" << c.m << "-" << c.j << " " << c.h;
    // Minutes and seconds past their range count the same way.
    EXPECT_NEAR(CalculeHauteurDeBase(port, 2004, 3, 15, 0, 0, 3 * 3600 + 90),
                CalculeHauteurDeBase(port, 2004, 3, 15, 3, 1, 30), 1e-9);
}

TEST(CalculeHauteur, LegalTimeIsMovedIntoTableTime) {
    const struct {
        float tables, legal;
    } zones[] = {{1, 2}, {0, 5.5}, {-3.5, 0}, {1, 1}, {5.5, -9.5}};
    for (const auto& z : zones) {
        Port port = essai::PortComplet();
        port.FuseauTables = z.tables;
        port.FuseauLegal = z.legal;
        for (double heureLegale : {0.0, 11.0, 14.5, 23.75})
            EXPECT_DOUBLE_EQ(CalculeHauteur(port, 2004, 3, 15, heureLegale, 10, 5),
                             CalculeHauteurDeBase(port, 2004, 3, 15, heureLegale - z.legal + z.tables, 10, 5))
                << z.tables << " " << z.legal << " " << heureLegale;
    }
    // A half-hour zone is really half an hour away from the whole-hour zones on each side.
    Port demi = essai::PortComplet();
    demi.FuseauLegal = 5.5;
    Port cinq = demi;
    cinq.FuseauLegal = 5;
    EXPECT_DOUBLE_EQ(CalculeHauteur(demi, 2004, 3, 15, 11, 0, 0), CalculeHauteur(cinq, 2004, 3, 15, 10.5, 0, 0));
}

// Each constituent alone, with the rows it feeds written out again here: species k, multiples of
// s, h, p, N' and of 90 degrees, ratio, extra phase in degrees. Only S2 has a reference in the
// documentation of the table (rows 10, 15, 16 with its 283 degrees, 18); the others pin the table.
struct Rangee {
    int k, a, b, c, d, e;
    double ratio, supplement;
};

TEST(CalculeHauteurDeBase, EachConstituentFeedsItsOwnRows) {
    const struct {
        Composante composante;
        std::vector<Rangee> rangees;
    } cas[] = {
        {Sa, {{0, 0, 1, 0, 0, 0, 1, 0}}},
        {K1, {{1, 0, 1, 0, 0, 1, 1, 0}, {1, 0, -1, 0, 0, 1, -1 / 3.0, 0}, {1, 0, 1, 0, 1, 1, 1 / 7.4, 0}}},
        {O1, {{1, -2, 1, 0, 0, -1, 1, 0}, {1, -2, 1, 0, -1, -1, 1 / 5.3, 0}}},
        {Q1, {{1, -3, 1, 1, 0, -1, 1, 0}}},
        {M2, {{2, -2, 2, 0, 0, 0, 1, 0}, {2, -1, 2, -1, 0, 0, -1 / 35.0, 0}, {2, -2, 2, 0, -1, 0, -1 / 27.0, 0}}},
        {N2,
         {{2, -3, 2, 1, 0, 0, 1, 0},
          {2, -4, 2, 2, 0, 0, 1 / 7.6, 0},
          {2, -4, 4, 0, 0, 0, 1 / 6.3, 0},
          {2, -3, 4, -1, 0, 0, 1 / 5.3, 0}}},
        {S2,
         {{2, 0, 0, 0, 0, 0, 1, 0},
          {2, 0, 2, 0, 0, 0, 1 / 3.7, 0},
          {2, 0, -1, 0, 0, 0, 1 / 17.0, 283},
          {2, 0, 2, 0, 1, 0, 1 / 12.0, 0}}},
        {MN4, {{4, -5, 4, 1, 0, 0, 1, 0}}},
        {M4, {{4, -4, 4, 0, 0, 0, 1, 0}}},
        {MS4, {{4, -2, 2, 0, 0, 0, 1, 0}}},
    };
    const double radian = PI / 180;
    for (const auto& c : cas) {
        Port port = essai::PortPrincipal(250);
        port.Amplitude[c.composante] = 800;
        port.Situation[c.composante] = 47;
        for (double heures : {0.0, 3.3, 9.0, 20.5}) {
            const ArgumentsAstro ar = ArgumentsAstronomiques(SiecleJulien(2011, 7, 4, heures, 0, 0));
            double attenduMm = 2500;
            for (const Rangee& r : c.rangees) {
                const double V = r.k * 15 * heures * radian + r.a * ar.s + r.b * ar.h + r.c * ar.p + r.d * ar.Nprime +
                                 r.e * PI / 2;
                attenduMm += r.ratio * 800 * std::cos(V - 47 * radian + r.supplement * radian);
            }
            EXPECT_NEAR(CalculeHauteurDeBase(port, 2011, 7, 4, heures, 0, 0), attenduMm / 1000, 1e-9)
                << "constituent " << c.composante << " at " << heures << " h";
        }
    }
}

// Mean elements at 2000 January 1, 12 h: moon 218.3165 degrees, sun 280.4665, lunar perigee 83.3532,
// ascending node 125.0446 (so N' = -125.0446); in a Julian year the node regresses by about 19.34
// degrees and the perigee advances by about 40.69.
TEST(ArgumentsAstronomiques, EpochValuesAndMeanMotions) {
    const ArgumentsAstro a0 = ArgumentsAstronomiques(0);
    EXPECT_NEAR(a0.s / rad(1), 218.3165, 0.001);
    EXPECT_NEAR(a0.h / rad(1), 280.4665, 0.001);
    EXPECT_NEAR(a0.p / rad(1), 83.3532, 0.001);
    EXPECT_NEAR(a0.Nprime / rad(1), -125.0446, 0.001);
    const ArgumentsAstro a1 = ArgumentsAstronomiques(0.01);
    EXPECT_NEAR((a1.h - a0.h) / rad(1), 360, 0.1);
    EXPECT_NEAR((a1.Nprime - a0.Nprime) / rad(1), 19.34, 0.05);
    EXPECT_NEAR((a1.p - a0.p) / rad(1), 40.69, 0.05);
}

TEST(CalculeHauteurDeBase, SaAloneVariesOverTheYear) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[Sa] = 100;
    const double janvier = CalculeHauteurDeBase(port, 2004, 1, 10, 0, 0, 0);
    EXPECT_NEAR(CalculeHauteurDeBase(port, 2004, 1, 10, 1, 0, 0), janvier, 0.1 * 0.05 * PI / 180);
    EXPECT_NEAR(CalculeHauteurDeBase(port, 2005, 1, 10, 0, 0, 0), janvier, 0.1 * 1.0 * PI / 180);
    double plusBasse = 1e9, plusHaute = -1e9;
    for (int mois = 1; mois <= 12; ++mois) {
        const double h = CalculeHauteurDeBase(port, 2004, mois, 10, 0, 0, 0);
        plusBasse = std::min(plusBasse, h);
        plusHaute = std::max(plusHaute, h);
    }
    EXPECT_GT(plusHaute - plusBasse, 0.19);  // twice the 0.1 m amplitude, sampled monthly
}

}  // namespace
}  // namespace vendrelle
