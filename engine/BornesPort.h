// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ranges a port's values may take, wherever they enter: typed in the editor, imported from
// CSV, read back from a directory record or from the start-up record. One definition, so that
// what one door lets in every other door reads back, and nothing absurd reaches a computation.
//
//   Latitude   decimal degrees, north positive, |x| <= 90
//   Longitude  decimal degrees, west positive, |x| <= 180
//   minutes of a position: 0..59, degrees + minutes / 60 within the decimal range
//   FuseauTables, FuseauLegal  hours, a multiple of 0.5 in [-13, 13]
//   Zo 0..999 cm, Amplitude 0..9999 mm, Situation 0..999 degrees, Fiabilite 0..3
//   CorHeure*  signed decimal hours, |x| <= 24
//   CorHaut*   signed metres, |x| <= 20
// The editor types a correction of at most 9 h 59 min or 9.99 m; naming an intermediate secondary
// port adds that port's own corrections, so a stored correction may reach about twice as much.
// Beyond a day, a time correction is no correction any more but damage, and a scan built on it
// would run for days of samples.
//
// Standard C++ only.
#include <cstdint>
#include <optional>
#include <string>

#include "Port.h"

namespace vendrelle {

inline constexpr double LatitudeMaxDegres = 90;
inline constexpr double LongitudeMaxDegres = 180;
inline constexpr int MinutesArcMax = 59;
inline constexpr double FuseauMaxHeures = 13;
inline constexpr double ZoMaxCm = 999;
inline constexpr double AmplitudeMaxMm = 9999;
inline constexpr double SituationMaxDegres = 999;
inline constexpr int FiabiliteMax = 3;
inline constexpr double CorrectionHeureMaxHeures = 24;
inline constexpr double CorrectionHauteurMaxMetres = 20;
inline constexpr int NumeroCarteMax = 16;

// Finite and within [min, max] (a NaN is never within).
inline bool EstDansBornes(double v, double min, double max) { return v >= min && v <= max; }

// A multiple of 0.5 hour within +-13.
bool EstFuseau(double heures);

// What is wrong with a value, in French, for a message: "Zo vaut nan, hors des limites 0 à 999".
// Nothing when the value is sound.
std::optional<std::string> ProblemeValeur(const char* champ, double valeur, double min, double max);
std::optional<std::string> ProblemeFuseau(const char* champ, double heures);

// The first value of a port outside its range, every field of the start-up record included
// (TypePort 0 or 1, NumeroCarte 0..16, IndexListe >= 0). Nothing for a sound port; a blank port
// (all zero) is sound.
std::optional<std::string> ProblemePort(const Port& port);

}  // namespace vendrelle
