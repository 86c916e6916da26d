// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours of the delivered maps, red, green, blue 0..255: the tests look for them around known coastal
// points, so they are shared rather than repeated.

namespace vendrelle::outils {

struct Couleur {
    int Rouge, Vert, Bleu;
};

inline constexpr Couleur CouleurMer{174, 207, 232};       // the light blue of charted water
inline constexpr Couleur CouleurTerre{243, 226, 178};     // the sand of charted land
inline constexpr Couleur CouleurCote{112, 92, 58};        // coastline
inline constexpr Couleur CouleurGraticule{58, 90, 138};   // meridians, parallels, their labels, the frame

}  // namespace vendrelle::outils
