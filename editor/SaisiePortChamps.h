// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of the port directory editor without the window: their contents, defaults and
// widths, the checks made when the user leaves one, the time-zone lists, the records built
// from them and, the other way, what the editor shows for a stored port.
//
// Texts are UTF-8; widths and positions inside a text count characters, not bytes.
// Standard C++ only: the window copies its controls into a ChampsSaisie, calls these
// functions, and copies the result back.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Enregistrements.h"
#include "ControlesSaisie.h"
#include "ListeFuseaux.h"
#include "Port.h"

namespace vendrelle {

// ---- Contents of the window ----

// One member per control, named as the control. Text[n] is the box `Textn` (Text1 to
// Text42; the numbers 0, 24, 27, 28 and 29 have no box). ComboN for a fixed list is its
// selected entry (0-based); Combo1 and Combo2 are the texts of the two name boxes.
struct ChampsSaisie {
    std::string Combo1;   // reference port
    std::string Combo2;   // port name
    int Combo3 = 0;       // "N", "S"
    int Combo4 = 0;       // "W", "E"
    int Combo5 = 26;      // legal time
    int Combo6 = 26;      // time of the tables
    bool Option1 = false;  // "Port &Principal"
    bool Option2 = false;  // "Port Ra&ttaché"
    std::array<std::string, 43> Text{};

    friend bool operator==(const ChampsSaisie&, const ChampsSaisie&) = default;
};

// The boxes of the amplitudes (Text2..Text11) and situations (Text12..Text21) show their
// constituents in the order Sa, Q1, O1, K1, N2, M2, S2, MN4, M4, MS4; this gives the slot
// of each column in the records.
inline constexpr std::array<int, NombreComposantes> SlotDeColonne = {Sa, Q1, O1, K1, N2, M2, S2, MN4, M4, MS4};
inline constexpr int PremiereAmplitude = 2;   // Text2
inline constexpr int PremiereSituation = 12;  // Text12

// The boxes of the eight corrections of a secondary port, in the order of the record
// (CorHeurePMVE, CorHeurePMME, CorHautPMVE, CorHautPMME, CorHeureBMVE, CorHeureBMME,
// CorHautBMVE, CorHautBMME). A time correction has an hour box and a minute box; a height
// correction has one box (minutes 0).
struct BoitesCorrection {
    int heures;   // or the height box
    int minutes;  // 0 for a height
};
inline constexpr std::array<BoitesCorrection, 8> BoitesCorrections = {
    {{30, 31}, {32, 33}, {34, 0}, {35, 0}, {36, 37}, {38, 39}, {40, 0}, {41, 0}}};

// Every box of the corrections table, Text30 to Text41.
inline constexpr int PremiereCorrection = 30;
inline constexpr int DerniereCorrection = 41;

// What a correction box shows when it does not apply to the kind shown.
inline constexpr const char* TiretsCorrection = "------------";

// Default text of each box (the one InitialiseChamps puts back); empty for the position
// boxes and the reliability.
std::string DefautChamp(int numeroTexte);

// Width in characters of a box (2, 3, 4 or 5), 36 for the name boxes "Combo1" and
// "Combo2", 0 for a control that has none. `nomControle` is the objectName.
int LargeurChamp(std::string_view nomControle);

// The defaults in every box, Combo1 and Combo2 emptied; the four fixed lists and the kind
// keep their selection.
void InitialiseChamps(ChampsSaisie& champs);

// ---- Time zones (Combo5, Combo6) ----

// The 53 entries of Combo5 and Combo6: ListeFuseaux.h (IndexFuseauGMT, TextesFuseaux, FuseauDeIndex,
// IndexDeFuseauBorne).
inline constexpr int IndexFuseauZero = IndexFuseauGMT;

// ---- Checks on leaving a field ----

enum class Regle { D2, D3, D4, H, M, F, N, R, T };

// The rule checked when the control of this objectName is left; none for the others.
std::optional<Regle> RegleDuChamp(std::string_view nomControle);

bool Chiffrcontrole(std::string_view t);     // exactly one of "0".."9"
bool PlusMoinsControle(std::string_view t);  // "+" or "-"
bool FiabiliteControle(std::string_view t);  // trimmed, every character "+"; true when empty

struct ResultatControle {
    bool accepte = true;
    std::string texte;    // the field's text after the action of the rule (zeros added, name normalised)
    std::string message;  // shown when refused
};

// Applies the rule to the text of the field it was left with. T always passes; N and R refuse
// only a name that cannot be stored (ControlesPort.h: a control character, more than 36
// characters).
ResultatControle ControleChamp(Regle regle, std::string_view texte);

// The check of the control of this objectName: its rule, then for the position boxes the range of the
// value (latitude 0 to 90 degrees, longitude 0 to 180, minutes 0 to 59, the minutes of the corrections
// too), so that no impossible position reaches the directory: the ranges of the import and of the
// records (BornesPort.h). Controls without a rule always pass, unchanged.
ResultatControle ControleChampNomme(std::string_view nomControle, std::string_view texte);
inline constexpr const char* MessageLatitudeHorsLimites = "La latitude doit être comprise entre 0 et 90 degrés!";
inline constexpr const char* MessageLongitudeHorsLimites = "La longitude doit être comprise entre 0 et 180 degrés!";
inline constexpr const char* MessageMinutesHorsLimites = "Les minutes doivent être comprises entre 00 et 59!";

// ---- Records built from the window ----

// The eight corrections in the order of the record, in hours or metres.
using Corrections = std::array<double, 8>;

PortPrincipal ConstruitPrincipal(const ChampsSaisie& champs);
// Each correction is the one typed plus the matching `ajout`.
PortRattache ConstruitRattache(const ChampsSaisie& champs, const Corrections& ajout = {});
// The eight corrections as typed, without any addition.
Corrections CorrectionsSaisies(const ChampsSaisie& champs);
Corrections CorrectionsDe(const PortRattache& port);

// Semi-diurnal ratio (K1 + O1) / (M2 + S2) of amplitudes in the record order; 1000 when
// M2 + S2 is 0. A port can be a reference when the ratio is at most RapportSemiDiurneMaximal.
inline constexpr double RapportSemiDiurneMaximal = 0.25;
double RapportSemiDiurne(const std::array<float, NombreComposantes>& amplitudes);
// The same from the amplitude boxes of the window.
double RapportSemiDiurne(const ChampsSaisie& champs);

// ---- What the editor shows for a stored port ----

// Shortest decimal text that reads back as the same Single: 428 -> "428", 12.5 -> "12.5".
std::string TexteNombreCourt(float valeur);
// A time correction: sign and whole hours ("+1", "-0"), and minutes on two digits.
void TextesHeureCorrection(double heures, std::string& texteHeures, std::string& texteMinutes);
// A height correction: sign, metres and two decimals: 0.25 -> "+0.25", -0.12 -> "-0.12".
std::string TexteHauteurCorrection(double metres);
// The text without its leading and trailing spaces, case kept.
std::string RetireEspaces(std::string_view texte);
// True when the text holds nothing but spaces (or nothing).
bool EstBlanc(std::string_view texte);
// A name padded with spaces to 36 characters, as the name lists and the name boxes show it.
std::string NomComplete(std::string_view nom);

// A port as read from the directory, ready to be shown. For an index entry whose data
// record is missing, or a secondary port whose reference port is missing, what is missing
// shows the defaults.
struct PortAffiche {
    bool principal = true;
    std::string nomIndex;                      // the name of the index entry
    std::optional<PortPrincipal> principalPort;  // the port itself, or the reference port of a secondary port
    std::optional<PortRattache> rattache;       // the secondary port

    // Fills the boxes "&Editer" fills (everything but the kind, and the corrections for a
    // principal port); leaves the others as they are.
    void RemplitChamps(ChampsSaisie& champs) const;
};

}  // namespace vendrelle
