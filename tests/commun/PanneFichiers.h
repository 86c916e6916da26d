// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fault injection for the writes of the directory: a stand-in for the disk that stops at its
// N-th operation (write, flush, rename, unlink), and the harness that runs an operation once
// for every N and checks that the folders, once reopened, are the old ones or the new ones,
// byte for byte, with no temporary file left.
//
// Standard C++ and GoogleTest only, so that every test program can use it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "SystemeFichiersEnPanne.h"

namespace vendrelle::test {

// Every file of some folders (sub-folders included), by path relative to `racine`, with its bytes.
using PhotoDossiers = std::map<std::string, std::vector<std::uint8_t>>;

inline PhotoDossiers Photographie(const std::filesystem::path& racine) {
    namespace fs = std::filesystem;
    PhotoDossiers p;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(racine, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream f(it->path(), std::ios::binary);
        p[it->path().lexically_relative(racine).generic_string()] = {std::istreambuf_iterator<char>(f),
                                                                      std::istreambuf_iterator<char>()};
    }
    return p;
}

// Puts `racine` back exactly as photographed (files not in the photo are removed).
inline void RemetPhotographie(const std::filesystem::path& racine, const PhotoDossiers& photo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> fichiers;
    for (auto it = fs::recursive_directory_iterator(racine, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) fichiers.push_back(it->path());
    for (const fs::path& f : fichiers) fs::remove(f, ec);
    for (const auto& [nom, octets] : photo) {
        fs::create_directories((racine / nom).parent_path(), ec);
        std::ofstream f(racine / nom, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    }
}

inline std::string Difference(const PhotoDossiers& a, const PhotoDossiers& b) {
    std::string r;
    for (const auto& [nom, o] : a) {
        auto it = b.find(nom);
        if (it == b.end()) r += " -" + nom;
        else if (it->second != o) r += " ~" + nom;
    }
    for (const auto& [nom, o] : b)
        if (!a.count(nom)) r += " +" + nom;
    return r;
}

// Runs `operation` once on a working disk to learn the new state and its number of file operations,
// then, for every N, from the same starting state: stops the disk at operation N, reopens with
// `rouvre` (the real disk) and requires the folders under `racine` to be the old or the new state,
// byte for byte. An operation that reported success must have left the new state. With
// Genre::Unique, the folders must be old or new even before reopening.
inline void VerifieAChaqueArret(const std::filesystem::path& racine,
                                const std::function<Statut(SystemeFichiers&)>& operation,
                                const std::function<void()>& rouvre,
                                SystemeFichiersEnPanne::Genre genre = SystemeFichiersEnPanne::Genre::Arret) {
    const PhotoDossiers avant = Photographie(racine);
    SystemeFichiersEnPanne complet;
    ASSERT_TRUE(operation(complet)) << "l'opération doit réussir sur un disque sans panne";
    const PhotoDossiers apres = Photographie(racine);
    ASSERT_NE(avant, apres) << "l'opération ne change rien";
    const int total = complet.Operations();
    ASSERT_GT(total, 0);
    for (int n = 1; n <= total; ++n) {
        RemetPhotographie(racine, avant);
        SystemeFichiersEnPanne panne(n, genre);
        const Statut s = operation(panne);
        if (genre == SystemeFichiersEnPanne::Genre::Unique) {
            const PhotoDossiers immediat = Photographie(racine);
            // Only temporary files may remain before the next opening.
            PhotoDossiers sansProvisoires;
            for (const auto& [nom, o] : immediat)
                if (nom.find(".nouveau") == std::string::npos && nom.find(".provisoire") == std::string::npos &&
                    nom.find("Annuaire.journal") == std::string::npos)
                    sansProvisoires[nom] = o;
            const bool coherent = sansProvisoires == avant || sansProvisoires == apres;
            EXPECT_TRUE(coherent) << "panne à l'opération " << n << " sur " << total << ", avant réouverture :"
                                  << Difference(avant, sansProvisoires);
            if (s) EXPECT_EQ(sansProvisoires, apres) << "réussite annoncée, opération " << n;
        }
        rouvre();
        const PhotoDossiers p = Photographie(racine);
        EXPECT_TRUE(p == avant || p == apres)
            << "arrêt à l'opération " << n << " sur " << total << " ; écarts avec l'ancien :" << Difference(avant, p)
            << " ; avec le nouveau :" << Difference(apres, p);
        if (s) EXPECT_EQ(p, apres) << "réussite annoncée malgré l'arrêt à l'opération " << n;
    }
    RemetPhotographie(racine, avant);
}

}  // namespace vendrelle::test
