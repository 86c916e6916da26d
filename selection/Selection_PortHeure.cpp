#include "Selection_PortHeure.h"

#include <cmath>
#include <cstdlib>

#include "Arrondi.h"
#include "Port.h"

namespace vendrelle {

std::string TexteFuseau(int index) {
    const int demiHeures = IndexFuseauGMT - index;
    const int heures = std::abs(demiHeures) / 2;
    std::string texte = demiHeures < 0 ? " -" : "+";
    if (heures < 10) texte += '0';
    texte += std::to_string(heures);
    texte += "Heures";
    texte += demiHeures % 2 != 0 ? " 30Min" : " 00Min";
    return texte;
}

std::vector<std::string> TextesFuseaux() {
    std::vector<std::string> textes;
    textes.reserve(NombreFuseaux);
    for (int k = 0; k < NombreFuseaux; ++k) textes.push_back(TexteFuseau(k));
    return textes;
}

float FuseauDeIndex(int index) { return static_cast<float>(IndexFuseauGMT - index) / 2.0f; }

std::optional<int> IndexDeFuseau(double heures) {
    if (!std::isfinite(heures)) return std::nullopt;
    const double index = ArrondiPair(IndexFuseauGMT - 2.0 * heures);
    if (index < 0 || index > NombreFuseaux - 1) return std::nullopt;
    return static_cast<int>(index);
}

OptionHeure ChoisitOptionHeure(float fuseauChoisi, std::optional<float> fuseauTables) {
    if (fuseauTables && fuseauChoisi == *fuseauTables) return OptionHeure::Usuelle;
    if (fuseauChoisi == 0) return OptionHeure::GMT;
    return OptionHeure::Utilisateur;
}

FuseauxPort ChercheFuseauxPort(const Annuaire& annuaire, const EntreeListePort& entree) {
    FuseauxPort f;
    if (entree.TypePort == PortPrincipalType) {
        if (auto p = annuaire.TrouvePrincipal(entree.NomPort)) {
            f.FuseauLegal = p->FuseauLegal;
            f.FuseauTables = p->FuseauTables;
        }
    } else if (entree.TypePort == PortRattacheType) {
        if (auto r = annuaire.TrouveRattache(entree.NomPort)) {
            f.FuseauLegal = r->FuseauLegal;
            if (auto p = annuaire.TrouvePrincipal(r->PortReference)) f.FuseauTables = p->FuseauTables;
        }
    }
    return f;
}

}  // namespace vendrelle
