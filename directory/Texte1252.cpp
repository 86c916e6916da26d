// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texte1252.h"

#include <array>
#include <cstdint>

namespace vendrelle {
namespace {

// Code points of bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined keep
// their own value (C1 controls) so that any byte survives a trip through UTF-8.
constexpr std::array<char32_t, 32> Bloc80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t PointDeCode(unsigned char octet) {
    return (octet >= 0x80 && octet <= 0x9F) ? Bloc80[octet - 0x80] : char32_t(octet);
}

void AjouteUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xF0 | (c >> 18));
        sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `i` and moves `i` past it. A malformed sequence (stray
// continuation byte, truncated sequence, overlong form, surrogate, beyond U+10FFFF)
// yields nothing and moves past its first byte only.
bool LitCaractere(std::string_view texte, std::size_t& i, char32_t& c) {
    const unsigned char premier = static_cast<unsigned char>(texte[i]);
    if (premier < 0x80) {
        c = premier;
        ++i;
        return true;
    }
    int suite = 0;
    char32_t minimum = 0;
    if ((premier & 0xE0) == 0xC0) {
        suite = 1, c = premier & 0x1F, minimum = 0x80;
    } else if ((premier & 0xF0) == 0xE0) {
        suite = 2, c = premier & 0x0F, minimum = 0x800;
    } else if ((premier & 0xF8) == 0xF0) {
        suite = 3, c = premier & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + suite >= texte.size()) {  // truncated at the end of the text
        ++i;
        return false;
    }
    for (int k = 1; k <= suite; ++k) {
        const unsigned char o = static_cast<unsigned char>(texte[i + k]);
        if ((o & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        c = (c << 6) | (o & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += suite + 1;
    return true;
}

unsigned char OctetDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t k = 0; k < Bloc80.size(); ++k)
        if (Bloc80[k] == c) return static_cast<unsigned char>(0x80 + k);
    return '?';
}

char32_t MajusculeDe(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
        case 0x0161: return 0x0160;  // š
        case 0x0153: return 0x0152;  // œ
        case 0x017E: return 0x017D;  // ž
        case 0x00FF: return 0x0178;  // ÿ
        default: return c;
    }
}

// Nearly every name of a directory is plain ASCII, where both encodings are the same bytes: the fast paths
// below give exactly what the general loops give for such a text.
bool ToutAscii(std::string_view s) {
    for (char o : s)
        if (static_cast<unsigned char>(o) >= 0x80) return false;
    return true;
}

std::string_view SansEspacesAutour(std::string_view s) {
    const auto debut = s.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    const auto fin = s.find_last_not_of(' ');
    return s.substr(debut, fin - debut + 1);
}

}  // namespace

std::string VersUtf8(std::string_view octets1252) {
    if (ToutAscii(octets1252)) return std::string(octets1252);
    std::string r;
    r.reserve(octets1252.size() + octets1252.size() / 4);
    for (char o : octets1252) AjouteUtf8(r, PointDeCode(static_cast<unsigned char>(o)));
    return r;
}

std::string VersWindows1252(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        r += LitCaractere(utf8, i, c) ? static_cast<char>(OctetDe(c)) : '?';
    }
    return r;
}

std::string Majuscules1252(std::string_view octets1252) {
    std::string r(octets1252);
    for (char& o : r) {
        const char32_t c = MajusculeDe(PointDeCode(static_cast<unsigned char>(o)));
        o = static_cast<char>(OctetDe(c));
    }
    return r;
}

std::string NormaliseNom(std::string_view nom) {
    const std::string_view coeur = SansEspacesAutour(nom);
    std::string r;
    r.reserve(coeur.size());
    for (std::size_t i = 0; i < coeur.size();) {
        const std::size_t debut = i;
        char32_t c = 0;
        if (LitCaractere(coeur, i, c))
            AjouteUtf8(r, MajusculeDe(c));
        else
            r += coeur[debut];  // a malformed byte is left for the file boundary to turn into '?'
    }
    return r;
}

std::string NomStocke(std::string_view nom) {
    std::string octets = VersWindows1252(NormaliseNom(nom));
    if (octets.size() > LongueurNom) octets.resize(LongueurNom);
    return VersUtf8(SansEspacesAutour(octets));
}

std::string CleNom(std::string_view nom) {
    if (ToutAscii(nom)) {
        std::string r(SansEspacesAutour(nom));
        for (char& o : r)
            if (o >= 'a' && o <= 'z') o = static_cast<char>(o - 32);
        return r;
    }
    return Majuscules1252(SansEspacesAutour(VersWindows1252(nom)));
}

bool NomsCorrespondent(std::string_view a, std::string_view b) {
    const std::string ca = CleNom(a);
    return !ca.empty() && ca == CleNom(b);
}

int CompareNoms(std::string_view a, std::string_view b) {
    // std::string compares its chars as unsigned bytes, which is the order of the codes.
    const int c = CleNom(a).compare(CleNom(b));
    return (c > 0) - (c < 0);
}

}  // namespace vendrelle
