// SPDX-License-Identifier: GPL-3.0-or-later
#include "Enregistrements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Texte1252.h"

namespace vendrelle {
namespace {

// Byte-by-byte little-endian access: the layout of the file, whatever the machine.
void EcritSingle(std::uint8_t* p, float v) {
    // The float's bits are taken with memcpy, never by arithmetic, and written low byte first. So
    // 1.0f, whose bits are 0x3F800000, becomes 00 00 80 3F, and NaN bit patterns keep their bits.
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

// Rebuilds the 32 bits low byte first and copies them into the float, which is the inverse of
// EcritSingle.
float LitSingle(const std::uint8_t* p) {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= std::uint32_t(p[k]) << (8 * k);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void EcritEntier(std::uint8_t* p, std::int16_t v) {
    // Going through uint16 keeps the two's complement bits: -2 becomes 0xFFFE, written FE FF.
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t LitEntier(const std::uint8_t* p) {
    // The promoted int is narrowed back through uint16, so FE FF reads as -2 again.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Windows-1252, cut to the width, padded with spaces.
void EcritTexte(std::uint8_t* p, std::size_t largeur, const std::string& utf8) {
    // Bytes past the width are dropped and a shorter text is filled with spaces, so a 40-byte name
    // keeps its first 36 bytes. Trailing spaces of the text merge with the padding and are gone
    // once read back.
    const std::string octets = VersWindows1252(utf8);
    for (std::size_t k = 0; k < largeur; ++k) p[k] = k < octets.size() ? static_cast<std::uint8_t>(octets[k]) : 0x20;
}

// The padding spaces removed; any other byte (a control byte of a damaged file too) kept.
std::string LitTexte(const std::uint8_t* p, std::size_t largeur) {
    // Only trailing 0x20 bytes are removed. Leading spaces stay, and a field of spaces alone reads
    // as an empty string.
    std::size_t n = largeur;
    while (n > 0 && p[n - 1] == 0x20) --n;
    return VersUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

// The N floats follow one another 4 bytes apart. The ten amplitudes of a principal port fill bytes
// 12..51, which is why Situation starts at 52.
template <std::size_t N>
void EcritSingles(std::uint8_t* p, const std::array<float, N>& valeurs) {
    for (std::size_t k = 0; k < N; ++k) EcritSingle(p + 4 * k, valeurs[k]);
}

template <std::size_t N>
void LitSingles(const std::uint8_t* p, std::array<float, N>& valeurs) {
    for (std::size_t k = 0; k < N; ++k) valeurs[k] = LitSingle(p + 4 * k);
}

// Both texts go through ValeurTexte, so an empty or unreadable part counts as 0: degrees "" and
// minutes "30" give 0.5.
float DegresMinutes(std::string_view degres, std::string_view minutes, bool negatif) {
    const double v = ValeurTexte(degres) + ValeurTexte(minutes) / 60.0;
    return static_cast<float>(negatif ? -v : v);
}

}  // namespace

// b{} starts zeroed, yet every byte is then written: Fiabilite, the last field, ends at 147 + 2 =
// 149. Longitude and Latitude sit at the unaligned offsets 139 and 143, which byte-by-byte writing
// handles without care.
Bloc<PortPrincipal::Longueur> PortPrincipal::Encode() const {
    Bloc<Longueur> b{};
    std::uint8_t* p = b.data();
    EcritSingle(p + 0, FuseauTables);
    EcritSingle(p + 4, FuseauLegal);
    EcritSingle(p + 8, Zo);
    EcritSingles(p + 12, Amplitude);
    EcritSingles(p + 52, Situation);
    EcritTexte(p + 92, 36, NomPort);
    EcritTexte(p + 128, 2, LatitudeDegres);
    EcritTexte(p + 130, 2, LatitudeMinutes);
    EcritTexte(p + 132, 1, LatitudeNS);
    EcritTexte(p + 133, 3, LongitudeDegres);
    EcritTexte(p + 136, 2, LongitudeMinutes);
    EcritTexte(p + 138, 1, LongitudeEW);
    EcritSingle(p + 139, Longitude);
    EcritSingle(p + 143, Latitude);
    EcritEntier(p + 147, Fiabilite);
    return b;
}

// The caller must supply Longueur bytes from p; the size is not checked here.
PortPrincipal PortPrincipal::Decode(const std::uint8_t* p) {
    PortPrincipal r;
    r.FuseauTables = LitSingle(p + 0);
    r.FuseauLegal = LitSingle(p + 4);
    r.Zo = LitSingle(p + 8);
    LitSingles(p + 12, r.Amplitude);
    LitSingles(p + 52, r.Situation);
    r.NomPort = LitTexte(p + 92, 36);
    r.LatitudeDegres = LitTexte(p + 128, 2);
    r.LatitudeMinutes = LitTexte(p + 130, 2);
    r.LatitudeNS = LitTexte(p + 132, 1);
    r.LongitudeDegres = LitTexte(p + 133, 3);
    r.LongitudeMinutes = LitTexte(p + 136, 2);
    r.LongitudeEW = LitTexte(p + 138, 1);
    r.Longitude = LitSingle(p + 139);
    r.Latitude = LitSingle(p + 143);
    r.Fiabilite = LitEntier(p + 147);
    return r;
}

// Same scheme; the last correction ends at 123 + 4 = 127.
Bloc<PortRattache::Longueur> PortRattache::Encode() const {
    Bloc<Longueur> b{};
    std::uint8_t* p = b.data();
    EcritSingle(p + 0, FuseauLegal);
    EcritTexte(p + 4, 36, NomPort);
    EcritTexte(p + 40, 36, PortReference);
    EcritTexte(p + 76, 2, LatitudeDegres);
    EcritTexte(p + 78, 2, LatitudeMinutes);
    EcritTexte(p + 80, 1, LatitudeNS);
    EcritTexte(p + 81, 3, LongitudeDegres);
    EcritTexte(p + 84, 2, LongitudeMinutes);
    EcritTexte(p + 86, 1, LongitudeEW);
    EcritSingle(p + 87, Longitude);
    EcritSingle(p + 91, Latitude);
    EcritSingle(p + 95, CorHeurePMVE);
    EcritSingle(p + 99, CorHeurePMME);
    EcritSingle(p + 103, CorHautPMVE);
    EcritSingle(p + 107, CorHautPMME);
    EcritSingle(p + 111, CorHeureBMVE);
    EcritSingle(p + 115, CorHeureBMME);
    EcritSingle(p + 119, CorHautBMVE);
    EcritSingle(p + 123, CorHautBMME);
    return b;
}

PortRattache PortRattache::Decode(const std::uint8_t* p) {
    PortRattache r;
    r.FuseauLegal = LitSingle(p + 0);
    r.NomPort = LitTexte(p + 4, 36);
    r.PortReference = LitTexte(p + 40, 36);
    r.LatitudeDegres = LitTexte(p + 76, 2);
    r.LatitudeMinutes = LitTexte(p + 78, 2);
    r.LatitudeNS = LitTexte(p + 80, 1);
    r.LongitudeDegres = LitTexte(p + 81, 3);
    r.LongitudeMinutes = LitTexte(p + 84, 2);
    r.LongitudeEW = LitTexte(p + 86, 1);
    r.Longitude = LitSingle(p + 87);
    r.Latitude = LitSingle(p + 91);
    r.CorHeurePMVE = LitSingle(p + 95);
    r.CorHeurePMME = LitSingle(p + 99);
    r.CorHautPMVE = LitSingle(p + 103);
    r.CorHautPMME = LitSingle(p + 107);
    r.CorHeureBMVE = LitSingle(p + 111);
    r.CorHeureBMME = LitSingle(p + 115);
    r.CorHautBMVE = LitSingle(p + 119);
    r.CorHautBMME = LitSingle(p + 123);
    return r;
}

// The name takes bytes 0..35 and the type 36..37, for 38 bytes in all.
Bloc<EntreeListePort::Longueur> EntreeListePort::Encode() const {
    Bloc<Longueur> b{};
    EcritTexte(b.data(), 36, NomPort);
    EcritEntier(b.data() + 36, TypePort);
    return b;
}

EntreeListePort EntreeListePort::Decode(const std::uint8_t* p) {
    EntreeListePort r;
    r.NomPort = LitTexte(p, 36);
    r.TypePort = LitEntier(p + 36);
    return r;
}

Bloc<EtatDemarrage::Longueur> EtatDemarrage::Encode() const {
    Bloc<Longueur> b{};
    std::uint8_t* p = b.data();
    EcritTexte(p + 0, 36, NomPort);
    EcritTexte(p + 36, 36, PortReference);
    EcritSingle(p + 72, Longitude);
    EcritSingle(p + 76, Latitude);
    EcritEntier(p + 80, Fiabilite);
    EcritEntier(p + 82, TypePort);
    EcritSingle(p + 84, FuseauTables);
    EcritSingle(p + 88, FuseauLegal);
    EcritSingle(p + 92, Zo);
    EcritSingles(p + 96, Amplitude);
    EcritSingles(p + 136, Situation);
    EcritSingle(p + 176, CorHeurePMVE);
    EcritSingle(p + 180, CorHeurePMME);
    EcritSingle(p + 184, CorHautPMVE);
    EcritSingle(p + 188, CorHautPMME);
    EcritSingle(p + 192, CorHeureBMVE);
    EcritSingle(p + 196, CorHeureBMME);
    EcritSingle(p + 200, CorHautBMVE);
    EcritSingle(p + 204, CorHautBMME);
    EcritEntier(p + 208, NumeroCarte);
    EcritEntier(p + 210, IndexListe);
    // The reserved bytes are copied raw, not through the text codec, so whatever they hold comes
    // back unchanged.
    std::copy(Reserve.begin(), Reserve.end(), p + 212);
    return b;
}

EtatDemarrage EtatDemarrage::Decode(const std::uint8_t* p) {
    EtatDemarrage r;
    r.NomPort = LitTexte(p + 0, 36);
    r.PortReference = LitTexte(p + 36, 36);
    r.Longitude = LitSingle(p + 72);
    r.Latitude = LitSingle(p + 76);
    r.Fiabilite = LitEntier(p + 80);
    r.TypePort = LitEntier(p + 82);
    r.FuseauTables = LitSingle(p + 84);
    r.FuseauLegal = LitSingle(p + 88);
    r.Zo = LitSingle(p + 92);
    LitSingles(p + 96, r.Amplitude);
    LitSingles(p + 136, r.Situation);
    r.CorHeurePMVE = LitSingle(p + 176);
    r.CorHeurePMME = LitSingle(p + 180);
    r.CorHautPMVE = LitSingle(p + 184);
    r.CorHautPMME = LitSingle(p + 188);
    r.CorHeureBMVE = LitSingle(p + 192);
    r.CorHeureBMME = LitSingle(p + 196);
    r.CorHautBMVE = LitSingle(p + 200);
    r.CorHautBMME = LitSingle(p + 204);
    r.NumeroCarte = LitEntier(p + 208);
    r.IndexListe = LitEntier(p + 210);
    std::copy(p + 212, p + 222, r.Reserve.begin());
    return r;
}

// Every field is written back, the unread ones too, so encoding a decoded record restores all 164
// bytes: EchelleX ends at 160 + 4.
Bloc<ParametresCarte::Longueur> ParametresCarte::Encode() const {
    Bloc<Longueur> b{};
    std::uint8_t* p = b.data();
    EcritTexte(p + 0, 8, CodeCarte);
    EcritTexte(p + 8, 120, TitreCarte);
    EcritSingle(p + 128, Reserve1);
    EcritSingle(p + 132, Reserve2);
    EcritSingle(p + 136, Reserve3);
    EcritSingle(p + 140, Reserve4);
    EcritSingle(p + 144, RapportCarte);
    EcritSingle(p + 148, OrigineY);
    EcritSingle(p + 152, EchelleY);
    EcritSingle(p + 156, OrigineX);
    EcritSingle(p + 160, EchelleX);
    return b;
}

ParametresCarte ParametresCarte::Decode(const std::uint8_t* p) {
    ParametresCarte r;
    r.CodeCarte = LitTexte(p + 0, 8);
    r.TitreCarte = LitTexte(p + 8, 120);
    r.Reserve1 = LitSingle(p + 128);
    r.Reserve2 = LitSingle(p + 132);
    r.Reserve3 = LitSingle(p + 136);
    r.Reserve4 = LitSingle(p + 140);
    r.RapportCarte = LitSingle(p + 144);
    r.OrigineY = LitSingle(p + 148);
    r.EchelleY = LitSingle(p + 152);
    r.OrigineX = LitSingle(p + 156);
    r.EchelleX = LitSingle(p + 160);
    return r;
}

// Blanks are skipped between digits too, so "1 2.5" reads as 12.5. Reading stops at the first
// other character or at a second point: "3.5.1" gives 3.5 and "abc" gives 0.
double ValeurTexte(std::string_view texte) {
    // Blanks are skipped wherever they stand, as the editor's reading of a box does.
    std::size_t i = 0;
    auto passeBlancs = [&] {
        while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    };
    passeBlancs();
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    // Digits gathered whole and divided once at the end: "0.25" reads as exactly 25 / 100.
    double mantisse = 0;
    // A point with no digits after it leaves decimales at 0, so "12." reads as 12; ".5" reads as
    // 0.5.
    int decimales = -1;  // -1 before the point
    for (passeBlancs(); i < texte.size(); ++i, passeBlancs()) {
        const char c = texte[i];
        if (c >= '0' && c <= '9') {
            mantisse = mantisse * 10 + (c - '0');
            if (decimales >= 0) ++decimales;
        } else if (c == '.' && decimales < 0) {
            decimales = 0;
        } else {
            break;
        }
    }
    // For "0.25", mantisse is 25 and decimales is 2, so the value is 25 / 10^2 = 0.25.
    const double valeur = decimales > 0 ? mantisse / std::pow(10.0, decimales) : mantisse;
    // A lone "-" reads as -0.0.
    return negatif ? -valeur : valeur;
}

float CalculeLongitudeDecimale(std::string_view degres, std::string_view minutes, std::string_view ew) {
    // Only exactly "E" negates; "e", "" or "W" all give a positive, west longitude.
    return DegresMinutes(degres, minutes, ew == "E");
}

float CalculeLatitudeDecimale(std::string_view degres, std::string_view minutes, std::string_view ns) {
    // Likewise only exactly "S" gives a negative latitude.
    return DegresMinutes(degres, minutes, ns == "S");
}

// Any stored Longitude and Latitude are overwritten from the texts, so afterwards the two floats
// always agree with the texts.
void CalculeCoordonnees(PortPrincipal& port) {
    port.Longitude = CalculeLongitudeDecimale(port.LongitudeDegres, port.LongitudeMinutes, port.LongitudeEW);
    port.Latitude = CalculeLatitudeDecimale(port.LatitudeDegres, port.LatitudeMinutes, port.LatitudeNS);
}

void CalculeCoordonnees(PortRattache& port) {
    port.Longitude = CalculeLongitudeDecimale(port.LongitudeDegres, port.LongitudeMinutes, port.LongitudeEW);
    port.Latitude = CalculeLatitudeDecimale(port.LatitudeDegres, port.LatitudeMinutes, port.LatitudeNS);
}

}  // namespace vendrelle
