// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hauteur.h"

#include <cmath>

#include "BaseDeTemps.h"
#include "HauteurComplete.h"

namespace vendrelle {

// Each row reuses the amplitude and phase lag of its source constituent, scaled by its ratio: P1
// takes K1's with ratio -1/3. Only T2 adds an extra phase, of 283 degrees.
const TermeHarmonique TableTermes[NombreTermes] = {
    {0, 0, 1, 0, 0, 0, Sa, 1.0, 0},               // Sa
    {1, 0, 1, 0, 0, 1, K1, 1.0, 0},               // K1
    {1, -2, 1, 0, 0, -1, O1, 1.0, 0},             // O1
    {1, -3, 1, 1, 0, -1, Q1, 1.0, 0},             // Q1
    {1, 0, -1, 0, 0, 1, K1, -1.0 / 3.0, 0},       // P1
    {1, -2, 1, 0, -1, -1, O1, 1.0 / 5.3, 0},      // O1 node term
    {1, 0, 1, 0, 1, 1, K1, 1.0 / 7.4, 0},         // K1 node term
    {2, -2, 2, 0, 0, 0, M2, 1.0, 0},              // M2
    {2, -3, 2, 1, 0, 0, N2, 1.0, 0},              // N2
    {2, 0, 0, 0, 0, 0, S2, 1.0, 0},               // S2
    {2, -4, 2, 2, 0, 0, N2, 1.0 / 7.6, 0},        // 2N2
    {2, -4, 4, 0, 0, 0, N2, 1.0 / 6.3, 0},        // MU2
    {2, -3, 4, -1, 0, 0, N2, 1.0 / 5.3, 0},       // NU2
    {2, -1, 2, -1, 0, 0, M2, -1.0 / 35.0, 0},     // L2
    {2, 0, 2, 0, 0, 0, S2, 1.0 / 3.7, 0},         // K2
    {2, 0, -1, 0, 0, 0, S2, 1.0 / 17.0, 283},     // T2
    {2, -2, 2, 0, -1, 0, M2, -1.0 / 27.0, 0},     // M2 node term
    {2, 0, 2, 0, 1, 0, S2, 1.0 / 12.0, 0},        // K2 node term
    {4, -5, 4, 1, 0, 0, MN4, 1.0, 0},             // MN4
    {4, -4, 4, 0, 0, 0, M4, 1.0, 0},              // M4
    {4, -2, 2, 0, 0, 0, MS4, 1.0, 0},             // MS4
};

ArgumentsAstro ArgumentsAstronomiques(double T) {
    const double tau = T / 10.0;
    ArgumentsAstro r{};
    // s, F and the moon's mean anomaly are polynomials in T giving radians. N' = F − s is minus
    // the node's longitude, since F is the moon's longitude less the node's. p = s − the mean
    // anomaly is the perigee's longitude. Only h uses tau, the time in millennia.
    r.s = 3.810344426 + 8399.709112 * T - 0.000023209485 * T * T;
    const double F = 1.627905233 + 8433.466157 * T - 0.000059453671 * T * T;
    r.Nprime = F - r.s;
    r.p = r.s - (2.355555898 + 8328.691424 * T + 0.00015696909 * T * T);
    r.h = 4.895062967 + 6283.319663 * tau + 0.00053001819 * tau * tau + 0.00000036942802 * tau * tau * tau;
    return r;
}

double AngleTerme(const TermeHarmonique& t, const Port& port, const ArgumentsAstro& ar, double heureDecimale) {
    const double G = port.Situation[t.source];
    // The hour term k × 15 × H is in degrees and converted to radians. The astronomical arguments
    // are already radians, and e counts quarter turns.
    const double V = t.k * 15 * heureDecimale * PI / 180 + t.a * ar.s + t.b * ar.h + t.c * ar.p + t.d * ar.Nprime +
                     t.e * PI / 2;
    double angle = V - G * PI / 180;
    if (t.phaseSupplementaireDegres != 0) angle += t.phaseSupplementaireDegres * PI / 180;
    return angle;
}

double SommeTermes(const Port& port, double T, double heureDecimale, int premier, int dernier, double depart) {
    const ArgumentsAstro ar = ArgumentsAstronomiques(T);
    double somme = depart;
    // Rows are added strictly in table order onto depart, so a given range always sums in the same
    // order.
    for (int i = premier; i <= dernier; ++i) {
        const TermeHarmonique& t = TableTermes[i];
        const double A = port.Amplitude[t.source];
        somme += t.ratio * A * std::cos(AngleTerme(t, port, ar, heureDecimale));
    }
    return somme;
}

double CalculeHauteurDeBase(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                            double secondes) {
    if (port.Complet) {
        // The complete constants are referred to universal time; the caller's time is the tables' zone.
        const double t = SecondesDepuis2000(annee, mois, jour, heures, minutes, secondes, double(port.FuseauTables));
        // Zo is in centimetres, so ×10 gives millimetres. It is added to the complete set's
        // millimetres, and /1000 gives metres.
        return (10.0 * double(port.Zo) + port.Complet->HauteurMm(t)) / 1000.0;
    }
    return CalculeHauteurDixComposantes(port, annee, mois, jour, heures, minutes, secondes);
}

double CalculeHauteurDixComposantes(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                                    double secondes) {
    const double T = SiecleJulien(annee, mois, jour, heures, minutes, secondes);
    const double H = heures + minutes / 60.0 + secondes / 3600.0;
    // The mean level Zo, ×10 into millimetres, is the starting value, so it is added before the
    // first row.
    const double totalMm = SommeTermes(port, T, H, 0, NombreTermes - 1, 10.0 * double(port.Zo));
    return totalMm / 1000.0;
}

double CalculeHauteur(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                      double secondes) {
    // Only the hours are moved from legal time to the tables' zone by VersHeureDesTables. Minutes
    // and seconds pass unchanged.
    return CalculeHauteurDeBase(port, annee, mois, jour, VersHeureDesTables(port, heures), minutes, secondes);
}

}  // namespace vendrelle
