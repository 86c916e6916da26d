// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace vendrelle {
namespace {

// Distance between two phase numbers on the 28-step circle (0 and 28 are the same new moon).
int Ecart(int a, int b) {
    const int d = ((b - a) % 28 + 28) % 28;
    return d;
}
int Distance(int a, int b) { return std::min(Ecart(a, b), Ecart(b, a)); }

std::string Texte(std::chrono::sys_days jour) {
    const std::chrono::year_month_day d{jour};
    return std::to_string(int(d.year())) + "-" + std::to_string(unsigned(d.month())) + "-" +
           std::to_string(unsigned(d.day()));
}

int Phase(std::chrono::sys_days jour, double fuseau = 0) {
    const std::chrono::year_month_day d{jour};
    return PhaseDeLaLune(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())), fuseau);
}

TEST(PhaseDeLaLune, KnownNewAndFullMoons) {
    using namespace std::chrono;
    const struct {
        sys_days jour;
        int attendu;  // 0 new, 14 full
    } cas[] = {
        {year{2024} / 3 / 10, 0},  {year{2024} / 3 / 25, 14}, {year{2024} / 1 / 11, 0}, {year{2024} / 1 / 25, 14},
        {year{2024} / 10 / 2, 0},  {year{2024} / 9 / 18, 14}, {year{2000} / 1 / 21, 14}, {year{1999} / 8 / 11, 0},
    };
    for (const auto& c : cas)
        for (double fuseau : {0.0, 1.0, -5.0})
            EXPECT_LE(Distance(Phase(c.jour, fuseau), c.attendu), 1) << Texte(c.jour) << " " << fuseau;
}

TEST(PhaseDeLaLune, ConsecutiveDaysStepByZeroOneOrTwo) {
    using namespace std::chrono;
    const sys_days debut = sys_days{year{1990} / 1 / 1};
    int precedent = Phase(debut);
    bool vuZero = false, vuVingtHuit = false;
    for (int n = 1; n < 365 * 40; ++n) {
        const int numero = Phase(debut + days{n});
        ASSERT_GE(numero, 0);
        ASSERT_LE(numero, 28);
        vuZero |= numero == 0;
        vuVingtHuit |= numero == 28;
        const int pas = Ecart(precedent, numero);
        ASSERT_LE(pas, 2) << Texte(debut + days{n});
        precedent = numero;
    }
    EXPECT_TRUE(vuZero);
    EXPECT_TRUE(vuVingtHuit || vuZero);
}

TEST(PhaseDeLaLune, HalfAMonthApartIsAboutHalfTheCircle) {
    using namespace std::chrono;
    const sys_days debut = sys_days{year{2020} / 1 / 1};
    for (int n = 0; n < 3 * 365; n += 3)
        for (int ecart : {14, 15}) {
            const int d = Ecart(Phase(debut + days{n}), Phase(debut + days{n + ecart}));
            EXPECT_GE(d, 12) << n;
            EXPECT_LE(d, 16) << n;
        }
}

// The instant is the day at FuseauLegal o'clock: half a day later the moon has gained about 6 degrees
// of right ascension on the sun.
TEST(PhaseDeLaLune, OffsetIsTheHourOfTheDay) {
    for (int jour : {3, 10, 17, 24}) {
        double gain = DifferenceAscensionsDroites(2024, 3, jour, 12) - DifferenceAscensionsDroites(2024, 3, jour, 0);
        gain = std::fmod(gain + 720, 360);
        EXPECT_NEAR(gain, 6.1, 1.5) << jour;
        EXPECT_NEAR(DifferenceAscensionsDroites(2024, 3, jour, 24), DifferenceAscensionsDroites(2024, 3, jour + 1, 0),
                    1e-6);
    }
}

TEST(PhaseDeLaLune, ThirtyDaysMakeAboutOneLunation) {
    using namespace std::chrono;
    // 28 steps in 29.5 days: a month later the number has come round to within a step or two.
    const sys_days debut = sys_days{year{2024} / 1 / 1};
    for (int n = 0; n < 365; n += 7) EXPECT_LE(Distance(Phase(debut + days{n}), Phase(debut + days{n + 30})), 2) << n;
}

}  // namespace
}  // namespace vendrelle
