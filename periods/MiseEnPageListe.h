// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each line of a printed result list goes: the title, then the list lines one under the other,
// continuing on further pages with the same margin and spacing. Standard C++ only, so the placement is
// checked without a printer; the drawing code in ImprimeListe only follows it.
#include <cstddef>
#include <string>
#include <vector>

#include "Calendrier.h"

namespace vendrelle {

inline constexpr double MargeGaucheListeTwips = 200;
inline constexpr double MargeHautListeTwips = 200;
// Added to the print position before each list line.
inline constexpr double InterligneListeTwips = 11;
// Our own bottom margin: the pages have none of their own, and a line drawn to the very edge of the
// paper would be cut by most printers.
inline constexpr double MargeBasListeTwips = 200;

// List line 0 (the port name), one blank, list line 1 (the legal-time line).
std::string TitreListe(const std::vector<std::string>& liste);

struct PlaceLigneListe {
    int page = 0;  // from 0
    double xTwips = 0;
    double yTwips = 0;  // top of the line
};

struct PlanListe {
    PlaceLigneListe titre;
    std::vector<PlaceLigneListe> lignes;  // lines 2 to the last of the list, in order
};

// The title at the top-left margin; each following line at the print position (the bottom of the line
// above) plus the spacing. A line that would cross the bottom margin opens a new page, where it stands at
// the top margin. `nombreLignes` counts the whole list, title lines included; heights are in twips.
PlanListe PlaceListe(std::size_t nombreLignes, double hauteurTitreTwips, double hauteurLigneTwips,
                     double hauteurPageTwips);

// A day's heading in a list: « MARDI, 05 MARS 2024 ».
bool EstEnteteJour(const std::string& ligne);

// A list on several pages: each page after the first opens again with the title, the lines that
// stand between the title and the first day (the threshold of a period list) and the heading of the
// day its first line belongs to; every page of such a list carries « page N / M » at its foot.
struct LigneRepetee {
    std::size_t indexListe = 0;  // the list line repeated
    double yTwips = 0;
};
struct EnTetePage {
    int page = 0;
    double yTitre = 0;
    std::vector<LigneRepetee> lignes;  // in the list lines' font
};
struct PiedDePage {
    int page = 0;
    std::string texte;  // « page 2 / 3 »
    double yTwips = 0;  // top of the text; the drawing code aligns it on the right margin
};
struct PagesListe {
    PlanListe plan;
    std::vector<EnTetePage> entetes;  // pages 1 and after
    std::vector<PiedDePage> pieds;    // every page, when there are several
    int nombrePages = 1;
};
PagesListe PaginationListe(const std::vector<std::string>& liste, double hauteurTitreTwips,
                           double hauteurLigneTwips, double hauteurPageTwips);

// A file name to offer for the PDF of a list, saying what it holds: the subject, the port and the first
// day (« Hauteurs BREST 2026-12-13.pdf »), without the characters that file systems refuse.
std::string NomFichierPdfListe(const std::string& sujet, const std::vector<std::string>& liste);
std::string NomFichierPdfListe(const std::string& sujet, const std::vector<std::string>& liste, const Date& debut);

}  // namespace vendrelle
