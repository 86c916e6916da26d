// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modes of the directory editor, held in ControleActif, and the layout each one calls for.
//
//   ""     no operation: only the name box and the buttons can be used
//   "NP"   a new principal port          "NR"   a new secondary port
//   "EP"   a principal port as stored    "ER"   a secondary port as stored
//   "EPM"  shown and changed, to be saved as a principal port
//   "ERM"  the same, to be saved as a secondary port
// Any other value was left by another window: the editor lays nothing out for it.
#include <string>

#include "SaisiePortChamps.h"

namespace vendrelle {

// A field changed: "EP" and "EPM" give "EPM", "ER" and "ERM" give "ERM" (any value
// beginning with "E" becomes its first two characters and "M"); other values stay.
std::string AppliqueRegleMarque(const std::string& mode);

// A click on "Port &Principal": "NR" becomes "NP", a value beginning "ER" becomes "EP".
// A click on "Port Ra&ttaché": "NP" becomes "NR", a value beginning "EP" becomes "ER".
// The window then applies the mark rule and lays out again.
std::string ModeApresOption1(const std::string& mode);
std::string ModeApresOption2(const std::string& mode);

// "&Nouveau": "NP" or "NR" by the kind chosen; the same mode with neither chosen.
std::string ModeNouveau(bool option1, bool option2, const std::string& mode);

// "&Editer" shows a port in "EP" when "Port &Principal" is selected, else "ER".
std::string ModeEdition(bool option1);

bool CommencePar(const std::string& mode, char lettre);

// Leaving the name box in mode "NP" copies the name into the reference box, and leaving
// the tables' time zone selects the same zone as legal time; in no other mode.
inline bool CopieVersLegalEtReference(const std::string& mode) { return mode == "NP"; }

// "&Nouveau" pressed before a kind is chosen: the kind is asked for.
inline constexpr const char* MessageGenreAChoisir =
    "Choisissez d'abord le genre du nouveau port : « Port Principal » ou « Port Rattaché ».";

// The zones of the window that a mode enables or disables.
struct Zones {
    bool genre = true;        // Option1, Option2
    bool position = true;     // Text22, Text23, Combo3, Text25, Text26, Combo4, Combo5
    bool reference = true;    // Combo1
    bool constantes = true;   // Text42, Text1..Text21, Combo6
    bool corrections = true;  // Text30..Text41
};

struct Disposition {
    bool connu = false;      // false: not a mode of the editor, nothing changes
    bool restaure = false;   // colours, widths, tab order put back and every field enabled first
    Zones zones;
};

// Lays the contents out for `mode` (defaults, emptied boxes, hyphens in the corrections)
// and says which zones stay enabled. Disabled zones are greyed; the name box and the
// buttons are never disabled.
Disposition AdapteAffichage(const std::string& mode, ChampsSaisie& champs);

}  // namespace vendrelle
