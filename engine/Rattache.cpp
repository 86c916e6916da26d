#include "Rattache.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Arrondi.h"
#include "BaseDeTemps.h"
#include "BornesPort.h"
#include "Calendrier.h"
#include "Hauteur.h"
#include "HauteurComplete.h"

namespace vendrelle {

namespace {
float Interpole(float vivesEaux, float mortesEaux, float coef) {
    const double k = (double(vivesEaux) - double(mortesEaux)) / 50.0;
    return static_cast<float>(double(mortesEaux) - 45.0 * k + double(coef) * k);
}
}  // namespace

float CorHeurePM(const Port& p, float coef) { return Interpole(p.CorHeurePMVE, p.CorHeurePMME, coef); }
float CorHeureBM(const Port& p, float coef) { return Interpole(p.CorHeureBMVE, p.CorHeureBMME, coef); }
float CorHautPM(const Port& p, float coef) { return Interpole(p.CorHautPMVE, p.CorHautPMME, coef); }
float CorHautBM(const Port& p, float coef) { return Interpole(p.CorHautBMVE, p.CorHautBMME, coef); }

std::pair<double, double> BornesCorrectionsHeures(const Port& port) {
    const float bornes[4] = {CorHeurePM(port, 10), CorHeurePM(port, 130), CorHeureBM(port, 10),
                             CorHeureBM(port, 130)};
    double minCor = bornes[0], maxCor = bornes[0];
    for (float b : bornes) {
        if (std::isnan(b)) return {b, b};
        minCor = std::min(minCor, double(b));
        maxCor = std::max(maxCor, double(b));
    }
    return {std::clamp(minCor, -CorrectionHeureMaxHeures, CorrectionHeureMaxHeures),
            std::clamp(maxCor, -CorrectionHeureMaxHeures, CorrectionHeureMaxHeures)};
}

namespace {

// The reference port's height at t seconds from legal midnight of the day: the one height function of
// every secondary-port construction, so that the shared scan and the plain one compute the same bits.
double HauteurReference(const Port& port, int annee, int mois, int jour, double t) {
    return CalculeHauteurDeBase(port, annee, mois, jour, port.DecalageTablesMoinsLegal(), 0, t);
}

struct FenetreScan {
    double debut, fin;  // seconds from legal midnight of the day
};

FenetreScan FenetreRattache(const Port& port) {
    const auto [minCor, maxCor] = BornesCorrectionsHeures(port);
    // The lower bound multiplies the hours by 60, not 3600: kept so that the scan starts where it always did.
    return {60.0 * minCor - 84000.0, 130000.0 + 3600.0 * maxCor};
}

// The corrected extremes, from the first high water on, with the coefficient of each high water.
void Corrige(const Port& port, BasesRattacheResultat& r) {
    if (r.Brutes.size() > SlotsRattache) r.Brutes.resize(SlotsRattache);
    const double decalage = port.DecalageTablesMoinsLegal();
    size_t premier = 0;
    while (premier < r.Brutes.size() && !r.Brutes[premier].EstPleineMer()) ++premier;
    float coef = 0;
    for (size_t i = premier; i < r.Brutes.size(); ++i) {
        const Extreme& b = r.Brutes[i];
        ExtremeCorrige& c = r.Corrigees[i];
        if (b.EstPleineMer()) {
            coef = CalculeCoef(port, r.annee, r.mois, r.jour, decalage, b.TempsMinutes, 0);
            c.Nature = PleineMer;
            c.Hauteur = b.Hauteur + CorHautPM(port, coef);
            c.TempsMinutes = static_cast<float>(b.TempsMinutes + 60.0 * CorHeurePM(port, coef));
        } else {
            c.Nature = BasseMer;
            c.Hauteur = ArrondiCentimetre(b.Hauteur + CorHautBM(port, coef));
            c.TempsMinutes = static_cast<float>(b.TempsMinutes + 60.0 * CorHeureBM(port, coef));
        }
        c.Coef = coef;
    }
}

}  // namespace

BasesRattacheResultat BasesRattache(const Port& port, int annee, int mois, int jour,
                                    const ActionEchantillon& echantillon) {
    BasesRattacheResultat r;
    r.annee = annee;
    r.mois = mois;
    r.jour = jour;
    const FenetreScan f = FenetreRattache(port);
    auto hauteur = [&](double t) { return HauteurReference(port, annee, mois, jour, t); };
    r.Brutes = RechercheExtremes(f.debut, f.fin, hauteur, echantillon);
    Corrige(port, r);
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Consecutive days.
//
// After its first sample, the scan of a day runs on the grid O + 20 i seconds from the day's midnight,
// O = ArrondiPair(debut - 20), which is the same grid from one day to the next shifted by 4320 steps
// (86400 s). The heights of one day of that grid are computed once, in the reference of one day (a
// "slice"), and serve the scans of the three days whose windows cover it. Heights computed from another
// day's midnight differ from the day's own only in their last bits (the instant is rounded once in the
// time argument, the angles in their sums); Marge bounds that difference with a wide safety factor.
// A comparison whose two sides are farther apart than four margins (each side may be off by one) has
// the same outcome with either heights; any closer one is made again with both heights computed as the plain scan computes them, and
// every height kept as an extreme is such a height. The decisions of the scan, hence its list, are
// therefore those of the plain scan. What the grid cannot represent (a first sample with no turn, bounds
// out of the ordinary, a margin that is not a small finite number) is left to BasesRattache.

namespace {

constexpr int PasParJour = 4320;           // 20-second steps in a day
constexpr int PasConfirmation = 21600 / 20;  // the six hours after a turn
constexpr int TranchesMax = 6;               // slices a day's scan may use before the plain scan takes over

long long NumeroDuJour(const Date& d) {
    const int y = d.annee - (d.mois <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (d.mois + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d.jour - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

int Signe(double x) { return (x > 0) - (x < 0); }

// Bound on the difference between heights of one instant computed from two midnights a few days apart.
// The instant is rounded in centuries (about 1e-16 |T| of a century, 0.3 microsecond today, 40 at year
// 9999) and the angles in their sums; the height moves at most by (sum of amplitudes) x (angle error).
// The estimate is below 1e-9 (1 + |T|) metre per metre of amplitude; the margin takes a hundred times that.
double Marge(const Port& port, double T) {
    double amplitudesMetres = std::fabs(double(port.Zo)) / 100.0 + 1.0;
    for (float a : port.Amplitude) amplitudesMetres += 2.0 * std::fabs(double(a)) / 1000.0;
    // The complete constants, when the port has them, make the height (nodal factors stay below 2).
    if (port.Complet)
        for (const ComposanteHarmonique& c : port.Complet->Composantes())
            amplitudesMetres += 2.0 * std::fabs(c.AmplitudeMm) / 1000.0;
    return 1e-7 * amplitudesMetres * (1.0 + std::fabs(T));
}

}  // namespace

struct BasesRattacheSuccessives::Etat {
    struct Tranche {
        Date date;  // the day from whose midnight its heights were computed
        std::vector<double> hauteurs;  // PasParJour heights, from O of that day
    };
    std::map<long long, Tranche> tranches;  // by day number
};

BasesRattacheSuccessives::BasesRattacheSuccessives(const Port& port) : port_(port), etat_(std::make_unique<Etat>()) {}
BasesRattacheSuccessives::~BasesRattacheSuccessives() = default;

namespace {

// The scan of one day on its grid: approximate heights from the slices, exact ones on demand.
class ScanCertifie {
public:
    ScanCertifie(const Port& port, const Date& jour, double origine, double marge, std::vector<double> approchees,
                 std::vector<char> exactes)
        : port_(port), jour_(jour), origine_(origine), seuil_(4 * marge), approchees_(std::move(approchees)),
          exactes_(std::move(exactes)) {}

    // An index of the grid, or a fixed value (the scan's starting height 0, its first sample).
    struct Valeur {
        long long index = -1;
        double fixe = 0;
    };

    double Exacte(const Valeur& v) {
        if (v.index < 0) return v.fixe;
        const size_t i = static_cast<size_t>(v.index);
        if (!exactes_[i]) {
            approchees_[i] = HauteurReference(port_, jour_.annee, jour_.mois, jour_.jour, Temps(v.index));
            exactes_[i] = 1;
        }
        return approchees_[i];
    }

    // Signe(a - b) as the plain scan computes it from its own heights.
    int Compare(const Valeur& a, const Valeur& b) {
        const bool exacteA = a.index < 0 || exactes_[static_cast<size_t>(a.index)];
        const bool exacteB = b.index < 0 || exactes_[static_cast<size_t>(b.index)];
        if (!(exacteA && exacteB)) {
            const double d = Approchee(a) - Approchee(b);
            if (std::fabs(d) > seuil_) return Signe(d);  // false for NaN: decided below
        }
        return Signe(Exacte(a) - Exacte(b));
    }

    double Temps(long long index) const { return origine_ + 20.0 * double(index); }

private:
    double Approchee(const Valeur& v) const { return v.index < 0 ? v.fixe : approchees_[static_cast<size_t>(v.index)]; }

    const Port& port_;
    Date jour_;
    double origine_;
    double seuil_;
    std::vector<double> approchees_;  // exact where exactes_ says so
    std::vector<char> exactes_;
};

}  // namespace

BasesRattacheResultat BasesRattacheSuccessives::Jour(int annee, int mois, int jour) {
    const Port& port = port_;
    const FenetreScan f = FenetreRattache(port);
    constexpr double Borne = 1e12;
    if (!(std::fabs(f.debut) < Borne && std::fabs(f.fin) < Borne) || !(f.debut <= f.fin) || jour < 1 ||
        jour > 31 || mois < 1 || mois > 12)
        return BasesRattache(port, annee, mois, jour);
    const double origine = ArrondiPair(f.debut - 20);
    // Last index the scan samples, and the last its six-hour confirmations read.
    // (Counted as the scan compares, t <= fin, rather than trusted to one division.)
    long long dernier = static_cast<long long>(std::floor((f.fin - origine) / 20.0));
    while (origine + 20.0 * double(dernier + 1) <= f.fin) ++dernier;
    while (dernier > 0 && !(origine + 20.0 * double(dernier) <= f.fin)) --dernier;
    const long long taille = dernier + PasConfirmation + 2;
    const long long nombreTranches = (taille + PasParJour - 1) / PasParJour;
    const double marge = Marge(port, SiecleJulien(annee, mois, jour, 0, 0, 0));
    if (dernier < 1 || nombreTranches > TranchesMax || !std::isfinite(marge) || !(marge < 1e-3))
        return BasesRattache(port, annee, mois, jour);

    const Date date = NormaliseDate(annee, mois, jour);
    const Date demande{annee, mois, jour};
    const long long numero = NumeroDuJour(date);
    auto& tranches = etat_->tranches;
    tranches.erase(tranches.begin(), tranches.lower_bound(numero));

    std::vector<double> approchees(static_cast<size_t>(nombreTranches * PasParJour));
    std::vector<char> exactes(approchees.size(), 0);
    Date jourTranche = date;
    for (long long c = 0; c < nombreTranches; ++c) {
        // The day's own slice is computed from the day as asked, so its heights are already the exact ones.
        const Date reference = c == 0 ? demande : jourTranche;
        auto it = tranches.find(numero + c);
        if (it == tranches.end() || (c == 0 && !(it->second.date == demande))) {
            Etat::Tranche t{reference, std::vector<double>(PasParJour)};
            for (int i = 0; i < PasParJour; ++i)
                t.hauteurs[i] = HauteurReference(port, reference.annee, reference.mois, reference.jour,
                                                 origine + 20.0 * double(i));
            it = tranches.insert_or_assign(numero + c, std::move(t)).first;
        }
        std::copy(it->second.hauteurs.begin(), it->second.hauteurs.end(), approchees.begin() + c * PasParJour);
        if (c == 0) std::fill(exactes.begin(), exactes.begin() + PasParJour, 1);
        jourTranche = JourSuivant(jourTranche);
    }

    // The plain scan, step for step (RechercheExtremes without a cut-off), on the grid.
    using Valeur = ScanCertifie::Valeur;
    ScanCertifie scan(port, demande, origine, marge, std::move(approchees), std::move(exactes));
    BasesRattacheResultat r;
    r.annee = annee;
    r.mois = mois;
    r.jour = jour;
    std::vector<Extreme>& liste = r.Brutes;
    auto tourne = [&](int X, int Z, const Valeur& Y, long long k0) {
        bool accepte = true;
        const char* nature = nullptr;
        if (X == 1 || (X == 0 && Z == -1)) {
            nature = PleineMer;
            for (long long u = k0 + 1; u <= k0 + PasConfirmation; ++u)
                if (scan.Compare({u}, Y) > 0) { accepte = false; break; }
        } else {
            nature = BasseMer;
            for (long long u = k0; u <= k0 + PasConfirmation; ++u)
                if (scan.Compare({u}, Y) < 0) { accepte = false; break; }
        }
        if (!accepte) return;
        const double t0 = scan.Temps(k0);
        Extreme e;
        e.Nature = nature;
        e.TempsSecondes = static_cast<long long>(t0);
        e.TempsMinutes = ArrondiPair(t0 / 60.0);
        e.Hauteur = scan.Exacte(Y);
        liste.push_back(e);
        const size_t n = liste.size();
        if (n > 1 && liste[n - 2].Nature == e.Nature) {
            const bool plusExtreme =
                e.EstPleineMer() ? e.Hauteur > liste[n - 2].Hauteur : e.Hauteur < liste[n - 2].Hauteur;
            if (plusExtreme) liste[n - 2] = e;
            liste.pop_back();
        }
    };

    // First sample, off the grid: from the starting height 0 it is a turn unless it is exactly 0 (or NaN).
    const Valeur premier{-1, HauteurReference(port, annee, mois, jour, f.debut)};
    int X = 0;
    int Z = scan.Compare(premier, Valeur{-1, 0.0});
    if (Z == X) return BasesRattache(port, annee, mois, jour);
    tourne(X, Z, Valeur{-1, 0.0}, 0);
    Valeur Y{-1, 0.0};
    Valeur h{1};
    Z = scan.Compare(h, Y);
    Y = h;
    X = Z;
    for (long long k = 2; k <= dernier; ++k) {
        h = Valeur{k};
        Z = scan.Compare(h, Y);
        // A turn at the previous sample; the scan then goes on from this same sample, so Z stands.
        if (Z != X) tourne(X, Z, Y, k - 1);
        Y = h;
        X = Z;
    }
    Corrige(port, r);
    return r;
}

std::optional<double> CalculeHauteurRattache(const BasesRattacheResultat& bases, double minute) {
    const auto& c = bases.Corrigees;
    for (int i = 0; i + 1 < SlotsRattache; ++i) {
        if (c[i].Nature.empty() || c[i + 1].Nature.empty()) continue;
        const double Ti = c[i].TempsMinutes, Tj = c[i + 1].TempsMinutes;
        if (Ti <= minute && minute < Tj) {
            const double Hi = c[i].Hauteur, Hj = c[i + 1].Hauteur;
            return Hi + (Hj - Hi) * (1 - std::cos(PI * (minute - Ti) / (Tj - Ti))) / 2;
        }
    }
    return std::nullopt;
}

}  // namespace vendrelle
