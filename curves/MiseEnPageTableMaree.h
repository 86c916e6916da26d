// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where everything of the printed tide table goes on its A4 page, without a printer: the lines of the
// two blocks of days, the day names and numbers, the high and low waters, the moon pictures and the
// title. Standard C++ only, so the placement is checked without Qt; TableMaree only paints it.
//
// Twips (1/1440 inch) from the top-left corner of the printable area; a text's position is the
// top-left corner of the text.
#include <string>
#include <vector>

#include "EphemerideLignes.h"
#include "Port.h"

namespace vendrelle {

// Every text of the page is in this family (the printer's set-up font).
inline constexpr const char* PoliceTableMaree = "MS Sans Serif";
// The lines are as wide as five dots of whatever device draws them.
inline constexpr int EpaisseurTraitsPointsDispositif = 5;
inline constexpr double CoteLuneTwips = 945;
inline constexpr double TitreTableY = 150;
inline constexpr double TitreTablePoints = 14;
// The title never starts left of the grid's left edge, nor ends right of the same margin on the right.
inline constexpr double MargeTitreTableTwips = 960;
// The smallest size a long title is brought down to.
inline constexpr double TitreTablePointsMinimum = 8;

inline constexpr int JoursBlocGauche = 15;
inline constexpr double HautTableTwips = 840;
inline constexpr double HauteurRangeeTwips = 960;
// The four lines of extremes a day normally has.
inline constexpr double EcartLignesExtremesTwips = 240;
inline constexpr int LignesExtremesOrdinaires = 4;

struct TraitTable {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct TexteTable {
    double X = 0, Y = 0;  // top-left corner
    std::string Texte;
    double Points = 8;
    bool Gras = false;
};

struct LuneTable {
    double X = 0, Y = 0, Cote = CoteLuneTwips;
    int NumeroPhase = 0;
    std::string NomFichier;  // "Lune07.bmp"
};

struct PageTableMaree {
    std::string Titre;               // « BREST; MARS 2004 G.M.T.+01Heures 00Min », 14 points, bold, underlined
    std::vector<TraitTable> Traits;  // the grid of both blocks
    std::vector<TexteTable> Textes;  // day names, day numbers, then the rows of extremes
    std::vector<LuneTable> Lunes;    // one per day
};

// The page of a month computed by the monthly window (its title and per-day cells).
PageTableMaree MiseEnPageTableMaree(const Ephemeride& mois);

// The lines of both blocks for a month of `nombreJours` days: 15 rows on the left, the rest on the right.
std::vector<TraitTable> CanevasTableMaree(int nombreJours);

// x of the title: centred on the page from its printed width, but never left of the margin; y is
// TitreTableY.
double AbscisseTitreTable(double largeurPageTwips, double largeurTitreImprimeTwips);
// Size of the title: 14 points, or less for a title that, at 14 points (`largeurA14PointsTwips` wide),
// would not fit between the margins; never below TitreTablePointsMinimum.
double TailleTitreTable(double largeurPageTwips, double largeurA14PointsTwips);

// Line k (from 0) of `nombreLignes` extremes in row `rangee` (0 for days 1 and 16): 240 twips apart
// from y = 870 + 960 rangee. A day with more than four (an unusual tide) keeps its first and fourth
// lines where four would stand and shares that span between all of them, so none falls into the next row.
double OrdonneeLigneExtreme(int rangee, int k, int nombreLignes);
// Font size of those lines: 8 points, smaller only when the lines are closer than 8 points allow.
double TailleLignesExtremes(int nombreLignes);

// Messages of the printing and of the PDF file.
inline constexpr const char* MessageTableInachevee =
    "L'impression n'a pas pu être terminée : la table des marées n'a peut-être pas été imprimée entièrement.";
inline constexpr const char* MessageTablePdfNonEnregistree =
    "Le fichier PDF n'a pas pu être enregistré. Vérifiez le dossier choisi et l'espace disponible.";

// The file name offered for the PDF of the table: « Marées BREST mars 2024.pdf », without
// the characters that file systems refuse.
std::string NomFichierPdfTable(const Port& port, int annee, int mois);

}  // namespace vendrelle
