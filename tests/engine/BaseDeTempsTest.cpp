// SPDX-License-Identifier: GPL-3.0-or-later
#include "BaseDeTemps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace vendrelle {
namespace {

// Days from 2000 January 1, 12 h, read back from the time argument.
double Jours(int annee, int mois, int jour, double heures = 0, double minutes = 0) {
    // 36525 days make a Julian century, so this turns the result back into days: midnight of 1
    // January 2000 reads -0.5.
    return SiecleJulien(annee, mois, jour, heures, minutes, 0) * 36525.0;
}

// 1900 and 2100 are centuries not divisible by 400 and so not leap, while 2000 and 2400 are.
TEST(EstAnBis, GregorianRule) {
    const struct {
        int annee, attendu;
    } cas[] = {{1996, 1}, {1900, 0}, {2000, 1}, {2100, 0}, {1582, 0}, {2004, 1}, {2003, 0}, {2400, 1}};
    for (const auto& c : cas) EXPECT_EQ(EstAnBis(c.annee), c.attendu) << c.annee;
}

// Times are midnights, half a day before noon: 1 March 2000 is 31 + 29 days on, giving 59.5, and
// 1900 begins 36524 days earlier because 1900 itself has no 29 February.
TEST(SiecleJulien, ReferenceDayCounts) {
    const struct {
        int annee, mois, jour;
        double jours;
    } cas[] = {
        {2000, 1, 1, -0.5},      {2001, 1, 1, 365.5},     {2000, 3, 1, 59.5},     {1900, 1, 1, -36524.5},
        {2100, 3, 1, 36583.5},   {1900, 3, 1, -36465.5},  {1800, 12, 31, -72684.5}, {2004, 1, 1, 1460.5},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(SiecleJulien(c.annee, c.mois, c.jour, 0, 0, 0), c.jours / 36525.0)
            << c.annee << "-" << c.mois << "-" << c.jour;
}

// std::chrono::sys_days counts proleptic Gregorian days, so its difference from 1 January 2000,
// less half a day, is the expected count; months 1, 2, 3 and 12 straddle every leap day and year
// end in the range.
TEST(SiecleJulien, EqualsTheGregorianCountOverThePickerRange) {
    using namespace std::chrono;
    const sys_days epoque = sys_days{year{2000} / 1 / 1};
    for (int annee = 1582; annee <= 9999; ++annee) {
        for (int mois : {1, 2, 3, 12}) {
            for (int jour : {1, 28}) {
                const double attendu =
                    double((sys_days{year{annee} / mois / 1} + days{jour - 1} - epoque).count()) - 0.5;
                // ASSERT stops at the first mismatch instead of reporting tens of thousands; 1e-7
                // day is under 9 ms.
                ASSERT_NEAR(Jours(annee, mois, jour), attendu, 1e-7) << annee << "-" << mois << "-" << jour;
            }
        }
    }
}

TEST(SiecleJulien, DayPastTheEndOfItsMonthRunsOn) {
    const struct {
        int annee, mois, jour, anneeN, moisN, jourN;
    } cas[] = {
        {2003, 12, 32, 2004, 1, 1}, {2004, 1, 32, 2004, 2, 1}, {2004, 2, 30, 2004, 3, 1},
        {2100, 2, 29, 2100, 3, 1},  {2000, 2, 30, 2000, 3, 1}, {2004, 12, 32, 2005, 1, 1},
        {2100, 12, 32, 2101, 1, 1}, {1900, 12, 32, 1901, 1, 1},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(Jours(c.annee, c.mois, c.jour), Jours(c.anneeN, c.moisN, c.jourN), 1e-9)
            << c.annee << "-" << c.mois << "-" << c.jour;
    // 1 January 2004 lies 366 + 3 × 365 = 1461 days after 1 January 2000, so its midnight reads
    // 1460.5.
    EXPECT_DOUBLE_EQ(Jours(2003, 12, 32), 1460.5);
}

// Hours below 0 or above 24 move the day: -10 h on 15 March is 14 h on the 14th, one case crosses
// back into 29 February, and 90 minutes carry into the hour.
TEST(SiecleJulien, HoursOutsideTheDayMoveTheInstant) {
    EXPECT_NEAR(Jours(2004, 3, 15, -10), Jours(2004, 3, 14, 14), 1e-9);
    EXPECT_NEAR(Jours(2004, 3, 15, 30), Jours(2004, 3, 16, 6), 1e-9);
    EXPECT_NEAR(Jours(2004, 3, 1, -10), Jours(2004, 2, 29, 14), 1e-9);
    EXPECT_NEAR(Jours(2003, 12, 31, 30), Jours(2004, 1, 1, 6), 1e-9);
    EXPECT_NEAR(Jours(2004, 3, 15, 12, 90), Jours(2004, 3, 15, 13, 30), 1e-9);
}

TEST(SiecleJulien, AbsurdYearsStayDefined) {
    EXPECT_TRUE(std::isfinite(SiecleJulien(2147483647, 12, 31, 0, 0, 0)));
    EXPECT_TRUE(std::isfinite(SiecleJulien(-2147483647, 1, 1, 0, 0, 0)));
}

// The cases fit table time = legal time − (FuseauLegal − FuseauTables): 14 − (2 − 1) = 13, 11 −
// 5.5 = 5.5 and 0 − 3.5 = −3.5, and VersHeureLegale undoes it.
TEST(VersHeureDesTables, ShiftsByTheZoneDifference) {
    Port port;
    port.FuseauTables = 1;
    port.FuseauLegal = 2;
    EXPECT_DOUBLE_EQ(VersHeureDesTables(port, 14), 13);
    EXPECT_DOUBLE_EQ(VersHeureLegale(port, 13), 14);
    port.FuseauTables = 0;
    port.FuseauLegal = 5.5;
    EXPECT_DOUBLE_EQ(VersHeureDesTables(port, 11), 5.5);
    EXPECT_DOUBLE_EQ(VersHeureLegale(port, 5.5), 11);
    port.FuseauTables = -3.5;
    port.FuseauLegal = 0;
    EXPECT_DOUBLE_EQ(VersHeureDesTables(port, 0), -3.5);
}

}  // namespace
}  // namespace vendrelle
