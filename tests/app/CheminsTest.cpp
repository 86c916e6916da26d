/*
 * Tests where the program's folders go and how the two clocks answer. DefinitChemins puts Images,
 * Variables and "Repertoire ports" beside the program, or moves the last two to the user's data
 * folder when the program folder cannot be written. EstDossierModifiable is tried on a temporary
 * folder. HorlogeFixe returns what it was given, and HorlogeSysteme returns a plausible local
 * date.
 */
#include "Chemins.h"
#include "Horloge.h"

#include <gtest/gtest.h>

#include "DossierTemporaire.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;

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
    // Images stays beside the program in both rows; only Variables and Repertoire ports follow the
    // writable flag.
    const Cas cas[] = {
        {true, "/opt/v/Images", "/opt/v/Variables", "/opt/v/Repertoire ports"},
        {false, "/opt/v/Images", "/home/u/.local/share/Vendrelle/Variables",
         "/home/u/.local/share/Vendrelle/Repertoire ports"},
    };
    for (const Cas& c : cas) {
        const Chemins ch = DefinitChemins("/opt/v", "/home/u/.local/share/Vendrelle", c.modifiable);
        EXPECT_EQ(ch.CheminImages, fs::path(c.images));
        EXPECT_EQ(ch.CheminVariables, fs::path(c.variables));
        EXPECT_EQ(ch.CheminRepertoire, fs::path(c.repertoire));
    }
}

TEST(Chemins, DossierModifiable) {
    test::DossierTemporaire d;
    EXPECT_TRUE(EstDossierModifiable(d.Chemin()));
    EXPECT_TRUE(fs::is_empty(d.Chemin()));  // the probe does not stay
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(EstDossierModifiable(d / "absent"));
}

TEST(Horloge, HorlogeFixeEtHorlogeSysteme) {
    HorlogeFixe h({2004, 3, 21}, {13, 5, 0});
    EXPECT_EQ(h.Aujourdhui(), (Date{2004, 3, 21}));
    EXPECT_EQ(h.Maintenant(), (HeureDuJour{13, 5, 0}));
    // With no time given, Regle also resets the time of day to 0:00:00.
    h.Regle({2004, 2, 29});
    EXPECT_EQ(h.Aujourdhui(), (Date{2004, 2, 29}));

    const Date d = HorlogeSysteme().Aujourdhui();
    // Only loose bounds are checked, because the real date depends on when the test runs.
    EXPECT_GE(d.annee, 2024);
    EXPECT_GE(d.mois, 1);
    EXPECT_LE(d.mois, 12);
    EXPECT_GE(d.jour, 1);
    EXPECT_LE(d.jour, 31);
}

}  // namespace
}  // namespace vendrelle
