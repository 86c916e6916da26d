#include "Rattache.h"

#include <algorithm>
#include <cmath>

#include "Arrondi.h"
#include "BaseDeTemps.h"
#include "BornesPort.h"
#include "Hauteur.h"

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

BasesRattacheResultat BasesRattache(const Port& port, int annee, int mois, int jour,
                                    const ActionEchantillon& echantillon) {
    BasesRattacheResultat r;
    r.annee = annee;
    r.mois = mois;
    r.jour = jour;
    const auto [minCor, maxCor] = BornesCorrectionsHeures(port);
    const double decalage = port.DecalageTablesMoinsLegal();
    auto hauteur = [&](double t) { return CalculeHauteurDeBase(port, annee, mois, jour, decalage, 0, t); };
    // The lower bound multiplies the hours by 60, not 3600: kept so that the scan starts where it always did.
    r.Brutes = RechercheExtremes(60.0 * minCor - 84000.0, 130000.0 + 3600.0 * maxCor, hauteur, echantillon);
    if (r.Brutes.size() > SlotsRattache) r.Brutes.resize(SlotsRattache);

    size_t premier = 0;
    while (premier < r.Brutes.size() && !r.Brutes[premier].EstPleineMer()) ++premier;
    float coef = 0;
    for (size_t i = premier; i < r.Brutes.size(); ++i) {
        const Extreme& b = r.Brutes[i];
        ExtremeCorrige& c = r.Corrigees[i];
        if (b.EstPleineMer()) {
            coef = CalculeCoef(port, annee, mois, jour, decalage, b.TempsMinutes, 0);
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
