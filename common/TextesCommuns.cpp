// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextesCommuns.h"

#include "HauteurComplete.h"

#include <cstdio>
#include <cstdlib>

#include "Arrondi.h"
#include "Calendrier.h"

namespace vendrelle {

std::string RogneEspaces(const std::string& texte) {
    const char* blancs = " \t\r\n";
    const size_t debut = texte.find_first_not_of(blancs);
    // An empty or all-blank text has no first non-blank, so it returns empty; otherwise fin is at
    // least debut and the result keeps at least one character.
    if (debut == std::string::npos) return {};
    const size_t fin = texte.find_last_not_of(blancs);
    return texte.substr(debut, fin - debut + 1);
}

std::string NomPortMajuscules(const Port& port) { return MajusculesFrancais(RogneEspaces(port.NomPort)); }

std::string TexteFuseauGMT(double fuseauLegal) { return "G.M.T." + TexteDecalage(fuseauLegal); }

std::string TexteEntetePort(const Port& port) {
    return NomPortMajuscules(port) + ", " + TexteFuseauGMT(port.FuseauLegal);
}

HauteurAffichee DecomposeHauteur(double hauteurMetres) {
    HauteurAffichee h;
    // Rounding happens once, in centimes, so the sign, metres, centimetres and rounded value all
    // come from the same integer: 1.237 gives 124 centimes, 1 m 24 cm, while -0.004 gives 0
    // centimes and is not negative.
    const long long centimes = ArrondiEntier(hauteurMetres * 100.0);
    h.negative = centimes < 0;
    const long long absolu = std::llabs(centimes);
    h.metres = absolu / 100;
    h.centimetres = static_cast<int>(absolu % 100);
    h.valeurArrondie = static_cast<double>(centimes) / 100.0;
    return h;
}

std::string FormateHauteur(double hauteurMetres, char separateur) {
    const HauteurAffichee h = DecomposeHauteur(hauteurMetres);
    char texte[48];
    // The sign takes a column of its own, so positive heights start with a space and line up with
    // negative ones; %02lld pads metres to two digits but lets a third through.
    std::snprintf(texte, sizeof texte, "%c%02lld%c%02d", h.negative ? '-' : ' ', h.metres, separateur,
                  h.centimetres);
    return texte;
}

std::string FormateHeureMinutes(long long minutes) {
    // Times before midnight never reach the lists; keep the digits sane if one does.
    const long long heures = minutes / 60;
    // Worked through: 425 minutes gives 7 hours and a remainder of 5, printed as "07 h 05".
    const long long reste = minutes - 60 * heures;
    char texte[48];
    std::snprintf(texte, sizeof texte, "%02lld h %02lld", heures, reste);
    return texte;
}

// Zero and negative reliabilities are floored to a count of 0 and give an empty string; 3 gives
// "+++".
std::string TexteFiabilite(int fiabilite) { return std::string(fiabilite > 0 ? fiabilite : 0, '+'); }

std::string TexteModele(const Port& port) {
    // Without complete constants (Complet null) the count is the fixed NombreComposantes; with
    // them, the number the complete model reports in use.
    const int n = port.Complet ? port.Complet->NombreUtilisees() : NombreComposantes;
    return std::to_string(n) + " composantes";
}

}  // namespace vendrelle
