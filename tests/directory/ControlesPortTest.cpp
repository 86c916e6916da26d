// SPDX-License-Identifier: GPL-3.0-or-later
// What may enter the directory: names, positions typed as texts, records within their ranges.
#include "ControlesPort.h"

#include <gtest/gtest.h>

#include <limits>

namespace vendrelle {
namespace {

TEST(ProblemeNomPort, SeulementDesCaracteresImprimablesEtAuPlus36) {
    const struct {
        std::string nom;
        const char* probleme;  // the start of the message, or nullptr when accepted
    } cas[] = {
        {"BREST", nullptr},
        {"  île d'yeu ", nullptr},
        {"L'ABER-WRAC'H (PORT ?)", nullptr},  // a typed '?' is a character like another
        {"ŒUVRE € Ÿ", nullptr},                // letters and signs of Windows-1252 above 0x7F
        {std::string(36, 'A'), nullptr},
        {"  " + std::string(36, 'A') + "  ", nullptr},  // outer spaces are not part of the name
        {std::string(37, 'A'), "dépasse 36 caractères"},
        {std::string(120000, 'A'), "dépasse 36 caractères"},
        {std::string(30, 'A') + std::string("\xC3\xA9", 2) + std::string(6, 'B'), "dépasse 36 caractères"},
        {std::string("BR\0ST", 5), "contient un caractère de contrôle"},
        {"BR\tST", "contient un caractère de contrôle"},
        {"BREST\n", "contient un caractère de contrôle"},
        {"\x1B[31mROUGE", "contient un caractère de contrôle"},
        {"DEL\x7F", "contient un caractère de contrôle"},
        {"C1 \xC2\x85", "contient un caractère de contrôle"},       // U+0085
        {"C1 \xC2\x81", "contient un caractère de contrôle"},       // U+0081, a byte 1252 leaves undefined
        {"\xE2\x82\xAC\xE2\x98\x83", "contient un caractère qui ne peut"},  // a snowman has no 1252 byte
        {"MAL\xC3", "contient un caractère qui ne peut"},           // malformed UTF-8
        {"\xFF\xFE", "contient un caractère qui ne peut"},
    };
    for (const auto& c : cas) {
        const auto m = ProblemeNomPort(c.nom);
        if (!c.probleme) {
            EXPECT_FALSE(m) << c.nom << " : " << *m;
        } else {
            ASSERT_TRUE(m) << c.nom;
            EXPECT_EQ(m->rfind(c.probleme, 0), 0u) << *m;
        }
    }
}

TEST(ExtraitPourMessage, CourtEtImprimable) {
    EXPECT_EQ(ExtraitPourMessage("BREST"), "BREST");
    EXPECT_EQ(ExtraitPourMessage(std::string("A\0B\x1B", 4)), "A?B?");
    EXPECT_EQ(ExtraitPourMessage(std::string(100000, '0'), 5), "00000…");
    EXPECT_EQ(ExtraitPourMessage("éééé", 2), "éé…");  // characters, not bytes
}

TEST(ProblemePositionTexte, LesDegresEtLesMinutesDansLeursBornes) {
    const struct {
        const char *latD, *latM, *lonD, *lonM;
        int champ;  // -1 when accepted
    } cas[] = {
        {"48", "23", "004", "29", -1}, {"90", "00", "180", "00", -1}, {"00", "00", "000", "00", -1},
        {"", "", "", "", -1},  // empty boxes read as 0, as the editor reads them
        {"96", "00", "004", "29", 0},  {"48", "60", "004", "29", 1}, {"90", "01", "004", "29", 1},
        {"48", "23", "999", "29", 2},  {"48", "23", "181", "00", 2}, {"48", "23", "004", "99", 3},
        {"48", "23", "180", "30", 3},  {"4x", "23", "004", "29", 0}, {"48", "23", "-04", "29", 2},
    };
    for (const auto& c : cas) {
        int champ = -1;
        const auto m = ProblemePositionTexte(c.latD, c.latM, c.lonD, c.lonM, champ);
        EXPECT_EQ(m.has_value(), c.champ >= 0) << c.latD << " " << c.latM << " " << c.lonD << " " << c.lonM;
        if (m) {
            EXPECT_EQ(champ, c.champ) << *m;
        }
    }
}

TEST(ProblemeEnregistrement, CeQuUnePredictionLit) {
    PortPrincipal p;
    p.Zo = 430;
    p.Amplitude[M2] = 2050;
    EXPECT_FALSE(ProblemePrincipal(p));
    p.Zo = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ProblemePrincipal(p).value_or("").rfind("Zo vaut nan", 0), 0u);
    p.Zo = 430;
    p.Fiabilite = 30000;
    EXPECT_TRUE(ProblemePrincipal(p));

    PortRattache r;
    r.CorHeurePMVE = -2.5f;
    EXPECT_FALSE(ProblemeRattache(r));
    r.CorHeurePMVE = -1e8f;
    EXPECT_EQ(ProblemeRattache(r).value_or("").rfind("CorHeurePMVE", 0), 0u);
    r.CorHeurePMVE = 0;
    r.Latitude = 96;
    EXPECT_EQ(ProblemeRattache(r).value_or("").rfind("Latitude", 0), 0u);
}

}  // namespace
}  // namespace vendrelle
