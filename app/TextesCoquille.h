// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed texts of the main window and the cover window (standard C++ only).
namespace vendrelle {

// The warning shown when the cover window is dismissed: two paragraphs, each opened by four spaces,
// two line breaks between them (a carriage return alone does not break a line in the boxes here).
inline constexpr const char* TexteAvertissement =
    "    Ce logiciel utilise des sources de données variées, c'est pourquoi, il ne dispense pas d'avoir à bord "
    "des documents officiels tels que les tables de marée éditées par le S.H.O.M.\n\n"
    "    L'accès à l'aide en ligne se fait en appuyant sur la touche F1.";

inline constexpr const char* NomImagePresentation = "Présentation Marée.bmp";
// What the cover window shows when its picture is missing, so it is never a blank box.
inline constexpr const char* NomProgramme = "Vendrelle";
inline constexpr const char* InvitationTouche = "Appuyez sur une touche";
inline constexpr const char* NomImagePlanisphere = "Carte 00.bmp";
inline constexpr const char* NomImagePoint = "Point.bmp";

// Position and size of the main window in the settings store, twips, and their defaults.
inline constexpr const char* CleGauche = "MainLeft";
inline constexpr const char* CleHaut = "MainTop";
inline constexpr const char* CleLargeur = "MainWidth";
inline constexpr const char* CleHauteur = "MainHeight";
inline constexpr int GaucheParDefaut = 1000;
inline constexpr int HautParDefaut = 1000;
inline constexpr int LargeurParDefaut = 6500;
inline constexpr int HauteurParDefaut = 6500;

}  // namespace vendrelle
