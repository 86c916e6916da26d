// SPDX-License-Identifier: GPL-3.0-or-later
#include "BaseDeTemps.h"

#include <cmath>

namespace vendrelle {

namespace {
constexpr int kJoursAvantMois[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

long long DivisionPlancher(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Multiples of m in [debut, fin].
long long Multiples(long long debut, long long fin, long long m) {
    if (fin < debut) return 0;
    return DivisionPlancher(fin, m) - DivisionPlancher(debut - 1, m);
}

// Years of [debut, fin] divisible by 100 and not by 400.
long long SieclesCommuns(long long debut, long long fin) {
    return Multiples(debut, fin, 100) - Multiples(debut, fin, 400);
}
}  // namespace

int EstAnBis(int annee) {
    int bis = 0;
    if (annee % 4 == 0) bis = 1;
    if (annee % 100 == 0) bis = 0;
    if (annee % 400 == 0) bis = 1;
    return bis;
}

int JoursAvantMois(int mois) {
    if (mois < 1 || mois > 12) return 0;
    return kJoursAvantMois[mois - 1];
}

int NombreJoursDuMois(int annee, int mois) {
    switch (mois) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: return 28 + EstAnBis(annee);
        default: return 31;
    }
}

double SiecleJulien(int annee, int mois, int jour, double heures, double minutes, double secondes) {
    const double y = annee;
    double l = JoursAvantMois(mois) + jour + (heures + minutes / 60.0 + secondes / 3600.0) / 24.0 - 1.0;
    double q = y / 4.0 - std::floor(y / 4.0);
    if (q == 0) q = 1;
    if (q == 1 && mois > 2) {
        l += 1;
        if (annee % 400 == 0) l += 1;
        if (annee % 100 == 0) l -= 1;
    }
    // Century years that are not leap years between the epoch and the given year: strictly between
    // 2000 and a later year, or from an earlier year up to 1999. Counted, not looped, so that no year
    // can overflow the counter.
    if (annee > 2000) {
        l -= double(SieclesCommuns(2001, annee - 1LL));
    } else if (annee < 2000) {
        l += double(SieclesCommuns(annee, 1999));
    }
    double d = (y - 2000.0) * 365.25 + l - q + 0.5;
    return d / 36525.0;
}

double VersHeureDesTables(const Port& port, double heuresLegales) {
    return heuresLegales - double(port.FuseauLegal) + double(port.FuseauTables);
}

double VersHeureLegale(const Port& port, double heuresTables) {
    return heuresTables + double(port.FuseauLegal) - double(port.FuseauTables);
}

}  // namespace vendrelle
