// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lists of the two period windows `Superieure` and `Inferieure`: for each day, the intervals
// during which the water stays above (or below) a threshold, minute by minute in legal time.
// One implementation; the two windows differ only by the condition and their texts.
#include <optional>
#include <string>
#include <vector>

#include "Calendrier.h"
#include "Port.h"

namespace vendrelle {

struct ConditionPeriodes {
    // Strict comparison made in single precision: a height equal to the threshold never qualifies.
    bool (*Verifie)(float hauteurMetres, float seuilMetres);
    const char* Titre;          // window caption
    const char* Libelle;        // label of the threshold frame
    const char* DebutSeuil;     // third list line, before the threshold texts
    const char* JamaisVraie;    // day line when the condition never holds
    const char* ToujoursVraie;  // day line when it holds all day
};

extern const ConditionPeriodes ConditionSuperieure;
extern const ConditionPeriodes ConditionInferieure;

// `Text5` « 3 m» with a leading blank below 10 (| 3 m|, |12 m|).
std::string TexteSeuilMetres(int metres);
// `Text6` from the position of the 5-centimetre bar: | 0 cm|, | 5 cm|, |45 cm|.
std::string TexteSeuilCentimetres(int pas5cm);
// Threshold in metres, single precision: metres + position / 20.
float SeuilMetres(int metres, int pas5cm);

// | 3 h  5 min|, |14 h 30 min|, |24 h  0 min|.
std::string TexteMinuteDuJour(int minute);

// One day's lines from its heights at minutes 0 to 1440 (no value: a minute that no pair of a
// secondary port's extremes brackets, which changes nothing). `seuils` is `Text5` + " " + `Text6`.
// A change of state is dated to the first whole minute at which the new state holds; an interval
// still open at minute 1440 ends at |24 h  0 min|.
std::vector<std::string> AnalyseJournee(const std::vector<std::optional<double>>& hauteursParMinute,
                                        const ConditionPeriodes& condition, float seuilMetres,
                                        const std::string& seuils);

struct DemandePeriodes {
    Date debut;
    int metres = 0;   // 0..15
    int pas5cm = 0;   // 0..19
    int nombreJours = 1;  // 1..50
};

// The whole list: port name, legal-time line, threshold line, " ", then per day " ", the date in
// upper case and its lines. A day keeps every interval it has, however many.
std::vector<std::string> ListePeriodes(const Port& port, const ConditionPeriodes& condition,
                                       const DemandePeriodes& demande);

}  // namespace vendrelle
