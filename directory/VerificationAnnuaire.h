// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of the directory made on opening, and its repair.
//
// A directory is whole when: every file holds whole records; every index entry has its
// record in the file of its kind; every record has its entry; no two ports share a name;
// every secondary port names a principal port of the directory. An older crash or a copy
// made by hand can break this. The repair drops no record that can still be read:
//   - a trailing part-record (never readable) is cut off;
//   - an entry without a record, or an entry given twice, is removed;
//   - an entry of the wrong kind is given the kind of the record that bears its name;
//   - a record without an entry gets one, at its place by the insertion rule;
//   - a record that repeats another byte for byte is dropped (nothing is lost); two
//     different records with one name keep both, the later renamed "NAME (2)";
//   - a record with an empty name is named "PORT SANS NOM".
// A secondary port whose reference is missing cannot be mended without the user: it is
// kept as it is and reported.
#include <string>
#include <vector>

#include "Annuaire.h"
#include "Enregistrements.h"
#include "FichierBrut.h"
#include "Statut.h"

namespace vendrelle {

struct DiagnosticAnnuaire {
    // The directory once repaired (the same records when nothing needed repairing).
    std::vector<PortPrincipal> principaux;
    std::vector<PortRattache> rattaches;
    std::vector<EntreeListePort> index;
    std::vector<std::string> reparations;    // what the repair changed, one French sentence each
    std::vector<std::string> avertissements;  // what it could not mend

    bool AReparer() const { return !reparations.empty(); }
    bool Entier() const { return reparations.empty() && avertissements.empty(); }
    // The message told to the user, empty when there is nothing to say.
    std::string Texte() const;
};

// The check of the three files' bytes. Nothing is read or written.
DiagnosticAnnuaire DiagnostiqueAnnuaire(const Octets& principaux, const Octets& rattaches, const Octets& index);

// Reads the directory, and when it needs repairing writes the repaired files in one transaction.
// `diagnostic` says what was found (and repaired when the status is a success).
Statut VerifieEtRepareAnnuaire(Annuaire& annuaire, DiagnosticAnnuaire& diagnostic);

}  // namespace vendrelle
