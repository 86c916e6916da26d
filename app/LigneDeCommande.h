// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few words `vendrelle` understands on its command line, answered before any window opens, so
// that they work without a display.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vendrelle {

// `--version` and `--help` (or `-h`, `--aide`): the text on `sortie` and the exit status. Anything
// else is left to the window system (Qt's own options such as -platform) and gives nothing.
std::optional<int> RepondLigneDeCommande(const std::vector<std::string>& arguments, std::ostream& sortie);

}  // namespace vendrelle
