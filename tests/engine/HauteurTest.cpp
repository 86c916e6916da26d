#include "Hauteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BaseDeTemps.h"
#include "PortsEssai.h"

namespace vendrelle {
namespace {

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

// Rows 10, 15, 16 and 18 of the term table, written out independently: S2, K2, T2 (with its extra
// 283 degrees) and the node term of K2.
TEST(CalculeHauteurDeBase, OnlyS2UsesItsFourRows) {
    Port port = essai::PortPrincipal(250);
    port.Amplitude[S2] = 800;
    port.Situation[S2] = 47;
    const double rad = PI / 180;
    for (double heures : {0.0, 3.3, 9.0, 20.5}) {
        const double T = SiecleJulien(2011, 7, 4, heures, 0, 0);
        const ArgumentsAstro ar = ArgumentsAstronomiques(T);
        const double base = 30 * heures * rad - 47 * rad;
        const double attenduMm = 2500 + 800 * std::cos(base) + 800 / 3.7 * std::cos(base + 2 * ar.h) +
                                 800 / 17.0 * std::cos(base - ar.h + 283 * rad) +
                                 800 / 12.0 * std::cos(base + 2 * ar.h + ar.Nprime);
        EXPECT_NEAR(CalculeHauteurDeBase(port, 2011, 7, 4, heures, 0, 0), attenduMm / 1000, 1e-9) << heures;
    }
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
