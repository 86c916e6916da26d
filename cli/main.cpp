// SPDX-License-Identifier: GPL-3.0-or-later
// `maree`: the context of the process (its folder, the user's data folder), then the commands.
// No Qt here: the PDF table comes from a module opened only by the command that draws it.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Chemins.h"
#include "Maree.h"
#include "ModuleTablePdf.h"

namespace {

namespace fs = std::filesystem;

// Where the module may be; set once in main, before any command runs.
std::vector<fs::path> placesModule;

vendrelle::Statut ImprimeTablePdf(const vendrelle::Port& port, int annee, int mois, const vendrelle::Chemins& chemins,
                                  const fs::path& fichierPdf) {
    return vendrelle::ImprimeTablePdfParModule(placesModule, port, annee, mois, chemins, fichierPdf);
}

}  // namespace

int main(int argc, char** argv) {
    vendrelle::ContexteMaree contexte;
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    // Code is loaded only from the executable's real folder: a bare program name, resolved against
    // the current folder, could point anywhere.
    const bool executableSur = !ec;
    if (ec && argc > 0) executable = fs::absolute(argv[0], ec);
    contexte.dossierProgramme = executable.parent_path();
    contexte.dossierDonneesUtilisateur = vendrelle::DossierDonneesUtilisateurParDefaut();
    if (executableSur || (argc > 0 && std::string(argv[0]).find('/') != std::string::npos))
        placesModule = vendrelle::PlacesModuleTablePdf(contexte.dossierProgramme);
    contexte.imprimeTablePdf = &ImprimeTablePdf;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = vendrelle::ExecuteMaree(arguments, contexte, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
