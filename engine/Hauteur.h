// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Harmonic height: 21 cosine terms built from the ten stored constituents.
// Heights are metres above chart datum; the constants are read from the port given.
#include "Port.h"

namespace vendrelle {

struct ArgumentsAstro {
    double s;       // mean longitude of the moon, radians (not reduced to one turn)
    double h;       // mean longitude of the sun
    double p;       // longitude of the lunar perigee
    double Nprime;  // negative of the longitude of the moon's ascending node
};

ArgumentsAstro ArgumentsAstronomiques(double T);

// One row of the term table: species k (cycles a day), multipliers of s, h, p, N' and of 90 degrees,
// the constituent whose amplitude and phase lag it uses, its ratio and its extra phase (degrees).
struct TermeHarmonique {
    int k, a, b, c, d, e;
    Composante source;
    double ratio;
    double phaseSupplementaireDegres;
};

inline constexpr int NombreTermes = 21;
extern const TermeHarmonique TableTermes[NombreTermes];
// Rows 8 to 18 (0-based 7..17) make the semi-diurnal part used by the coefficient.
inline constexpr int PremierTermeSemiDiurne = 7;
inline constexpr int DernierTermeSemiDiurne = 17;

// Height at a time given in the zone of the tables (G.M.T. + FuseauTables): from the port's complete
// constants when it has them (Port::Complet), else from the 21 terms of the ten constituents.
double CalculeHauteurDeBase(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                            double secondes);

// Height at a time given in legal time (G.M.T. + FuseauLegal).
double CalculeHauteur(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                      double secondes);

// The ten-term model alone, whatever the port has.
double CalculeHauteurDixComposantes(const Port& port, int annee, int mois, int jour, double heures, double minutes,
                                    double secondes);

// Angle V - G (plus the term's extra phase), radians, of one row of the table at T and the decimal hour:
// the one expression of every ten-term height, so that heights computed in batches start from its bits.
double AngleTerme(const TermeHarmonique& terme, const Port& port, const ArgumentsAstro& arguments,
                  double heureDecimale);

// Sum of r * A * cos(V - G) over rows [premier, dernier] (0-based) of the table, in millimetres.
// Summation starts from `depart` so that the order of additions is that of the table.
double SommeTermes(const Port& port, double T, double heureDecimale, int premier, int dernier, double depart = 0);

}  // namespace vendrelle
