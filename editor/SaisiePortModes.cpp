// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaisiePortModes.h"

namespace vendrelle {
namespace {

// Fills every correction box, Text30 to Text41, with the hyphens; the "ER" layout later turns
// these back into defaults.
void MetTirets(ChampsSaisie& c) {
    for (int n = PremiereCorrection; n <= DerniereCorrection; ++n) c.Text[n] = TiretsCorrection;
}

}  // namespace

bool CommencePar(const std::string& mode, char lettre) { return !mode.empty() && mode.front() == lettre; }

std::string AppliqueRegleMarque(const std::string& mode) {
    if (!CommencePar(mode, 'E')) return mode;
    // Keeps at most the first two characters and adds the mark: "EP" and "EPM" give "EPM", and a
    // lone "E" gives "EM".
    return mode.substr(0, 2) + "M";
}

std::string ModeApresOption1(const std::string& mode) {
    if (mode == "NR") return "NP";
    // rfind at position 0 tests for a prefix, so "ER" and "ERM" both give "EP" without the mark;
    // the window applies the mark rule afterwards.
    if (mode.rfind("ER", 0) == 0) return "EP";
    return mode;
}

std::string ModeApresOption2(const std::string& mode) {
    if (mode == "NP") return "NR";
    if (mode.rfind("EP", 0) == 0) return "ER";
    return mode;
}

std::string ModeNouveau(bool option1, bool option2, const std::string& mode) {
    if (option1) return "NP";
    if (option2) return "NR";
    return mode;
}

std::string ModeEdition(bool option1) { return option1 ? "EP" : "ER"; }

Disposition AdapteAffichage(const std::string& mode, ChampsSaisie& c) {
    Disposition d;
    d.connu = true;
    if (mode.empty()) {
        c.Combo1.clear();
        c.Combo2.clear();
        for (int n : {22, 23, 25, 26}) c.Text[n].clear();
        c.Combo5 = c.Combo6 = IndexFuseauZero;
        MetTirets(c);
        // The constants keep what they show, greyed.
        d.zones = {false, false, false, false, false};
    } else if (mode == "NP") {
        // The defaults are set first so that MetTirets then replaces the correction defaults with
        // hyphens.
        InitialiseChamps(c);
        d.restaure = true;
        MetTirets(c);
        c.Combo1.clear();
        c.Combo2.clear();
        d.zones.reference = d.zones.corrections = false;
    } else if (mode == "NR") {
        InitialiseChamps(c);
        d.restaure = true;
        d.zones.constantes = false;  // they keep their defaults
    } else if (mode == "EP" || mode == "EPM") {
        d.restaure = true;
        MetTirets(c);
        d.zones.reference = d.zones.corrections = false;
    } else if (mode == "ER" || mode == "ERM") {
        d.restaure = true;
        d.zones.constantes = false;
        // Only hyphens left by a principal layout go back to defaults; corrections already typed
        // or shown are kept.
        for (int n = PremiereCorrection; n <= DerniereCorrection; ++n)
            if (c.Text[n] == TiretsCorrection) c.Text[n] = DefautChamp(n);
    } else {
        d.connu = false;
    }
    return d;
}

}  // namespace vendrelle
