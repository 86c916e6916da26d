// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the fuzzers kept (tests/fuzz/corpus/<target>/), fed again through the same entry
// points in a normal build: what once crashed, hung or broke an invariant stays fixed.
// To add inputs: scripts/fuzz.sh merges the minimised corpus of each run into these folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CiblesFuzz.h"

namespace vendrelle::fuzz {
namespace {
namespace fs = std::filesystem;

class Corpus : public ::testing::TestWithParam<Cible> {};

TEST_P(Corpus, ChaqueEntreeGardeeRespecteLesInvariants) {
    const fs::path dossier = fs::path(CHEMIN_CORPUS) / GetParam().nom;
    ASSERT_TRUE(fs::is_directory(dossier)) << dossier;
    std::vector<fs::path> fichiers;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.is_regular_file()) fichiers.push_back(e.path());
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_FALSE(fichiers.empty()) << dossier;
    for (const fs::path& f : fichiers) {
        std::ifstream entree(f, std::ios::binary);
        const std::vector<std::uint8_t> octets{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
        const Faute faute = GetParam().essai(octets.data(), octets.size());
        EXPECT_FALSE(faute) << f.filename() << " : " << faute.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, Corpus, ::testing::ValuesIn(Cibles()),
                         [](const ::testing::TestParamInfo<Cible>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace vendrelle::fuzz
