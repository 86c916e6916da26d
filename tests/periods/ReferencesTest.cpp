// SPDX-License-Identifier: GPL-3.0-or-later
// Whole lists compared with reference files, so that any change of a line shows up.
// To regenerate after an intended change:
//   VENDRELLE_REGENERE_REFERENCES=1 ./vendrelle_periodes_logique_tests --gtest_filter='References.*'
// then read the difference (git diff tests/periods/references) before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "EphemerideLignes.h"
#include "HauteurdOLignes.h"
#include "PeriodesLignes.h"
#include "PortsListes.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

void CompareAvecReference(const std::vector<std::string>& lignes, const std::string& nom) {
    const std::string chemin = std::string(DOSSIER_REFERENCES) + "/" + nom;
    std::string texte;
    for (const auto& l : lignes) texte += l + "\n";
    if (std::getenv("VENDRELLE_REGENERE_REFERENCES")) {
        std::ofstream(chemin, std::ios::binary) << texte;
        return;
    }
    std::ifstream f(chemin, std::ios::binary);
    ASSERT_TRUE(f) << chemin;
    std::ostringstream attendu;
    attendu << f.rdbuf();
    EXPECT_EQ(texte, attendu.str()) << nom;
}

// A secondary port with corrections of both signs over a month with neap and spring tides.
Port PortRattacheDeReference() { return PortRattacheA(PortSemiDiurne(), 0.5f, -0.4f, 0.3f, -0.1f); }

TEST(References, MoisRattacheMars2004) {
    const Ephemeride m = CalculeEphemeride(PortRattacheDeReference(), 2004, 3);
    CompareAvecReference(m.Lignes, "mois-rattache-2004-03.txt");
}

TEST(References, PeriodesSuperieuresSurDeuxMois) {
    Port p = PortSemiDiurne();
    p.Amplitude[K1] = 80;
    p.Situation[K1] = 40;
    CompareAvecReference(ListePeriodes(p, ConditionSuperieure, {{2004, 2, 20}, 4, 9, 15}), "superieure-2004-02-20.txt");
}

TEST(References, HauteursRattacheSurDeuxJours) {
    CompareAvecReference(ListeHauteurs(PortRattacheDeReference(), {{2004, 2, 28}, 21, 17, 45, 40, 48}),
                         "hauteurs-rattache-2004-02-28.txt");
}

}  // namespace
