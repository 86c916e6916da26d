// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hook for `maree table PORT AAAA-MM --pdf FICHIER`: the tide table of a month drawn into a PDF by
// the printing code of the monthly window. The command line itself has no Qt: main.cpp sets
// `ContexteMaree::imprimeTablePdf` to a function that opens the module holding that code
// (ModuleTablePdf.h), whose entry point has this signature.
#include <filesystem>

#include "Chemins.h"
#include "Port.h"
#include "Statut.h"

namespace vendrelle {

// Draws the table of `mois` of `annee` for `port` (moon pictures from `chemins.CheminImages`)
// into `fichierPdf`; a French message on failure.
using ImprimeTablePdf = Statut (*)(const Port& port, int annee, int mois, const Chemins& chemins,
                                   const std::filesystem::path& fichierPdf);

}  // namespace vendrelle
