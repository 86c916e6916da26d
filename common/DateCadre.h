// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date of a date frame (day, month and year bars) and the rules the frame applies to it,
// without a window: the ranges of the bars, the clamping of the day after a change of month or
// year, and the texts of its boxes.
#include <cstdint>
#include <string>

#include "Calendrier.h"

namespace vendrelle {

inline constexpr int AnneeMinimumCadre = 1582;
inline constexpr int AnneeMaximumCadre = 9999;

struct DateCadre {
    std::int16_t Jour = 1;      // 1..days of the month
    std::int16_t Mois = 1;      // 1..12
    std::int16_t Annee = 2000;  // 1582..9999
    friend bool operator==(const DateCadre&, const DateCadre&) = default;
};

// A date brought into the frame's ranges: year 1582..9999, month 1..12, day 1..days of the month.
DateCadre BorneDateCadre(int jour, int mois, int annee);

// Days of the frame's month: the maximum of the day bar.
int JoursDuMoisCadre(const DateCadre& d);

// After a change of month or year: the day brought down to the last day of the month when it
// has gone past it; otherwise unchanged.
DateCadre BorneJourCadre(DateCadre d);

// The calendar date of the frame (MiseAJour).
Date DateDuCadre(const DateCadre& d);

// « mardi, 05 mars 2024 »: the date in words, leading and trailing blanks removed.
std::string TexteDateCadre(const DateCadre& d);

// A bar's value as its box shows it: plain decimal, no leading zero or blank.
std::string TexteNombreCadre(int valeur);

}  // namespace vendrelle
