// SPDX-License-Identifier: GPL-3.0-or-later
#include "PeriodesChamps.h"

#include "TextesCommuns.h"

namespace vendrelle {

TextesPeriodes TextesDe(const ChampsPeriodes& c) {
    return TextesPeriodes{TexteSeuilMetres(c.metres), TexteSeuilCentimetres(c.pas5cm), std::to_string(c.nombreJours)};
}

// Centimetres are padded to two digits: 4 m with position 1 gives « 4,05 m », with position 10 «
// 4,50 m ». The choice compares addresses, so any condition other than `ConditionInferieure` gives
// « au-dessus ».
std::string SujetPdfPeriodes(const ConditionPeriodes& condition, int metres, int pas5cm) {
    const int centimetres = 5 * pas5cm;
    const std::string seuil =
        std::to_string(metres) + "," + (centimetres < 10 ? "0" : "") + std::to_string(centimetres) + " m";
    return std::string(&condition == &ConditionInferieure ? "Périodes au-dessous de " : "Périodes au-dessus de ") +
           seuil;
}

}  // namespace vendrelle
