/*
 * Works out the program's three data folders: either all beside the program, or with the written
 * ones under the user's data folder. It also tests whether a folder can be written by creating a
 * probe file and removing it at once.
 */
#include "Chemins.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace vendrelle {
namespace fs = std::filesystem;

Chemins DefinitChemins(const fs::path& dossierProgramme) {
    return {dossierProgramme / NomDossierImages, dossierProgramme / NomDossierVariables,
            dossierProgramme / NomDossierRepertoire};
}

Chemins DefinitChemins(const fs::path& dossierProgramme, const fs::path& dossierDonneesUtilisateur,
                       bool dossierProgrammeModifiable) {
    if (dossierProgrammeModifiable) return DefinitChemins(dossierProgramme);
    // The pictures are delivered with the program and only read; what the program writes
    // goes where the user may write.
    return {dossierProgramme / NomDossierImages, dossierDonneesUtilisateur / NomDossierVariables,
            dossierDonneesUtilisateur / NomDossierRepertoire};
}

bool EstDossierModifiable(const fs::path& dossier) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) return false;
    // The process id in the probe's name keeps two running instances from using the same file.
    const fs::path essai = dossier / (".vendrelle-essai-" + std::to_string(::getpid()));
    bool modifiable = false;
    {
        std::ofstream f(essai, std::ios::binary);
        modifiable = static_cast<bool>(f);
    }
    // The stream was closed when its block ended, so the probe can be removed. A failure to remove
    // is kept in ec and ignored.
    fs::remove(essai, ec);
    return modifiable;
}

}  // namespace vendrelle
