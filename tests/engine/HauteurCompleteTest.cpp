// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteurComplete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Extremes.h"
#include "Hauteur.h"

namespace vendrelle {
namespace {

// ---- The fixture: reference extremes of the database's own predictor (tools/compare-predicteur.mjs --fixture),
// for a semi-diurnal port, a long high-water stand, a mixed and a diurnal port.

std::vector<std::vector<std::string>> LitCsv(const std::string& nom) {
    std::ifstream f(std::string(DOSSIER_DONNEES_MOTEUR) + "/" + nom);
    EXPECT_TRUE(f) << nom;
    std::vector<std::vector<std::string>> lignes;
    std::string ligne;
    std::getline(f, ligne);  // header
    while (std::getline(f, ligne)) {
        std::vector<std::string> champs;
        std::stringstream s(ligne);
        for (std::string c; std::getline(s, c, ',');) champs.push_back(c);
        lignes.push_back(champs);
    }
    return lignes;
}

struct PortReference {
    Port port;
    std::vector<ComposanteHarmonique> composantes;
};

std::map<std::string, PortReference> PortsReference() {
    std::map<std::string, PortReference> ports;
    for (const auto& c : LitCsv("composantes-reference.csv"))
        ports[c[0]].composantes.push_back({c[1], std::stod(c[2]), std::stod(c[3])});
    for (const auto& p : LitCsv("ports-reference.csv")) {
        Port& port = ports[p[0]].port;
        port.NomPort = p[0];
        port.TypePort = PortPrincipalType;
        port.Zo = std::stof(p[1]);
        port.Complet = std::make_shared<JeuComplet>(ports[p[0]].composantes);
    }
    return ports;
}

struct ExtremeAttendu {
    std::string nature;
    double minutes;  // G.M.T., from midnight of the day
    double hauteur;
};

// The day's extremes as the daily curve finds them (scan from 10 h before midnight, cut-off at midnight),
// in G.M.T. whatever zone the port's tables use.
std::vector<Extreme> ExtremesDuJour(const Port& port, int annee, int mois, int jour) {
    const double decalage = double(port.FuseauTables) - double(port.FuseauLegal);
    auto h = [&](double t) { return CalculeHauteurDeBase(port, annee, mois, jour, decalage, 0, t); };
    auto liste = RechercheExtremes(-36000, 86400 + 600, h, {}, 0.0);
    std::erase_if(liste, [](const Extreme& e) { return e.TempsMinutes >= 1440; });
    return liste;
}

TEST(HauteurComplete, RetrouveLesExtremesDuPredicteurDeReference) {
    auto ports = PortsReference();
    std::map<std::pair<std::string, std::string>, std::vector<ExtremeAttendu>> attendus;
    for (const auto& e : LitCsv("extremes-reference.csv")) {
        const int h = std::stoi(e[3].substr(0, 2)), m = std::stoi(e[3].substr(3, 2)), s = std::stoi(e[3].substr(6, 2));
        attendus[{e[0], e[1]}].push_back({e[2], h * 60 + m + s / 60.0, std::stod(e[4])});
    }
    ASSERT_EQ(attendus.size(), 7u);
    // The complete constants are in universal time; the answer must not depend on the zone of the ten.
    for (const float fuseauTables : {0.0f, 1.0f, -3.5f, 7.0f}) {
        for (const auto& [cle, liste] : attendus) {
            Port port = ports.at(cle.first).port;
            port.FuseauTables = fuseauTables;
            port.FuseauLegal = 0;
            const int annee = std::stoi(cle.second.substr(0, 4)), mois = std::stoi(cle.second.substr(5, 2)),
                      jour = std::stoi(cle.second.substr(8, 2));
            const auto trouves = ExtremesDuJour(port, annee, mois, jour);
            SCOPED_TRACE(cle.first + " " + cle.second + " FuseauTables " + std::to_string(fuseauTables));
            ASSERT_EQ(trouves.size(), liste.size());
            for (size_t i = 0; i < liste.size(); ++i) {
                EXPECT_EQ(trouves[i].Nature, liste[i].nature);
                // Located on the 20-second grid and rounded to the minute: within a minute, the long stand of
                // Le Havre included; heights to the centimetre.
                EXPECT_NEAR(trouves[i].TempsMinutes, liste[i].minutes, 1.0);
                EXPECT_NEAR(trouves[i].Hauteur, liste[i].hauteur, 0.01);
            }
        }
    }
}

// ---- The catalogue.

TEST(HauteurComplete, VitessesDesNombresDeDoodson) {
    // Standard speeds, degrees per hour.
    const std::pair<const char*, double> cas[] = {
        {"M2", 28.9841042},  {"S2", 30.0},       {"N2", 28.4397295}, {"K1", 15.0410686}, {"O1", 13.9430356},
        {"Q1", 13.3986609},  {"K2", 30.0821373}, {"M4", 57.9682085}, {"MS4", 58.9841042}, {"Sa", 0.0410686},
        {"SSA", 0.0821373},  {"MM", 0.5443747},  {"MF", 1.0980331}, {"M6", 86.9523127}, {"2MK3", 42.9271398},
        {"P1", 14.9589314},  {"T2", 29.9589333}, {"L2", 29.5284789}, {"S6", 90.0},       {"2SK5", 75.0410686},
    };
    for (const auto& [nom, vitesse] : cas) {
        const DefinitionComposante* d = TrouveDefinition(nom);
        ASSERT_NE(d, nullptr) << nom;
        EXPECT_NEAR(VitesseDegresParHeure(*d), vitesse, 2e-6) << nom;
    }
    // The database's own spellings, whatever their case; unknown names are not guessed.
    ASSERT_NE(TrouveDefinition("Mu2"), nullptr);
    EXPECT_EQ(VitesseDegresParHeure(*TrouveDefinition("Mu2")), VitesseDegresParHeure(*TrouveDefinition("MU2")));
    EXPECT_EQ(VitesseDegresParHeure(*TrouveDefinition("mu2")), VitesseDegresParHeure(*TrouveDefinition("MU2")));
    EXPECT_EQ(TrouveDefinition("SA_KV"), nullptr);
    EXPECT_EQ(TrouveDefinition(""), nullptr);
}

TEST(HauteurComplete, FacteursNodauxComposes) {
    // Compound constituents take their f and u from their members' fundamentals.
    for (double T : {-0.3, 0.0, 0.2437, 0.31}) {
        double fM2, uM2, fK1, uK1, f, u;
        FacteursNodaux(*TrouveDefinition("M2"), T, fM2, uM2);
        FacteursNodaux(*TrouveDefinition("K1"), T, fK1, uK1);
        EXPECT_GT(fM2, 0.96);
        EXPECT_LT(fM2, 1.04);
        FacteursNodaux(*TrouveDefinition("N2"), T, f, u);
        EXPECT_DOUBLE_EQ(f, fM2);
        EXPECT_DOUBLE_EQ(u, uM2);
        FacteursNodaux(*TrouveDefinition("M4"), T, f, u);
        EXPECT_NEAR(f, fM2 * fM2, 1e-12);
        EXPECT_NEAR(u, 2 * uM2, 1e-12);
        FacteursNodaux(*TrouveDefinition("2MK3"), T, f, u);  // 2 M2 - K1: f multiplies, u subtracts
        EXPECT_NEAR(f, fM2 * fM2 * fK1, 1e-12);
        EXPECT_NEAR(u, 2 * uM2 - uK1, 1e-12);
        FacteursNodaux(*TrouveDefinition("S2"), T, f, u);  // solar: no nodal correction
        EXPECT_EQ(f, 1.0);
        EXPECT_EQ(u, 0.0);
    }
}

// ---- Time and evaluation.

TEST(HauteurComplete, SecondesDepuis2000) {
    EXPECT_EQ(SecondesDepuis2000(2000, 1, 1, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(SecondesDepuis2000(2000, 3, 1, 0, 0, 0, 0), 60 * 86400.0);
    EXPECT_EQ(SecondesDepuis2000(2003, 12, 32, 0, 0, 0, 0), SecondesDepuis2000(2004, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(SecondesDepuis2000(2001, 1, 1, 0, 0, 0, 0), 366 * 86400.0);
    EXPECT_EQ(SecondesDepuis2000(1900, 3, 1, 0, 0, 0, 0), -36465 * 86400.0);
    EXPECT_EQ(SecondesDepuis2000(2100, 3, 1, 0, 0, 0, 0), 36584 * 86400.0);
    // A table time one hour ahead of G.M.T. is one hour earlier in universal time; negative hours run back.
    EXPECT_EQ(SecondesDepuis2000(2024, 3, 10, 13, 0, 0, 1), SecondesDepuis2000(2024, 3, 10, 12, 0, 0, 0));
    EXPECT_EQ(SecondesDepuis2000(2024, 3, 10, -5.5, 0, 30, 0), SecondesDepuis2000(2024, 3, 9, 18.5, 0, 30, 0));
}

TEST(HauteurComplete, FonctionPureDuTemps) {
    auto ports = PortsReference();
    const JeuComplet& jeu = *ports.at("BREST").port.Complet;
    EXPECT_EQ(jeu.NombreUtilisees(), 50);
    const double t0 = SecondesDepuis2000(2024, 3, 10, 0, 0, 0, 0);
    // The 20-second grid and any other instant agree; the order of the calls changes nothing.
    std::vector<double> aller, retour;
    for (int k = 0; k < 400; ++k) aller.push_back(jeu.HauteurMm(t0 + 20.0 * k * 97));
    for (int k = 399; k >= 0; --k) retour.push_back(jeu.HauteurMm(t0 + 20.0 * k * 97));
    for (int k = 0; k < 400; ++k) {
        EXPECT_EQ(aller[k], retour[399 - k]);
        EXPECT_NEAR(aller[k], jeu.HauteurMm(t0 + 20.0 * k * 97 + 1e-6), 1e-4);
    }
    // Across the start of an hour the curve does not jump.
    const double heure = t0 + 7 * 3600.0;
    EXPECT_NEAR(jeu.HauteurMm(heure - 0.001), jeu.HauteurMm(heure), 0.01);
    EXPECT_TRUE(std::isnan(jeu.HauteurMm(std::nan(""))));
    EXPECT_TRUE(std::isfinite(jeu.HauteurMm(1e14)));
}

TEST(HauteurComplete, SansJeuLeModeleADixComposantesEstInchange) {
    auto ports = PortsReference();
    Port avec = ports.at("BREST").port;
    avec.Amplitude = {60, 64, 67, 21, 2040, 410, 750, 18, 55, 33};
    avec.Situation = {290, 75, 325, 280, 138, 119, 177, 90, 120, 180};
    Port sans = avec;
    sans.Complet = nullptr;
    for (double t = 0; t < 86400; t += 3917) {
        EXPECT_EQ(CalculeHauteurDeBase(sans, 2024, 3, 5, 0, 0, t), CalculeHauteurDixComposantes(avec, 2024, 3, 5, 0, 0, t));
        EXPECT_NE(CalculeHauteurDeBase(avec, 2024, 3, 5, 0, 0, t), CalculeHauteurDeBase(sans, 2024, 3, 5, 0, 0, t));
    }
    // A set with nothing the catalogue knows, or no amplitude, sums nothing: height = Zo.
    const JeuComplet vide({{"SA_KV", 100, 10}, {"M2", 0, 10}});
    EXPECT_EQ(vide.NombreUtilisees(), 0);
    EXPECT_EQ(vide.HauteurMm(12345), 0.0);
}

}  // namespace
}  // namespace vendrelle
