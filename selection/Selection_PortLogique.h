// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the port selection window computes, without a window: the edges of a displayed map and
// the ports inside it ("Liste"), the outline of a regional map on the planisphere, the nearest map
// or port to a click, the ports within a radius, the icon's place, and the confirmation of a port.
// Standard C++ only: the window, the tests, the benchmarks and `maree` all call this code.
//
// Units: latitudes north positive, longitudes WEST positive, decimal degrees; positions and sizes
// on a map in layout units (1/1440 inch) from the map picture's top-left corner; distances in
// nautical miles. Map numbers count from 1 (map 1 is the planisphere).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Annuaire.h"
#include "ControlesSaisie.h"
#include "Enregistrements.h"
#include "EtatApplication.h"
#include "GeometrieCarte.h"
#include "Statut.h"

namespace vendrelle {

inline constexpr const char* ModeGeneral = "Général";  // the planisphere and the list of maps
inline constexpr const char* ModeDetail = "Détail";    // a regional map

// Nothing nearer than this is ever chosen by a click (miles): a quarter of the globe.
inline constexpr float DistanceMaximaleClic = 5400;
// The radius shown when the window opens and put back after a wrong entry (miles).
inline constexpr const char* RayonParDefaut = "60";

// ---- Maps ----

// Picture of map n: "Carte " + (n - 1) on at least two digits + ".BMP" (map 1: "Carte 00.BMP").
std::string NomImageCarte(int numeroCarte);

// A map number that names a record of "Parametres carte": anything outside 1..nombreCartes
// (the 0 of a start-up record never written, for instance) becomes 1.
int NumeroCarteValide(int numeroCarte, int nombreCartes);

// The factors of a map record, for the picture shown at W x H layout units.
GeometrieCarte GeometrieDe(const ParametresCarte& carte, double largeur, double hauteur);

// Latitudes of the top and bottom edges, longitudes of the left and right edges of a displayed map.
struct BordsCarte {
    float LatitudeHaut = 0, LatitudeBas = 0;
    float LongitudeGauche = 0, LongitudeDroite = 0;
};
BordsCarte CalculeBordsCarte(const GeometrieCarte& carte);

struct PositionPort {
    float Latitude = 0;
    float Longitude = 0;
};

// Whether a port lies on a displayed map, edges included. A map whose right edge has the greater
// longitude spans the 180° meridian and keeps the ports on both sides of it; a map whose two edges
// have the same longitude keeps none.
bool EstDansCarte(const BordsCarte& bords, PositionPort port);

// ---- Positions of the ports ----

// The position of every port of the directory, read once, by name: for each name the first record
// of the data file that matches it, which is what a scan of the file from record 1 finds.
class PositionsAnnuaire {
public:
    PositionsAnnuaire() = default;
    explicit PositionsAnnuaire(const Annuaire& annuaire);

    // The position from the record of the entry's kind (TypePort 1: PortPrincipaux.dat,
    // 0: PortRattaches.dat); nothing when that file has no record of that name.
    std::optional<PositionPort> Position(const EntreeListePort& entree) const;

private:
    std::unordered_map<std::string, PositionPort> principaux_;
    std::unordered_map<std::string, PositionPort> rattaches_;
};

// One entry of "Liste" with its port's position (none when its record is missing).
struct PortListe {
    EntreeListePort Entree;
    std::optional<PositionPort> Position;
};
std::vector<PortListe> AssociePositions(const std::vector<EntreeListePort>& liste, const PositionsAnnuaire& positions);

// The content of "Liste" for map n: on the planisphere (n = 1) every entry of the index, in order,
// whatever its position; on a regional map the entries whose record is found and lies on the map,
// in the order of the index.
std::vector<EntreeListePort> FiltrePortsCarte(int numeroCarte, const BordsCarte& bords,
                                              const std::vector<EntreeListePort>& listePort,
                                              const PositionsAnnuaire& positions);

// SelectionnePort: rebuilds "Liste" for the map just displayed and returns it with the positions.
// On a failed write "Liste" is left as it was and the status says why.
Statut SelectionnePort(EtatApplication& etat, int numeroCarte, const GeometrieCarte& carte,
                       std::vector<PortListe>& liste);

// ChargeParametres: "Liste" := a copy of "SauvegardeListe", record for record.
Statut ChargeParametres(EtatApplication& etat);

// The records of "Liste" with their positions.
std::vector<PortListe> LitListe(EtatApplication& etat);

// 0-based position of the first entry whose name matches; none when no entry does.
std::optional<std::size_t> ChercheDansListe(const std::vector<PortListe>& liste, std::string_view nom);

// ---- Outline of a regional map on the planisphere ----

struct ContourCarte {
    // The map's edges: latitudes of its top and bottom, longitudes of its left and right edges
    // as the map's factors give them, not brought into -180..180.
    double LatitudeHaut = 0, LatitudeBas = 0, LongitudeGauche = 0, LongitudeDroite = 0;
    // The same edges on the planisphere, layout units.
    double Haut = 0, Bas = 0, Gauche = 0, Droite = 0;

    PositionPort Centre() const;
};
ContourCarte CalculeContour(const GeometrieCarte& planisphere, const ParametresCarte& carte);

// A rectangle on the planisphere, layout units.
struct CadreContour {
    double Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
};
// The frames that draw an outline: one, or two when it crosses an edge of the planisphere (the part
// beyond the left edge comes back at the right edge, and the other way round).
std::vector<CadreContour> CadresContour(const ContourCarte& contour, double largeurPlanisphere);

// CarteClique: the regional map (number >= 2) whose centre is nearest to the clicked point and
// nearer than 5400 miles; the lower number on a tie; none when no map qualifies.
std::optional<int> ChercheCarteLaPlusProche(const GeometrieCarte& planisphere,
                                            const std::vector<ParametresCarte>& cartes, PositionPort clic);

// ---- Ports near a point ----

// PortClique: the entry of "Liste" nearest to the clicked point and nearer than 5400 miles; the
// earlier entry on a tie; none when no entry qualifies (an empty list, ports all too far).
std::optional<std::size_t> CherchePortLePlusProche(const std::vector<PortListe>& liste, PositionPort clic);

// True for the characters 0 to 9.
bool Chiffrcontrole(char caractere);
// NombreControle: ControlesSaisie.h.
// The radius a text stands for: its leading digits after any spaces ("12a" -> 12, "" -> 0).
float ValeurRayon(std::string_view texte);

// The entries of "Liste" (indices, in list order) whose distance to the port named `nomReference`
// is below the radius; the port itself always is (its distance to itself is hugely negative).
// None when that port is not in the list or has no position.
std::optional<std::vector<std::size_t>> CherchePortsDansRayon(const std::vector<PortListe>& liste,
                                                              std::string_view nomReference, float rayonMilles);

// ---- Search by name ----

// The form in which a name is compared with what the user types: letters without their accents, in
// upper case, and digits; spaces, hyphens, apostrophes and every other sign dropped ("Saint-Malo",
// "st malo" -> "SAINTMALO", "STMALO"; "Île d'Aix" -> "ILEDAIX"). Text in UTF-8.
std::string CleRecherche(std::string_view texte);

// Whether a port's name holds the typed text anywhere, compared in that form. An empty text, or one
// made only of signs, matches every name.
bool NomCorrespond(std::string_view nomPort, std::string_view saisie);

// ---- The icon ----

// Top-left corner of the 100-unit icon centred on the port, from the map's top-left corner.
// With `rameneDansCarte`, a port that would fall beyond the right edge (a port east of the 180°
// meridian on a map that spans it) is placed one turn of the globe further west.
struct PlaceIcone {
    float Gauche = 0, Haut = 0;
};
inline constexpr float CoteIcone = 100;
PlaceIcone CalculePlaceIcone(const GeometrieCarte& carte, PositionPort port, bool rameneDansCarte);

// ---- Confirmation ("&Valider") ----

// The port to confirm: the name shown as selected must be a port of the directory, and an entry of
// the list of ports of the displayed map must be selected (the list position is remembered with the
// port). A refusal says so in French; nothing is written then.
inline constexpr const char* MessageAucunPort =
    "Aucun port de la carte affichée n'est sélectionné : choisissez un port sur la carte ou dans la liste.";

// "SauvegardeListe" := "Liste", then the port becomes the current port with that legal time,
// written into its own directory record as well, on that map and at that list position.
Statut ConfirmeSelection(EtatApplication& etat, std::string_view nomPort, float fuseauChoisiHeures,
                         int numeroCarte, int indexListe);

}  // namespace vendrelle
