// SPDX-License-Identifier: GPL-3.0-or-later
#include "BornesPort.h"

#include <charconv>
#include <cmath>

namespace vendrelle {

namespace {

// Shortest text that reads back as the same double; "nan", "inf" for the others.
std::string Texte(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char texte[64];
    // Writes the shortest decimal text that reads back as the same double, so a message shows the
    // exact value that failed.
    const auto r = std::to_chars(texte, texte + sizeof texte, v);
    return std::string(texte, r.ptr);
}

}  // namespace

// Accepts only a whole or half hour inside the bounds: doubling must give an integer, so 5.5 gives
// 11 and passes, while 5.25 gives 10.5 and fails.
bool EstFuseau(double heures) {
    return EstDansBornes(heures, -FuseauMaxHeures, FuseauMaxHeures) && std::floor(heures * 2) == heures * 2;
}

// Returns no message when the value is within [min, max], otherwise one naming the field, value
// and limits, e.g. ("Zo", 1.5, 0, 1) gives "Zo vaut 1.5, hors des limites 0 à 1".
std::optional<std::string> ProblemeValeur(const char* champ, double valeur, double min, double max) {
    if (EstDansBornes(valeur, min, max)) return std::nullopt;
    return std::string(champ) + " vaut " + Texte(valeur) + ", hors des limites " + Texte(min) + " à " + Texte(max);
}

std::optional<std::string> ProblemeFuseau(const char* champ, double heures) {
    if (EstFuseau(heures)) return std::nullopt;
    return std::string(champ) + " vaut " + Texte(heures) + ", qui n'est pas un multiple de 0.5 heure entre -13 et 13";
}

// Checks the fields in a fixed order and returns only the first problem found; an empty result
// means the whole port passed.
std::optional<std::string> ProblemePort(const Port& p) {
    if (p.TypePort != PortPrincipalType && p.TypePort != PortRattacheType)
        return "TypePort vaut " + std::to_string(p.TypePort) + " au lieu de 0 ou 1";
    if (auto m = ProblemeValeur("Latitude", p.Latitude, -LatitudeMaxDegres, LatitudeMaxDegres)) return m;
    if (auto m = ProblemeValeur("Longitude", p.Longitude, -LongitudeMaxDegres, LongitudeMaxDegres)) return m;
    if (auto m = ProblemeValeur("Fiabilite", p.Fiabilite, 0, FiabiliteMax)) return m;
    if (auto m = ProblemeFuseau("FuseauTables", p.FuseauTables)) return m;
    if (auto m = ProblemeFuseau("FuseauLegal", p.FuseauLegal)) return m;
    if (auto m = ProblemeValeur("Zo", p.Zo, 0, ZoMaxCm)) return m;
    // Components are checked in index order, amplitude before situation, so the lowest failing
    // component is reported.
    for (int k = 0; k < NombreComposantes; ++k) {
        if (auto m = ProblemeValeur("Amplitude", p.Amplitude[k], 0, AmplitudeMaxMm)) return m;
        if (auto m = ProblemeValeur("Situation", p.Situation[k], 0, SituationMaxDegres)) return m;
    }
    // The float corrections are widened to double, and each is bounded symmetrically by its
    // negated and positive maximum.
    const struct {
        const char* nom;
        float valeur;
        double max;
    } corrections[] = {
        {"CorHeurePMVE", p.CorHeurePMVE, CorrectionHeureMaxHeures}, {"CorHeurePMME", p.CorHeurePMME, CorrectionHeureMaxHeures},
        {"CorHautPMVE", p.CorHautPMVE, CorrectionHauteurMaxMetres}, {"CorHautPMME", p.CorHautPMME, CorrectionHauteurMaxMetres},
        {"CorHeureBMVE", p.CorHeureBMVE, CorrectionHeureMaxHeures}, {"CorHeureBMME", p.CorHeureBMME, CorrectionHeureMaxHeures},
        {"CorHautBMVE", p.CorHautBMVE, CorrectionHauteurMaxMetres}, {"CorHautBMME", p.CorHautBMME, CorrectionHauteurMaxMetres},
    };
    for (const auto& c : corrections)
        if (auto m = ProblemeValeur(c.nom, c.valeur, -c.max, c.max)) return m;
    if (auto m = ProblemeValeur("NumeroCarte", p.NumeroCarte, 0, NumeroCarteMax)) return m;
    // IndexListe has a lower bound only: any value from zero upward passes.
    if (p.IndexListe < 0) return "IndexListe vaut " + std::to_string(p.IndexListe) + ", négatif";
    return std::nullopt;
}

}  // namespace vendrelle
