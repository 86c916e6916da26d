// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time base: Gregorian calendar helpers and the time argument of the engine.
//
// Dates: year 1582..9999, month 1..12, day from 1; a day past the end of its month runs on
// into the following days (day 32 of January is February 1). Times of day are real numbers
// and may be negative or past 24 h: they move the instant before or after the given day.
#include "Port.h"

namespace vendrelle {

// The decimal constant of every degree/radian conversion (not the full-precision pi).
inline constexpr double PI = 3.14159265358979;

// 1 for a Gregorian leap year, else 0.
int EstAnBis(int annee);

// Days of a common year before the first of month 1..12.
int JoursAvantMois(int mois);

// 31, 30, or 28 + EstAnBis for February.
int NombreJoursDuMois(int annee, int mois);

// Julian centuries from 2000 January 1, 12 h to the given instant (zone time, no conversion).
double SiecleJulien(int annee, int mois, int jour, double heures, double minutes, double secondes);

// Legal time -> time of the tables: hours - FuseauLegal + FuseauTables. VersHeureLegale is its inverse.
double VersHeureDesTables(const Port& port, double heuresLegales);
double VersHeureLegale(const Port& port, double heuresTables);

}  // namespace vendrelle
