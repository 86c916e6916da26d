// SPDX-License-Identifier: GPL-3.0-or-later
// The lists of the two period windows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <set>

#include "HauteurComplete.h"
#include "PeriodesLignes.h"
#include "PortsListes.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

// A day of heights: `hauteurBasse` everywhere except the given [debut, fin) minute ranges.
std::vector<std::optional<double>> Journee(std::initializer_list<std::pair<int, int>> hautes, double hauteurBasse = 1,
                                           double hauteurHaute = 5) {
    std::vector<std::optional<double>> h(1441, hauteurBasse);
    for (auto [debut, fin] : hautes)
        for (int m = debut; m < fin && m <= 1440; ++m) h[m] = hauteurHaute;
    return h;
}

// The day lines of a run: everything after the four heading lines, without the " " and date lines.
std::vector<std::string> LignesDesJours(const std::vector<std::string>& liste) {
    std::vector<std::string> r;
    for (size_t i = 4; i < liste.size(); ++i)
        if (liste[i] != " " && liste[i - 1] != " ") r.push_back(liste[i]);
    return r;
}

TEST(Periodes, TextesDuSeuil) {
    EXPECT_EQ(TexteSeuilMetres(3), " 3 m");
    EXPECT_EQ(TexteSeuilMetres(0), " 0 m");
    EXPECT_EQ(TexteSeuilMetres(12), "12 m");
    EXPECT_EQ(TexteSeuilCentimetres(0), " 0 cm");
    EXPECT_EQ(TexteSeuilCentimetres(1), " 5 cm");
    EXPECT_EQ(TexteSeuilCentimetres(2), "10 cm");
    EXPECT_EQ(TexteSeuilCentimetres(9), "45 cm");
    EXPECT_EQ(TexteSeuilCentimetres(19), "95 cm");
    EXPECT_EQ(SeuilMetres(15, 19), 15.95f);
    EXPECT_EQ(TexteMinuteDuJour(185), " 3 h  5 min");
    EXPECT_EQ(TexteMinuteDuJour(870), "14 h 30 min");
    EXPECT_EQ(TexteMinuteDuJour(1440), "24 h  0 min");
    EXPECT_EQ(TexteMinuteDuJour(0), " 0 h  0 min");
}

TEST(Periodes, EnteteDeLaListe) {
    const auto sup = ListePeriodes(PortSemiDiurne(), ConditionSuperieure, {{2024, 3, 5}, 3, 1, 1});
    ASSERT_GE(sup.size(), 7u);
    EXPECT_EQ(sup[0], "BREST");
    EXPECT_EQ(sup[1], "G.M.T.+01Heures 00Min");
    EXPECT_EQ(sup[2], "Hauteur d'eau supérieure à  3 m  5 cm");
    EXPECT_EQ(sup[3], " ");
    EXPECT_EQ(sup[4], " ");
    EXPECT_EQ(sup[5], "MARDI, 05 MARS 2024");
    const auto inf = ListePeriodes(PortSemiDiurne(), ConditionInferieure, {{2024, 3, 5}, 12, 9, 1});
    EXPECT_EQ(inf[2], "Hauteur d'eau inférieure à 12 m 45 cm");
}

TEST(Periodes, JourneesTypes) {
    const struct {
        const ConditionPeriodes* condition;
        std::vector<std::optional<double>> hauteurs;
        std::vector<std::string> attendu;
    } cas[] = {
        // Above at midnight, below at 03:05, above again at 09:40 until 14:30, and from 20:00 to the end.
        {&ConditionSuperieure, Journee({{0, 185}, {580, 870}, {1200, 1441}}),
         {"de  0 h  0 min à  3 h  5 min", "de  9 h 40 min à 14 h 30 min", "de 20 h  0 min à 24 h  0 min"}},
        // The condition first holds at minute 1440.
        {&ConditionSuperieure, Journee({{1440, 1441}}), {"de 24 h  0 min à 24 h  0 min"}},
        // All day, and never.
        {&ConditionSuperieure, Journee({{0, 1441}}), {"Hauteur toujours supérieure à  3 m  0 cm"}},
        {&ConditionSuperieure, Journee({}), {"Hauteur toujours inférieure à  3 m  0 cm"}},
        {&ConditionInferieure, Journee({}), {"Hauteur toujours inférieure à  3 m  0 cm"}},
        {&ConditionInferieure, Journee({{0, 1441}}), {"Hauteur toujours supérieure à  3 m  0 cm"}},
        // Below from midnight to midnight but one minute: an interval, not "toujours".
        {&ConditionInferieure, Journee({{1440, 1441}}), {"de  0 h  0 min à 24 h  0 min"}},
        // A single open interval that did not begin at minute 0 is not "toujours".
        {&ConditionSuperieure, Journee({{1, 1441}}), {"de  0 h  1 min à 24 h  0 min"}},
    };
    for (const auto& c : cas) EXPECT_EQ(AnalyseJournee(c.hauteurs, *c.condition, 3.0f, " 3 m  0 cm"), c.attendu);
}

TEST(Periodes, HauteurEgaleAuSeuilNiAuDessusNiAuDessous) {
    // 4.0 m everywhere against 4.0 m, and against a threshold that is only equal in single precision.
    std::vector<std::optional<double>> egale(1441, 4.0);
    EXPECT_EQ(AnalyseJournee(egale, ConditionSuperieure, 4.0f, "x")[0], "Hauteur toujours inférieure à x");
    EXPECT_EQ(AnalyseJournee(egale, ConditionInferieure, 4.0f, "x")[0], "Hauteur toujours supérieure à x");
    std::vector<std::optional<double>> presque(1441, 15.95);  // the double 15.95 is not the float 15.95
    EXPECT_EQ(AnalyseJournee(presque, ConditionSuperieure, SeuilMetres(15, 19), "x")[0], "Hauteur toujours inférieure à x");
    EXPECT_EQ(AnalyseJournee(presque, ConditionInferieure, SeuilMetres(15, 19), "x")[0], "Hauteur toujours supérieure à x");

    Port plat = PortSemiDiurne();
    plat.Amplitude = {};
    const auto liste = ListePeriodes(plat, ConditionSuperieure, {{2024, 3, 5}, 4, 0, 2});
    EXPECT_EQ(LignesDesJours(liste), (std::vector<std::string>{"Hauteur toujours inférieure à  4 m  0 cm",
                                                              "Hauteur toujours inférieure à  4 m  0 cm"}));
}

TEST(Periodes, MinutesSansEncadrementIgnorees) {
    auto h = Journee({{600, 700}});
    for (int m = 650; m < 800; ++m) h[m] = std::nullopt;  // the fall at 700 is never seen; 800 is low
    EXPECT_EQ(AnalyseJournee(h, ConditionSuperieure, 3.0f, "x"), (std::vector<std::string>{"de 10 h  0 min à 13 h 20 min"}));
}

TEST(Periodes, PlusDeDixIntervallesGardes) {
    std::vector<std::pair<int, int>> hautes;
    for (int i = 0; i < 14; ++i) hautes.push_back({30 + 100 * i, 60 + 100 * i});
    std::vector<std::optional<double>> h(1441, 1.0);
    for (auto [a, b] : hautes)
        for (int m = a; m < b; ++m) h[m] = 5.0;
    const auto lignes = AnalyseJournee(h, ConditionSuperieure, 3.0f, "x");
    ASSERT_EQ(lignes.size(), 14u);
    EXPECT_EQ(lignes[0], "de  0 h 30 min à  1 h  0 min");
    EXPECT_EQ(lignes[13], "de 22 h 10 min à 22 h 40 min");
}

TEST(Periodes, SeuilsExtremesSurUnPortOrdinaire) {
    const Port p = PortSemiDiurne();
    for (const std::string& l : LignesDesJours(ListePeriodes(p, ConditionSuperieure, {{2024, 3, 5}, 0, 0, 3})))
        EXPECT_EQ(l, "Hauteur toujours supérieure à  0 m  0 cm");
    for (const std::string& l : LignesDesJours(ListePeriodes(p, ConditionSuperieure, {{2024, 3, 5}, 15, 19, 3})))
        EXPECT_EQ(l, "Hauteur toujours inférieure à 15 m 95 cm");
}

TEST(Periodes, IntervallesDUnVraiJour) {
    // Semi-diurnal tide against its mean level: two or three intervals a day, and the water is above
    // 4 m from the very minute it stops being below.
    const Port p = PortSemiDiurne();
    const auto sup = LignesDesJours(ListePeriodes(p, ConditionSuperieure, {{2004, 3, 15}, 4, 0, 1}));
    const auto inf = LignesDesJours(ListePeriodes(p, ConditionInferieure, {{2004, 3, 15}, 4, 0, 1}));
    ASSERT_GE(sup.size(), 2u);
    ASSERT_GE(inf.size(), 2u);
    const std::regex intervalle(R"(de [ \d]\d h [ \d]\d min à [ \d]\d h [ \d]\d min)");
    std::set<std::string> finsAuDessus, debutsAuDessous;
    for (const auto& l : sup) {
        EXPECT_TRUE(std::regex_match(l, intervalle)) << l;
        finsAuDessus.insert(l.substr(l.size() - 11));
    }
    for (const auto& l : inf) debutsAuDessous.insert(l.substr(3, 11));
    finsAuDessus.erase("24 h  0 min");
    debutsAuDessous.erase(" 0 h  0 min");
    EXPECT_EQ(finsAuDessus, debutsAuDessous);
}

TEST(Periodes, LesJoursSeSuivent) {
    Port plat = PortSemiDiurne();
    plat.Amplitude = {};
    const struct { Date debut; int jours; const char* deuxieme; const char* dernier; } cas[] = {
        {{2003, 12, 31}, 2, "JEUDI, 01 JANVIER 2004", "JEUDI, 01 JANVIER 2004"},
        {{2023, 2, 28}, 2, "MERCREDI, 01 MARS 2023", "MERCREDI, 01 MARS 2023"},
        {{2024, 1, 31}, 50, "JEUDI, 01 FÉVRIER 2024", "MERCREDI, 20 MARS 2024"},
    };
    for (const auto& c : cas) {
        const auto liste = ListePeriodes(plat, ConditionSuperieure, {c.debut, 0, 0, c.jours});
        std::vector<std::string> dates;
        for (size_t i = 4; i + 1 < liste.size(); ++i)
            if (liste[i] == " ") dates.push_back(liste[i + 1]);
        ASSERT_EQ(dates.size(), size_t(c.jours));
        EXPECT_EQ(dates[1], c.deuxieme);
        EXPECT_EQ(dates.back(), c.dernier);
        EXPECT_EQ(liste.size(), 4u + 3u * c.jours);
    }
}

// A principal port's days take most heights from a batch; the lines must be those of every minute's exact
// height: heights exactly at the threshold, a micrometre tide straddling the single-precision neighbours of
// the threshold, ordinary tides, complete constants, both conditions, across the year's end.
TEST(Periodes, PortPrincipalCommeMinuteParMinute) {
    auto avecM2 = [](float zo, float m2) {
        Port p = PortSemiDiurne();
        p.Zo = zo;
        p.Amplitude = {};
        p.Amplitude[M2] = m2;
        return p;
    };
    Port complet = PortSemiDiurne();
    complet.Complet = std::make_shared<const JeuComplet>(std::vector<ComposanteHarmonique>{
        {"M2", 1500, 30}, {"S2", 500, 60}, {"K1", 100, 200}, {"M4", 80, 20}});
    const struct {
        const char* nom;
        Port port;
        int metres, pas5cm;
    } cas[] = {
        {"plat au seuil", avecM2(1595, 0), 15, 19},
        {"un dixième de micromètre", avecM2(400, 0.0001f), 4, 0},
        {"trois dixièmes de micromètre", avecM2(400, 0.0003f), 4, 0},
        {"marée ordinaire", PortSemiDiurne(), 4, 10},
        {"constantes complètes", complet, 3, 5},
    };
    for (const auto& c : cas)
        for (const ConditionPeriodes* condition : {&ConditionSuperieure, &ConditionInferieure}) {
            SCOPED_TRACE(c.nom);
            const int jours = 3;
            const std::string seuils = TexteSeuilMetres(c.metres) + " " + TexteSeuilCentimetres(c.pas5cm);
            std::vector<std::string> attendues;
            Date d{2026, 12, 30};
            for (int k = 0; k < jours; ++k, d = JourSuivant(d)) {
                std::vector<std::optional<double>> h(1441);
                for (int m = 0; m <= 1440; ++m) h[m] = CalculeHauteur(c.port, d.annee, d.mois, d.jour, 0, m, 0);
                for (auto& l : AnalyseJournee(h, *condition, SeuilMetres(c.metres, c.pas5cm), seuils)) attendues.push_back(l);
            }
            EXPECT_EQ(LignesDesJours(ListePeriodes(c.port, *condition, {{2026, 12, 30}, c.metres, c.pas5cm, jours})),
                      attendues);
        }
}

TEST(Periodes, PortRattache) {
    // The secondary port's curve through its corrected extremes: intervals on every day.
    const Port r = PortRattacheA(PortSemiDiurne(), 0.5f, -0.25f, 0.3f, -0.1f);
    const auto lignes = LignesDesJours(ListePeriodes(r, ConditionSuperieure, {{2004, 3, 15}, 4, 0, 2}));
    ASSERT_GE(lignes.size(), 4u);
    for (const auto& l : lignes) EXPECT_EQ(l.substr(0, 3), "de ") << l;
}

}  // namespace
