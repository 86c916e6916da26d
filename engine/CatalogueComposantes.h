// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The constituents that the open tide database names, as the full-set height needs them: the Doodson
// numbers of their astronomical argument and the fundamental nodal corrections their f and u are made of.
// The table itself (CatalogueComposantes.cpp) is written by tools/genere-catalogue.mjs.
#include <string_view>

namespace vendrelle {

// The fundamental nodal corrections of the IHO formulas, from which every other constituent's f and u
// are built.
enum class Nodal : unsigned char {
    Mm, Mf, O1, K1, J1, M1B, M1C, M1, M1A, M2, K2, M3, L2, gamma2, alpha2, delta2, xi2, eta2
};
inline constexpr int NombreFondamentales = 18;

// f multiplies f_k^|facteur|, u adds facteur * u_k.
struct TermeNodal {
    Nodal Fondamentale;
    double Facteur;
};

inline constexpr int TermesNodauxMax = 4;

// Argument V0 = sum of Doodson[i] * (tau, s, h, p, N', p', 90 degrees)[i]; the speed is the same sum of
// their rates. Greenwich phase lags of the database are referred to this argument.
struct DefinitionComposante {
    const char* Nom;
    int Doodson[7];
    int NombreTermesNodaux;
    TermeNodal TermesNodaux[TermesNodauxMax];
};

extern const DefinitionComposante TableCatalogue[];
extern const int NombreDefinitions;

// The definition of a constituent by the name the database gives it (its own spelling first, then
// regardless of case); nothing for a name the catalogue does not hold.
const DefinitionComposante* TrouveDefinition(std::string_view nom);

}  // namespace vendrelle
