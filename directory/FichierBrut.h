// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and the atomic replacement of a file, shared by every record file.
//
// A file is never rewritten in place: its whole new content goes to a temporary file in
// the same folder, is flushed to the disk, and the temporary file is renamed over the live
// one. An interruption at any moment leaves either the old file or the new one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "Statut.h"

namespace vendrelle {

using Octets = std::vector<std::uint8_t>;

// Called between the temporary file being complete on disk and the rename. A failed
// status abandons the replacement (the live file stays as it was). Tests use it to stand
// for an interruption at the worst moment.
using CrochetAvantRenommage = std::function<Statut()>;

// Length in bytes; 0 when the file is missing or unreadable.
std::uintmax_t TailleFichier(const std::filesystem::path& chemin);

// Whole content into `contenu`; a missing file reads as empty.
Statut LitOctets(const std::filesystem::path& chemin, Octets& contenu);

// Bytes [debut, debut + longueur) or fewer at the end of the file.
Statut LitOctets(const std::filesystem::path& chemin, std::uintmax_t debut, std::size_t longueur, Octets& contenu);

// Creates an empty file when none exists (the folder must exist). An existing file is untouched.
Statut CreeSiAbsent(const std::filesystem::path& chemin);

// Writes `contenu` to `provisoire` (overwriting any leftover), flushes it to the disk,
// then renames it over `vivant`. On failure the temporary file is removed and `vivant`
// is left as it was.
Statut RemplaceAtomiquement(const std::filesystem::path& vivant, const std::filesystem::path& provisoire,
                            const Octets& contenu, const CrochetAvantRenommage& crochet = {});

// The reason of a failed system call (errno), in French, for the messages of every file operation.
std::string RaisonErreurSysteme(int erreur);

// "Impossible d'enregistrer le fichier « X »..." with the reason.
std::string MessageEcritureImpossible(const std::filesystem::path& chemin, const std::string& raison);

}  // namespace vendrelle
