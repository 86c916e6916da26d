// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteursGrille.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Extremes.h"
#include "HauteurComplete.h"
#include "PortsEssai.h"

namespace vendrelle {
namespace {

bool MemesBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- Ports whose scans are hard to get right ----

Port Brest() {
    Port p = essai::PortPrincipal(428);
    const float amplitudes[NombreComposantes] = {60, 64, 67, 21, 2040, 410, 750, 18, 55, 33};
    const float situations[NombreComposantes] = {290, 75, 325, 280, 138, 119, 177, 90, 120, 180};
    for (int i = 0; i < NombreComposantes; ++i) {
        p.Amplitude[i] = amplitudes[i];
        p.Situation[i] = situations[i];
    }
    return p;
}

// M4 larger than a quarter of M2, in opposition at high water: two high waters a tide, the stand between them.
Port DoublePleineMer() {
    Port p = essai::PortPrincipal(480);
    p.Amplitude[M2] = 2700;
    p.Situation[M2] = 100;
    p.Amplitude[S2] = 900;
    p.Situation[S2] = 140;
    p.Amplitude[M4] = 760;
    p.Situation[M4] = 20;
    p.Amplitude[MS4] = 300;
    p.Situation[MS4] = 60;
    return p;
}

Port Diurne() {
    Port p = essai::PortPrincipal(150);
    p.Amplitude[K1] = 500;
    p.Situation[K1] = 40;
    p.Amplitude[O1] = 400;
    p.Situation[O1] = 10;
    p.Amplitude[M2] = 50;
    p.Situation[M2] = 200;
    return p;
}

// Every height exactly the mean level, and tides of a micrometre or less around it: every comparison is close.
Port Plat() { return essai::PortPrincipal(400); }
Port PresquePlat(float amplitudeM2) {
    Port p = essai::PortPrincipal(400);
    p.Amplitude[M2] = amplitudeM2;
    return p;
}

Port Complet(float fuseauTables, bool doublePleineMer) {
    Port p = doublePleineMer ? DoublePleineMer() : essai::PortComplet();
    p.FuseauTables = fuseauTables;
    std::vector<ComposanteHarmonique> c = {{"M2", 2000, 30}, {"S2", 700, 60}, {"N2", 400, 15}, {"K2", 190, 62},
                                           {"K1", 120, 200}, {"O1", 90, 180}, {"Q1", 20, 150}, {"SA", 50, 250},
                                           {"MN4", 40, 10}, {"MS4", 80, 50}};
    c.push_back(doublePleineMer ? ComposanteHarmonique{"M4", 560, 240} : ComposanteHarmonique{"M4", 60, 20});
    if (doublePleineMer) c.push_back({"M6", 120, 30});
    p.Complet = std::make_shared<const JeuComplet>(c);
    return p;
}

// ---- The callers' instants ----

// A day: seconds from the day's midnight passed as they are (the daily curve, the secondary ports).
FonctionInstant Jour(int annee, int mois, int jour, double heures) {
    return [=](double t) { return InstantTables{annee, mois, jour, heures, 0, t}; };
}

// A month: seconds from the first's midnight split into day, hours, minutes and seconds (the month's list).
FonctionInstant Mois(int annee, int mois) {
    return [=](double M) {
        const double jours = std::floor(M / 86400.0);
        const double dansLeJour = M - jours * 86400.0;
        const double heures = std::floor(dansLeJour / 3600.0);
        const double minutes = std::floor((dansLeJour - heures * 3600.0) / 60.0);
        return InstantTables{annee, mois, static_cast<int>(jours) + 1, heures, minutes,
                             dansLeJour - heures * 3600.0 - minutes * 60.0};
    };
}

struct Cas {
    std::string nom;
    Port port;
    FonctionInstant instant;
    double debut, fin;
    std::optional<double> coupure;
};

std::vector<Cas> CasDifficiles() {
    std::vector<Cas> cas;
    for (const auto& [nom, port] : std::vector<std::pair<std::string, Port>>{
             {"Brest", Brest()},
             {"deux pleines mers", DoublePleineMer()},
             {"diurne", Diurne()},
             {"inégalité diurne", essai::PortComplet()},
             {"plat", Plat()},
             {"presque plat", PresquePlat(0.001f)},
             // Steps of a few 1e-15 m: the signs of the one-call scan are those of its roundings.
             {"dans le bruit d'arrondi", PresquePlat(1e-9f)},
             {"complètes", Complet(1, false)},
             {"complètes, deux pleines mers, fuseau d'une demi-heure", Complet(5.5f, true)},
             {"complètes, fuseau hors des secondes entières", Complet(0.3f, false)},
         }) {
        cas.push_back({nom + ", jour", port, Jour(2026, 3, 5, -1), -36000, 86400, 0.0});
        cas.push_back({nom + ", veille de l'an", port, Jour(2026, 12, 31, 0.5), -36000, 86400, 0.0});
        cas.push_back({nom + ", fenêtre d'un port rattaché", port, Jour(2027, 1, 1, 1), -84010.002, 131200.5, {}});
        cas.push_back({nom + ", 1583", port, Jour(1583, 1, 1, 0), -36000, 86400, 0.0});
        cas.push_back({nom + ", 9999", port, Jour(9999, 12, 30, 0), -36000, 86400, 0.0});
    }
    // Months through the end of the year, as the monthly list scans them.
    cas.push_back({"Brest, décembre", Brest(), Mois(2026, 12), 3600 - 84000, 32 * 86400.0 + 3600, {}});
    cas.push_back({"complètes, décembre", Complet(0, false), Mois(2026, 12), -84000 - 10, 32 * 86400.0 + 10, {}});
    cas.push_back({"deux pleines mers, février", DoublePleineMer(), Mois(2028, 2), -84000, 30 * 86400.0, {}});
    return cas;
}

void AttendMemesExtremes(const std::vector<Extreme>& attendus, const std::vector<Extreme>& obtenus) {
    ASSERT_EQ(attendus.size(), obtenus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(attendus[i].Nature, obtenus[i].Nature) << i;
        EXPECT_EQ(attendus[i].TempsSecondes, obtenus[i].TempsSecondes) << i;
        EXPECT_TRUE(MemesBits(attendus[i].TempsMinutes, obtenus[i].TempsMinutes)) << i;
        EXPECT_TRUE(MemesBits(attendus[i].Hauteur, obtenus[i].Hauteur))
            << i << ": " << attendus[i].Hauteur << " / " << obtenus[i].Hauteur;
    }
}

// The batch's heights are within its bound of the one-call heights, and the bound is small enough to serve.
TEST(HauteursGrille, BorneTenueSurLesGrillesDesListes) {
    for (const Cas& c : CasDifficiles()) {
        for (double pas : {20.0, 60.0}) {
            SCOPED_TRACE(c.nom + ", pas " + std::to_string(pas));
            HauteursGrille grille(c.port);
            const double origine = std::floor(c.debut);
            const long long n = static_cast<long long>((c.fin - origine) / pas);
            std::vector<double> approchees(static_cast<size_t>(n));
            double ecart = -1;
            const bool enLot = grille.Approchees(c.instant, origine, pas, n, approchees.data(), ecart);
            // Instants that are not whole seconds of universal time are left to the one-call heights.
            if (c.port.Complet && c.port.FuseauTables == 0.3f) {
                EXPECT_FALSE(enLot);
                continue;
            }
            ASSERT_TRUE(enLot);
            // The bound follows the magnitude of the time argument: ten times wider at year 9999.
            EXPECT_LT(ecart, c.nom.find("9999") == std::string::npos ? 1e-7 : 2e-6);
            double pire = 0;
            for (long long i = 0; i < n; i += 7) {
                const double exacte = HauteurExacte(c.port, c.instant(origine + pas * double(i)));
                pire = std::max(pire, std::fabs(approchees[size_t(i)] - exacte));
            }
            EXPECT_LE(pire, ecart);
            // The complete constants are summed as the one-call height sums them.
            if (c.port.Complet) {
                EXPECT_EQ(pire, 0.0);
            }
        }
    }
}

// The scan in batches finds the plain scan's extremes, to the bit.
TEST(RechercheExtremesEnLot, CommeLaRechercheEchantillonParEchantillon) {
    for (const Cas& c : CasDifficiles()) {
        SCOPED_TRACE(c.nom);
        const Port& port = c.port;
        const FonctionInstant& instant = c.instant;
        const std::vector<Extreme> attendus = RechercheExtremes(
            c.debut, c.fin, [&](double t) { return HauteurExacte(port, instant(t)); }, {}, c.coupure);
        HauteursGrille grille(port);
        AttendMemesExtremes(attendus, RechercheExtremes(c.debut, c.fin, grille, instant, c.coupure));
        if (port.Amplitude[M2] > 1) {
            EXPECT_GE(attendus.size(), 2u);
        }
    }
}

// Tops that fall anywhere between two samples, and samples either side of a top nearly level: the phase
// of M2 moves a tenth of a step at a time.
TEST(RechercheExtremesEnLot, SommetsEntreDeuxEchantillons) {
    for (int k = 0; k < 30; ++k) {
        for (bool doublePleineMer : {false, true}) {
            Port p = doublePleineMer ? DoublePleineMer() : essai::PortM2Seul();
            p.Situation[M2] += 0.0161f * float(k);  // M2 turns 0.161 degree in 20 s
            const FonctionInstant instant = Jour(2026, 4, 2, 0);
            SCOPED_TRACE(std::to_string(k) + (doublePleineMer ? " deux pleines mers" : ""));
            const std::vector<Extreme> attendus =
                RechercheExtremes(-36000, 86400, [&](double t) { return HauteurExacte(p, instant(t)); }, {}, 0.0);
            HauteursGrille grille(p);
            AttendMemesExtremes(attendus, RechercheExtremes(-36000, 86400, grille, instant, 0.0));
        }
    }
}

// A grid that cannot be bounded is refused rather than guessed.
TEST(HauteursGrille, RefuseCeQuIlNeSaitPasBorner) {
    Port p = Brest();
    HauteursGrille grille(p);
    std::vector<double> h(100);
    double ecart = 0;
    const FonctionInstant jour = Jour(2026, 3, 5, 0);
    EXPECT_FALSE(grille.Approchees(jour, 0, 0, 10, h.data(), ecart));
    EXPECT_FALSE(grille.Approchees(jour, 0, -20, 10, h.data(), ecart));
    EXPECT_FALSE(grille.Approchees(jour, std::nan(""), 20, 10, h.data(), ecart));
    EXPECT_FALSE(grille.Approchees(jour, 2e12, 20, 10, h.data(), ecart));
    EXPECT_FALSE(grille.Approchees(jour, 0, 20, 0, h.data(), ecart));
    p.Amplitude[K1] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(grille.Approchees(jour, 0, 20, 100, h.data(), ecart));
    // Complete constants: a step that does not divide the hour.
    const Port c = Complet(0, false);
    HauteursGrille complete(c);
    EXPECT_FALSE(complete.Approchees(jour, 0, 7, 100, h.data(), ecart));
    EXPECT_TRUE(complete.Approchees(jour, 0, 20, 100, h.data(), ecart));
}

}  // namespace
}  // namespace vendrelle
