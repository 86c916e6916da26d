// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlesSaisie.h"

namespace vendrelle {

// Trims only the space character, not tabs or other blanks, so "\t5" fails while " 5 " passes.
bool NombreControle(std::string_view texte) {
    while (!texte.empty() && texte.front() == ' ') texte.remove_prefix(1);
    while (!texte.empty() && texte.back() == ' ') texte.remove_suffix(1);
    // A sign, a decimal point or an inner space, as in "1 2", fails.
    for (char c : texte)
        if (c < '0' || c > '9') return false;
    // Empty or all-space text also passes.
    return true;
}

}  // namespace vendrelle
