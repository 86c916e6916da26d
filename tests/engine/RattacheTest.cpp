#include "Rattache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Arrondi.h"
#include "PortsEssai.h"

namespace vendrelle {
namespace {

TEST(Corrections, LinearInTheCoefficientWithoutClamping) {
    Port port;
    port.CorHeurePMVE = 1.5f;
    port.CorHeurePMME = 0.5f;
    // Each correction reads its own pair: the other three get pairs of their own.
    port.CorHeureBMVE = -1.0f;
    port.CorHeureBMME = -3.0f;
    port.CorHautPMVE = 0.4f;
    port.CorHautPMME = 0.2f;
    port.CorHautBMVE = -0.1f;
    port.CorHautBMME = 0.3f;
    const struct {
        float coef, heurePM, heureBM, hautPM, hautBM;
    } cas[] = {
        {45, 0.5f, -3.0f, 0.2f, 0.3f},   {95, 1.5f, -1.0f, 0.4f, -0.1f},  {70, 1.0f, -2.0f, 0.3f, 0.1f},
        {105, 1.7f, -0.6f, 0.44f, -0.18f}, {10, -0.2f, -4.4f, 0.06f, 0.58f}, {130, 2.2f, 0.4f, 0.54f, -0.38f},
    };
    for (const auto& c : cas) {
        EXPECT_NEAR(CorHeurePM(port, c.coef), c.heurePM, 1e-6) << c.coef;
        EXPECT_NEAR(CorHeureBM(port, c.coef), c.heureBM, 1e-6) << c.coef;
        EXPECT_NEAR(CorHautPM(port, c.coef), c.hautPM, 1e-6) << c.coef;
        EXPECT_NEAR(CorHautBM(port, c.coef), c.hautBM, 1e-6) << c.coef;
    }
}

// A secondary port on the springs-and-neaps reference, legal time one hour ahead of its tables.
Port Rattache(float corHeure) {
    Port port = essai::PortVivesMortes();
    port.TypePort = PortRattacheType;
    port.FuseauTables = 0;
    port.FuseauLegal = 1;
    port.CorHeurePMVE = port.CorHeurePMME = port.CorHeureBMVE = port.CorHeureBMME = corHeure;
    return port;
}

size_t PremierePleineMer(const BasesRattacheResultat& r) {
    size_t i = 0;
    while (i < r.Brutes.size() && !r.Brutes[i].EstPleineMer()) ++i;
    return i;
}

void AttendJourEntierCouvert(const BasesRattacheResultat& r) {
    for (int minute = 0; minute < 1440; ++minute)
        ASSERT_TRUE(CalculeHauteurRattache(r, minute).has_value()) << minute;
}

TEST(BasesRattache, NoCorrectionKeepsTheReferenceExtremes) {
    const Port port = Rattache(0);
    std::vector<double> temps;
    const auto r = BasesRattache(port, 2004, 3, 10, [&](double t, double) { temps.push_back(t); });
    ASSERT_FALSE(temps.empty());
    EXPECT_EQ(temps.front(), -84000);
    EXPECT_LE(temps.back(), 130000);
    EXPECT_GT(temps.back(), 130000 - 20);

    const size_t premier = PremierePleineMer(r);
    ASSERT_LT(premier, r.Brutes.size());
    ASSERT_GE(r.Brutes.size() - premier, 8u);  // about 59 hours of a semi-diurnal tide
    for (size_t i = 0; i < premier; ++i) {
        EXPECT_TRUE(r.Corrigees[i].Nature.empty()) << i;
        EXPECT_EQ(r.Corrigees[i].TempsMinutes, TempsCorrigeVide) << i;
    }
    float coefPM = 0;
    for (size_t i = premier; i < r.Brutes.size(); ++i) {
        const Extreme& brut = r.Brutes[i];
        const ExtremeCorrige& c = r.Corrigees[i];
        EXPECT_EQ(c.Nature, brut.Nature) << i;
        EXPECT_EQ(c.TempsMinutes, float(brut.TempsMinutes)) << i;
        if (brut.EstPleineMer()) {
            coefPM = CalculeCoef(port, 2004, 3, 10, -1, brut.TempsMinutes, 0);
            EXPECT_EQ(c.Coef, coefPM) << i;
            EXPECT_EQ(c.Hauteur, brut.Hauteur) << i;
        } else {
            EXPECT_EQ(c.Coef, coefPM) << i;  // the coefficient of the high water before it
            EXPECT_NEAR(c.Hauteur, brut.Hauteur, 0.005 + 1e-12) << i;
            EXPECT_NEAR(c.Hauteur * 100, std::round(c.Hauteur * 100), 1e-9) << i;
        }
        // The curve passes through every corrected extreme.
        if (i + 1 < r.Brutes.size()) {
            EXPECT_EQ(CalculeHauteurRattache(r, c.TempsMinutes), c.Hauteur) << i;
        }
    }
    for (size_t i = r.Brutes.size(); i < SlotsRattache; ++i) EXPECT_TRUE(r.Corrigees[i].Nature.empty());
    AttendJourEntierCouvert(r);
}

TEST(BasesRattache, TwoHoursEarlierStillCoversTheDay) {
    const Port sansCorrection = Rattache(0);
    const Port avance = Rattache(-2);
    std::vector<double> temps;
    const auto r0 = BasesRattache(sansCorrection, 2004, 3, 10);
    const auto r = BasesRattache(avance, 2004, 3, 10, [&](double t, double) { temps.push_back(t); });
    // The scan's start moves by the correction times 60 seconds, its end by the correction in hours.
    EXPECT_EQ(temps.front(), -84120);
    EXPECT_EQ(temps.back(), 122800);

    const size_t premier = PremierePleineMer(r);
    ASSERT_LT(premier, r.Brutes.size());
    EXPECT_LT(r.Corrigees[premier].TempsMinutes, 0);
    // The same reference extremes, found in both scans, are each moved two hours earlier.
    int communs = 0;
    for (size_t i = premier; i < r.Brutes.size(); ++i)
        for (size_t j = PremierePleineMer(r0); j < r0.Brutes.size(); ++j)
            if (r0.Brutes[j].TempsMinutes == r.Brutes[i].TempsMinutes && r0.Brutes[j].Nature == r.Brutes[i].Nature) {
                ++communs;
                EXPECT_EQ(r.Corrigees[i].TempsMinutes, r0.Corrigees[j].TempsMinutes - 120) << i;
                EXPECT_EQ(r.Corrigees[i].Hauteur, r0.Corrigees[j].Hauteur) << i;
            }
    EXPECT_GE(communs, 8);
    AttendJourEntierCouvert(r);
}

// A hand-made construction: slot 1 was never corrected (a low water before the first high water) and
// still holds a stale height; slots 2 and 3 bracket the minutes between them.
BasesRattacheResultat Construction() {
    BasesRattacheResultat r;
    r.Corrigees[0].Hauteur = 7.0;  // stale, time left at -160000
    r.Corrigees[1] = {PleineMer, 100.0f, 3.0, 90};
    r.Corrigees[2] = {BasseMer, 460.0f, 1.0, 90};
    return r;
}

TEST(CalculeHauteurRattache, HalfCosineBetweenCorrectedExtremes) {
    const auto r = Construction();
    EXPECT_EQ(CalculeHauteurRattache(r, 100), 3.0);
    EXPECT_NEAR(*CalculeHauteurRattache(r, 280), 2.0, 1e-12);
    EXPECT_NEAR(*CalculeHauteurRattache(r, 190), 2.0 + std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(*CalculeHauteurRattache(r, 459.999), 1.0, 1e-9);
    EXPECT_LT(*CalculeHauteurRattache(r, 459.999), *CalculeHauteurRattache(r, 459.9));
}

TEST(CalculeHauteurRattache, NoHeightOutsideCorrectedBrackets) {
    const auto r = Construction();
    // Before the first corrected extreme the only "bracket" would start at the uncorrected slot.
    EXPECT_FALSE(CalculeHauteurRattache(r, 50).has_value());
    EXPECT_FALSE(CalculeHauteurRattache(r, -150000).has_value());
    EXPECT_FALSE(CalculeHauteurRattache(r, 460).has_value());
    EXPECT_FALSE(CalculeHauteurRattache(r, 1e9).has_value());
    EXPECT_FALSE(CalculeHauteurRattache(r, std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(BasesRattache, AbsurdCorrectionsEndWithoutAHang) {
    Port port = Rattache(0);
    port.CorHeurePMVE = 1e30f;
    const auto r = BasesRattache(port, 2004, 3, 10);
    EXPECT_LE(r.Brutes.size(), size_t(SlotsRattache));
    port.CorHeurePMVE = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(BasesRattache(port, 2004, 3, 10).Brutes.empty());
}

}  // namespace
}  // namespace vendrelle
