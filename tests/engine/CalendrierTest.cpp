// SPDX-License-Identifier: GPL-3.0-or-later
#include "Calendrier.h"

#include <gtest/gtest.h>

#include <limits>

namespace vendrelle {
namespace {

// The dates reach from 15 October 1582 to 31 December 9999, and include a leap day and a day 32
// that must first run into February.
TEST(JourDeLaSemaine, KnownDates) {
    const struct {
        Date date;
        const char* nom;
    } cas[] = {
        {{2024, 3, 5}, "mardi"},     {{2000, 1, 1}, "samedi"},    {{2004, 3, 15}, "lundi"},
        {{1582, 10, 15}, "vendredi"}, {{9999, 12, 31}, "vendredi"}, {{2100, 3, 1}, "lundi"},
        {{2004, 2, 29}, "dimanche"},  {{2004, 1, 32}, "dimanche"},  // day 32 of January is 1 February
    };
    // Comparing names keeps the test apart from which weekday JourDeLaSemaine numbers first.
    for (const auto& c : cas)
        EXPECT_EQ(NomJour(JourDeLaSemaine(c.date)), c.nom) << c.date.annee << "-" << c.date.mois << "-" << c.date.jour;
}

// The day keeps two digits, as in 05, and month names keep their accents.
TEST(FormateDateLongue, FrenchWordsWithTwoDigitDay) {
    EXPECT_EQ(FormateDateLongue({2024, 3, 5}), "mardi, 05 mars 2024");
    EXPECT_EQ(FormateDateLongue({2004, 2, 29}), "dimanche, 29 février 2004");
    EXPECT_EQ(FormateDateLongue({2003, 12, 25}), "jeudi, 25 décembre 2003");
    EXPECT_EQ(FormateMoisAnnee(2004, 8), "août 2004");
}

// Accented lowercase letters gain their capitals, œ and ÿ included, whose capitals lie outside
// Latin-1; ×, ÷ and ß have no such capital here and stay as they are.
TEST(MajusculesFrancais, AccentedLettersToo) {
    EXPECT_EQ(MajusculesFrancais("mardi, 05 mars 2024"), "MARDI, 05 MARS 2024");
    EXPECT_EQ(MajusculesFrancais("dimanche, 29 février 2004"), "DIMANCHE, 29 FÉVRIER 2004");
    EXPECT_EQ(MajusculesFrancais("saint-valéry-en-caux à l'île d'oléron"), "SAINT-VALÉRY-EN-CAUX À L'ÎLE D'OLÉRON");
    EXPECT_EQ(MajusculesFrancais("çà où œuf ÿ ë ï ü ô"), "ÇÀ OÙ ŒUF Ÿ Ë Ï Ü Ô");
    EXPECT_EQ(MajusculesFrancais("× ÷ ß É 1-2"), "× ÷ ß É 1-2");
    // PremiereMajuscule raises only the first letter.
    EXPECT_EQ(PremiereMajuscule("lundi, 01 mars :"), "Lundi, 01 mars :");
}

// -0.5 keeps its minus though the hours read 00, and 0.9999 h is 59.994 minutes, which rounds to
// 60 and carries into +01 00.
TEST(TexteDecalage, SignHoursAndMinutes) {
    const struct {
        double fuseau;
        const char* texte;
    } cas[] = {
        {1, "+01Heures 00Min"},   {-3.5, "-03Heures 30Min"}, {0, "+00Heures 00Min"}, {5.5, "+05Heures 30Min"},
        {-0.5, "-00Heures 30Min"}, {13, "+13Heures 00Min"},  {-13, "-13Heures 00Min"}, {0.9999, "+01Heures 00Min"},
    };
    for (const auto& c : cas) EXPECT_EQ(TexteDecalage(c.fuseau), c.texte) << c.fuseau;
}

// NaN and infinite offsets still give a text, and infinities start with their own sign.
TEST(TexteDecalage, DamagedOffsetsGiveAText) {
    EXPECT_FALSE(TexteDecalage(std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_EQ(TexteDecalage(1e30).front(), '+');
    EXPECT_EQ(TexteDecalage(-std::numeric_limits<double>::infinity()).front(), '-');
}

// Day 0 is the last day of the month before, month 13 is January of the next year, and in leap
// 2004 day 366 of January is 31 December while day 367 runs into 2005.
TEST(NormaliseDate, DaysRunIntoNeighbouringMonths) {
    const struct {
        int annee, mois, jour;
        Date attendu;
    } cas[] = {
        {2003, 12, 32, {2004, 1, 1}}, {2004, 1, 32, {2004, 2, 1}},  {2004, 2, 30, {2004, 3, 1}},
        {2100, 2, 29, {2100, 3, 1}},  {2004, 1, 0, {2003, 12, 31}}, {2004, 3, 0, {2004, 2, 29}},
        {2004, 13, 1, {2005, 1, 1}},  {2004, 1, 366, {2004, 12, 31}}, {2004, 1, 367, {2005, 1, 1}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NormaliseDate(c.annee, c.mois, c.jour), c.attendu) << c.annee << "-" << c.mois << "-" << c.jour;
    EXPECT_EQ(JourSuivant({2004, 12, 31}), (Date{2005, 1, 1}));
}

}  // namespace
}  // namespace vendrelle
