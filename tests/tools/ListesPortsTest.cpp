// SPDX-License-Identifier: GPL-3.0-or-later
// A sample of tools/compare-listes.sh kept in the tests: every list of a few delivered ports over
// one month, compared with the text the program printed when the files were made. Whatever changes
// a printed line (engine, list builders, delivered constants) shows up here.
// To regenerate after an intended change:
//   VENDRELLE_REGENERE_REFERENCES=1 build/tests/bin/vendrelle_listes_ports_tests
// then read the difference (git diff tests/tools/references) before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Annuaire.h"
#include "EtatApplication.h"
#include "ListesPorts.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

const fs::path DossierAnnuaireDepart = fs::path(VENDRELLE_DOSSIER_PROGRAMME) / "Annuaire de depart";

struct Cas {
    const char* port;
    const char* fichier;
};

// Semi-diurnal, mixed and diurnal principal ports; secondary ports with late and with early corrections.
const Cas Echantillon[] = {
    {"BREST", "listes-brest.txt"},
    {"KOTA KINABALU", "listes-kota-kinabalu.txt"},
    {"BAYOU TECHE W OF CALUMET FLOOD GATE", "listes-bayou-teche.txt"},
    {"ABEMAMA ATOLL", "listes-abemama-atoll.txt"},
    {"RAOUL OR SUNDAY ISLAND", "listes-raoul-island.txt"},
};

class ListesPorts : public ::testing::TestWithParam<Cas> {};

TEST_P(ListesPorts, CommeLesReferences) {
    if (!VENDRELLE_DONNEES_GENEREES || !fs::exists(DossierAnnuaireDepart / NomFichierListePort))
        GTEST_SKIP() << "l'annuaire de départ n'est pas construit";
    const Cas& cas = GetParam();
    const Annuaire annuaire(DossierAnnuaireDepart);
    Port port;
    const auto fuseau = RemplitDepuisAnnuaire(annuaire, cas.port, port);
    ASSERT_TRUE(fuseau) << cas.port;
    port.FuseauLegal = *fuseau;

    ChoixListes choix;
    choix.mois = {{2026, 3}};
    std::string texte;
    CalculeListesPort(port, choix, [&](const ListeProduite& l) {
        texte += "### " + l.liste + " | " + l.parametres + '\n' + l.texte;
    });

    const std::string chemin = std::string(DOSSIER_REFERENCES) + "/" + cas.fichier;
    if (std::getenv("VENDRELLE_REGENERE_REFERENCES")) {
        std::ofstream(chemin, std::ios::binary) << texte;
        return;
    }
    std::ifstream f(chemin, std::ios::binary);
    ASSERT_TRUE(f) << chemin;
    std::ostringstream attendu;
    attendu << f.rdbuf();
    EXPECT_EQ(texte, attendu.str()) << cas.port;
}

INSTANTIATE_TEST_SUITE_P(PortsLivres, ListesPorts, ::testing::ValuesIn(Echantillon));

}  // namespace
