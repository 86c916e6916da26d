// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed-length records of the data files, and their byte codecs.
//
// Records are packed with no padding; Single = IEEE 754 32-bit, Integer = 16-bit signed,
// both little-endian; text fields are Windows-1252 padded on the right with spaces.
// Encode/Decode go byte by byte and never overlay a structure. In memory, texts are UTF-8
// without their padding spaces; Decode then Encode gives back every byte of any input
// (NaN and odd bit patterns of Singles, control bytes in texts included).
//
// Units: Longitude, Latitude decimal degrees (west positive, north positive); Fuseau*
// hours added to G.M.T.; Zo centimetres; Amplitude millimetres; Situation degrees;
// CorHeure* signed decimal hours; CorHaut* signed metres. Constituent order of
// Amplitude and Situation: Sa, K1, O1, Q1, M2, N2, S2, MN4, M4, MS4 (see Port.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Port.h"

namespace vendrelle {

template <std::size_t N>
using Bloc = std::array<std::uint8_t, N>;

// PortPrincipaux.dat, 149 bytes.
struct PortPrincipal {
    static constexpr std::size_t Longueur = 149;

    float FuseauTables = 0;                       // 0
    float FuseauLegal = 0;                        // 4
    float Zo = 0;                                 // 8
    std::array<float, NombreComposantes> Amplitude{};  // 12
    std::array<float, NombreComposantes> Situation{};  // 52
    std::string NomPort;                          // 92, 36 bytes
    std::string LatitudeDegres;                   // 128, 2 bytes
    std::string LatitudeMinutes;                  // 130, 2 bytes
    std::string LatitudeNS;                       // 132, 1 byte, "N" or "S"
    std::string LongitudeDegres;                  // 133, 3 bytes
    std::string LongitudeMinutes;                 // 136, 2 bytes
    std::string LongitudeEW;                      // 138, 1 byte, "W" or "E"
    float Longitude = 0;                          // 139
    float Latitude = 0;                           // 143
    std::int16_t Fiabilite = 0;                   // 147, 0..3

    Bloc<Longueur> Encode() const;
    static PortPrincipal Decode(const std::uint8_t* octets);  // reads Longueur bytes
};

// PortRattaches.dat, 127 bytes.
struct PortRattache {
    static constexpr std::size_t Longueur = 127;

    float FuseauLegal = 0;          // 0
    std::string NomPort;            // 4, 36 bytes
    std::string PortReference;      // 40, 36 bytes: NomPort of a PortPrincipal
    std::string LatitudeDegres;     // 76, 2
    std::string LatitudeMinutes;    // 78, 2
    std::string LatitudeNS;         // 80, 1
    std::string LongitudeDegres;    // 81, 3
    std::string LongitudeMinutes;   // 84, 2
    std::string LongitudeEW;        // 86, 1
    float Longitude = 0;            // 87
    float Latitude = 0;             // 91
    float CorHeurePMVE = 0;         // 95
    float CorHeurePMME = 0;         // 99
    float CorHautPMVE = 0;          // 103
    float CorHautPMME = 0;          // 107
    float CorHeureBMVE = 0;         // 111
    float CorHeureBMME = 0;         // 115
    float CorHautBMVE = 0;          // 119
    float CorHautBMME = 0;          // 123

    Bloc<Longueur> Encode() const;
    static PortRattache Decode(const std::uint8_t* octets);
};

// ListePort.Dat and the work files "Liste" and "SauvegardeListe", 38 bytes.
struct EntreeListePort {
    static constexpr std::size_t Longueur = 38;

    std::string NomPort;      // 0, 36 bytes
    std::int16_t TypePort = 0;  // 36: 1 principal (PortPrincipalType), 0 secondary

    Bloc<Longueur> Encode() const;
    static EntreeListePort Decode(const std::uint8_t* octets);
};

// Record 1 of "Demarrage", 222 bytes: every field of the current port plus ten reserved
// bytes that nobody interprets and every writer carries unchanged. Note the file order:
// Longitude (72) before Latitude (76), Fiabilite (80) before TypePort (82).
struct EtatDemarrage : Port {
    static constexpr std::size_t Longueur = 222;
    static constexpr std::size_t LongueurReserve = 10;

    // Raw bytes at 212..221; a blank record holds ten spaces.
    Bloc<LongueurReserve> Reserve = BlocEspaces();

    static Bloc<LongueurReserve> BlocEspaces() {
        Bloc<LongueurReserve> b;
        b.fill(0x20);
        return b;
    }
    Bloc<Longueur> Encode() const;
    static EtatDemarrage Decode(const std::uint8_t* octets);
};

// "Parametres carte", 164 bytes, one record per map; read only by the program.
struct ParametresCarte {
    static constexpr std::size_t Longueur = 164;

    std::string CodeCarte;    // 0, 8 bytes, not read
    std::string TitreCarte;   // 8, 120 bytes
    float Reserve1 = 0;       // 128, not read
    float Reserve2 = 0;       // 132
    float Reserve3 = 0;       // 136
    float Reserve4 = 0;       // 140
    float RapportCarte = 0;   // 144: picture width / height
    float OrigineY = 0;       // 148: fraction of the picture height
    float EchelleY = 0;       // 152: per unit of Integrale, fraction of the height
    float OrigineX = 0;       // 156: fraction of the picture width
    float EchelleX = 0;       // 160: per degree of longitude, fraction of the width

    Bloc<Longueur> Encode() const;
    static ParametresCarte Decode(const std::uint8_t* octets);
};

// The value of a typed number as the editor reads it: spaces skipped, optional sign,
// digits, optional point and digits; 0 when nothing can be read. "004" -> 4, " 29" -> 29.
double ValeurTexte(std::string_view texte);

// Derived coordinates: degrees + minutes / 60, negated for "E" (longitude, west positive)
// or "S" (latitude, north positive). 004 29 E -> -4.48333; 48 23 N -> 48.38333.
float CalculeLongitudeDecimale(std::string_view degres, std::string_view minutes, std::string_view ew);
float CalculeLatitudeDecimale(std::string_view degres, std::string_view minutes, std::string_view ns);

// Sets Longitude and Latitude of a record from its position texts.
void CalculeCoordonnees(PortPrincipal& port);
void CalculeCoordonnees(PortRattache& port);

}  // namespace vendrelle
