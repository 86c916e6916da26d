// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 53 legal-time offsets the windows offer, from +13 h to -13 h in half hours, and their texts.
#include <optional>
#include <string>
#include <vector>

namespace vendrelle {

inline constexpr int NombreFuseaux = 53;
inline constexpr int IndexFuseauGMT = 26;  // "+00Heures 00Min"

// Entry k (0 at the top) stands for 26 - k half hours: "+13Heures 00Min" ... "+00Heures 00Min",
// " -00Heures 30Min" ... " -13Heures 00Min" (the negative entries begin with a space).
std::string TexteFuseau(int index);
std::vector<std::string> TextesFuseaux();

// Offset of entry k, hours: (26 - k) / 2; an index outside the list counts as G.M.T.
double FuseauDeIndex(int index);
// Entry of an offset: 26 - 2 x offset, to the nearest whole number (halves to even); none when that
// falls outside the list (an offset beyond +-13 h, or not a number).
std::optional<int> IndexDeFuseau(double heures);
// The same, kept within the list: an offset that is not a number shows G.M.T.
int IndexDeFuseauBorne(double heures);

}  // namespace vendrelle
