// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PDF tide table lives in a module of its own (vendrelle-table.so), the only part of `maree`
// that needs Qt: every other command starts without loading or relocating the toolkit. The module
// is opened only when `maree table ... --pdf` runs, from a fixed place derived from the
// executable's own folder, never through a library search path.
#include <filesystem>
#include <vector>

#include "TablePdf.h"

namespace vendrelle {

// The module's only exported function, with the signature of ImprimeTablePdf.
inline constexpr const char* PointEntreeModuleTablePdf = "VendrelleImprimeTablePdf";

// Where the module may be, in the order tried: beside the executable (the build's program folder,
// a portable copy), then <prefix>/<libdir>/vendrelle for an executable installed in <prefix>/bin.
// Nothing when the executable's folder is unknown or relative.
std::vector<std::filesystem::path> PlacesModuleTablePdf(const std::filesystem::path& dossierExecutable);

// Opens the first of `places` that exists and draws the table with it. A missing module, one that
// cannot be loaded or one without the entry point gives a French message, as any other failure.
Statut ImprimeTablePdfParModule(const std::vector<std::filesystem::path>& places, const Port& port, int annee,
                                int mois, const Chemins& chemins, const std::filesystem::path& fichierPdf);

}  // namespace vendrelle
