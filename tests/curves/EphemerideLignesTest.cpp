// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly window's list, titles and printed cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "CourbeLignes.h"
#include "EphemerideLignes.h"
#include "PortsListes.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

// The lines of one day's block of the list (heading excluded, closing " " excluded).
std::vector<std::string> BlocDuJour(const std::vector<std::string>& lignes, const std::string& entete) {
    auto it = std::find(lignes.begin(), lignes.end(), entete);
    std::vector<std::string> bloc;
    if (it == lignes.end()) return bloc;
    for (++it; it != lignes.end() && *it != " "; ++it) bloc.push_back(*it);
    return bloc;
}

// The heading of the month's last day: the last line that is neither a result nor a blank.
std::string DerniereEntete(const std::vector<std::string>& lignes) {
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
        if (!it->empty() && (*it)[0] != ' ') return *it;
    return {};
}

TEST(Ephemeride, DecoupageDUnInstant) {
    const struct { double M; int jour; double h, m, s; } cas[] = {
        {0, 1, 0, 0, 0},
        {90061.5, 2, 1, 1, 1.5},
        {-80000, 1, -22, -13, -20},       // less than a day before the 1st: day 1, negative time
        {86399.6, 2, 0, 0, -0.4},         // rounded to the next day first
        {86399.4, 1, 23, 59, 59.4},
        {-86400 - 3600, 0, -1, 0, 0},
        {86399.5, 2, 0, 0, -0.5},          // halves go to the even second
        {86398.5, 1, 23, 59, 58.5},
        {-0.5, 1, 0, 0, -0.5},
        {-86400.5, 0, 0, 0, -0.5},
        {-86401.5, 0, 0, 0, -1.5},
        {-86402.5, 0, 0, 0, -2.5},
        {-89999.5, 0, -1, 0, 0.5},
        {57870.0 * 86400 + 3661, 57871, 1, 1, 1},  // far beyond any scan, same rules
    };
    for (const auto& c : cas) {
        const InstantDecompose i = DecomposeInstant(c.M);
        EXPECT_EQ(i.jour, c.jour) << c.M;
        EXPECT_EQ(i.heures, c.h) << c.M;
        EXPECT_EQ(i.minutes, c.m) << c.M;
        EXPECT_NEAR(i.secondes, c.s, 1e-9) << c.M;
    }
}

TEST(Ephemeride, LigneDuMois) {
    const struct { const char* nature; double heure; float hauteur; float coef; bool avecCoef; const char* attendu; } cas[] = {
        {"P.M.", 425, 3.35f, 95, true, "  P.M.: 07 h 05   03,35 m  Coef:  95"},
        {"P.M.", 425, 3.35f, 120.2f, true, "  P.M.: 07 h 05   03,35 m  Coef: 120"},
        {"B.M.", 800, 1.05f, 95, true, "  B.M.: 13 h 20   01,05 m     "},
        {"B.M.", 800, -0.35f, 95, true, "  B.M.: 13 h 20  -00,35 m     "},
        {"P.M.", 425, 3.35f, 95, false, "  P.M.: 07 h 05   03,35 m     "},
        {"P.M.", 425, 3.35f, 0.4f, true, "  P.M.: 07 h 05   03,35 m     "},  // a coefficient of 0 is not shown
        {"P.M.", 1439.83, 10.5f, 9, true, "  P.M.: 24 h 00   10,50 m  Coef:   9"},
        {"XXXX", 425, 3.35f, 95, true, ""},
    };
    for (const auto& c : cas) {
        ExtremeMois e{c.nature, c.heure, c.hauteur, 1, c.coef};
        EXPECT_EQ(FormateLigneMois(e, c.avecCoef), c.attendu);
    }
}

TEST(Ephemeride, EntetesEtTitres) {
    EXPECT_EQ(EnteteJourMois(2004, 3, 1), "Lundi, 01 mars :");
    EXPECT_EQ(EnteteJourMois(2024, 8, 15), "Jeudi, 15 août :");
    EXPECT_EQ(EnteteJourMois(2004, 2, 29), "Dimanche, 29 février :");
    Port p = PortSemiDiurne();
    EXPECT_EQ(TitreMois(p, 2004, 3), "BREST; MARS 2004");
    EXPECT_EQ(TitreImpressionMois(p, 2004, 3), "BREST; MARS 2004 G.M.T.+01Heures 00Min");
    p.NomPort = "  Bénodet ";
    p.FuseauLegal = -3.5f;
    EXPECT_EQ(TitreMois(p, 2004, 8), "BÉNODET; AOÛT 2004");
    EXPECT_EQ(TitreImpressionMois(p, 2004, 12), "BÉNODET; DÉCEMBRE 2004 G.M.T.-03Heures 30Min");
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2004, 3);
    EXPECT_EQ(m.Text1, "BREST; MARS 2004");
    EXPECT_EQ(m.Text2, "G.M.T.+01Heures 00Min");
}

TEST(Ephemeride, LesJoursDuMoisEtRienAutour) {
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2004, 3);
    EXPECT_EQ(m.Lignes.front(), "Lundi, 01 mars :");
    EXPECT_EQ(std::count(m.Lignes.begin(), m.Lignes.end(), " "), 31);
    EXPECT_EQ(m.Lignes.back(), " ");
    EXPECT_EQ(DerniereEntete(m.Lignes), "Mercredi, 31 mars :");
    // The scan reaches beyond the month on both sides; those extremes have slots but no line.
    EXPECT_LT(m.ExtremesDuMois.front().JourExtreme + m.ExtremesDuMois.front().HeureExtreme / 1440, 1);
    EXPECT_EQ(m.ExtremesDuMois.back().JourExtreme, 32);
    // The first turn of the scan is a low water; it has no high water before it to take a coefficient from.
    EXPECT_EQ(m.ExtremesDuMois.front().NatureExtreme, BasseMer);
    EXPECT_EQ(m.ExtremesDuMois.front().CoefExtreme, 75);
    for (size_t i = 1; i < m.ExtremesDuMois.size(); ++i) {
        if (m.ExtremesDuMois[i].NatureExtreme == BasseMer) {
            EXPECT_EQ(m.ExtremesDuMois[i].CoefExtreme, m.ExtremesDuMois[i - 1].CoefExtreme);
        }
    }
}

TEST(Ephemeride, LesCoefficientsDeMars2004) {
    // Neap tides near 33, spring tides near 122 for this port.
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2004, 3);
    float plusPetit = 1e9f, plusGrand = -1e9f;
    for (const ExtremeMois& e : m.ExtremesDuMois)
        if (e.NatureExtreme == PleineMer && e.JourExtreme >= 1 && e.JourExtreme <= 31) {
            plusPetit = std::min(plusPetit, e.CoefExtreme);
            plusGrand = std::max(plusGrand, e.CoefExtreme);
        }
    EXPECT_NEAR(plusPetit, 33, 1.5);
    EXPECT_NEAR(plusGrand, 122, 1.5);
}

TEST(Ephemeride, AccordAvecLaCourbeDuJour) {
    // Legal time G.M.T.+1 on tables in G.M.T.: the month lists each day's extremes at the times and
    // heights of the daily curve.
    const Port p = PortSemiDiurne();
    const Ephemeride m = CalculeEphemeride(p, 2004, 3);
    for (int jour : {1, 9, 15, 31}) {
        const std::vector<std::string> bloc = BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, jour));
        const CourbeJour j = CalculeCourbeJour(p, {2004, 3, jour});
        ASSERT_EQ(bloc.size(), j.Extremes.size()) << jour;
        for (size_t i = 0; i < bloc.size(); ++i) {
            std::string attendu = j.Extremes[i].Ligne.substr(0, 21);  // « P.M. 07 h 05   03.35m »
            attendu = "  " + attendu.substr(0, 4) + ": " + attendu.substr(5, 7) + "  " + attendu.substr(14, 3) + "," +
                      attendu.substr(18, 2) + " m";
            EXPECT_EQ(bloc[i].substr(0, attendu.size()), attendu) << jour;
        }
    }
}

TEST(Ephemeride, PleineMerAMinuitMoinsVingtSecondesListeeA24h00) {
    const Date d{2004, 3, 10};
    const Port p = PlaceExtreme(PortM2(), d, PleineMer, 86380);  // 23:59:40 legal
    const Ephemeride m = CalculeEphemeride(p, 2004, 3);
    const auto bloc = BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, 10));
    ASSERT_FALSE(bloc.empty());
    EXPECT_EQ(bloc.back().substr(0, 15), "  P.M.: 24 h 00");
    const auto suivant = BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, 11));
    ASSERT_FALSE(suivant.empty());
    EXPECT_EQ(suivant.front().substr(0, 6), "  B.M.");
}

TEST(Ephemeride, FevrierBissextile) {
    std::map<int, int> echantillonsParJour;
    PointsCourbeMois points;
    double tMax = 0;
    points.Echantillon = [&](int jour, double t, double) {
        ++echantillonsParJour[jour];
        tMax = std::max(tMax, t);
        EXPECT_GE(t, 0);
    };
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2004, 2, &points);
    EXPECT_EQ(m.NombreJoursMois, 29);
    EXPECT_EQ(std::count(m.Lignes.begin(), m.Lignes.end(), " "), 29);
    EXPECT_EQ(DerniereEntete(m.Lignes), "Dimanche, 29 février :");
    EXPECT_EQ(m.Cellules.size(), 29u);
    // The curves cover every day and the 1st of March, up to the midnight that closes it.
    EXPECT_EQ(echantillonsParJour.begin()->first, 1);
    for (int jour = 1; jour <= 30; ++jour) EXPECT_EQ(echantillonsParJour[jour], 4320) << jour;
    EXPECT_EQ(echantillonsParJour[31], 1);
    EXPECT_EQ(echantillonsParJour.size(), 31u);
    EXPECT_LT(tMax, 86400);
}

TEST(Ephemeride, CoefficientsCachesAuDelaDeUnQuart) {
    for (float k1 : {350.0f, 351.0f}) {  // F = 0.25 shows them, F just above hides them
        Port p = PortSemiDiurne();
        p.Amplitude[K1] = k1;
        const Ephemeride m = CalculeEphemeride(p, 2004, 3);
        const long avec = std::count_if(m.Lignes.begin(), m.Lignes.end(),
                                        [](const std::string& l) { return l.find("Coef:") != std::string::npos; });
        if (k1 == 350.0f)
            EXPECT_GT(avec, 50);
        else
            EXPECT_EQ(avec, 0);
    }
}

TEST(Ephemeride, BasseMerRattacheeDeplaceeALaVeille) {
    // Reference low water at 00:20 on the 10th, moved 40 minutes earlier: 23:40 under the 9th.
    const Port r = PortRattacheA(PlaceExtreme(PortM2(), {2004, 3, 10}, BasseMer, 1200), 0, -40.0f / 60.0f);
    std::vector<std::pair<int, double>> propre;
    PointsCourbeMois points;
    points.Rattache = [&](int jour, double minute, double) { propre.push_back({jour, minute}); };
    const Ephemeride m = CalculeEphemeride(r, 2004, 3, &points);
    const auto veille = BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, 9));
    ASSERT_FALSE(veille.empty());
    EXPECT_EQ(veille.back().substr(0, 15), "  B.M.: 23 h 40");
    const auto jour = BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, 10));
    ASSERT_FALSE(jour.empty());
    EXPECT_EQ(jour.front().substr(0, 6), "  P.M.");
    // The secondary port's own curve is drawn over the whole month, minute of day in [0, 1440].
    ASSERT_FALSE(propre.empty());
    for (const auto& [j, minute] : propre) {
        EXPECT_GE(minute, 0);
        EXPECT_LE(minute, 1440);
    }
    EXPECT_EQ(std::min_element(propre.begin(), propre.end())->first, 1);
    EXPECT_EQ(std::max_element(propre.begin(), propre.end())->first, 32);
}

TEST(Ephemeride, CellulesImprimees) {
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2004, 3);
    ASSERT_EQ(m.Cellules.size(), 31u);
    const CelluleImpression& c7 = m.Cellules[6];
    EXPECT_EQ(c7.Jour, 7);
    EXPECT_EQ(c7.NomJour, "dim");
    EXPECT_EQ(c7.NumeroJour, "7");
    EXPECT_EQ(m.Cellules[22].NumeroJour, "23");
    EXPECT_EQ(m.Cellules[0].NomJour, "lun");
    const std::regex heure(R"(\d\d h \d\d)"), hauteur(R"([ -]\d\d,\d\d m)"), coef(R"([ \d]{2}\d)");
    for (const CelluleImpression& c : m.Cellules) {
        EXPECT_GE(c.NumeroPhase, 0);
        EXPECT_LE(c.NumeroPhase, 28);
        EXPECT_EQ(c.Lignes.size(), BlocDuJour(m.Lignes, EnteteJourMois(2004, 3, c.Jour)).size());
        for (const LigneImpression& l : c.Lignes) {
            EXPECT_TRUE(std::regex_match(l.Heure, heure)) << l.Heure;
            EXPECT_TRUE(std::regex_match(l.Hauteur, hauteur)) << l.Hauteur;
            if (l.Nature == PleineMer)
                EXPECT_TRUE(std::regex_match(l.Coef, coef)) << l.Coef;
            else
                EXPECT_EQ(l.Coef, "   ");
        }
    }
    // The moon turns about once a day.
    EXPECT_NE(m.Cellules[0].NumeroPhase, m.Cellules[14].NumeroPhase);
}

}  // namespace
