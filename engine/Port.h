// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current port as the engine sees it: every field of the start-up record except
// its reserved bytes, and the port's complete constants when the directory has them.
// Texts are UTF-8 here; the record layer converts to Windows-1252.
//
// Units and conventions:
//   Latitude   decimal degrees, north positive
//   Longitude  decimal degrees, WEST positive, east negative
//   FuseauTables, FuseauLegal  hours added to G.M.T. (multiples of 0.5)
//   Zo         centimetres above chart datum
//   Amplitude  millimetres, Situation degrees, constituent order below
//   CorHeure*  signed decimal hours, CorHaut* signed metres
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vendrelle {

// Slots of Amplitude and Situation, 0-based (constituent n of the records is slot n - 1).
enum Composante : int { Sa = 0, K1 = 1, O1 = 2, Q1 = 3, M2 = 4, N2 = 5, S2 = 6, MN4 = 7, M4 = 8, MS4 = 9 };
inline constexpr int NombreComposantes = 10;

class JeuComplet;

inline constexpr int16_t PortPrincipalType = 1;
inline constexpr int16_t PortRattacheType = 0;

struct Port {
    std::string NomPort;
    int16_t TypePort = 0;
    std::string PortReference;
    float Latitude = 0;
    float Longitude = 0;
    int16_t Fiabilite = 0;
    float FuseauTables = 0;
    float FuseauLegal = 0;
    float Zo = 0;
    std::array<float, NombreComposantes> Amplitude{};
    std::array<float, NombreComposantes> Situation{};
    float CorHeurePMVE = 0;
    float CorHeurePMME = 0;
    float CorHautPMVE = 0;
    float CorHautPMME = 0;
    float CorHeureBMVE = 0;
    float CorHeureBMME = 0;
    float CorHautBMVE = 0;
    float CorHautBMME = 0;
    int16_t NumeroCarte = 0;
    int16_t IndexListe = 0;
    // Every constituent of the station (HauteurComplete.h), of the port itself or of a secondary port's
    // reference port; none: the heights come from the ten constituents above. Never part of a record.
    // The coefficient and the type of tide always use the ten.
    std::shared_ptr<const JeuComplet> Complet;

    bool EstPrincipal() const { return TypePort != PortRattacheType; }
    // Hours to add to a legal time to reach the time of the tables.
    double DecalageTablesMoinsLegal() const { return double(FuseauTables) - double(FuseauLegal); }
};

}  // namespace vendrelle
