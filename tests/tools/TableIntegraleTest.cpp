// SPDX-License-Identifier: GPL-3.0-or-later
// The table that draws coastlines gives the program's own `Integrale`, and its smoothed line never strays
// more than half a step from it: a port's icon sits on the coast drawn at its latitude.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BaseDeTemps.h"
#include "GeometrieCarte.h"
#include "TableIntegrale.h"

using vendrelle::CalculeIntegrale;
using vendrelle::outils::Table;

namespace {

// Latitudes where the summation is delicate: whole minutes (single precision, as a port's latitude is
// stored), the accumulated-angle case of 45°, the equator, the poles and beyond, and a dense sweep.
std::vector<double> LatitudesEssai() {
    std::vector<double> l = {0.0, 0.05, 1.0, 30.0, 45.0, -45.0, 1e-9, -1e-9, 89.99, 90.0, 95.0, -95.0};
    for (int minutes = -5399; minutes <= 5399; minutes += 37) l.push_back(double(float(minutes / 60.0)));
    for (double phi = -89.5; phi <= 89.5; phi += 0.0731) l.push_back(phi);
    return l;
}

TEST(TableIntegrale, DonneExactementCalculeIntegrale) {
    for (const double phi : LatitudesEssai()) {
        EXPECT_EQ(Table().Integrale(phi), CalculeIntegrale(phi).Integrale) << "latitude " << phi;
    }
}

TEST(TableIntegrale, LaLigneLisseResteAUnDemiPasDeLEscalier) {
    for (const double phi : LatitudesEssai()) {
        if (std::fabs(phi) < 1.0 / 60 || std::fabs(phi) > 85) continue;  // the equator's step is 2, the pole's unbounded
        const double pas = 1 / std::cos((std::fabs(phi) + 2.0 / 60) * vendrelle::PI / 180);
        EXPECT_LE(std::fabs(Table().IntegraleLissee(phi) - CalculeIntegrale(phi).Integrale), pas / 2 + 1e-9)
            << "latitude " << phi;
    }
}

TEST(TableIntegrale, LaLigneLisseEstImpaireCroissanteEtInversible) {
    double precedente = -1e300;
    for (double phi = -85; phi <= 85; phi += 0.0137) {
        const double valeur = Table().IntegraleLissee(phi);
        EXPECT_GT(valeur, precedente) << "latitude " << phi;
        EXPECT_DOUBLE_EQ(Table().IntegraleLissee(-phi), -valeur);
        EXPECT_NEAR(Table().LatitudeLissee(valeur), phi, 1e-9);
        precedente = valeur;
    }
    EXPECT_EQ(Table().IntegraleLissee(0), 0);
}

}  // namespace
