// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moon phase number 0..28 (0 and 28 new moon, 7 first quarter, 14 full, 21 last quarter): the difference
// of the right ascensions of moon and sun in 28ths of a turn, at FuseauLegal o'clock of the given day.

#include <string>

namespace vendrelle {

int PhaseDeLaLune(int annee, int mois, int jour, double fuseauLegal);

// The picture of a phase number, in the Images folder: "Lune00.bmp" to "Lune28.bmp".
std::string NomImageLune(int numeroPhase);

// Difference of right ascensions, moon minus sun, in degrees (unreduced), for tests and pictures.
double DifferenceAscensionsDroites(int annee, int mois, int jour, double fuseauLegal);

}  // namespace vendrelle
