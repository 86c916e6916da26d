// SPDX-License-Identifier: GPL-3.0-or-later
// The module vendrelle-table.so: the printed tide table of the monthly window drawn into a PDF, for
// `maree table`. Built with hidden visibility and the static libraries' symbols kept local, so that
// only the entry point below is exported.
#include <QtGlobal>
#include <exception>
#include <type_traits>

#include "ModuleTablePdf.h"
#include "TableMaree.h"

namespace {
// The toolkit that draws the PDF tables has its own English diagnostics (a missing runtime folder, a
// painter that could not start); the command says what went wrong in its own French messages.
void IgnoreMessagesDuToolkit(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

extern "C" __attribute__((visibility("default"))) vendrelle::Statut VendrelleImprimeTablePdf(
    const vendrelle::Port& port, int annee, int mois, const vendrelle::Chemins& chemins,
    const std::filesystem::path& fichierPdf) {
    qInstallMessageHandler(IgnoreMessagesDuToolkit);
    // Nothing thrown crosses into the program: its types are the module's own copies.
    try {
        return vendrelle::ImprimeTableMareePdf(port, annee, mois, chemins, fichierPdf);
    } catch (const std::exception& e) {
        return vendrelle::Statut::Echec(std::string("erreur inattendue pendant le dessin du tableau : ") + e.what());
    } catch (...) {
        return vendrelle::Statut::Echec("erreur inattendue pendant le dessin du tableau.");
    }
}

static_assert(std::is_same_v<decltype(&VendrelleImprimeTablePdf), vendrelle::ImprimeTablePdf>,
              "the entry point must keep the signature maree calls");
