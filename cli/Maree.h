// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `maree`, the command-line tool: the predictions of the windows as text, and the import and
// export of ports. Standard C++ only; main.cpp only gathers the context and calls ExecuteMaree.
//
// Exit status: 0 done, 1 failure while working (unreadable or unwritable file, feature not
// available), 2 bad input (unknown port, malformed date, value outside the window's range,
// bad CSV line). Messages are French, on the error stream; nothing is written on bad input.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "TablePdf.h"

namespace vendrelle {

inline constexpr int SortieSucces = 0;
inline constexpr int SortieEchec = 1;
inline constexpr int SortieMauvaiseSaisie = 2;

struct ContexteMaree {
    // The program folder when --dossier is not given: the folder of the executable.
    std::filesystem::path dossierProgramme;
    // Where the data go when the program folder cannot be written (installed program).
    std::filesystem::path dossierDonneesUtilisateur;
    // The PDF tide table; absent when the program has no way to draw it.
    ImprimeTablePdf imprimeTablePdf = nullptr;
};

// `arguments` without the program name.
int ExecuteMaree(const std::vector<std::string>& arguments, const ContexteMaree& contexte, std::ostream& sortie,
                 std::ostream& erreurs);

// The help text.
std::string AideMaree();

}  // namespace vendrelle
