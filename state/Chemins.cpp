// SPDX-License-Identifier: GPL-3.0-or-later
#include "Chemins.h"

#include <cstdlib>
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

fs::path DossierDonneesLivrees(const fs::path& dossierExecutable) {
    std::error_code ec;
    const fs::path partage = dossierExecutable.parent_path() / "share" / "vendrelle";
    if (dossierExecutable.filename() == "bin" && fs::is_directory(partage / NomDossierImages, ec)) return partage;
    return dossierExecutable;
}

fs::path DossierDonneesUtilisateurParDefaut() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return base / NomDossierUtilisateur;
}

namespace {
// Earlier versions kept the user's data one level deeper (Vendrelle/Vendrelle). Move them up once,
// so that nobody loses the ports typed in: only when the new place holds nothing yet.
void RemonteAncienDossierUtilisateur(const fs::path& dossierDonneesUtilisateur) {
    std::error_code ec;
    const fs::path ancien = dossierDonneesUtilisateur / NomDossierUtilisateur;
    for (const char* nom : {NomDossierVariables, NomDossierRepertoire}) {
        if (!fs::is_directory(ancien / nom, ec) || fs::exists(dossierDonneesUtilisateur / nom, ec)) continue;
        fs::rename(ancien / nom, dossierDonneesUtilisateur / nom, ec);
    }
    fs::remove(ancien, ec);  // only when it is empty now
}
}  // namespace

Chemins DefinitCheminsProgramme(const fs::path& dossierExecutable, const fs::path& dossierDonneesUtilisateur) {
    const fs::path livrees = DossierDonneesLivrees(dossierExecutable);
    if (livrees != dossierExecutable) {
        if (!dossierDonneesUtilisateur.empty()) RemonteAncienDossierUtilisateur(dossierDonneesUtilisateur);
        return DefinitChemins(livrees, dossierDonneesUtilisateur, false);
    }
    return DefinitChemins(dossierExecutable, dossierDonneesUtilisateur, EstDossierModifiable(dossierExecutable));
}

bool EstDossierModifiable(const fs::path& dossier) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) return false;
    const fs::path essai = dossier / (".vendrelle-essai-" + std::to_string(::getpid()));
    bool modifiable = false;
    {
        std::ofstream f(essai, std::ios::binary);
        modifiable = static_cast<bool>(f);
    }
    fs::remove(essai, ec);
    return modifiable;
}

}  // namespace vendrelle
