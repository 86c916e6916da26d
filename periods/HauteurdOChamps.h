// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of the water-height window `HauteurdO` as its bars leave them, and every text the window
// shows besides the date frame and the list. Standard C++ only: the window copies bar positions in and
// texts out, and computes nothing itself.
#include <string>

#include "Calendrier.h"
#include "HauteurdOLignes.h"

namespace vendrelle {

inline constexpr int IncrementParPosition = 5;  // minutes per step of `HScroll7`

struct ChampsHauteurdO {
    Date origine;                          // the date frame's day, month and year
    int heure = 0, minute = 0, seconde = 0;  // legal time of the origin
    int positionIncrement = 1;             // `HScroll7`, 1..24
    int dureeHeures = 1;                   // `HScroll8`, 1..48

    int IncrementMinutes() const { return IncrementParPosition * positionIncrement; }
    DemandeHauteurs Demande() const;
};

struct TextesHauteurdO {
    std::string heureEnMots;                 // `Text5`
    std::string heure, minute, seconde;      // `Text6`, `Text7`, `Text8`
    std::string increment;                   // `Text9`, minutes
    std::string duree;                       // `Text10`, hours
};

TextesHauteurdO TextesDe(const ChampsHauteurdO& champs);

// Start of the file name offered for the PDF of the list.
inline constexpr const char* SujetPdfHauteurs = "Hauteurs";

}  // namespace vendrelle
