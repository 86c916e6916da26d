// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monthly window `Ephemeride` without its window: the month's high and low waters
// (`ExtremesDuMois`), the lines of its list, its titles, and the cells of the printed tide table.
// Times are legal time; the scan itself runs in the time of the tables.
#include <functional>
#include <string>
#include <vector>

#include "Port.h"

namespace vendrelle {

struct ExtremeMois {
    std::string NatureExtreme;  // "P.M." or "B.M."
    double HeureExtreme = 0;    // minutes since 0 h of its day, legal time
    float HauteurExtreme = 0;   // metres; rounded to the centimetre once listed
    float JourExtreme = 0;      // day of the month (below 1 before the month, beyond its length after it)
    float CoefExtreme = 0;
};

// An instant counted in seconds from 0 h of the 1st, split into the day and time of day passed to the
// engine: day = round(M) / 86400 truncated + 1, then hours, minutes by truncation, seconds the rest.
// An instant less than a day before the 1st stays on day 1 with a negative time.
struct InstantDecompose {
    int jour = 1;
    double heures = 0, minutes = 0, secondes = 0;
};
InstantDecompose DecomposeInstant(double secondesDepuisLe1er);

// Optional receivers of the curve points, for drawing.
struct PointsCourbeMois {
    // Each scan sample at or after 0 h of the 1st (legal time): its day of the month (the month's
    // length + 1 for the 1st of the next month), seconds of its legal time of day, metres.
    // For a secondary port this is its reference port's curve. The window draws every day over one 24 h.
    std::function<void(int jour, double secondesDuJour, double hauteur)> Echantillon;
    // Secondary port only: its own curve every quarter minute, day of the month, minute of the day (>= 0), metres.
    std::function<void(int jour, double minuteDuJour, double hauteur)> Rattache;
};

// `TraceCourbe` without the drawing: the scan, the slots, and for a secondary port its corrections.
std::vector<ExtremeMois> CalculeExtremesDuMois(const Port& port, int annee, int mois,
                                               const PointsCourbeMois* points = nullptr);

// Coefficients are listed only when F <= 0.25 (and never for a low water or a coefficient of 0).
bool AfficheCoefficientsMois(const Port& port);

// « Lundi, 01 mars : »
std::string EnteteJourMois(int annee, int mois, int jour);
// «   P.M.: 07 h 05   03,35 m  Coef:  95 »; empty for a slot of neither kind. Expects the height
// already rounded to the centimetre.
std::string FormateLigneMois(const ExtremeMois& e, bool avecCoef);

// `AfficheResultats`: the lines of `List1`. Rounds each listed slot's height to the centimetre, as the
// printed table expects.
std::vector<std::string> AfficheResultats(const Port& port, int annee, int mois, std::vector<ExtremeMois>& extremes);

// Titles: `Text1` « BREST; MARS 2004 », `Text2` « G.M.T.+01Heures 00Min », and the printed title
// « BREST; MARS 2004 G.M.T.+01Heures 00Min ».
std::string TitreMois(const Port& port, int annee, int mois);
std::string TitreImpressionMois(const Port& port, int annee, int mois);

// One day's row of the printed tide table: texts only, the printing code places them.
struct LigneImpression {
    std::string Nature;  // "P.M."
    std::string Heure;   // "07 h 05"
    std::string Hauteur; // " 03,35 m"
    std::string Coef;    // " 95", or three blanks
};
struct CelluleImpression {
    int Jour = 1;
    std::string NomJour;     // first three letters of the day's name: "lun"
    std::string NumeroJour;  // "7", "23"
    int NumeroPhase = 0;     // moon picture of the day
    std::vector<LigneImpression> Lignes;  // every listed extreme of the day
};

struct Ephemeride {
    int Annee = 0, Mois = 0, NombreJoursMois = 0;
    std::string Text1, Text2, TitreImpression;
    std::string Modele;  // « 50 composantes », TexteModele
    std::vector<ExtremeMois> ExtremesDuMois;  // heights rounded where listed
    std::vector<std::string> Lignes;          // List1
    std::vector<CelluleImpression> Cellules;  // one per day of the month
};

std::vector<CelluleImpression> CellulesImpression(const Port& port, int annee, int mois,
                                                  const std::vector<ExtremeMois>& extremes);

// The whole month.
Ephemeride CalculeEphemeride(const Port& port, int annee, int mois, const PointsCourbeMois* points = nullptr);

}  // namespace vendrelle
