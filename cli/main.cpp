// SPDX-License-Identifier: GPL-3.0-or-later
// `maree`: the context of the process (its folder, the user's data folder), then the commands.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <QtGlobal>

#include "Chemins.h"
#include "Maree.h"
#include "TableMaree.h"

namespace {
// The toolkit that draws the PDF tables has its own English diagnostics (a missing runtime folder, a
// painter that could not start); the command says what went wrong in its own French messages.
void IgnoreMessagesDuToolkit(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(IgnoreMessagesDuToolkit);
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
