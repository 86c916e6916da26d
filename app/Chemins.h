#pragma once
// The three data folders of the program.
//
// Beside the program: <programme>/Images, <programme>/Variables, <programme>/Repertoire ports.
// Installed where the program folder cannot be written (a system folder): the pictures
// stay with the program, while the start-up record, the work files and the port
// directory move to the user's data folder (the Qt layer passes AppDataLocation,
// e.g. ~/.local/share/Vendrelle).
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

// Every folder beside the program.
Chemins DefinitChemins(const std::filesystem::path& dossierProgramme);

// The rule with both places: beside the program when it can be written, otherwise
// Variables and Repertoire ports under `dossierDonneesUtilisateur`. Pure: touches no disk.
Chemins DefinitChemins(const std::filesystem::path& dossierProgramme,
                       const std::filesystem::path& dossierDonneesUtilisateur, bool dossierProgrammeModifiable);

// Whether a file can be created in the folder (tried with a probe file, removed at once).
bool EstDossierModifiable(const std::filesystem::path& dossier);

}  // namespace vendrelle
