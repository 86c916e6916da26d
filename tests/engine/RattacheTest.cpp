// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rattache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Arrondi.h"
#include "Calendrier.h"
#include "HauteurComplete.h"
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

// ---- Day after day: exactly the plain construction ----

template <class T>
bool MemesBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every field, to the last bit (NaN included).
void AttendIdentiques(const BasesRattacheResultat& attendu, const BasesRattacheResultat& obtenu) {
    EXPECT_EQ(attendu.annee, obtenu.annee);
    EXPECT_EQ(attendu.mois, obtenu.mois);
    EXPECT_EQ(attendu.jour, obtenu.jour);
    ASSERT_EQ(attendu.Brutes.size(), obtenu.Brutes.size());
    for (size_t i = 0; i < attendu.Brutes.size(); ++i) {
        const Extreme &a = attendu.Brutes[i], &b = obtenu.Brutes[i];
        EXPECT_EQ(a.Nature, b.Nature) << i;
        EXPECT_EQ(a.TempsSecondes, b.TempsSecondes) << i;
        EXPECT_TRUE(MemesBits(a.TempsMinutes, b.TempsMinutes)) << i;
        EXPECT_TRUE(MemesBits(a.Hauteur, b.Hauteur)) << i << ": " << a.Hauteur << " / " << b.Hauteur;
    }
    for (int i = 0; i < SlotsRattache; ++i) {
        const ExtremeCorrige &a = attendu.Corrigees[i], &b = obtenu.Corrigees[i];
        EXPECT_EQ(a.Nature, b.Nature) << i;
        EXPECT_TRUE(MemesBits(a.TempsMinutes, b.TempsMinutes)) << i;
        EXPECT_TRUE(MemesBits(a.Hauteur, b.Hauteur)) << i;
        EXPECT_TRUE(MemesBits(a.Coef, b.Coef)) << i;
    }
}

// The plain construction: the scan of every sample, one height at a time (a sample action asks for that).
BasesRattacheResultat BasesRattacheUnParUn(const Port& port, int annee, int mois, int jour) {
    return BasesRattache(port, annee, mois, jour, [](double, double) {});
}

Port Rattache(Port p, float heurePMVE, float heurePMME, float heureBMVE, float heureBMME, float fuseauLegal = 1) {
    p.NomPort = "RATTACHE";
    p.TypePort = PortRattacheType;
    p.FuseauLegal = fuseauLegal;
    p.CorHeurePMVE = heurePMVE;
    p.CorHeurePMME = heurePMME;
    p.CorHeureBMVE = heureBMVE;
    p.CorHeureBMME = heureBMME;
    p.CorHautPMVE = 0.3f;
    p.CorHautPMME = -0.15f;
    p.CorHautBMVE = -0.1f;
    p.CorHautBMME = 0.2f;
    return p;
}

TEST(BasesRattacheSuccessives, JourApresJourCommeBasesRattache) {
    const struct {
        const char* nom;
        Port port;
        int annee, mois, jour, jours;
    } cas[] = {
        {"vives-eaux et mortes-eaux, février bissextile", Rattache(essai::PortVivesMortes(), 0.5f, 0.2f, -0.4f, -0.1f),
         2024, 2, 26, 5},
        {"marée à inégalité diurne, changement d'année", Rattache(essai::PortComplet(), 1.2f, 0.4f, 0.9f, -0.3f, -9.5f),
         2026, 12, 29, 5},
        {"corrections de deux heures avant", Rattache(essai::PortM2Seul(), -2.0f, -2.5f, -2.2f, -1.8f), 2030, 6, 1, 4},
        {"premières années du calendrier", Rattache(essai::PortVivesMortes(), 0.25f, 0.25f, 0.1f, 0.1f), 1583, 1, 1, 3},
        {"dernière année", Rattache(essai::PortComplet(), -0.5f, 0.5f, 0.0f, 0.0f), 9999, 12, 29, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        BasesRattacheSuccessives suite(c.port);
        Date d{c.annee, c.mois, c.jour};
        for (int k = 0; k < c.jours; ++k, d = JourSuivant(d)) {
            SCOPED_TRACE(std::to_string(d.annee) + "-" + std::to_string(d.mois) + "-" + std::to_string(d.jour));
            AttendIdentiques(BasesRattacheUnParUn(c.port, d.annee, d.mois, d.jour), suite.Jour(d.annee, d.mois, d.jour));
        }
    }
}

TEST(BasesRattacheSuccessives, DansLeDesordreEtAvecUnJourAuDelaDuMois) {
    const Port port = Rattache(essai::PortComplet(), 0.7f, 0.1f, 0.4f, 0.6f);
    BasesRattacheSuccessives suite(port);
    // Back and forth, the same day twice, a gap, and day 32 of January (February 1 by the time base,
    // but with January's midnight as its reference).
    const Date jours[] = {{2025, 3, 10}, {2025, 3, 9}, {2025, 3, 9}, {2025, 3, 14}, {2025, 3, 11},
                          {2024, 1, 31}, {2024, 1, 32}, {2024, 2, 1}};
    for (const Date& d : jours) {
        SCOPED_TRACE(std::to_string(d.mois) + "-" + std::to_string(d.jour));
        AttendIdentiques(BasesRattacheUnParUn(port, d.annee, d.mois, d.jour), suite.Jour(d.annee, d.mois, d.jour));
    }
}

TEST(BasesRattacheSuccessives, PortsHorsDuCommunCommeBasesRattache) {
    Port plat = Rattache(essai::PortPrincipal(0), 0, 0, 0, 0);  // every height exactly 0
    Port nan = Rattache(essai::PortVivesMortes(), 0.5f, 0.5f, 0.5f, 0.5f);
    nan.Amplitude[K1] = std::numeric_limits<float>::quiet_NaN();
    Port enorme = Rattache(essai::PortVivesMortes(), 1e30f, 0.5f, 0.5f, 0.5f);  // a scan refused as absurd
    Port vaste = Rattache(essai::PortVivesMortes(), 0, 0, 0, 0);
    vaste.Amplitude[M2] = 3e8f;  // heights of 300 km: the margin is too wide to be of use
    for (const Port* p : {&plat, &nan, &enorme, &vaste}) {
        BasesRattacheSuccessives suite(*p);
        for (int jour = 1; jour <= 2; ++jour) AttendIdentiques(BasesRattacheUnParUn(*p, 2024, 3, jour), suite.Jour(2024, 3, jour));
    }
}

// A port with complete constants: the heights come from the other model, the days agree just the same.
TEST(BasesRattacheSuccessives, ConstantesCompletesCommeBasesRattache) {
    Port p = Rattache(essai::PortVivesMortes(), 0.4f, 0.1f, -0.3f, 0.2f);
    p.Complet = std::make_shared<const JeuComplet>(std::vector<ComposanteHarmonique>{
        {"M2", 1000, 30}, {"S2", 400, 60}, {"N2", 200, 15}, {"K1", 120, 200}, {"O1", 90, 180}, {"M4", 60, 20}});
    ASSERT_GT(p.Complet->NombreUtilisees(), 0);
    BasesRattacheSuccessives suite(p);
    Date d{2026, 2, 27};
    for (int k = 0; k < 4; ++k, d = JourSuivant(d)) {
        SCOPED_TRACE(k);
        AttendIdentiques(BasesRattacheUnParUn(p, d.annee, d.mois, d.jour), suite.Jour(d.annee, d.mois, d.jour));
    }
}

// One day alone, scanned in batches, is the plain construction too.
TEST(BasesRattache, EnLotCommeUnParUn) {
    const Port ports[] = {Rattache(essai::PortComplet(), 1.2f, 0.4f, 0.9f, -0.3f, -9.5f),
                          Rattache(essai::PortM2Seul(), -2.0f, -2.5f, -2.2f, -1.8f),
                          Rattache(essai::PortPrincipal(0), 0, 0, 0, 0)};
    for (const Port& p : ports)
        for (const Date& d : {Date{2026, 12, 31}, Date{1583, 1, 1}, Date{9999, 12, 30}}) {
            SCOPED_TRACE(std::to_string(d.annee));
            AttendIdentiques(BasesRattacheUnParUn(p, d.annee, d.mois, d.jour), BasesRattache(p, d.annee, d.mois, d.jour));
        }
}

// High waters that fall between two samples of nearly the same height: the samples either side of the
// top differ by less than the margin, so the scan must decide them with the plain construction's heights.
TEST(BasesRattacheSuccessives, SommetsEntreDeuxEchantillons) {
    for (int k = 0; k < 24; ++k) {
        Port p = Rattache(essai::PortM2Seul(), 0.3f, 0.3f, -0.2f, -0.2f);
        p.Situation[M2] = 100.0f + 0.0067f * float(k);  // M2 turns 0.16 degree in 20 s
        BasesRattacheSuccessives suite(p);
        for (int jour = 1; jour <= 2; ++jour) {
            SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(jour));
            AttendIdentiques(BasesRattacheUnParUn(p, 2026, 4, jour), suite.Jour(2026, 4, jour));
        }
    }
}

}  // namespace
}  // namespace vendrelle
