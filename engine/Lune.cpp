// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lune.h"

#include <cmath>
#include <cstdio>

#include "Arrondi.h"
#include "BaseDeTemps.h"

namespace vendrelle {

namespace {

// One periodic term of a series: the coefficient times the sine of t.D·D + t.M·M + t.Mp·M' +
// t.F·F, using the angles computed in DifferenceAscensionsDroites.
struct TermeLune {
    double coefficient;
    int D, M, Mp, F;  // multiples of D, M (sun), M' (moon), F
};

// Terms added to the moon's mean longitude Lp, in radians, since the sum is reduced modulo 2·PI.
const TermeLune TermesLongitude[] = {
    {0.10975981, 0, 0, 1, 0},        {0.003728314, 0, 0, 2, 0},      {0.0001751147, 0, 0, 3, 0},
    {0.0114895994, 2, 0, 0, 0},      {-0.0032390886, 0, 1, 0, 0},    {-0.00060674432, 1, 0, 0, 0},
    {0.02223564, 2, 0, -1, 0},       {-0.0019955415, 0, 0, 0, 2},    {0.0010261566, 2, 0, -2, 0},
    {0.00099852225, 2, -1, -1, 0},   {0.00093059986, 2, 0, 1, 0},    {0.00080066979, 2, -1, 0, 0},
    {0.00071602132, 0, -1, 1, 0},    {-0.00053169516, 0, 1, 1, 0},   {0.0002674717, 2, 0, 0, -2},
    {-0.00021865097, 0, 0, 1, 2},    {-0.00019164684, 0, 0, -1, 2},  {0.00018631389, 4, 0, -1, 0},
    {0.00014917716, 4, 0, -2, 0},    {-0.00013802645, 2, 1, -1, 0},  {-0.0001183915, 2, 1, 0, 0},
    {-0.000090223826, 1, 0, -1, 0},  {0.000087363425, 1, 0, 1, 0},   {0.000070685834, 2, -1, 1, 0},
    {0.000069764688, 2, 0, 2, 0},    {0.000067389101, 4, 0, 0, 0},   {0.00006394692, 2, 0, -3, 0},
};

// Terms summed from zero to give the moon's ecliptic latitude betaM, in radians.
const TermeLune TermesLatitude[] = {
    {0.0895026105, 0, 0, 0, 1},      {0.0048974908, 0, 0, 1, 1},     {0.0048466338, 0, 0, 1, -1},
    {0.00030014814, 0, 0, 2, 1},     {0.00015397682, 0, 0, 2, -1},   {0.00056849252, 2, 0, 0, 1},
    {0.003023589, 2, 0, 0, -1},      {0.00096710633, 2, 0, -1, 1},   {0.00080760262, 2, 0, -1, -1},
    {0.00036390114, 2, 0, 1, -1},    {0.00014394118, 2, -1, 0, -1},  {0.000075437008, 2, 0, -2, -1},
    {0.000073303828, 2, 0, 1, 1},    {-0.00005885638, 2, 1, 0, -1},
};

}  // namespace

// T is in Julian centuries from SiecleJulien at midnight of the day; tau, a tenth of it, feeds the
// sun's polynomials.
double DifferenceAscensionsDroites(int annee, int mois, int jour, double fuseauLegal) {
    const double T = SiecleJulien(annee, mois, jour, fuseauLegal, 0, 0);
    const double tau = T / 10.0;

    // Sun: mean longitude and Kepler's equation.
    const double eps = 0.4090928042 - 0.0022696552 * tau - 0.00000028604007 * tau * tau +
                       0.000008789672 * tau * tau * tau;
    const double L = 4.895062967 + 6283.319663 * tau + 0.00053001819 * tau * tau + 0.00000036942802 * tau * tau * tau;
    const double k = -0.003740816 - 0.004793106 * tau + 0.000281128 * tau * tau + 0.000073831 * tau * tau * tau;
    const double q = 0.016284477 - 0.001532379 * tau - 0.000720171 * tau * tau + 0.000032299 * tau * tau * tau;
    // std::atan only returns angles within (-PI/2, PI/2); taking the absolute value below keeps e
    // positive whichever half-turn that picks.
    const double varpi = std::atan(q / k);
    const double e = std::fabs(q / std::sin(varpi));
    const double M = L - varpi;
    double E = M;
    // Five fixed-point steps of Kepler's equation E = M + e sin E, starting from E = M, with no
    // test of convergence.
    for (int i = 0; i < 5; ++i) E = M + e * std::sin(E);
    const double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    double lambdaS = varpi + v;
    if (lambdaS < 0) lambdaS += 2 * PI;
    // std::atan returns an angle within a half turn; adding PI when cos(lambdaS) < 0 puts alphaS
    // in the same half circle as lambdaS.
    double alphaS = std::atan(std::cos(eps) * std::tan(lambdaS));
    if (std::cos(lambdaS) < 0) alphaS += PI;
    alphaS = alphaS * 180 / PI;
    if (alphaS < 0) alphaS += 360;

    // Moon: truncated series.
    const double D = 5.19846674 + 7771.377144 * T - 0.000028509468 * T * T;
    const double F = 1.627905233 + 8433.466157 * T - 0.000059453671 * T * T;
    const double Mp = 2.355555898 + 8328.691424 * T + 0.00015696909 * T * T;
    const double Lp = 3.810344426 + 8399.709112 * T - 0.000023209485 * T * T;
    auto argument = [&](const TermeLune& t) { return t.D * D + t.M * M + t.Mp * Mp + t.F * F; };
    double lambdaM = Lp;
    for (const TermeLune& t : TermesLongitude) lambdaM += t.coefficient * std::sin(argument(t));
    // Keeps the fraction of a turn; std::trunc leaves a negative value negative, so the next line
    // adds a full turn.
    lambdaM = 2 * PI * (lambdaM / (2 * PI) - std::trunc(lambdaM / (2 * PI)));
    if (lambdaM < 0) lambdaM += 2 * PI;
    double betaM = 0;
    for (const TermeLune& t : TermesLatitude) betaM += t.coefficient * std::sin(argument(t));
    // Right ascension from longitude and latitude, with the same half-turn correction as for the
    // sun.
    double alphaM = std::atan((std::cos(eps) * std::sin(lambdaM) - std::sin(eps) * std::tan(betaM)) / std::cos(lambdaM));
    if (std::cos(lambdaM) < 0) alphaM += PI;
    if (alphaM < 0) alphaM += 2 * PI;
    if (alphaM > 2 * PI) alphaM -= 2 * PI;
    alphaM = alphaM * 180 / PI;
    // Not reduced: each ascension lies in 0..360, so the difference runs from -360 to +360
    // degrees.
    return alphaM - alphaS;
}

// Example: a difference of 90° gives 90 / 360 × 28 = 7, first quarter; -90° gives -7, then 21,
// last quarter.
int PhaseDeLaLune(int annee, int mois, int jour, double fuseauLegal) {
    const double difference = DifferenceAscensionsDroites(annee, mois, jour, fuseauLegal);
    int numero = static_cast<int>(ArrondiEntier(difference / 360.0 * 28.0));
    // One turn is 28 steps, so the result falls in 0..28 for any difference within ±360°.
    if (numero < 0) numero += 28;
    return numero;
}

std::string NomImageLune(int numeroPhase) {
    // %02d pads numbers below 10 with a zero, so phase 7 gives "Lune07.bmp".
    char nom[24];
    std::snprintf(nom, sizeof nom, "Lune%02d.bmp", numeroPhase);
    return nom;
}

}  // namespace vendrelle
