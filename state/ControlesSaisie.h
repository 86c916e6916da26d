// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of typed numbers shared by the windows that take them (the editor's boxes, the search radius).
#include <string_view>

namespace vendrelle {

// True when the text, spaces around it removed, is empty or only the digits 0 to 9.
bool NombreControle(std::string_view texte);

}  // namespace vendrelle
