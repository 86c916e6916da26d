// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extremes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "Hauteur.h"
#include "PortsEssai.h"

namespace vendrelle {
namespace {

// Height of a port on one day, the scan time being seconds from that day's midnight (table time).
FonctionHauteur HauteurDuJour(const Port& port, int annee, int mois, int jour) {
    // The port is captured by copy, so the function stays valid after a temporary Port is gone;
    // the hour and minute arguments are fixed at 0 and the scan time goes in last.
    return [port, annee, mois, jour](double t) { return CalculeHauteurDeBase(port, annee, mois, jour, 0, 0, t); };
}

// A curve drawn straight between given (seconds, metres) points, level before the first and after the last.
FonctionHauteur Lineaire(std::vector<std::pair<double, double>> points) {
    // Points must come in rising time order with distinct times; between (3600, 2.0) and (5400,
    // 1.5), for example, t = 4500 gives 1.75.
    return [points](double t) {
        if (t <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            // An exact hit returns the point's own height, so a peak placed on a sample time is
            // read with no interpolation error.
            if (t == points[i].first) return points[i].second;
            if (t < points[i].first) {
                const auto [t0, h0] = points[i - 1];
                const auto [t1, h1] = points[i];
                return h0 + (h1 - h0) * (t - t0) / (t1 - t0);
            }
        }
        return points.back().second;
    };
}

void AttendExtreme(const Extreme& e, const char* nature, double minutes, double hauteur) {
    EXPECT_EQ(e.Nature, nature);
    // Times are compared exactly because they are whole minutes; heights get a tiny tolerance.
    EXPECT_EQ(e.TempsMinutes, minutes);
    EXPECT_NEAR(e.Hauteur, hauteur, 1e-12);
}

// The day's high waters of a principal port, as the daily curve finds them: from ten hours before
// midnight to the next midnight, extremes before midnight dropped.
std::vector<float> CoefficientsDuJour(const Port& port, int annee, int mois, int jour) {
    std::vector<float> coefs;
    // The 0.0 cut-off drops the extremes found in the ten hours before midnight, and each kept
    // high water gets its coefficient at its own minute.
    for (const Extreme& e : RechercheExtremes(-36000, 86400, HauteurDuJour(port, annee, mois, jour), {}, 0.0))
        if (e.EstPleineMer()) coefs.push_back(CalculeCoef(port, annee, mois, jour, 0, e.TempsMinutes, 0));
    return coefs;
}

// With only M2 there is no spring–neap swing, so a month of coefficients stays within a narrow
// band.
TEST(CalculeCoef, PureM2PortStaysNear121To129) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[M2] = 1000;
    float plusPetit = 1e9f, plusGrand = -1e9f;
    for (int jour = 1; jour <= 31; ++jour)
        for (float c : CoefficientsDuJour(port, 1990, 1, jour)) {
            plusPetit = std::min(plusPetit, c);
            plusGrand = std::max(plusGrand, c);
        }
    EXPECT_NEAR(plusPetit, 121, 1.0);
    EXPECT_NEAR(plusGrand, 129, 1.0);
}

// The L2 and node terms move a pure M2 high water by at most 1/35 + 1/27 of its amplitude, which
// bounds the coefficient over the whole 18.6-year cycle of the node.
TEST(CalculeCoef, PureM2PortWithinItsTermBoundsOverANodalCycle) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[M2] = 1000;
    const double borneBasse = 120.0;
    // 1/35 + 1/27 ≈ 0.0656, so the upper bound is 120 × 1.0656 / 0.9344 ≈ 136.9.
    const double borneHaute = 120.0 * (1 + 1 / 35.0 + 1 / 27.0) / (1 - 1 / 35.0 - 1 / 27.0);
    // Twenty years, sampled three times each, cover more than one nodal cycle.
    for (int annee = 1990; annee <= 2009; ++annee)
        for (int mois : {2, 6, 10})
            for (float c : CoefficientsDuJour(port, annee, mois, 11)) {
                EXPECT_GE(c, borneBasse - 0.01) << annee << "-" << mois;
                EXPECT_LE(c, borneHaute) << annee << "-" << mois;
            }
}

TEST(CalculeCoef, SpringsAndNeapsOfMarch2004) {
    const Port port = essai::PortVivesMortes();
    float plusPetit = 1e9f, plusGrand = -1e9f;
    int pleinesMers = 0;
    for (int jour = 1; jour <= 31; ++jour)
        for (float c : CoefficientsDuJour(port, 2004, 3, jour)) {
            plusPetit = std::min(plusPetit, c);
            plusGrand = std::max(plusGrand, c);
            ++pleinesMers;
        }
    // 31 days at about 1.93 high waters a day give close to 60.
    EXPECT_GE(pleinesMers, 58);  // about two a day
    EXPECT_NEAR(plusPetit, 33, 1.0);
    EXPECT_NEAR(plusGrand, 122, 1.0);
}

// Only diurnal amplitudes are set, and the coefficient is then exactly 0.
TEST(CalculeCoef, NoSemiDiurnalAmplitudeGivesZero) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[K1] = 500;
    port.Amplitude[O1] = 300;
    EXPECT_EQ(CalculeCoef(port, 2004, 3, 15, 12, 0, 0), 0.0f);
}

TEST(CalculeCoef, MeanLevelAndOtherSpeciesDoNotEnter) {
    Port semi = essai::PortVivesMortes();
    Port charge = semi;
    charge.Zo = 900;
    charge.Amplitude[K1] = 700;
    charge.Amplitude[M4] = 300;
    charge.Amplitude[Sa] = 200;
    // The equality is exact, so the mean level, K1, M4 and Sa must leave the coefficient entirely
    // untouched.
    EXPECT_EQ(CalculeCoef(semi, 2004, 3, 15, 7, 30, 0), CalculeCoef(charge, 2004, 3, 15, 7, 30, 0));
}

// A pure M2 tide repeats every 745 minutes, with a turn every 372.5; ten days and ten hours hold
// about 40 turns, hence at least 36.
TEST(RechercheExtremes, PureSemiDiurnalAlternatesEvery12h25) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[M2] = 1000;
    const auto liste = RechercheExtremes(-36000, 10 * 86400, HauteurDuJour(port, 2024, 5, 1), {}, 0.0);
    ASSERT_GE(liste.size(), 36u);
    for (size_t i = 1; i < liste.size(); ++i) {
        EXPECT_NE(liste[i].Nature, liste[i - 1].Nature) << i;
        EXPECT_NEAR(liste[i].TempsMinutes - liste[i - 1].TempsMinutes, 372.5, 5) << i;
        if (i >= 2) {
            EXPECT_NEAR(liste[i].TempsMinutes - liste[i - 2].TempsMinutes, 745, 3) << i;
        }
        // For each pair, the member that is a high water must stand well above the 4.0 level of
        // this port.
        EXPECT_GT(liste[i].EstPleineMer() ? liste[i].Hauteur : liste[i - 1].Hauteur, 4.9);
    }
}

// Comparing the first sample with a starting height of 0 and a zero slope makes it look like a
// rise out of a low water 20 s before the start; the next level sample ends that rise as a high
// water at the start itself.
TEST(RechercheExtremes, FlatCurveGivesOnlyTheTwoStartingTurns) {
    const auto plat = HauteurDuJour(essai::PortPrincipal(400), 2004, 3, 15);
    const auto liste = RechercheExtremes(-36000, 86400, plat);
    ASSERT_EQ(liste.size(), 2u);
    AttendExtreme(liste[0], BasseMer, -600, 0.0);  // the sample before the first, at height 0
    AttendExtreme(liste[1], PleineMer, -600, 4.0);
    EXPECT_EQ(liste[0].TempsSecondes, -36020);
    EXPECT_EQ(liste[1].TempsSecondes, -36000);
    // Both starting turns fall at minute -600, so a cut-off at 0 leaves nothing.
    EXPECT_TRUE(RechercheExtremes(-36000, 86400, plat, {}, 0.0).empty());
}

// The high water at 3600 s (2.0) is rejected by the 2.5 at 10800 s, the low water at 5400 s by the
// fall below 1.5 within six hours, and the starting turn at minute -20 by the cut-off.
TEST(RechercheExtremes, HigherHighWaterWithinSixHoursRejectsTheFirst) {
    const auto courbe = Lineaire({{-1200, 1.0}, {3600, 2.0}, {5400, 1.5}, {10800, 2.5}, {36000, 0.2}});
    const auto liste = RechercheExtremes(-1200, 50000, courbe, {}, 0.0);
    ASSERT_EQ(liste.size(), 2u);
    AttendExtreme(liste[0], PleineMer, 180, 2.5);
    AttendExtreme(liste[1], BasseMer, 600, 0.2);
}

// Two high waters more than six hours apart with only a rejected low water between them: the list keeps
// the higher. Mirrored, the same shape tests two low waters and keeps the lower.
// The six hours are a closed interval: a higher sample exactly six hours after a high water rejects it,
// one sample later it does not (a low water lies between them).
TEST(RechercheExtremes, SixHoursIncludeTheirLastSample) {
    const struct {
        double pointe;
        size_t nombre;
        const char* premiere;
        double minutes;
    } cas[] = {{21600, 3, BasseMer, 180}, {21620, 4, PleineMer, 0}};
    for (const auto& c : cas) {
        // The ±20 s shoulders at 1.9 make the peak a single sample, so its exact time alone
        // decides whether the high water at 0 s is rejected; the dip to 0.5 is never undercut and
        // stays as a low water.
        const auto courbe = Lineaire({{-1200, 1.0}, {0, 2.0}, {10800, 0.5}, {c.pointe - 20, 1.9}, {c.pointe, 2.5},
                                      {c.pointe + 20, 1.9}, {c.pointe + 3600, 0.6}});
        const auto liste = RechercheExtremes(-1200, 50000, courbe, {}, 0.0);
        ASSERT_EQ(liste.size(), c.nombre) << c.pointe;
        AttendExtreme(liste[0], c.premiere, c.minutes, c.premiere == BasseMer ? 0.5 : 2.0);
        // The second-to-last entry is the peak, since a final low water follows it; 21620 / 60
        // rounds to 360.
        AttendExtreme(liste[liste.size() - 2], PleineMer, std::nearbyint(c.pointe / 60), 2.5);
    }
}

// The low water at 7200 s is rejected because 0.5 comes within six hours, leaving two high waters
// in a row; the merge keeps the higher one, 3.2 at 23400 s (390 min) or the first 3.0 at 0 min.
// The mirror flips heights around 2 so that low waters take the same path.
TEST(RechercheExtremes, SuccessiveExtremesOfOneKindMerge) {
    const struct {
        double secondeHauteur;
        bool miroir;
        double minutesGarde, hauteurGardee;
    } cas[] = {
        {3.2, false, 390, 3.2},
        {2.9, false, 0, 3.0},
        {3.2, true, 390, 4 - 3.2},
        {2.9, true, 0, 4 - 3.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.secondeHauteur << (c.miroir ? " mirrored" : ""));
        std::vector<std::pair<double, double>> points = {
            {-1200, 2.0}, {0, 3.0}, {7200, 1.0}, {23400, c.secondeHauteur}, {27000, 0.5}};
        if (c.miroir)
            for (auto& p : points) p.second = 4 - p.second;
        const auto liste = RechercheExtremes(-1200, 60000, Lineaire(points), {}, 0.0);
        ASSERT_EQ(liste.size(), 2u);
        AttendExtreme(liste[0], c.miroir ? BasseMer : PleineMer, c.minutesGarde, c.hauteurGardee);
        AttendExtreme(liste[1], c.miroir ? PleineMer : BasseMer, 450, c.miroir ? 3.5 : 0.5);
    }
}

TEST(RechercheExtremes, CutOffDropsExtremesBeforeItsMinute) {
    const struct {
        double secondesPM;
        bool garde;
        double minutes;
    } cas[] = {{-40, false, -1}, {-20, true, 0}, {0, true, 0}, {60, true, 1}};
    for (const auto& c : cas) {
        const auto courbe = Lineaire({{-1200, 1.0}, {c.secondesPM, 3.0}, {c.secondesPM + 30000, 0.5}});
        const auto liste = RechercheExtremes(-1200, 40000, courbe, {}, 0.0);
        ASSERT_EQ(liste.size(), c.garde ? 2u : 1u) << c.secondesPM;
        if (c.garde) AttendExtreme(liste[0], PleineMer, c.minutes, 3.0);
        EXPECT_EQ(liste.back().Nature, BasseMer);
    }
}

TEST(RechercheExtremes, SampleActionSeesEveryTwentySeconds) {
    std::vector<std::pair<double, double>> echantillons;
    const auto hauteur = HauteurDuJour(essai::PortComplet(), 2004, 3, 15);
    RechercheExtremes(-36000, 86400, hauteur, [&](double t, double h) { echantillons.emplace_back(t, h); });
    // Both ends are included: 122400 / 20 + 1 = 6121 samples, each exactly the curve's height at
    // -36000 + 20 i.
    ASSERT_EQ(echantillons.size(), (86400 + 36000) / 20 + 1u);
    for (size_t i = 0; i < echantillons.size(); ++i) {
        ASSERT_EQ(echantillons[i].first, -36000 + 20.0 * double(i));
        ASSERT_EQ(echantillons[i].second, hauteur(echantillons[i].first));
    }
}

// The search written plainly, slot by slot, every height asked of the curve again.
std::vector<Extreme> RechercheSansMemoire(double debut, double fin, const FonctionHauteur& hauteur,
                                          std::optional<double> coupure,
                                          std::vector<std::pair<double, double>>* echantillons) {
    // Slot 0 stays unused so that slots[n - 1] can be read when n is 1; the result starts at slot
    // 1.
    std::vector<Extreme> slots(64);
    size_t n = 1;
    // X is the sign of the last step and Y the last height, both starting at 0, which is why the
    // first sample counts as a turn.
    int X = 0;
    double Y = 0;
    auto signe = [](double x) { return (x > 0) - (x < 0); };
    for (double t = debut; t <= fin; t += 20) {
        double h = hauteur(t);
        echantillons->emplace_back(t, h);
        int Z = signe(h - Y);
        // A change in the sign of the slope puts the turn at the previous sample, rounded to a
        // whole second.
        if (Z != X) {
            const double t0 = std::nearbyint(t - 20);
            // A rise that stops is a maximum; so is a fall that follows a zero slope, while a rise
            // that follows a zero slope is a minimum.
            const bool maximum = X == 1 || (X == 0 && Z == -1);
            bool rejete = false;
            // Confirmation looks up to t0 + 21600 inclusive, the closed six hours; a maximum is
            // rejected only by a strictly higher sample, a minimum only by a strictly lower one.
            for (double u = maximum ? t0 + 20 : t0; u <= t0 + 21600 && !rejete; u += 20)
                rejete = maximum ? hauteur(u) > Y : hauteur(u) < Y;
            if (!rejete) {
                slots[n].Nature = maximum ? PleineMer : BasseMer;
                slots[n].TempsSecondes = static_cast<long long>(t0);
                slots[n].TempsMinutes = std::nearbyint(t0 / 60);
                slots[n].Hauteur = Y;
                // Two turns of one kind in a row collapse into one that holds the more extreme
                // height, and --n frees the newer slot.
                if (n > 1 && slots[n - 1].Nature == slots[n].Nature) {
                    if (maximum ? Y > slots[n - 1].Hauteur : Y < slots[n - 1].Hauteur) slots[n - 1] = slots[n];
                    --n;
                }
                // The cut-off is applied after merging, so a merged extreme before the cut-off
                // minute is dropped as well.
                if (coupure && slots[n].TempsMinutes < *coupure) --n;
                n = std::max<size_t>(n + 1, 1);
            }
            // Because t0 is rounded, t0 + 20 differs from t when the start is not a whole second:
            // a start at 30.5 makes t0 = 10 and moves the scan onto the whole-second grid 30, 50,
            // and so on.
            t = t0 + 20;
            h = hauteur(t);
            Z = signe(h - Y);
        }
        Y = h;
        X = Z;
    }
    return {slots.begin() + 1, slots.begin() + static_cast<long>(n)};
}

// RechercheExtremes must match RechercheSansMemoire exactly, in its extremes and in the samples it
// hands to the action, for a mixed tide, a fractional start, a week with no cut-off, a half-second
// start and a merge.
TEST(RechercheExtremes, ReusedHeightsChangeNothing) {
    const Port complet = essai::PortComplet();
    const Port vivesMortes = essai::PortVivesMortes();
    const struct {
        const char* nom;
        FonctionHauteur hauteur;
        double debut, fin;
        std::optional<double> coupure;
    } cas[] = {
        {"daily curve, mixed tide", HauteurDuJour(complet, 2004, 3, 15), -36000, 86400, 0.0},
        {"secondary-port window, odd start", HauteurDuJour(vivesMortes, 2004, 3, 15), 60 * 0.3333 - 84000,
         130000 + 3600 * 1.7, std::nullopt},
        {"a week, no cut-off", HauteurDuJour(complet, 1999, 12, 28), 0, 7 * 86400, std::nullopt},
        {"start on a half second", HauteurDuJour(complet, 2004, 3, 15), 30.5, 86400, std::nullopt},
        {"merging shape", Lineaire({{-1200, 2.0}, {0, 3.0}, {7200, 1.0}, {23400, 3.2}, {27000, 0.5}}), -1200, 60000,
         0.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::pair<double, double>> vus, vusReference;
        const auto liste = RechercheExtremes(c.debut, c.fin, c.hauteur,
                                             [&](double t, double h) { vus.emplace_back(t, h); }, c.coupure);
        const auto reference = RechercheSansMemoire(c.debut, c.fin, c.hauteur, c.coupure, &vusReference);
        ASSERT_EQ(liste.size(), reference.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            EXPECT_EQ(liste[i].Nature, reference[i].Nature) << i;
            EXPECT_EQ(liste[i].TempsMinutes, reference[i].TempsMinutes) << i;
            EXPECT_EQ(liste[i].TempsSecondes, reference[i].TempsSecondes) << i;
            EXPECT_EQ(liste[i].Hauteur, reference[i].Hauteur) << i;
        }
        // Equal sample lists show that the action also sees the same times after the grid has
        // moved.
        EXPECT_EQ(vus, vusReference);
    }
}

// Without timing anything: the six-hour confirmations reuse the scan's heights, so the curve is asked
// for each instant about once instead of several hundred times per extreme.
TEST(RechercheExtremes, EachInstantIsComputedAboutOnce) {
    std::map<double, int> appels;
    const auto hauteur = HauteurDuJour(essai::PortComplet(), 2004, 3, 15);
    const auto liste = RechercheExtremes(-36000, 86400, [&](double t) {
        ++appels[t];
        return hauteur(t);
    });
    ASSERT_GE(liste.size(), 4u);
    size_t total = 0;
    for (const auto& [t, nombre] : appels) {
        // RechercheSansMemoire re-asks up to 1080 samples at every turn; here any instant may be
        // asked twice at most, and only two instants in the whole day may be asked twice.
        EXPECT_LE(nombre, 2) << t;
        total += size_t(nombre);
    }
    EXPECT_LE(total, appels.size() + 2);
}

TEST(RechercheExtremes, AbsurdBoundsEndAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    int appels = 0;
    const FonctionHauteur hauteur = [&](double) {
        ++appels;
        return 1.0;
    };
    // NaN or infinite bounds, a start too far back, and values so large that t + 20 equals t must
    // all end without asking the curve for a single height.
    const std::pair<double, double> bornes[] = {{nan, 86400}, {0, nan}, {-inf, 0}, {0, inf}, {1e30, 2e30}, {-1e30, 0}};
    for (const auto& [debut, fin] : bornes) EXPECT_TRUE(RechercheExtremes(debut, fin, hauteur).empty());
    EXPECT_EQ(appels, 0);
    // A curve that gives NaN yields a list of ordinary texts and times, without looping.
    const auto liste = RechercheExtremes(0, 3600, [](double) { return std::numeric_limits<double>::quiet_NaN(); });
    // With NaN heights, every entry must still be a high or a low water.
    for (const Extreme& e : liste) EXPECT_TRUE(e.Nature == PleineMer || e.Nature == BasseMer);
}

// The cases fit F = (K1 + O1) / (M2 + S2): 3 and above is diurnal, 1.5 up to 3 mixed, 0.25 up to
// 1.5 semi-diurnal with a diurnal inequality, and below 0.25 semi-diurnal; for example 125 / 500 =
// 0.25 and 124 / 500 = 0.248.
TEST(TypeDeMaree, ThresholdsOfTheFormFactor) {
    const struct {
        float K1, O1, M2, S2;
        const char* attendu;
    } cas[] = {
        {3, 0, 1, 0, "Marée diurne."},
        {2.99f, 0, 1, 0, "Marée mixte."},
        {1.5f, 0, 1, 0, "Marée mixte."},
        {1.49f, 0, 1, 0, "Marée semi-diurne à inégalité diurne."},
        {100, 25, 300, 200, "Marée semi-diurne à inégalité diurne."},  // exactly 0.25
        {100, 24, 300, 200, "Marée semi-diurne."},
        {0, 0, 500, 0, "Marée semi-diurne."},
        {50, 10, 0, 0, "Marée diurne."},  // no semi-diurnal part: F = 1000
        {0, 0, 0, 0, "Marnage inférieur à 50 cm."},
    };
    for (const auto& c : cas) {
        Port port = essai::PortPrincipal(400);
        port.Amplitude[K1] = c.K1;
        port.Amplitude[O1] = c.O1;
        port.Amplitude[M2] = c.M2;
        port.Amplitude[S2] = c.S2;
        EXPECT_EQ(TypeDeMaree(port), c.attendu) << c.K1 << " " << c.O1 << " " << c.M2 << " " << c.S2;
    }
}

// With no amplitude at all F is still 1000, yet the small-range text wins; any non-zero amplitude,
// even Sa, gives diurnal because F stays 1000.
TEST(TypeDeMaree, NoAmplitudeAtAllWhateverTheFactor) {
    Port port = essai::PortPrincipal(400);
    EXPECT_EQ(FacteurForme(port), 1000.0f);
    EXPECT_EQ(TypeDeMaree(port), "Marnage inférieur à 50 cm.");
    port.Amplitude[Sa] = 10;  // only amplitudes adding up to exactly 0 give the last text
    EXPECT_EQ(TypeDeMaree(port), "Marée diurne.");
}

// Coefficients appear only for 0 < F < 0.25: M2 alone gives F = 0, K1 = 100 gives 0.1, and K1 =
// 250 gives exactly 0.25.
TEST(AfficheCoefficientsJour, OnlyForStrictlySemiDiurnalPorts) {
    Port port = essai::PortPrincipal(400);
    port.Amplitude[M2] = 1000;
    EXPECT_FALSE(AfficheCoefficientsJour(port));  // F = 0
    port.Amplitude[K1] = 100;
    EXPECT_TRUE(AfficheCoefficientsJour(port));
    port.Amplitude[K1] = 250;
    EXPECT_FALSE(AfficheCoefficientsJour(port));  // F = 0.25
}

}  // namespace
}  // namespace vendrelle
