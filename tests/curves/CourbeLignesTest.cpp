// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of the daily curve window: formats, coefficient rules, which extremes are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "CourbeLignes.h"
#include "HauteurComplete.h"
#include "PortsListes.h"
#include "TextesCommuns.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

struct CasLigne {
    const char* nature;
    double minutes;
    double hauteur;
    const char* attendu;
};

// Each case pins the format: the minutes round to the nearest whole minute (729.7 gives 12 h 10,
// 0.4 gives 00 h 00), and 1440 stays 24 h 00 rather than wrapping. The height has two integer and
// two decimal digits after a sign column that holds a space or a minus, so 3.998 becomes 04.00.
TEST(LigneExtreme, FormatDuTempsEtDeLaHauteur) {
    const CasLigne cas[] = {
        {"P.M.", 425, 3.35, "P.M. 07 h 05   03.35m"},
        {"B.M.", 800, 1.05, "B.M. 13 h 20   01.05m"},
        {"P.M.", 425, 3.998, "P.M. 07 h 05   04.00m"},
        {"P.M.", 425, 1.15, "P.M. 07 h 05   01.15m"},
        {"B.M.", 425, -0.35, "B.M. 07 h 05  -00.35m"},
        {"B.M.", 425, -0.004, "B.M. 07 h 05   00.00m"},  // rounds to zero: no minus sign
        {"P.M.", 729.7, 12.34, "P.M. 12 h 10   12.34m"},
        {"P.M.", 1440, 4.0, "P.M. 24 h 00   04.00m"},
        {"P.M.", 0.4, 4.0, "P.M. 00 h 00   04.00m"},
    };
    // The minutes and height are streamed with each failure so the failing case can be told apart.
    for (const auto& c : cas)
        EXPECT_EQ(FormateLigneExtreme(c.nature, c.minutes, c.hauteur, ""), c.attendu) << c.minutes << " " << c.hauteur;
}

TEST(LigneExtreme, PartieCoefficient) {
    // PartieCoef is appended as given, so the coefficient part follows the height directly with a
    // leading space.
    EXPECT_EQ(FormateLigneExtreme("P.M.", 425, 3.35, PartieCoef(95)), "P.M. 07 h 05   03.35m Coef : 95");
    // The coefficient is rounded and right-aligned in three columns after "Coef :", so 7 gives two
    // spaces before it and 120 fills all three.
    EXPECT_EQ(PartieCoef(120.4f), " Coef :120");
    EXPECT_EQ(PartieCoef(7), " Coef :  7");
    EXPECT_EQ(PartieCoef(94.5f), " Coef : 94");  // halves to even
    EXPECT_EQ(PartieCoef(95.5f), " Coef : 96");
}

// FormateLecture is the time and height part of an extreme line without the nature. The click's
// minute rounds to the nearest minute with an exact half going down: 30 s gives 0, 90 s gives 1,
// 150 s gives 2, while 31 s and 91 s go up.
TEST(Lecture, TexteEtMinuteDuClic) {
    EXPECT_EQ(FormateLecture(425, 3.35), "07 h 05   03.35m");
    EXPECT_EQ(FormateLecture(250, -0.35), "04 h 10  -00.35m");
    const Port p = PortSemiDiurne();
    const Date d{2004, 3, 15};
    // Nearest minute, an exact half minute going down.
    const struct { double secondes; long long minute; } cas[] = {{0, 0}, {30, 0}, {31, 1}, {90, 1}, {91, 2}, {150, 2}, {86400, 1440}};
    for (const auto& c : cas) {
        const LectureCourbe l = LectureCourbePrincipal(p, d, c.secondes);
        EXPECT_EQ(l.Minute, c.minute) << c.secondes;
        // The first seven characters of the reading are the time as FormateHeureMinutes writes it
        // for the same minute.
        EXPECT_EQ(l.Texte.substr(0, 7), FormateHeureMinutes(c.minute));
    }
}

TEST(CourbeJour, TextesDesCadres) {
    const Port p = PortSemiDiurne();
    const CourbeJour j = CalculeCourbeJour(p, {2004, 3, 15});
    EXPECT_EQ(j.Text1, "BREST");
    EXPECT_EQ(j.Text2, "lundi, 15 mars 2004");
    EXPECT_EQ(j.Text3, "+01Heures 00Min");
    EXPECT_EQ(j.Text8, "Marée semi-diurne.");
    EXPECT_EQ(j.Text9, "Port de référence");
    EXPECT_EQ(j.Text10, "");
    EXPECT_EQ(j.Text12, "++");
    EXPECT_EQ(j.Modele, "10 composantes");
    EXPECT_EQ(j.Echelle.Haut, 6);  // (4000 + 1400)/1000 = 5.4 -> 5 + 1
    EXPECT_EQ(j.Echelle.Bas, 2);   // (4000 - 1400)/1000 = 2.6 -> 2

    // A fractional time zone of 5.5 hours is written as 05 hours and 30 minutes.
    Port demi = p;
    demi.FuseauLegal = 5.5f;
    EXPECT_EQ(CalculeCourbeJour(demi, {2004, 3, 15}).Text3, "+05Heures 30Min");

    // With zero corrections the secondary port names its reference in Text10, keeps the
    // reference's tide type and carries the Bases used for its readings.
    const Port r = PortRattacheA(p, 0, 0);
    const CourbeJour jr = CalculeCourbeJour(r, {2004, 3, 15});
    EXPECT_EQ(jr.Text9, "Port rattaché à:");
    EXPECT_EQ(jr.Text10, "BREST");
    EXPECT_EQ(jr.Text8, "Marée semi-diurne.");
    EXPECT_TRUE(jr.Bases.has_value());

    // With complete constants, the number the heights come from (names the engine does not know left out).
    Port complet = p;
    complet.Complet = std::make_shared<JeuComplet>(
        std::vector<ComposanteHarmonique>{{"M2", 1000, 0}, {"S2", 400, 30}, {"K2", 108, 30}, {"SA_KV", 50, 0}});
    // The secondary port built on the complete set reports the same constituent count as the set
    // itself.
    EXPECT_EQ(CalculeCourbeJour(complet, {2004, 3, 15}).Modele, "3 composantes");
    EXPECT_EQ(CalculeCourbeJour(PortRattacheA(complet, 0, 0), {2004, 3, 15}).Modele, "3 composantes");
}

TEST(CourbeJour, CoefficientsSeulementPourUneMareeSemiDiurne) {
    // A high water line ends with the coefficient right-aligned in three characters. A low water
    // line ends with "Coef :" followed by four spaces, which keeps the lines the same width.
    const std::regex pm(R"(P\.M\. \d\d h \d\d  [ -]\d\d\.\d\dm Coef :[ \d]{2}\d)");
    const std::regex bm(R"(B\.M\. \d\d h \d\d  [ -]\d\d\.\d\dm Coef :    )");
    Port semiDiurne = PortSemiDiurne();
    semiDiurne.Amplitude[K1] = 50;  // 0 < F < 0.25
    const CourbeJour j = CalculeCourbeJour(semiDiurne, {2004, 3, 15});
    ASSERT_FALSE(j.Extremes.empty());
    for (const ExtremeJour& e : j.Extremes) {
        EXPECT_TRUE(std::regex_match(e.Ligne, e.Nature == PleineMer ? pm : bm)) << e.Ligne;
        // Only high waters carry a coefficient value; low waters leave it empty.
        EXPECT_EQ(e.Coef.has_value(), e.Nature == PleineMer);
    }

    // F = (K1 + O1)/(M2 + S2): exactly 0.25, above it, and 0 (no diurnal part at all) show no coefficient.
    for (float k1 : {350.0f, 500.0f, 0.0f}) {
        Port p = PortSemiDiurne();
        p.Amplitude[K1] = k1;
        for (const ExtremeJour& e : CalculeCourbeJour(p, {2004, 3, 15}).Extremes) {
            EXPECT_EQ(e.Ligne.find("Coef"), std::string::npos) << k1 << ": " << e.Ligne;
            EXPECT_FALSE(e.Coef.has_value());
        }
    }
    Port p = PortSemiDiurne();
    // At 349, F sits just below 0.25, so the first listed extreme shows the coefficient part.
    p.Amplitude[K1] = 349;
    EXPECT_NE(CalculeCourbeJour(p, {2004, 3, 15}).Extremes.front().Ligne.find(" Coef :"), std::string::npos);
}

TEST(CourbeJour, ListeTousLesExtremesEtPasSeulementQuatre) {
    // A quarter-diurnal tide turns about eight times a day.
    Port p = PortSemiDiurne();
    // Clearing every amplitude and keeping only M4 leaves a purely quarter-diurnal tide.
    p.Amplitude = {};
    p.Amplitude[M4] = 1000;
    const CourbeJour j = CalculeCourbeJour(p, {2004, 3, 15});
    EXPECT_GE(j.Extremes.size(), 7u);
    // Consecutive extremes always alternate between high and low water, so no turn is lost or
    // listed twice.
    for (size_t i = 1; i < j.Extremes.size(); ++i) EXPECT_NE(j.Extremes[i].Nature, j.Extremes[i - 1].Nature);
}

TEST(CourbeJour, PortPrincipalMinuitDuDebutExcluMinuitDeLaFinInclus) {
    const Date d{2004, 3, 15};
    // PlaceExtreme sets the port so that a high water falls at the given second of the day, here
    // exactly at the starting midnight.
    const Port a0h = PlaceExtreme(PortM2(), d, PleineMer, 0);
    const CourbeJour j0 = CalculeCourbeJour(a0h, d);
    ASSERT_FALSE(j0.Extremes.empty());
    // For a principal port, the extreme at the opening midnight is left out, so the list starts
    // with the following low water.
    EXPECT_GT(j0.Extremes.front().TempsMinutes, 0);
    EXPECT_EQ(j0.Extremes.front().Nature, BasseMer);

    // A high water at 86380 s (23:59:40) rounds to minute 1440 and is listed last as 24 h 00.
    const Port a24h = PlaceExtreme(PortM2(), d, PleineMer, 86380);
    const CourbeJour j24 = CalculeCourbeJour(a24h, d);
    ASSERT_FALSE(j24.Extremes.empty());
    EXPECT_EQ(j24.Extremes.back().TempsMinutes, 1440);
    EXPECT_EQ(j24.Extremes.back().Ligne.substr(0, 12), "P.M. 24 h 00");
}

TEST(CourbeJour, PortRattacheMinuitDuDebutInclusMinuitDeLaFinExclu) {
    const Date d{2004, 3, 15};
    const Port a0h = PortRattacheA(PlaceExtreme(PortM2(), d, PleineMer, 0), 0, 0);
    const CourbeJour j0 = CalculeCourbeJour(a0h, d);
    ASSERT_FALSE(j0.Extremes.empty());
    // A secondary port follows the opposite rule: the high water at the opening midnight is listed
    // as 00 h 00.
    EXPECT_EQ(j0.Extremes.front().Ligne.substr(0, 12), "P.M. 00 h 00");

    const Port a24h = PortRattacheA(PlaceExtreme(PortM2(), d, PleineMer, 86380), 0, 0);
    const CourbeJour j24 = CalculeCourbeJour(a24h, d);
    ASSERT_FALSE(j24.Extremes.empty());
    // The same high water at 23:59:40 is not listed at 1440 for a secondary port; every listed
    // time stays below 1440.
    EXPECT_LT(j24.Extremes.back().TempsMinutes, 1440);
}

TEST(CourbeJour, PortRattacheLignesEtCoefficientToujoursPresent) {
    const Date d{2004, 3, 15};
    Port reference = PortSemiDiurne();
    // The coefficient check below holds even though the reference port has F above 0.25.
    reference.Amplitude[K1] = 900;  // F above 0.25: the principal port itself would show no coefficient
    const Port r = PortRattacheA(reference, 0.5f, -0.25f, 0.3f, -0.1f);
    const CourbeJour j = CalculeCourbeJour(r, d);
    ASSERT_GE(j.Extremes.size(), 3u);
    const std::regex pm(R"(P\.M\. \d\d h \d\d  [ -]\d\d\.\d\dm Coef :[ \d]{2}\d)");
    for (const ExtremeJour& e : j.Extremes) {
        if (e.Nature == PleineMer)
            EXPECT_TRUE(std::regex_match(e.Ligne, pm)) << e.Ligne;
        else
            EXPECT_EQ(e.Ligne.substr(e.Ligne.size() - 13), "m Coef :     ");
        EXPECT_GE(e.TempsMinutes, 0);
        EXPECT_LT(e.TempsMinutes, 1440);
    }
}

TEST(CourbeJour, PortRattacheBasseMerAvantMinuitNonListee) {
    // A low water at 00:20 moved 40 minutes earlier belongs to the day before.
    const Date d{2004, 3, 15};
    const Port r = PortRattacheA(PlaceExtreme(PortM2(), d, BasseMer, 1200), 0, -40.0f / 60.0f);
    const CourbeJour j = CalculeCourbeJour(r, d);
    ASSERT_FALSE(j.Extremes.empty());
    // With the low water moved into the previous day, the 15th opens on a high water.
    EXPECT_EQ(j.Extremes.front().Nature, PleineMer);
    const CourbeJour veille = CalculeCourbeJour(r, {2004, 3, 14});
    // The previous day instead closes on that low water at 23 h 40.
    EXPECT_EQ(veille.Extremes.back().Ligne.substr(0, 12), "B.M. 23 h 40");
}

TEST(CourbeJour, PointsDesCourbes) {
    const Date d{2004, 3, 15};
    double tMin = 1e9, tMax = -1e9;
    int n = 0;
    PointsCourbeJour points;
    // The principal port's reference curve is sampled every 20 s over [0, 86400] with both ends
    // included: 86400 / 20 + 1 = 4321 calls.
    points.Reference = [&](double t, double) { tMin = std::min(tMin, t); tMax = std::max(tMax, t); ++n; };
    CalculeCourbeJour(PortSemiDiurne(), d, &points);
    EXPECT_EQ(tMin, 0);
    EXPECT_EQ(tMax, 86400);
    EXPECT_EQ(n, 4321);

    // Secondary port: the reference scan within [0, 86400) (its grid starts from the correction bounds),
    // its own curve every quarter minute in [0, 1440) passing through its corrected extremes.
    const Port r = PortRattacheA(PortSemiDiurne(), 0.5f, -0.25f, 0.3f, -0.1f);
    tMin = 1e9, tMax = -1e9;
    double mMin = 1e9, mMax = -1e9;
    std::vector<std::pair<double, double>> propre;
    points.Reference = [&](double t, double) { tMin = std::min(tMin, t); tMax = std::max(tMax, t); };
    points.Rattache = [&](double m, double h) { mMin = std::min(mMin, m); mMax = std::max(mMax, m); propre.push_back({m, h}); };
    const CourbeJour j = CalculeCourbeJour(r, d, &points);
    EXPECT_GE(tMin, 0);
    EXPECT_LT(tMin, 20);
    EXPECT_GE(tMax, 86380);
    EXPECT_LT(tMax, 86400);
    EXPECT_GE(mMin, 0);
    EXPECT_LT(mMin, 0.25);
    EXPECT_LT(mMax, 1440);
    EXPECT_GE(mMax, 1439.75);
    // For each listed extreme, the nearest sample of the port's own curve has the extreme's height
    // within a millimetre, so the curve passes through the corrected extremes.
    for (const ExtremeJour& e : j.Extremes) {
        const auto proche = std::min_element(propre.begin(), propre.end(), [&](auto& a, auto& b) {
            return std::fabs(a.first - e.TempsMinutes) < std::fabs(b.first - e.TempsMinutes);
        });
        EXPECT_NEAR(proche->second, e.Hauteur, 0.001) << e.Ligne;
    }
}

TEST(CourbeJour, LectureRattacheEntreLesExtremes) {
    const Port r = PortRattacheA(PortSemiDiurne(), 0.5f, -0.25f, 0.3f, -0.1f);
    const CourbeJour j = CalculeCourbeJour(r, {2004, 3, 15});
    const ExtremeJour& e = j.Extremes.at(1);
    // At the corrected extreme's (whole) minute the curve starts from its height with zero slope.
    const auto l = LectureCourbeRattache(*j.Bases, std::ceil(e.TempsMinutes));
    ASSERT_TRUE(l.has_value());
    EXPECT_NEAR(l->Hauteur, e.Hauteur, 0.011);
    // A minute far outside the day yields no reading rather than an extrapolated one.
    EXPECT_FALSE(LectureCourbeRattache(*j.Bases, 1e7).has_value());
}

}  // namespace
