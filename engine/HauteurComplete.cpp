// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteurComplete.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace vendrelle {

namespace {

constexpr double DegreVersRadian = std::numbers::pi / 180.0;
constexpr double SecondesParJour = 86400.0;
constexpr double JoursParSiecle = 36525.0;

double Modulo360(double x) {
    // std::fmod keeps the sign of x, so a negative remainder gets 360 added: -30 gives 330.
    double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Evaluates c0 + c1 T + c2 T² + … in the order of the list.
double Polynome(std::initializer_list<double> c, double T) {
    double somme = 0, puissance = 1;
    for (double a : c) {
        somme += a * puissance;
        puissance *= T;
    }
    return somme;
}

// Mean longitudes (degrees, T in Julian centuries of universal time from 2000 January 1, 12 h).
double LongitudeLune(double T) { return Polynome({218.3164591, 481267.88134236, -0.0013268, 1.0 / 538841 - 1.0 / 65194000}, T); }
double LongitudeSoleil(double T) { return Polynome({280.46645, 36000.76983, 0.0003032}, T); }
double PerigeeLune(double T) { return Polynome({83.353243, 4069.0137111, -0.0103238, -1.0 / 80053, 1.0 / 18999000}, T); }
double NoeudLune(double T) { return Polynome({125.044555, -1934.1361849, 0.0020762, 1.0 / 467410, -1.0 / 60616000}, T); }
double PerigeeSoleil(double T) { return Polynome({-77.06265, 1.71902, 0.0004591, 0.00000048}, T); }

struct FacteurU {
    // f = 1 and u = 0 are the neutral values for the product and sum in Combine.
    double f = 1, u = 0;  // u in degrees
};

FacteurU DepuisSinCos(double fSinU, double fCosU) {
    // Recovers f as the modulus and u as the angle, in degrees, from f sin u and f cos u: (0, 1)
    // gives f 1, u 0.
    return {std::sqrt(fSinU * fSinU + fCosU * fCosU), std::atan2(fSinU, fCosU) / DegreVersRadian};
}

// The IHO fundamental nodal corrections, N and p the longitudes of the moon's node and perigee, pp the
// sun's perigee, radians.
std::array<FacteurU, NombreFondamentales> Fondamentales(double T) {
    // Reducing each longitude to one turn before converting it keeps sin and cos arguments small.
    const double N = Modulo360(NoeudLune(T)) * DegreVersRadian;
    const double p = Modulo360(PerigeeLune(T)) * DegreVersRadian;
    const double pp = Modulo360(PerigeeSoleil(T)) * DegreVersRadian;
    using std::cos;
    using std::sin;
    std::array<FacteurU, NombreFondamentales> r{};
    auto& a = r;
    a[int(Nodal::Mm)] = {1 - 0.1311 * cos(N) + 0.0538 * cos(2 * p) + 0.0205 * cos(2 * p - N), 0};
    a[int(Nodal::Mf)] = {1.084 + 0.415 * cos(N) + 0.039 * cos(2 * N),
                         -23.7 * sin(N) + 2.7 * sin(2 * N) - 0.4 * sin(3 * N)};
    a[int(Nodal::O1)] = {1.0176 + 0.1871 * cos(N) - 0.0147 * cos(2 * N),
                         10.8 * sin(N) - 1.34 * sin(2 * N) + 0.19 * sin(3 * N)};
    a[int(Nodal::K1)] = {1.006 + 0.115 * cos(N) - 0.0088 * cos(2 * N) + 0.0006 * cos(3 * N),
                         -8.86 * sin(N) + 0.68 * sin(2 * N) - 0.07 * sin(3 * N)};
    a[int(Nodal::J1)] = {1.1029 + 0.1676 * cos(N) - 0.017 * cos(2 * N) + 0.0016 * cos(3 * N),
                         -12.94 * sin(N) + 1.34 * sin(2 * N) - 0.19 * sin(3 * N)};
    a[int(Nodal::M2)] = {1.0007 - 0.0373 * cos(N) + 0.0002 * cos(2 * N), -2.14 * sin(N)};
    a[int(Nodal::K2)] = {1.0246 + 0.2863 * cos(N) + 0.0083 * cos(2 * N) - 0.0015 * cos(3 * N),
                         -17.74 * sin(N) + 0.68 * sin(2 * N) - 0.04 * sin(3 * N)};
    // M3's f is M2's f to the power 1.5, so M2 must be filled in before this line.
    a[int(Nodal::M3)] = {std::pow(std::sqrt(a[int(Nodal::M2)].f), 3), -3.21 * sin(N)};
    a[int(Nodal::M1B)] = DepuisSinCos(2.783 * sin(2 * p) + 0.558 * sin(2 * p - N) + 0.184 * sin(N),
                                      1 + 2.783 * cos(2 * p) + 0.558 * cos(2 * p - N) + 0.184 * cos(N));
    a[int(Nodal::M1)] = DepuisSinCos(sin(p) + 0.2 * sin(p - N), 2 * (cos(p) + 0.2 * cos(p - N)));
    // M1C copies M1, and eta2 later copies xi2, so each copy must follow its source.
    a[int(Nodal::M1C)] = a[int(Nodal::M1)];
    a[int(Nodal::M1A)] = DepuisSinCos(-0.3593 * sin(2 * p) - 0.2 * sin(N) - 0.066 * sin(2 * p - N),
                                      1 + 0.3593 * cos(2 * p) + 0.2 * cos(N) + 0.066 * cos(2 * p - N));
    a[int(Nodal::gamma2)] = DepuisSinCos(0.147 * sin(2 * (N - p)), 1 + 0.147 * cos(2 * (N - p)));
    a[int(Nodal::alpha2)] = DepuisSinCos(-0.0446 * sin(p - pp), 1 - 0.0446 * cos(p - pp));
    a[int(Nodal::delta2)] = DepuisSinCos(0.477 * sin(N), 1 - 0.477 * cos(N));
    a[int(Nodal::xi2)] = DepuisSinCos(-0.439 * sin(N), 1 + 0.439 * cos(N));
    a[int(Nodal::eta2)] = a[int(Nodal::xi2)];
    a[int(Nodal::L2)] = DepuisSinCos(
        -0.2505 * sin(2 * p) - 0.1102 * sin(2 * p - N) - 0.0156 * sin(2 * p - 2 * N) - 0.037 * sin(N),
        1 - 0.2505 * cos(2 * p) - 0.1102 * cos(2 * p - N) - 0.0156 * cos(2 * p - 2 * N) - 0.037 * cos(N));
    return r;
}

// f is the product of each fundamental's f raised to |Facteur|, and u the sum of Facteur × its u.
// Example: the single term (M2, 2) gives f_M2² and 2 u_M2. An empty list gives 1 and 0.
FacteurU Combine(const DefinitionComposante& d, const std::array<FacteurU, NombreFondamentales>& fondamentales) {
    FacteurU r;
    for (int i = 0; i < d.NombreTermesNodaux; ++i) {
        const TermeNodal& t = d.TermesNodaux[i];
        const FacteurU& k = fondamentales[int(t.Fondamentale)];
        r.f *= std::pow(k.f, std::fabs(t.Facteur));
        r.u += t.Facteur * k.u;
    }
    return r;
}

double ArgumentV0(const DefinitionComposante& d, const std::array<double, 7>& arguments) {
    double v = 0;
    // V0 is the dot product of the Doodson numbers with the seven arguments, reduced to [0, 360).
    for (int i = 0; i < 7; ++i) v += d.Doodson[i] * arguments[i];
    return Modulo360(v);
}

bool MemeNomSansCasse(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Compares byte by byte through std::toupper, so names must also have the same length in
    // bytes.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

constexpr int PasGrilleSecondes = 20;
// 180 grid steps of 20 s make one hour. Both Somme and RotationsGrille index rotations by this
// step.
constexpr int PasParHeure = 3600 / PasGrilleSecondes;

}  // namespace

const DefinitionComposante* TrouveDefinition(std::string_view nom) {
    // An exact spelling is looked for through the whole table before any case-blind match, so a
    // name the catalogue holds in two casings finds its own. nullptr is returned when neither pass
    // matches.
    for (int i = 0; i < NombreDefinitions; ++i)
        if (nom == TableCatalogue[i].Nom) return &TableCatalogue[i];
    for (int i = 0; i < NombreDefinitions; ++i)
        if (MemeNomSansCasse(nom, TableCatalogue[i].Nom)) return &TableCatalogue[i];
    return nullptr;
}

std::array<double, 7> ArgumentsDoodson(double T) {
    // Hour angle of the mean sun: 180 degrees at 0 h universal time.
    const double jours = T * JoursParSiecle + 0.5;
    const double angleHoraire = Modulo360(360.0 * (jours - std::floor(jours)) + 180.0);
    const double s = Modulo360(LongitudeLune(T));
    const double h = Modulo360(LongitudeSoleil(T));
    // The arguments follow the Doodson order tau, s, h, p, N', p' and 90. tau is the sun's hour
    // angle plus h minus s. N' is minus the node's longitude.
    return {Modulo360(angleHoraire + h - s), s, h, Modulo360(PerigeeLune(T)), Modulo360(-NoeudLune(T)),
            Modulo360(PerigeeSoleil(T)), 90.0};
}

const std::array<double, 7>& VitessesDoodson() {
    constexpr double HeuresParSiecle = JoursParSiecle * 24.0;
    // The rates are in degrees per hour, computed once. tau moves at 15 + h' − s'. N' has a
    // positive rate because the node regresses. The constant 90 does not move.
    static const std::array<double, 7> v = [] {
        const double s = 481267.88134236 / HeuresParSiecle;
        const double h = 36000.76983 / HeuresParSiecle;
        return std::array<double, 7>{15.0 + h - s, s, h, 4069.0137111 / HeuresParSiecle,
                                     1934.1361849 / HeuresParSiecle, 1.71902 / HeuresParSiecle, 0.0};
    }();
    return v;
}

double VitesseDegresParHeure(const DefinitionComposante& d) {
    double v = 0;
    // The speed is the same dot product as V0, taken over the rates instead of the arguments.
    for (int i = 0; i < 7; ++i) v += d.Doodson[i] * VitessesDoodson()[i];
    return v;
}

void FacteursNodaux(const DefinitionComposante& d, double T, double& f, double& uDegres) {
    const FacteurU r = Combine(d, Fondamentales(T));
    f = r.f;
    uDegres = r.u;
}

double SecondesDepuis2000(int annee, int mois, int jour, double heures, double minutes, double secondes,
                          double fuseauHeures) {
    // Days from 2000 January 1 to the first of the month (proleptic Gregorian), then the day runs on.
    const long long y = annee - (mois <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 10957 days separate 1970-01-01 from 2000-01-01 (30 years of 365 days plus 7 leap days), so
    // jours is 0 on 2000-01-01.
    const long long jours = era * 146097 + doe - 719468 - 10957 + (jour - 1);
    // Subtracting the zone's offset turns local hours into universal time. Example: 2000-01-01
    // 01:00 in zone +1 gives 0 s.
    return double(jours) * SecondesParJour + (heures - fuseauHeures) * 3600.0 + minutes * 60.0 + secondes;
}

JeuComplet::JeuComplet(std::vector<ComposanteHarmonique> composantes) : composantes_(std::move(composantes)) {
    for (const ComposanteHarmonique& c : composantes_) {
        const DefinitionComposante* d = TrouveDefinition(c.Nom);
        // Only constituents that the catalogue names and that have a non-zero finite amplitude and
        // a finite phase become terms. The phase is kept in radians and the speed in radians per
        // second.
        if (!d || !(c.AmplitudeMm != 0) || !std::isfinite(c.AmplitudeMm) || !std::isfinite(c.SituationDegres)) continue;
        termes_.push_back({d, c.AmplitudeMm, c.SituationDegres * DegreVersRadian,
                           VitesseDegresParHeure(*d) * DegreVersRadian / 3600.0});
    }
}

void JeuComplet::PrepareHeure(double debut, Heure& h) const {
    // debut counts seconds from 2000-01-01 0 h UT. Dividing by 86400 gives days; subtracting 0.5
    // refers them to noon, and dividing by 36525 gives centuries.
    const double T = (debut / SecondesParJour - 0.5) / JoursParSiecle;
    const std::array<double, 7> arguments = ArgumentsDoodson(T);
    const auto fondamentales = Fondamentales(T);
    h.debut = debut;
    h.reel.resize(termes_.size());
    h.imaginaire.resize(termes_.size());
    for (size_t j = 0; j < termes_.size(); ++j) {
        const Terme& t = termes_[j];
        const FacteurU fu = Combine(*t.definition, fondamentales);
        // Each term's phasor f·A·e^{i(V0 + u − G)} is frozen at the start of the hour, nodal
        // corrections included. Within the hour only the term's own speed advances it, in Somme.
        const double phase = (ArgumentV0(*t.definition, arguments) + fu.u) * DegreVersRadian - t.situationRadians;
        h.reel[j] = fu.f * t.amplitudeMm * std::cos(phase);
        h.imaginaire[j] = fu.f * t.amplitudeMm * std::sin(phase);
    }
}

void JeuComplet::PhaseursHeure(double debutHeure, std::vector<double>& reel, std::vector<double>& imaginaire) const {
    Heure h;
    // Works on a local Heure, so the cache that HauteurMm uses is left untouched.
    PrepareHeure(debutHeure, h);
    reel = std::move(h.reel);
    imaginaire = std::move(h.imaginaire);
}

void JeuComplet::RotationsGrille(double pas, double decalage, const double*& reel, const double*& imaginaire) const {
    // The table is rebuilt only when the step or the offset changes. It is state shared by every
    // call on this object.
    if (!(pasGrille_ == pas && decalageGrille_ == decalage)) {
        const size_t n = termes_.size();
        const int lignes = static_cast<int>(3600.0 / pas);
        // The layout is term-major, j × lignes + r, with 3600 / pas rows.
        grilleReel_.assign(n * size_t(lignes), 0.0);
        grilleImaginaire_.assign(grilleReel_.size(), 0.0);
        for (int r = 0; r < lignes; ++r) {
            const double ecart = decalage + pas * double(r);
            const double vingtaines = ecart / PasGrilleSecondes;
            const bool grille = vingtaines >= 0 && vingtaines < PasParHeure && std::floor(vingtaines) == vingtaines;
            for (size_t j = 0; j < n; ++j) {
                const double v = termes_[j].vitesseRadiansParSeconde;
                // Rows that fall on the 20 s grid use the very expression Somme uses, v × 20 × k,
                // so batched heights share its bits. Other rows rotate by v × ecart.
                const double angle = grille ? v * PasGrilleSecondes * static_cast<int>(vingtaines) : v * ecart;
                grilleReel_[j * size_t(lignes) + size_t(r)] = std::cos(angle);
                grilleImaginaire_[j * size_t(lignes) + size_t(r)] = std::sin(angle);
            }
        }
        pasGrille_ = pas;
        decalageGrille_ = decalage;
    }
    reel = grilleReel_.data();
    imaginaire = grilleImaginaire_.data();
}

double JeuComplet::Somme(const Heure& h, double ecart) const {
    const size_t n = termes_.size();
    double somme = 0;
    const double pas = ecart / PasGrilleSecondes;
    // A whole multiple of 20 s in [0, 3600) reads a rotation table built once, on first use, in
    // row-major order k × n + j. Any other offset computes its cosines directly.
    if (pas >= 0 && pas < PasParHeure && std::floor(pas) == pas) {
        if (rotationReel_.empty()) {
            rotationReel_.resize(PasParHeure * n);
            rotationImaginaire_.resize(PasParHeure * n);
            for (int k = 0; k < PasParHeure; ++k)
                for (size_t j = 0; j < n; ++j) {
                    const double angle = termes_[j].vitesseRadiansParSeconde * PasGrilleSecondes * k;
                    rotationReel_[k * n + j] = std::cos(angle);
                    rotationImaginaire_[k * n + j] = std::sin(angle);
                }
        }
        const size_t ligne = static_cast<size_t>(pas) * n;
        const double* rr = rotationReel_.data() + ligne;
        const double* ri = rotationImaginaire_.data() + ligne;
        // The sum is the real part of each phasor times e^{i v ecart}.
        for (size_t j = 0; j < n; ++j) somme += h.reel[j] * rr[j] - h.imaginaire[j] * ri[j];
        return somme;
    }
    for (size_t j = 0; j < n; ++j) {
        const double angle = termes_[j].vitesseRadiansParSeconde * ecart;
        somme += h.reel[j] * std::cos(angle) - h.imaginaire[j] * std::sin(angle);
    }
    return somme;
}

double JeuComplet::HauteurMm(double t) const {
    if (!std::isfinite(t)) return std::numeric_limits<double>::quiet_NaN();
    // Far beyond any date the program accepts, the hour index would not fit: compute at the instant itself.
    if (std::fabs(t) > 1e13) {
        Heure h;
        PrepareHeure(t, h);
        return Somme(h, 0);
    }
    // The hour is floored, so a negative t works too: t = -10 gives debut -3600 and an offset of
    // 3590.
    const double debut = std::floor(t / 3600.0) * 3600.0;
    const long long indice = static_cast<long long>(debut / 3600.0);
    // The slot index is brought into 0..SlotsCache-1 for negative hours too. A slot holding
    // another hour is recomputed, so hours SlotsCache apart evict each other.
    Heure& h = cache_[static_cast<size_t>(((indice % SlotsCache) + SlotsCache) % SlotsCache)];
    if (h.debut != debut) PrepareHeure(debut, h);
    return Somme(h, t - debut);
}

}  // namespace vendrelle
