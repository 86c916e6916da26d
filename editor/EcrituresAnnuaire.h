// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writes of the directory editor, without the window: the steps of a change and of a
// deletion applied to a directory prepared in memory (ModificationAnnuaire), which the caller
// then writes as one transaction. The editor window and `maree supprime` / `maree renomme` go
// through the same steps, so a script and the window leave the same bytes.
#include <optional>
#include <string>
#include <string_view>

#include "Annuaire.h"
#include "ModificationAnnuaire.h"
#include "SaisiePortChamps.h"
#include "Statut.h"

namespace vendrelle {

// Every secondary port whose PortReference matches `ancienneReference` gets PortReference
// := `nouvelleReference` (stored normalised), FuseauLegal := `fuseauLegalHeures`, and each
// correction increased by `ajout`. The records stay in their places.
void RepointeRattaches(ModificationAnnuaire& m, std::string_view ancienneReference, std::string_view nouvelleReference,
                       float fuseauLegalHeures, const Corrections& ajout = {});
// The same, written at once (one transaction; nothing written when no port matches).
Statut RepointeRattaches(Annuaire& annuaire, std::string_view ancienneReference, std::string_view nouvelleReference,
                         float fuseauLegalHeures, const Corrections& ajout = {});

// Removes, one by one, every secondary port whose reference matches `nomPrincipal`: the scan
// starts again from the first record after each removal (record, then index entry).
void SupprimeRattachesDe(ModificationAnnuaire& m, std::string_view nomPrincipal);

// The writes of a saved change, in the order of the four procedures (principal or secondary,
// saved as principal or secondary), once every check has passed.
struct PlanModification {
    std::string portEdite;           // the name the port was shown under
    bool stockePrincipal = true;     // its stored kind
    std::optional<PortPrincipal> principal;  // the record to write when saved as principal
    std::optional<PortRattache> rattache;    // or as secondary (corrections already adjusted)
    bool aRattaches = false;         // a principal port with secondary ports
    bool conserveRattaches = true;   // kept (re-pointed) or removed
    float fuseauTablesHeures = 0;    // the new FuseauTables: the FuseauLegal of the ports kept
    Corrections ajoutRattachesConserves{};  // a principal port turned secondary: added to the ports kept
    bool abandonneComposantes = false;  // its complete constants dropped (its ten constants, Zo or FuseauTables changed)
};
// A principal port that stays principal keeps its complete constants, under its new name, unless
// `abandonneComposantes`; a principal port turned secondary loses them.
Statut AppliqueModification(ModificationAnnuaire& m, const PlanModification& plan);

// Whether a change of a principal port's record makes its complete constants wrong: any of the ten
// amplitudes or phases, Zo or FuseauTables differs. Name, position, FuseauLegal and reliability do not.
bool ChangeConstantesCompletes(const PortPrincipal& avant, const PortPrincipal& apres);

// The sentence added to the confirmation of such a change, for a set of `nombre` constituents:
// "Les constantes complètes de ce port (50 composantes) seront abandonnées."
std::string PhraseAbandonComposantes(std::size_t nombre);

// A deletion: the secondary ports first when `cascade`, each its record then its entry; then the port.
void AppliqueSuppression(ModificationAnnuaire& m, std::string_view nom, bool cascade);

// ---- The same operations for a script (`maree`) ----

struct ResultatOperation {
    Statut statut;
    bool mauvaiseSaisie = false;  // refused for its input (unknown port, name taken...), nothing written
};

// Deletes a port; a principal port with secondary ports only when `avecRattaches` (then with them).
ResultatOperation SupprimePortAnnuaire(Annuaire& annuaire, std::string_view nom, bool avecRattaches);

// Renames a port, everything else kept byte for byte; the secondary ports of a principal port
// follow the new name (and take its FuseauTables as FuseauLegal, as the editor does).
ResultatOperation RenommePortAnnuaire(Annuaire& annuaire, std::string_view ancien, std::string_view nouveau);

}  // namespace vendrelle
