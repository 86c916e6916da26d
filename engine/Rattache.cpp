// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "HauteursGrille.h"
#include "ScanGrille.h"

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

namespace {

// The instants of HauteurReference for the day, as the batched heights receive them.
FonctionInstant InstantsDuJour(const Port& port, int annee, int mois, int jour) {
    const double heures = port.DecalageTablesMoinsLegal();
    return [=](double t) { return InstantTables{annee, mois, jour, heures, 0, t}; };
}

}  // namespace

BasesRattacheResultat BasesRattache(const Port& port, int annee, int mois, int jour,
                                    const ActionEchantillon& echantillon) {
    BasesRattacheResultat r;
    r.annee = annee;
    r.mois = mois;
    r.jour = jour;
    const FenetreScan f = FenetreRattache(port);
    if (echantillon) {
        auto hauteur = [&](double t) { return HauteurReference(port, annee, mois, jour, t); };
        r.Brutes = RechercheExtremes(f.debut, f.fin, hauteur, echantillon);
    } else {
        HauteursGrille grille(port);
        r.Brutes = RechercheExtremes(f.debut, f.fin, grille, InstantsDuJour(port, annee, mois, jour));
    }
    Corrige(port, r);
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Consecutive days.
//
// After its first sample, the scan of a day runs on the grid O + 20 i seconds from the day's midnight,
// O = ArrondiPair(debut - 20), which is the same grid from one day to the next shifted by 4320 steps
// (86400 s). The approximate heights of one day of that grid are computed once, in batches, from one day's
// midnight (a "slice"), and serve the scans of the three days whose windows cover it. They are within the
// batch's bound of that day's heights, and heights computed from another day's midnight differ from the
// day's own only in their last bits (the instant is rounded once in the time argument, the angles in their
// sums); Marge bounds that difference with a wide safety factor. The scan of ScanGrille.h, with the sum of
// both bounds, makes the decisions of the plain scan and keeps exact heights computed as BasesRattache
// computes them. What the grid cannot represent (a first sample with no turn, bounds out of the ordinary,
// a margin that is not a small finite number, heights the batch cannot bound) is left to BasesRattache.

namespace {

constexpr int PasParJour = 4320;  // 20-second steps in a day
constexpr int TranchesMax = 6;    // slices a day's scan may use before the plain scan takes over

long long NumeroDuJour(const Date& d) {
    const int y = d.annee - (d.mois <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (d.mois + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d.jour - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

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
    explicit Etat(const Port& port) : grille(port) {}
    struct Tranche {
        std::vector<double> hauteurs;  // PasParJour approximate heights, from O of the slice's day
        double ecart = 0;              // their bound
    };
    HauteursGrille grille;
    std::map<long long, Tranche> tranches;  // by day number
};

BasesRattacheSuccessives::BasesRattacheSuccessives(const Port& port)
    : port_(port), etat_(std::make_unique<Etat>(port)) {}
BasesRattacheSuccessives::~BasesRattacheSuccessives() = default;

BasesRattacheResultat BasesRattacheSuccessives::Jour(int annee, int mois, int jour) {
    const Port& port = port_;
    const FenetreScan f = FenetreRattache(port);
    constexpr double Borne = 1e12;
    if (!(std::fabs(f.debut) < Borne && std::fabs(f.fin) < Borne) || !(f.debut <= f.fin) || jour < 1 ||
        jour > 31 || mois < 1 || mois > 12)
        return BasesRattache(port, annee, mois, jour);
    const double origine = ArrondiPair(f.debut - 20);
    // Last index the scan samples; its six-hour confirmations read further.
    const long long dernier = DernierIndexGrille(origine, f.fin);
    const long long taille = dernier + PasConfirmationGrille + 2;
    const long long nombreTranches = (taille + PasParJour - 1) / PasParJour;
    const double marge = Marge(port, SiecleJulien(annee, mois, jour, 0, 0, 0));
    if (dernier < 1 || nombreTranches > TranchesMax || !std::isfinite(marge) || !(marge < 1e-3))
        return BasesRattache(port, annee, mois, jour);

    const Date date = NormaliseDate(annee, mois, jour);
    const long long numero = NumeroDuJour(date);
    auto& tranches = etat_->tranches;
    tranches.erase(tranches.begin(), tranches.lower_bound(numero));

    std::vector<double> approchees(static_cast<size_t>(nombreTranches * PasParJour));
    double ecart = 0;
    Date jourTranche = date;
    for (long long c = 0; c < nombreTranches; ++c) {
        auto it = tranches.find(numero + c);
        if (it == tranches.end()) {
            Etat::Tranche t{std::vector<double>(PasParJour), 0};
            if (!etat_->grille.Approchees(InstantsDuJour(port, jourTranche.annee, jourTranche.mois, jourTranche.jour),
                                          origine, 20, PasParJour, t.hauteurs.data(), t.ecart))
                return BasesRattache(port, annee, mois, jour);
            it = tranches.emplace(numero + c, std::move(t)).first;
        }
        std::copy(it->second.hauteurs.begin(), it->second.hauteurs.end(), approchees.begin() + c * PasParJour);
        ecart = std::max(ecart, it->second.ecart);
        jourTranche = JourSuivant(jourTranche);
    }
    if (!(ecart + marge < 1e-3)) return BasesRattache(port, annee, mois, jour);

    auto exacte = [&port, annee, mois, jour](double t) { return HauteurReference(port, annee, mois, jour, t); };
    ScanCertifie scan(exacte, origine, ecart + marge, std::move(approchees));
    std::optional<std::vector<Extreme>> liste = ParcourtGrille(scan, exacte(f.debut), dernier, std::nullopt);
    if (!liste) return BasesRattache(port, annee, mois, jour);
    BasesRattacheResultat r;
    r.annee = annee;
    r.mois = mois;
    r.jour = jour;
    r.Brutes = std::move(*liste);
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
