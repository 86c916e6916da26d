// SPDX-License-Identifier: GPL-3.0-or-later
// The ranges of a port's values, and the length of a scan whatever the port holds.
#include "BornesPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Extremes.h"
#include "PortsEssai.h"
#include "Rattache.h"

namespace vendrelle {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infini = std::numeric_limits<float>::infinity();

TEST(ProblemePort, ChaqueBorneEtSonChamp) {
    const struct {
        const char* champ;
        void (*abime)(Port&);
    } cas[] = {
        {"TypePort", [](Port& p) { p.TypePort = 7; }},
        {"Latitude", [](Port& p) { p.Latitude = 90.01f; }},
        {"Latitude", [](Port& p) { p.Latitude = NaN; }},
        {"Longitude", [](Port& p) { p.Longitude = -180.5f; }},
        {"Fiabilite", [](Port& p) { p.Fiabilite = 4; }},
        {"Fiabilite", [](Port& p) { p.Fiabilite = -1; }},
        {"FuseauTables", [](Port& p) { p.FuseauTables = 13.5f; }},
        {"FuseauLegal", [](Port& p) { p.FuseauLegal = 0.25f; }},
        {"FuseauLegal", [](Port& p) { p.FuseauLegal = 1e30f; }},
        {"Zo", [](Port& p) { p.Zo = NaN; }},
        {"Zo", [](Port& p) { p.Zo = -1; }},
        {"Amplitude", [](Port& p) { p.Amplitude[M2] = 10000; }},
        {"Situation", [](Port& p) { p.Situation[MS4] = Infini; }},
        {"CorHeurePMVE", [](Port& p) { p.CorHeurePMVE = -1e8f; }},
        {"CorHeureBMME", [](Port& p) { p.CorHeureBMME = 24.01f; }},
        {"CorHautPMME", [](Port& p) { p.CorHautPMME = 20.5f; }},
        {"CorHautBMVE", [](Port& p) { p.CorHautBMVE = NaN; }},
        {"NumeroCarte", [](Port& p) { p.NumeroCarte = 17; }},
        {"IndexListe", [](Port& p) { p.IndexListe = -3; }},
    };
    for (const auto& c : cas) {
        Port p = essai::PortVivesMortes();
        c.abime(p);
        const auto m = ProblemePort(p);
        ASSERT_TRUE(m.has_value()) << c.champ;
        EXPECT_EQ(m->rfind(c.champ, 0), 0u) << *m;
    }
}

TEST(ProblemePort, LesLimitesMemesSontPermises) {
    EXPECT_FALSE(ProblemePort(Port{}));  // the blank record of a first start
    Port p = essai::PortVivesMortes();
    p.Latitude = -90, p.Longitude = 180, p.Fiabilite = 3, p.FuseauTables = -13, p.FuseauLegal = 12.5f;
    p.Zo = 999, p.Amplitude[Sa] = 9999, p.Situation[Sa] = 999;
    p.CorHeurePMVE = -24, p.CorHeureBMME = 24, p.CorHautPMVE = 20, p.CorHautBMME = -20;
    p.NumeroCarte = 16, p.IndexListe = 32767;
    EXPECT_FALSE(ProblemePort(p)) << *ProblemePort(p);
    EXPECT_EQ(*ProblemeValeur("Zo", NaN, 0, 999), "Zo vaut nan, hors des limites 0 à 999");
}

// Counts the heights a scan asks for.
struct Compteur {
    long appels = 0;
    FonctionHauteur Fonction() {
        return [this](double t) {
            ++appels;
            return std::cos(t / 22357.0);
        };
    }
};

TEST(RechercheExtremes, JamaisPlusLongQueLeMoisDUneFenetre) {
    Compteur c;
    EXPECT_FALSE(RechercheExtremes(0, DureeScanMaxSecondes, c.Fonction()).empty());
    const long permis = c.appels;
    c.appels = 0;
    EXPECT_TRUE(RechercheExtremes(0, DureeScanMaxSecondes + 20, c.Fonction()).empty());
    EXPECT_TRUE(RechercheExtremes(-1e8 * 3600, 130000, c.Fonction()).empty());
    EXPECT_EQ(c.appels, 0);
    // The whole month of the monthly window, with a day of corrections either way, fits.
    EXPECT_GE(DureeScanMaxSecondes, 32 * 86400.0 + 84000 + 2 * 60 * 24);
    EXPECT_LT(permis, 2 * long(DureeScanMaxSecondes / 20));
}

TEST(BasesRattache, UneCorrectionAbsurdeNeRallongePasLeScan) {
    // -1e8 hours (a damaged record, or an import before its bounds): the scan around the day stays
    // within a day of corrections on each side, a few days of samples in all.
    for (float correction : {-1e8f, 1e8f, -1e30f}) {
        Port port = essai::PortVivesMortes();
        port.TypePort = PortRattacheType;
        port.CorHeurePMVE = port.CorHeureBMME = correction;
        long echantillons = 0;
        const auto bornes = BornesCorrectionsHeures(port);
        EXPECT_EQ(std::abs(correction > 0 ? bornes.second : bornes.first), CorrectionHeureMaxHeures);
        (void)BasesRattache(port, 2024, 1, 1, [&](double, double) { ++echantillons; });
        EXPECT_LE(echantillons, long((130000 + 84000 + 2 * 86400) / 20) + 2) << correction;
    }
}

}  // namespace
}  // namespace vendrelle
