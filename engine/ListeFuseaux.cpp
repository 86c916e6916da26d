// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListeFuseaux.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Arrondi.h"

namespace vendrelle {

// Half-hours ahead of G.M.T. grow as the index falls below IndexFuseauGMT. Three half-hours ahead
// gives "+01Heures 30Min"; three behind gives " -01Heures 30Min". The leading space keeps both
// signs the same width, and -3 % 2 is nonzero, so it still gets 30Min.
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

double FuseauDeIndex(int index) {
    // An index outside the list reads as G.M.T., giving 0 hours.
    if (index < 0 || index >= NombreFuseaux) index = IndexFuseauGMT;
    return (IndexFuseauGMT - index) / 2.0;
}

std::optional<int> IndexDeFuseau(double heures) {
    if (!std::isfinite(heures)) return std::nullopt;
    // The inverse of FuseauDeIndex: 5.5 hours ahead gives IndexFuseauGMT - 11. Offsets between
    // half-hours are rounded by ArrondiPair.
    const double index = ArrondiPair(IndexFuseauGMT - 2.0 * heures);
    if (index < 0 || index > NombreFuseaux - 1) return std::nullopt;
    return static_cast<int>(index);
}

int IndexDeFuseauBorne(double heures) {
    if (!std::isfinite(heures)) return IndexFuseauGMT;
    // Unlike IndexDeFuseau, an offset beyond the list is held to its nearest end rather than
    // refused.
    const long long k = ArrondiEntier(IndexFuseauGMT - 2.0 * heures);
    return static_cast<int>(std::clamp<long long>(k, 0, NombreFuseaux - 1));
}

}  // namespace vendrelle
