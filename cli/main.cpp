// `maree`: the context of the process (its folder, the user's data folder), then the commands.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Maree.h"
#include "TableMaree.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    vendrelle::ContexteMaree contexte;
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0) executable = fs::absolute(argv[0], ec);
    contexte.dossierProgramme = executable.parent_path();
    contexte.dossierDonneesUtilisateur = vendrelle::DossierDonneesUtilisateurParDefaut();
    contexte.imprimeTablePdf = &vendrelle::ImprimeTableMareePdf;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = vendrelle::ExecuteMaree(arguments, contexte, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
