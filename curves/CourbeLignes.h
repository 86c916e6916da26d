// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the daily curve window `Courbe` shows, computed without a window: the texts of its
// boxes, the high and low waters of the day with their lines, and, on request, the points of its
// curves. The window only turns times and heights into pixels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Calendrier.h"
#include "Extremes.h"
#include "Port.h"
#include "Rattache.h"

namespace vendrelle {

// Vertical range of the curve graphs (daily and monthly), whole metres:
// Haut = floor((10 Zo + sum of amplitudes)/1000 + CorHautPMVE) + 1, Bas = floor((10 Zo - sum)/1000 + CorHautBMVE).
struct EchelleHauteurs {
    double Haut = 1;
    double Bas = 0;
};
EchelleHauteurs CalculeEchelle(const Port& port);

// One high or low water of the day as listed.
struct ExtremeJour {
    std::string Nature;       // "P.M." or "B.M."
    double TempsMinutes = 0;  // from legal midnight; a secondary port's corrected time may be fractional
    double Hauteur = 0;       // metres, before rounding
    std::optional<float> Coef;  // the coefficient shown, when the line has one
    std::string Ligne;        // « P.M. 07 h 05   03.35m Coef : 95 »
};

// Optional receivers of the curve points, for drawing.
struct PointsCourbeJour {
    // Principal port: each scan sample with t >= 0 (seconds from legal midnight, metres).
    // Secondary port: each sample of the reference port's scan with t in [0, 86400).
    std::function<void(double secondes, double hauteur)> Reference;
    // Secondary port only: its own curve every quarter minute, minute in [0, 1440).
    std::function<void(double minute, double hauteur)> Rattache;
};

struct CourbeJour {
    std::string Text1;   // port name, trimmed
    std::string Text2;   // « lundi, 15 mars 2004 »
    std::string Text3;   // « +01Heures 00Min »
    std::string Text8;   // tide type
    std::string Text9;   // « Port de référence » or « Port rattaché à: »
    std::string Text10;  // reference port name, trimmed (secondary port only, else empty)
    std::string Text12;  // reliability as "+" signs
    std::string Modele;  // « 50 composantes », TexteModele
    int NumeroPhase = 0; // moon picture Lune00..Lune28
    EchelleHauteurs Echelle;
    // Every extreme the day lists, in order; the window shows the first four.
    std::vector<ExtremeJour> Extremes;
    // Secondary port: the corrected extremes, kept for the read-out.
    std::optional<BasesRattacheResultat> Bases;
};

// The whole day for a port (principal or secondary) and a date.
CourbeJour CalculeCourbeJour(const Port& port, const Date& date, const PointsCourbeJour* points = nullptr);

// The two halves, for callers that know the kind of port.
std::vector<ExtremeJour> TraceCourbePrincipal(const Port& port, const Date& date,
                                              const PointsCourbeJour* points = nullptr);
std::vector<ExtremeJour> TraceCourbeRattache(const Port& port, const Date& date, BasesRattacheResultat& bases,
                                             const PointsCourbeJour* points = nullptr);

// A listed line: time rounded to the minute, height to the centimetre, then the coefficient part
// as given (" Coef : 95", " Coef :    ", or empty).
std::string FormateLigneExtreme(const std::string& nature, double tempsMinutes, double hauteurMetres,
                                const std::string& partieCoef);
// " Coef :" and the coefficient rounded (halves to even), right-aligned on three characters.
std::string PartieCoef(float coef);

// Read-out of a click: the minute shown, the height rounded to the centimetre, and the text
// « 07 h 05   03.35m ».
struct LectureCourbe {
    long long Minute = 0;
    double Hauteur = 0;
    std::string Texte;
};
std::string FormateLecture(long long minute, double hauteurMetres);
// Principal port: `secondes` from legal midnight, taken to the nearest minute with an exact half
// minute going down, and the height computed at that minute.
LectureCourbe LectureCourbePrincipal(const Port& port, const Date& date, double secondes);
// Secondary port: `minutes` from legal midnight, rounded to the nearest minute, interpolated between the
// corrected extremes that bracket it; nothing when none do.
std::optional<LectureCourbe> LectureCourbeRattache(const BasesRattacheResultat& bases, double minutes);

}  // namespace vendrelle
