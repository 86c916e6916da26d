// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlesPort.h"

#include <algorithm>

#include "Texte1252.h"

namespace vendrelle {

namespace {

// Only the space character is trimmed, not tabs. A text of spaces alone, or an empty one, gives an
// empty view. For "  ab ", debut is 2 and the last non-space is at 3, so substr(2, 2) gives "ab".
std::string_view SansEspacesAutour(std::string_view s) {
    const auto debut = s.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    return s.substr(debut, s.find_last_not_of(' ') - debut + 1);
}

// The five bytes Windows-1252 leaves undefined read back as the control characters U+0081...
bool EstOctetImprimable(unsigned char o) {
    if (o < 0x20 || o == 0x7F) return false;
    return o != 0x81 && o != 0x8D && o != 0x8F && o != 0x90 && o != 0x9D;
}

// Only the numbers a prediction reads are copied into a Port, so that ProblemePort can judge a
// principal record. The name and the position texts are left out.
Port PortDe(const PortPrincipal& r) {
    Port p;
    p.TypePort = PortPrincipalType;
    p.Latitude = r.Latitude;
    p.Longitude = r.Longitude;
    p.Fiabilite = r.Fiabilite;
    p.FuseauTables = r.FuseauTables;
    p.FuseauLegal = r.FuseauLegal;
    p.Zo = r.Zo;
    p.Amplitude = r.Amplitude;
    p.Situation = r.Situation;
    return p;
}

// Same for a secondary port: the legal time zone and the eight corrections are copied, while
// FuseauTables, Zo and the constants stay at their defaults.
Port PortDe(const PortRattache& r) {
    Port p;
    p.TypePort = PortRattacheType;
    p.Latitude = r.Latitude;
    p.Longitude = r.Longitude;
    p.FuseauLegal = r.FuseauLegal;
    p.CorHeurePMVE = r.CorHeurePMVE;
    p.CorHeurePMME = r.CorHeurePMME;
    p.CorHautPMVE = r.CorHautPMVE;
    p.CorHautPMME = r.CorHautPMME;
    p.CorHeureBMVE = r.CorHeureBMVE;
    p.CorHeureBMME = r.CorHeureBMME;
    p.CorHautBMVE = r.CorHautBMVE;
    p.CorHautBMME = r.CorHautBMME;
    return p;
}

// The value of a text of digits, at most 9 of them; -1 otherwise.
long ValeurChiffres(std::string_view t) {
    // A sign, a point or an inner space gives -1. An empty text skips the loop and reads as 0.
    // Nine digits keep v under 10^9, which fits even a 32-bit long.
    t = SansEspacesAutour(t);
    if (t.size() > 9) return -1;
    long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::optional<std::string> ProblemeNomPort(std::string_view nom) {
    const std::string_view coeur = SansEspacesAutour(nom);
    // Four bytes at most per character in UTF-8: anything longer is too long without looking further.
    if (coeur.size() > 4 * LongueurNom) return "dépasse " + std::to_string(LongueurNom) + " caractères";
    // Control characters first, as typed: C0, DEL, and C1 (U+0080..U+009F, C2 80..C2 9F in UTF-8).
    for (std::size_t i = 0; i < coeur.size(); ++i) {
        const auto o = static_cast<unsigned char>(coeur[i]);
        // (b & 0xE0) == 0x80 holds only for 0x80..0x9F, so C2 80..C2 9F is caught while C2 A0 and
        // beyond pass.
        const bool c1 = o == 0xC2 && i + 1 < coeur.size() && (static_cast<unsigned char>(coeur[i + 1]) & 0xE0) == 0x80;
        if (o < 0x20 || o == 0x7F || c1) return "contient un caractère de contrôle";
    }
    const std::string octets = VersWindows1252(coeur);
    // Windows-1252 stores one byte per character, so this size is the count of characters. For
    // example, 37 accented letters take 74 UTF-8 bytes and pass the first guard, but they count 37
    // here.
    if (octets.size() > LongueurNom) return "dépasse " + std::to_string(LongueurNom) + " caractères";
    // A '?' that was not typed stands for a character Windows-1252 has no byte for, or a malformed byte.
    if (std::count(octets.begin(), octets.end(), '?') != std::count(coeur.begin(), coeur.end(), '?'))
        return "contient un caractère qui ne peut pas être enregistré dans l'annuaire";
    // The test runs on the converted bytes, so it catches a byte that lands on one of the five
    // undefined positions.
    if (!std::all_of(octets.begin(), octets.end(), [](char o) { return EstOctetImprimable(static_cast<unsigned char>(o)); }))
        return "contient un caractère de contrôle";
    return std::nullopt;
}

// Characters are counted at lead bytes only (continuation bytes are 10xxxxxx), so a multi-byte
// character is never split. With caracteres = 3, "abcd" returns "abc…" on reaching d's lead byte,
// while "abc" comes back whole with no ellipsis.
std::string ExtraitPourMessage(std::string_view texte, std::size_t caracteres) {
    std::string r;
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto o = static_cast<unsigned char>(texte[i]);
        if ((o & 0xC0) != 0x80 && n++ == caracteres) return r + "…";
        r += (o < 0x20 || o == 0x7F) ? '?' : static_cast<char>(o);
    }
    return r;
}

std::optional<std::string> ProblemePrincipal(const PortPrincipal& port) { return ProblemePort(PortDe(port)); }

std::optional<std::string> ProblemeRattache(const PortRattache& port) { return ProblemePort(PortDe(port)); }

std::optional<std::string> ProblemePositionTexte(std::string_view latitudeDegres, std::string_view latitudeMinutes,
                                                 std::string_view longitudeDegres,
                                                 std::string_view longitudeMinutes, int& champ) {
    const struct {
        std::string_view texte;
        long max;
        const char* quoi;
    } champs[] = {{latitudeDegres, long(LatitudeMaxDegres), "degrés de latitude"},
                  {latitudeMinutes, MinutesArcMax, "minutes de latitude"},
                  {longitudeDegres, long(LongitudeMaxDegres), "degrés de longitude"},
                  {longitudeMinutes, MinutesArcMax, "minutes de longitude"}};
    long valeurs[4];
    for (int k = 0; k < 4; ++k) {
        valeurs[k] = ValeurChiffres(champs[k].texte);
        // The -1 for a non-digit or more than nine digits fails the same test as a number above
        // its bound. The first field in the order of champ wins.
        if (valeurs[k] < 0 || valeurs[k] > champs[k].max) {
            champ = k;
            return std::string("les ") + champs[k].quoi + " vont de 0 à " + std::to_string(champs[k].max);
        }
    }
    // Both parts can be in range while the whole is not: 90° 30' passes the tests above, but 90 *
    // 60 + 30 = 5430 > 5400, so the minutes field is blamed.
    if (valeurs[0] * 60 + valeurs[1] > long(LatitudeMaxDegres) * 60) {
        champ = 1;
        return "une latitude ne dépasse pas " + std::to_string(long(LatitudeMaxDegres)) + "°";
    }
    // Likewise 180° 01' gives 10801 > 10800 and is reported on the longitude minutes.
    if (valeurs[2] * 60 + valeurs[3] > long(LongitudeMaxDegres) * 60) {
        champ = 3;
        return "une longitude ne dépasse pas " + std::to_string(long(LongitudeMaxDegres)) + "°";
    }
    return std::nullopt;
}

}  // namespace vendrelle
