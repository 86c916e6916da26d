// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteursGrille.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "BaseDeTemps.h"
#include "Hauteur.h"
#include "HauteurComplete.h"

namespace vendrelle {

double HauteurExacte(const Port& port, const InstantTables& i) {
    return CalculeHauteurDeBase(port, i.annee, i.mois, i.jour, i.heures, i.minutes, i.secondes);
}

namespace {

constexpr double Ulp = 0x1p-53;  // relative rounding of one operation
constexpr double SecondesParSiecle = 86400.0 * 36525.0;
constexpr double BorneSecondes = 1e12;
constexpr long long InstantsMax = 4000000;

// Rates of the four arguments, radians per Julian century, at T.
struct Vitesses {
    double s, h, p, Nprime;
};

Vitesses VitessesArguments(double T) {
    const double tau = T / 10.0;
    Vitesses v{};
    v.s = 8399.709112 - 2 * 0.000023209485 * T;
    const double F = 8433.466157 - 2 * 0.000059453671 * T;
    v.Nprime = F - v.s;
    v.p = v.s - (8328.691424 + 2 * 0.00015696909 * T);
    v.h = (6283.319663 + 2 * 0.00053001819 * tau + 3 * 0.00000036942802 * tau * tau) / 10.0;
    return v;
}

// Speed of a row of the table, radians per second: its hour angle turns k x 15 degrees an hour (with the
// program's decimal pi, as the height does), its arguments at their rates at T.
double VitesseTerme(const TermeHarmonique& t, double T) {
    const Vitesses v = VitessesArguments(T);
    return t.k * 15 * PI / 180 / 3600.0 + (t.a * v.s + t.b * v.h + t.c * v.p + t.d * v.Nprime) / SecondesParSiecle;
}

// Bound on the second derivative of a row's argument in T (radians per century squared), |T| <= Tmax.
double CourbureTerme(const TermeHarmonique& t, double Tmax) {
    return std::abs(t.a) * 2 * 2.3209485e-5 + std::abs(t.d) * 2 * (5.9453671e-5 + 2.3209485e-5) +
           std::abs(t.c) * 2 * (2.3209485e-5 + 1.5696909e-4) +
           std::abs(t.b) * (2 * 0.00053001819 / 100 + 6 * 3.6942802e-7 * (Tmax / 10 + 1) / 1000);
}

}  // namespace

// Ten terms: rotation by the speed of each row over k steps, row-major by term ([j * lignes + k]). They depend
// on the step and on T only, not on the port: one table a thread serves every port and every call.
namespace {

struct TablesDixTermes {
    double pas = 0;
    double Treference = std::numeric_limits<double>::quiet_NaN();
    int lignes = 0;
    double vitesses[NombreTermes] = {};
    std::vector<double> rotationReel, rotationImaginaire;
};

const TablesDixTermes& TablesPour(double pas, int lignes, double T) {
    thread_local TablesDixTermes tb;
    if (!(tb.pas == pas && lignes <= tb.lignes && std::fabs(T - tb.Treference) < 0.01)) {
        tb.pas = pas;
        tb.Treference = T;
        tb.lignes = lignes;
        tb.rotationReel.assign(size_t(NombreTermes) * size_t(lignes), 0.0);
        tb.rotationImaginaire.assign(tb.rotationReel.size(), 0.0);
        for (int j = 0; j < NombreTermes; ++j) {
            tb.vitesses[j] = VitesseTerme(TableTermes[j], T);
            for (int k = 0; k < lignes; ++k) {
                const double angle = tb.vitesses[j] * pas * double(k);
                tb.rotationReel[size_t(j) * size_t(lignes) + size_t(k)] = std::cos(angle);
                tb.rotationImaginaire[size_t(j) * size_t(lignes) + size_t(k)] = std::sin(angle);
            }
        }
    }
    return tb;
}

}  // namespace

struct HauteursGrille::Tables {
    std::vector<double> phaseurReel, phaseurImaginaire;
};

HauteursGrille::HauteursGrille(const Port& port) : port_(port), tables_(std::make_unique<Tables>()) {}
HauteursGrille::~HauteursGrille() = default;

bool HauteursGrille::Approchees(const FonctionInstant& instant, double origine, double pas, long long n,
                                double* sortie, double& ecart) {
    if (!(n > 0 && n <= InstantsMax) || !(pas > 0 && pas <= 3600) || !std::isfinite(origine)) return false;
    const double fin = origine + pas * double(n - 1);
    if (!(std::fabs(origine) < BorneSecondes && std::fabs(fin) < BorneSecondes)) return false;
    const bool ok = port_.Complet ? ApprocheesCompletes(instant, origine, pas, n, sortie, ecart)
                                  : ApprocheesDixTermes(instant, origine, pas, n, sortie, ecart);
    return ok && std::isfinite(ecart) && ecart >= 0;
}

// Ten terms. Each hour of the grid starts from the angles of its first instant, computed by AngleTerme as the
// height computes them, and turns each term by its speed (a table of cos and sin of k steps, the same for
// every hour): a few products a height instead of 21 cosines, with no error carried from hour to hour.
//
// The bound adds, for each term of amplitude m = |r A| (mm):
//  - the rounding of the angle in the one-call height, twice (its instant and the hour's first one): the time
//    argument T is rounded in a sum of days (|d| = 36525 |T| and the day's fraction), the four arguments carry
//    its error times their rates (below 17000 rad per century together) and their own roundings, and the
//    angle rounds its sum of multiples (M, the sum of the magnitudes of its parts);
//  - the curvature of the arguments over the hour, and the difference of the speed at T from the speed at the
//    table's T (the tables serve a year at most);
//  - the hour angle's decimal pi: when the caller's hour wraps at midnight, the angle moves by 2 k PI,
//    not 2 k pi (k x 6.5e-15 rad);
//  - one unit of rounding per cosine, sine and product of either side, and the sums of both sides.
// The total is multiplied by 8.
bool HauteursGrille::ApprocheesDixTermes(const FonctionInstant& instant, double origine, double pas, long long n,
                                         double* sortie, double& ecart) {
    const int lignes = static_cast<int>(std::max(1.0, std::min(std::floor(3600.0 / pas), double(n))));
    const InstantTables i0 = instant(origine);
    const double T0 = SiecleJulien(i0.annee, i0.mois, i0.jour, i0.heures, i0.minutes, i0.secondes);
    if (!std::isfinite(T0)) return false;
    const TablesDixTermes& tb = TablesPour(pas, lignes, T0);
    const int L = tb.lignes;
    const double base = 10.0 * double(port_.Zo);
    double amplitudes[NombreTermes];
    double sommeAmplitudes = 0;
    for (int j = 0; j < NombreTermes; ++j) {
        amplitudes[j] = TableTermes[j].ratio * double(port_.Amplitude[TableTermes[j].source]);
        sommeAmplitudes += std::fabs(amplitudes[j]);
    }
    double Tmax = 0, ecartTmax = 0, Hmax = 0;
    for (long long i0 = 0; i0 < n; i0 += lignes) {
        const int m = static_cast<int>(std::min<long long>(lignes, n - i0));
        const InstantTables I = instant(origine + pas * double(i0));
        const double T = SiecleJulien(I.annee, I.mois, I.jour, I.heures, I.minutes, I.secondes);
        const double H = I.heures + I.minutes / 60.0 + I.secondes / 3600.0;
        if (!std::isfinite(T) || !std::isfinite(H)) return false;
        Tmax = std::max(Tmax, std::fabs(T));
        ecartTmax = std::max(ecartTmax, std::fabs(T - tb.Treference));
        Hmax = std::max(Hmax, std::fabs(H));
        const ArgumentsAstro ar = ArgumentsAstronomiques(T);
        double* __restrict out = sortie + i0;
        for (int k = 0; k < m; ++k) out[k] = base;
        for (int j = 0; j < NombreTermes; ++j) {
            if (amplitudes[j] == 0) continue;
            const double angle = AngleTerme(TableTermes[j], port_, ar, H);
            const double zr = amplitudes[j] * std::cos(angle), zi = amplitudes[j] * std::sin(angle);
            const double* __restrict rr = tb.rotationReel.data() + size_t(j) * size_t(L);
            const double* __restrict ri = tb.rotationImaginaire.data() + size_t(j) * size_t(L);
            for (int k = 0; k < m; ++k) out[k] += zr * rr[k] - zi * ri[k];
        }
        for (int k = 0; k < m; ++k) out[k] /= 1000.0;
    }

    // The bound (see above).
    const double duree = pas * double(lignes);  // seconds covered from one hour's first instant
    const double Tm = Tmax + 1e-3;
    const double Hm = Hmax + duree / 3600.0;
    const double erreurT = 16 * Ulp * (Tm + (401 + 2 * Hm) / 36525.0);
    const double S = 3.82 + 8400 * Tm + 2.4e-5 * Tm * Tm;
    const double F = 1.63 + 8434 * Tm + 6e-5 * Tm * Tm;
    const double N = S + F;
    const double P = S + 2.36 + 8329 * Tm + 1.6e-4 * Tm * Tm;
    const double Hs = 4.9 + 628.4 * Tm + 5.3e-6 * Tm * Tm + 3.7e-10 * Tm * Tm * Tm;
    const double erreurArguments = 17000 * erreurT + 8 * Ulp * (S + F + P + Hs);
    const double dureeSiecles = duree / SecondesParSiecle;
    double erreurMm = 0;
    for (int j = 0; j < NombreTermes; ++j) {
        const TermeHarmonique& t = TableTermes[j];
        const double G = std::fabs(double(port_.Situation[t.source])) * PI / 180;
        const double M = std::abs(t.k) * 15 * Hm * PI / 180 + std::abs(t.a) * S + std::abs(t.b) * Hs +
                         std::abs(t.c) * P + std::abs(t.d) * N + std::abs(t.e) * PI / 2 + G +
                         std::fabs(t.phaseSupplementaireDegres) * PI / 180;
        const double multiples = std::abs(t.a) + std::abs(t.b) + std::abs(t.c) + std::abs(t.d);
        const double arrondiAngle = multiples * erreurArguments + 8 * Ulp * M + std::abs(t.k) * 15 * PI / 180 * 4 * Ulp * Hm;
        const double courbure = CourbureTerme(t, Tm) * (ecartTmax * dureeSiecles + 0.5 * dureeSiecles * dureeSiecles);
        const double rotation = 4 * Ulp * (1 + std::fabs(tb.vitesses[j]) * duree);
        const double angle = 2 * arrondiAngle + courbure + std::abs(t.k) * 1e-14 + rotation;
        erreurMm += std::fabs(amplitudes[j]) * (angle + 8 * Ulp);
    }
    erreurMm += 2 * (NombreTermes + 2) * 2 * Ulp * (std::fabs(base) + sommeAmplitudes);
    const double erreur = erreurMm / 1000.0 + 4 * Ulp * (std::fabs(double(port_.Zo)) / 100.0 + sommeAmplitudes / 1000.0);
    ecart = 8 * erreur;
    return true;
}

// Complete constants. HauteurMm sums, in each hour of universal time, the hour's rotating amplitudes turned by
// their speed times the offset in the hour; the batch makes the same products from the same values (the
// offsets' cosines and sines computed as HauteurMm computes them, in a table per offset within the step),
// and sums them in the same order. It needs the instants themselves to be those of the one-call heights:
// whole seconds, whole steps dividing the hour, checked against the caller's instants once an hour.
bool HauteursGrille::ApprocheesCompletes(const FonctionInstant& instant, double origine, double pas, long long n,
                                         double* sortie, double& ecart) {
    const JeuComplet& jeu = *port_.Complet;
    const int termes = jeu.NombreUtilisees();
    if (!(std::floor(pas) == pas) || std::fmod(3600.0, pas) != 0 || !(std::floor(origine) == origine)) return false;
    const double fuseau = double(port_.FuseauTables);
    auto Secondes = [&](double s) {
        const InstantTables I = instant(s);
        return SecondesDepuis2000(I.annee, I.mois, I.jour, I.heures, I.minutes, I.secondes, fuseau);
    };
    const double t0 = Secondes(origine);
    constexpr double BorneTemps = 1e13;  // HauteurMm's own limit for its hours
    if (!(std::floor(t0) == t0) || !(std::fabs(t0) + pas * double(n) < BorneTemps)) return false;

    Tables& tb = *tables_;
    const int lignes = static_cast<int>(3600.0 / pas);
    const double base = 10.0 * double(port_.Zo);
    double magnitude = 0;
    long long i = 0;
    while (i < n) {
        const double t = t0 + pas * double(i);
        if (Secondes(origine + pas * double(i)) != t) return false;
        const double debut = std::floor(t / 3600.0) * 3600.0;
        const double e = t - debut;
        const double decalage = std::fmod(e, pas);
        const int r0 = static_cast<int>((e - decalage) / pas);
        const int m = static_cast<int>(std::min<long long>(lignes - r0, n - i));
        const double* rotationReel = nullptr;
        const double* rotationImaginaire = nullptr;
        jeu.RotationsGrille(pas, decalage, rotationReel, rotationImaginaire);
        jeu.PhaseursHeure(debut, tb.phaseurReel, tb.phaseurImaginaire);
        double* __restrict out = sortie + i;
        for (int k = 0; k < m; ++k) out[k] = 0;
        double somme = 0;
        for (int j = 0; j < termes; ++j) {
            const double zr = tb.phaseurReel[size_t(j)], zi = tb.phaseurImaginaire[size_t(j)];
            somme += std::fabs(zr) + std::fabs(zi);
            const double* __restrict rr = rotationReel + size_t(j) * size_t(lignes) + size_t(r0);
            const double* __restrict ri = rotationImaginaire + size_t(j) * size_t(lignes) + size_t(r0);
            for (int k = 0; k < m; ++k) out[k] += zr * rr[k] - zi * ri[k];
        }
        for (int k = 0; k < m; ++k) out[k] = (base + out[k]) / 1000.0;
        magnitude = std::max(magnitude, somme);
        i += m;
    }
    // The same operations on the same values: the bound only guards against a compiler that would order
    // them differently (a few units of rounding of every sum and product).
    const double erreurMm = 2 * (termes + 2) * 2 * Ulp * (std::fabs(base) + magnitude) + 8 * Ulp * magnitude;
    ecart = 8 * (erreurMm / 1000.0 + 4 * Ulp * (std::fabs(base) + magnitude) / 1000.0);
    return true;
}

}  // namespace vendrelle
