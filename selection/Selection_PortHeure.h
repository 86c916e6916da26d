// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legal time chosen in the port selection window, without a window: the 53 offsets of the
// list `Combo5`, the option each offset calls for, and the offsets stored for a port.
// Offsets are hours added to G.M.T., in half hours from -13 to +13.
#include <optional>
#include <string>
#include <vector>

#include "Annuaire.h"
#include "Enregistrements.h"
#include "ListeFuseaux.h"

namespace vendrelle {

// The three options of the time, in the order of the frame.
enum class OptionHeure {
    Usuelle,      // Option2, "Heure légale couramment en usage": the offset of the port's tables
    GMT,          // Option1, "Heure G.M.T."
    Utilisateur,  // Option3, "Heure définie par l'utilisateur"
};

// ValideFuseau: the usual time when the offset equals the `FuseauTables` of the port's principal
// port (when it is known), otherwise G.M.T. for 0, otherwise the user's own offset. So a port whose
// tables are in G.M.T. shows an offset of 0 as its usual time.
OptionHeure ChoisitOptionHeure(float fuseauChoisiHeures, std::optional<float> fuseauTablesHeures);

// What the directory says of a port's time. The port's entry of the list of ports gives its kind;
// its record is the first of that name in the data file of its kind.
struct FuseauxPort {
    std::optional<float> FuseauLegal;   // of its own record: the offset last confirmed for it
    std::optional<float> FuseauTables;  // of its principal port (itself, or its PortReference)
};
FuseauxPort ChercheFuseauxPort(const Annuaire& annuaire, const EntreeListePort& entree);

}  // namespace vendrelle
