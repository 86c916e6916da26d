// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of the water-height window `HauteurdO`: heights at regular steps from an origin,
// in legal time, with a heading for every calendar day of the series.
#include <string>
#include <vector>

#include "Calendrier.h"
#include "Port.h"

namespace vendrelle {

struct DemandeHauteurs {
    Date origine;
    int heure = 0, minute = 0, seconde = 0;  // legal time of the origin: 0..23, 0..59, 0..59
    int incrementMinutes = 5;                // 5..120, a multiple of 5
    int dureeHeures = 1;                     // 1..48
};

// Number of heights listed: duration x 60 / increment in single precision, halves to even
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
int NombrePas(int incrementMinutes, int dureeHeures);

// « 08 heure 05 min 00 sec »: the time in words of `Text5`.
std::string TexteHeureEnMots(int heure, int minute, int seconde);

// One line: «   10 h 07  03.05m ». The minute shown is the minute rounded by the second (31 s and
// more go up); a minute that becomes 60 carries into the hour, and an hour that becomes 24 into
// 00 h of the next day (the list puts that line under the next day's heading).
std::string TraceHauteur(int heure, int minute, int seconde, double hauteurMetres);

// The whole list: port name, legal-time line, " ", origin date in upper case, " ", then the heights.
std::vector<std::string> ListeHauteurs(const Port& port, const DemandeHauteurs& demande);

}  // namespace vendrelle
