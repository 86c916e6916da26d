#pragma once
// Directory writes the editor needs beyond those of Annuaire: the in-place rewrite of the
// secondary ports kept when their principal port changes, the removal of one secondary
// port by its position, and the copy of the three files that puts the directory back as
// it was when one step of an operation fails. Every write is an atomic replacement.
#include <string>
#include <string_view>

#include "Annuaire.h"
#include "FichierBrut.h"
#include "SaisiePortChamps.h"
#include "Statut.h"

namespace vendrelle {

// The bytes of the three directory files at one moment.
class CopieAnnuaire {
public:
    // Reads the three files; `statut` says whether they could be read.
    CopieAnnuaire(const Annuaire& annuaire, Statut& statut);

    // Gives each file that has changed since its old bytes back (each atomically).
    Statut Restaure(Annuaire& annuaire) const;

private:
    Octets principaux_, rattaches_, listePort_;
};

// Every secondary port whose PortReference matches `ancienneReference` gets PortReference
// := `nouvelleReference` (stored normalised), FuseauLegal := `fuseauLegalHeures`, and each
// correction increased by `ajout`. The records stay in their places and every other byte of
// the file is kept; the file is rewritten once, and not at all when no port matches.
Statut RepointeRattaches(Annuaire& annuaire, std::string_view ancienneReference, std::string_view nouvelleReference,
                         float fuseauLegalHeures, const Corrections& ajout = {});

// Removes record n (1-based) of PortRattaches.dat, then the index entry of its name
// (SupprimePort). A removal by position always shrinks the file, even in a directory where
// two records share a name.
Statut SupprimeRattacheNumero(Annuaire& annuaire, int n);

}  // namespace vendrelle
