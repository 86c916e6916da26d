// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texte1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrelle {
namespace {

TEST(Texte1252, ChaqueOctetRevientIdentiqueApresUnPassageParUtf8) {
    for (int b = 0; b < 256; ++b) {
        const std::string octet(1, static_cast<char>(b));
        EXPECT_EQ(VersWindows1252(VersUtf8(octet)), octet) << "octet " << b;
    }
}

TEST(Texte1252, OctetsDuBloc80EtLettresAccentuees) {
    struct Cas {
        unsigned char octet;
        const char* utf8;
    };
    const Cas cas[] = {
        {0x80, "€"}, {0x8A, "Š"}, {0x8C, "Œ"}, {0x92, "’"}, {0x9C, "œ"}, {0x9F, "Ÿ"},
        {0xC9, "É"}, {0xE9, "é"}, {0xE7, "ç"}, {0xA0, "\u00A0"},
        {0x81, "\u0081"},  // undefined in Windows-1252: kept as the control character
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(VersUtf8(std::string(1, static_cast<char>(c.octet))), c.utf8) << int(c.octet);
        EXPECT_EQ(VersWindows1252(c.utf8), std::string(1, static_cast<char>(c.octet))) << int(c.octet);
    }
}

TEST(Texte1252, CaractereSansOctetOuUtf8MalFormeDevientPointDInterrogation) {
    struct Cas {
        const char* entree;
        const char* attendu;
    };
    const Cas cas[] = {
        {"Ω", "?"},
        {"日本", "??"},
        {"\xC3", "?"},                 // cut at the end
        {"A\xC3" "B", "A?B"},          // cut in the middle
        {"\xFF\xFE", "??"},            // never valid in UTF-8
        {"\xC0\xAF", "??"},            // overlong '/'
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\x80", "?"},                 // stray continuation byte
        {"😀", "?"},
    };
    for (const Cas& c : cas) EXPECT_EQ(VersWindows1252(c.entree), c.attendu) << c.entree;
}

TEST(Texte1252, RegleDuNom) {
    struct Cas {
        const char* nom;
        const char* normalise;
    };
    const Cas cas[] = {
        {"  brest ", "BREST"},
        {"étel", "ÉTEL"},
        {"l'aber-wrac'h", "L'ABER-WRAC'H"},
        {"œuf ÿ š ž àâäçèêëîïôöùûü", "ŒUF Ÿ Š Ž ÀÂÄÇÈÊËÎÏÔÖÙÛÜ"},
        {"÷ ß µ", "÷ ß µ"},  // no upper case of their own in the code page
        {"   ", ""},
        {"", ""},
    };
    for (const Cas& c : cas) EXPECT_EQ(NormaliseNom(c.nom), c.normalise) << c.nom;
    EXPECT_EQ(Majuscules1252("\xE9\x9C\xFF\xF7z"), "\xC9\x8C\x9F\xF7Z");
}

TEST(Texte1252, NomStockeCoupeATrenteSixOctetsWindows1252) {
    std::string quarante;
    for (int i = 0; i < 40; ++i) quarante += "é";
    std::string trenteSix;
    for (int i = 0; i < 36; ++i) trenteSix += "É";
    EXPECT_EQ(NomStocke(quarante), trenteSix);  // 72 bytes of UTF-8, 36 in the file

    // A cut that falls just after a space leaves no space at the end of the name.
    EXPECT_EQ(NomStocke(std::string(35, 'a') + " bcd"), std::string(35, 'A'));
    EXPECT_EQ(NomStocke(" port-louis (île maurice) "), "PORT-LOUIS (ÎLE MAURICE)");
}

TEST(Texte1252, CorrespondanceDesNoms) {
    EXPECT_TRUE(NomsCorrespondent("  brest ", "BREST"));
    EXPECT_TRUE(NomsCorrespondent("étel", "ÉTEL"));
    EXPECT_FALSE(NomsCorrespondent("BREST", "BRESTE"));
    EXPECT_FALSE(NomsCorrespondent("", ""));
    EXPECT_FALSE(NomsCorrespondent("  ", ""));
}

// The key of a plain ASCII name takes a shorter road: it must be the key of the general rule, for every
// ASCII character in every place (blanks around, inside, alone; controls; both cases).
TEST(Texte1252, CleDUnNomAsciiCommeLaRegleGenerale) {
    auto regle = [](const std::string& nom) {
        const std::string octets = VersWindows1252(nom);
        const auto debut = octets.find_first_not_of(' ');
        if (debut == std::string::npos) return std::string();
        return Majuscules1252(octets.substr(debut, octets.find_last_not_of(' ') - debut + 1));
    };
    for (int a = 0; a < 128; ++a)
        for (int b = 0; b < 128; b += 3) {
            for (const std::string& nom : {std::string{char(a), char(b)}, " " + std::string{char(a), ' ', char(b)} + "  "}) {
                EXPECT_EQ(CleNom(nom), regle(nom)) << a << " " << b;
                EXPECT_EQ(VersWindows1252(VersUtf8(nom)), nom);
            }
        }
}

TEST(Texte1252, OrdreDesCodesWindows1252) {
    EXPECT_LT(CompareNoms("AUDIERNE", "brest"), 0);
    EXPECT_LT(CompareNoms("BREST", "BRESTA"), 0);  // a proper prefix first
    EXPECT_EQ(CompareNoms(" brest", "BREST "), 0);
    EXPECT_GT(CompareNoms("ÉTEL", "ZUT"), 0);       // 0xC9 comes after 'Z'
    EXPECT_LT(CompareNoms("LE CONQUET", "LE-CONQUET"), 0);  // space 0x20 before hyphen 0x2D
}

}  // namespace
}  // namespace vendrelle
