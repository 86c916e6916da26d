// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of text shared by the lists of the calculation windows and by `maree`.
// Standard C++ only: the windows and the command line build the same lines from here.
#include <string>

#include "Port.h"

namespace vendrelle {

// Leading and trailing blanks removed (spaces, tabs, line ends).
std::string RogneEspaces(const std::string& texte);

// Port name as the list headers show it: trimmed, upper case (accents included).
std::string NomPortMajuscules(const Port& port);

// "G.M.T.+01Heures 00Min": the legal-time line of the lists and of the monthly window.
std::string TexteFuseauGMT(double fuseauLegal);

// "BREST, G.M.T.+01Heures 00Min": the port header (`Text11`) of the period windows.
std::string TexteEntetePort(const Port& port);

// A height rounded to the centimetre (halves to even), split for display. The sign is that of
// the rounded value, so a height that rounds to 0 is never shown as "-00.00".
struct HauteurAffichee {
    bool negative = false;
    long long metres = 0;      // whole metres of the absolute value
    int centimetres = 0;       // 0..99
    double valeurArrondie = 0; // the rounded height, metres
};
HauteurAffichee DecomposeHauteur(double hauteurMetres);

// Sign character (" " or "-"), metres on at least two digits, the separator, centimetres on two
// digits: FormateHauteur(3.35, '.') = " 03.35", FormateHauteur(-0.35, ',') = "-00,35".
std::string FormateHauteur(double hauteurMetres, char separateur);

// "07 h 05" from whole minutes since midnight (1440 gives "24 h 00").
std::string FormateHeureMinutes(long long minutes);

// Which model the heights come from, said discreetly by the daily and monthly windows and the printed
// table: "50 composantes" for a port with its complete constants, "10 composantes" for the ten-term model.
std::string TexteModele(const Port& port);

// Reliability as that many "+" signs (none below 1).
std::string TexteFiabilite(int fiabilite);

}  // namespace vendrelle
