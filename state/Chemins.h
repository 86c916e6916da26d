// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three data folders of the program.
//
// Two layouts:
//  - portable (a build folder, a copy on a USB key): <programme>/Images, <programme>/Variables,
//    <programme>/Repertoire ports, the starter directory in <programme>/Annuaire de depart;
//  - installed (<prefix>/bin/vendrelle beside <prefix>/share/vendrelle): the delivered pictures and
//    starter directory are read from <prefix>/share/vendrelle, and what the program writes (start-up
//    record, work files, port directory) lives in the user's data folder, $XDG_DATA_HOME/Vendrelle
//    (~/.local/share/Vendrelle), whoever runs it, root included. An installed program never
//    writes beside itself.
#include <filesystem>

namespace vendrelle {

struct Chemins {
    std::filesystem::path CheminImages;      // pictures and "Parametres carte"
    std::filesystem::path CheminVariables;   // "Demarrage", "Liste", "SauvegardeListe"
    std::filesystem::path CheminRepertoire;  // the directory files
};

inline constexpr const char* NomDossierImages = "Images";
inline constexpr const char* NomDossierVariables = "Variables";
inline constexpr const char* NomDossierRepertoire = "Repertoire ports";

inline constexpr const char* NomDossierUtilisateur = "Vendrelle";

// Every folder beside the program.
Chemins DefinitChemins(const std::filesystem::path& dossierProgramme);

// The rule with both places: beside the program when it can be written, otherwise
// Variables and Repertoire ports under `dossierDonneesUtilisateur`. Pure: touches no disk.
Chemins DefinitChemins(const std::filesystem::path& dossierProgramme,
                       const std::filesystem::path& dossierDonneesUtilisateur, bool dossierProgrammeModifiable);

// The folder of the delivered, read-only data (Images, Annuaire de depart): <prefix>/share/vendrelle
// when the executable sits in <prefix>/bin beside it, else the executable's own folder.
std::filesystem::path DossierDonneesLivrees(const std::filesystem::path& dossierExecutable);

// $XDG_DATA_HOME/Vendrelle (an absolute XDG_DATA_HOME only), else $HOME/.local/share/Vendrelle;
// empty when neither variable is usable.
std::filesystem::path DossierDonneesUtilisateurParDefaut();

// The folders of a program started from `dossierExecutable`: the installed layout when the delivered
// data sit in <prefix>/share/vendrelle, else the portable layout (in the user's data folder all the
// same when the program's folder cannot be written).
Chemins DefinitCheminsProgramme(const std::filesystem::path& dossierExecutable,
                                const std::filesystem::path& dossierDonneesUtilisateur);

// Whether a file can be created in the folder (tried with a probe file, removed at once).
bool EstDossierModifiable(const std::filesystem::path& dossier);

}  // namespace vendrelle
