// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of the period windows `Superieure` and `Inferieure` as their bars leave them, and the texts
// the windows show besides the date frame and the list. Standard C++ only.
#include <string>

#include "Calendrier.h"
#include "PeriodesLignes.h"

namespace vendrelle {

struct ChampsPeriodes {
    Date debut;           // the date frame's day, month and year
    int metres = 0;       // `VScroll1`, 0..15
    int pas5cm = 0;       // `VScroll2`, 0..19
    int nombreJours = 1;  // `HScroll8`, 1..50

    DemandePeriodes Demande() const { return DemandePeriodes{debut, metres, pas5cm, nombreJours}; }
};

struct TextesPeriodes {
    std::string seuilMetres;       // `Text5`
    std::string seuilCentimetres;  // `Text6`
    std::string nombreJours;       // `Text10`
};

TextesPeriodes TextesDe(const ChampsPeriodes& champs);

// Start of the file name offered for the PDF of the list, with its threshold: « Périodes au-dessus de 4,50 m ».
std::string SujetPdfPeriodes(const ConditionPeriodes& condition, int metres, int pas5cm);

}  // namespace vendrelle
