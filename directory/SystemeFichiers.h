// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file operations that change a folder of the directory, behind one interface.
//
// Every write of a transaction (Transaction.h) goes through here, one call per operation
// that reaches the disk, so that a test can stand for a crash at any of them: after the
// N-th operation nothing more is written, and the folder must still read as the old
// directory or the new one. Reads do not go through here: they change nothing.
#include <filesystem>

#include "FichierBrut.h"
#include "Statut.h"

namespace vendrelle {

class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;
    // Creates or truncates the file and writes `contenu` into it (not yet flushed).
    virtual Statut Ecrit(const std::filesystem::path& fichier, const Octets& contenu) = 0;
    // Flushes a file's content to the disk.
    virtual Statut Vide(const std::filesystem::path& fichier) = 0;
    // Flushes a folder's entries (renames, creations, removals) to the disk.
    virtual Statut VideDossier(const std::filesystem::path& dossier) = 0;
    // Renames `source` over `cible` in one step (same folder).
    virtual Statut Renomme(const std::filesystem::path& source, const std::filesystem::path& cible) = 0;
    // Removes a file; a file already absent is not an error.
    virtual Statut Supprime(const std::filesystem::path& fichier) = 0;
};

// The disk itself.
SystemeFichiers& SystemeFichiersReel();

}  // namespace vendrelle
