// SPDX-License-Identifier: GPL-3.0-or-later
#include "Chemins.h"
#include "Horloge.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DossierTemporaire.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;

// Given only the program folder, DefinitChemins puts all three folders directly under it, keeping
// the space in "Repertoire ports".
TEST(Chemins, TroisDossiersAupresDuProgramme) {
    const Chemins c = DefinitChemins("/opt/vendrelle");
    EXPECT_EQ(c.CheminImages, fs::path("/opt/vendrelle/Images"));
    EXPECT_EQ(c.CheminVariables, fs::path("/opt/vendrelle/Variables"));
    EXPECT_EQ(c.CheminRepertoire, fs::path("/opt/vendrelle/Repertoire ports"));
}

TEST(Chemins, DossierDuProgrammeProtegeEnEcriture) {
    struct Cas {
        bool modifiable;
        const char *images, *variables, *repertoire;
    };
    // The program folder and user folder are the same in both cases; only the writable flag
    // differs. When true, all three folders stay beside the program. When false, only Images stays
    // there, and Variables and Repertoire ports go under the user folder.
    const Cas cas[] = {
        {true, "/opt/v/Images", "/opt/v/Variables", "/opt/v/Repertoire ports"},
        {false, "/opt/v/Images", "/home/u/.local/share/Vendrelle/Variables",
         "/home/u/.local/share/Vendrelle/Repertoire ports"},
    };
    for (const Cas& c : cas) {
        // Each case calls DefinitChemins afresh, so one case's result cannot carry into the next.
        const Chemins ch = DefinitChemins("/opt/v", "/home/u/.local/share/Vendrelle", c.modifiable);
        EXPECT_EQ(ch.CheminImages, fs::path(c.images));
        EXPECT_EQ(ch.CheminVariables, fs::path(c.variables));
        EXPECT_EQ(ch.CheminRepertoire, fs::path(c.repertoire));
    }
}

TEST(Chemins, DossierModifiable) {
    test::DossierTemporaire d;
    // The temporary folder starts empty, so the is_empty check after the call shows that the write
    // probe was removed.
    EXPECT_TRUE(EstDossierModifiable(d.Chemin()));
    EXPECT_TRUE(fs::is_empty(d.Chemin()));  // the probe does not stay
    // A path that does not exist counts as not writable.
    EXPECT_FALSE(EstDossierModifiable(d / "absent"));
}

// An installed program (bin/ beside share/vendrelle) reads its pictures there and writes only in the
// user's folder, writable prefix or not; a build folder keeps everything beside the program.
TEST(Chemins, InstalleOuPortable) {
    test::DossierTemporaire d;
    // The test never creates the user folder; only the prefix layout is built before the call.
    const fs::path prefixe = d / "prefixe", utilisateur = d / "home/.local/share/Vendrelle";
    // bin beside share/vendrelle/Images is the installed layout that DefinitCheminsProgramme must
    // recognise from the program folder alone.
    fs::create_directories(prefixe / "bin");
    fs::create_directories(prefixe / "share/vendrelle/Images");
    const Chemins installe = DefinitCheminsProgramme(prefixe / "bin", utilisateur);
    EXPECT_EQ(installe.CheminImages, prefixe / "share/vendrelle/Images");
    EXPECT_EQ(installe.CheminVariables, utilisateur / "Variables");
    EXPECT_EQ(installe.CheminRepertoire, utilisateur / "Repertoire ports");
    // For an installed program, the delivered data folder is share/vendrelle, the parent of
    // Images, not the bin folder.
    EXPECT_EQ(DossierDonneesLivrees(prefixe / "bin"), prefixe / "share/vendrelle");

    // build/bin has Images directly inside it and no share/vendrelle beside it, so it must be
    // taken as a portable layout.
    const fs::path construction = d / "build/bin";
    fs::create_directories(construction / "Images");
    const Chemins portable = DefinitCheminsProgramme(construction, utilisateur);
    EXPECT_EQ(portable.CheminImages, construction / "Images");
    EXPECT_EQ(portable.CheminVariables, construction / "Variables");
    EXPECT_EQ(portable.CheminRepertoire, construction / "Repertoire ports");
    // For the portable layout, the delivered data folder is the program folder itself.
    EXPECT_EQ(DossierDonneesLivrees(construction), construction);
}

// The data an earlier version kept in Vendrelle/Vendrelle come up one level, once, and are never
// moved over data already at the new place.
TEST(Chemins, AncienDossierUtilisateurRemonte) {
    test::DossierTemporaire d;
    // The user folder is itself named Vendrelle, so the old nested place is utilisateur/Vendrelle.
    const fs::path prefixe = d / "prefixe", utilisateur = d / "Vendrelle";
    fs::create_directories(prefixe / "bin");
    fs::create_directories(prefixe / "share/vendrelle/Images");
    fs::create_directories(utilisateur / "Vendrelle/Repertoire ports");
    fs::create_directories(utilisateur / "Vendrelle/Variables");
    // The file gives the moved folder content to look for after the move.
    std::ofstream(utilisateur / "Vendrelle/Repertoire ports/ListePort.Dat") << "ancien";
    fs::create_directories(utilisateur / "Variables");  // already there: stays, the old one too

    // The returned paths are ignored; only the moving of folders is checked.
    DefinitCheminsProgramme(prefixe / "bin", utilisateur);
    EXPECT_TRUE(fs::exists(utilisateur / "Repertoire ports/ListePort.Dat"));
    // Repertoire ports had no counterpart at the new level, so it moved out of the nested folder.
    EXPECT_FALSE(fs::exists(utilisateur / "Vendrelle/Repertoire ports"));
    // Variables already existed at the new level, so the old copy is left where it was.
    EXPECT_TRUE(fs::exists(utilisateur / "Vendrelle/Variables"));
}

TEST(Horloge, HorlogeFixeEtHorlogeSysteme) {
    // HorlogeFixe answers exactly what it was given, and Regle replaces the date, here with a leap
    // day.
    HorlogeFixe h({2004, 3, 21}, {13, 5, 0});
    EXPECT_EQ(h.Aujourdhui(), (Date{2004, 3, 21}));
    EXPECT_EQ(h.Maintenant(), (HeureDuJour{13, 5, 0}));
    h.Regle({2004, 2, 29});
    EXPECT_EQ(h.Aujourdhui(), (Date{2004, 2, 29}));

    // The real clock can only be checked for plausible ranges, with 2024 as the lowest year
    // accepted.
    const Date d = HorlogeSysteme().Aujourdhui();
    EXPECT_GE(d.annee, 2024);
    EXPECT_GE(d.mois, 1);
    EXPECT_LE(d.mois, 12);
    EXPECT_GE(d.jour, 1);
    EXPECT_LE(d.jour, 31);
}

}  // namespace
}  // namespace vendrelle
