// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transaction.h"

#include <gtest/gtest.h>

#include "../commun/PanneFichiers.h"
#include "DossierTemporaire.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

// Copies the characters of a string into an Octets value, so file contents can be written and
// compared as raw bytes.
Octets Texte(const std::string& t) { return Octets(t.begin(), t.end()); }

// Each test starts from two folders under a temporary root. "Repertoire ports" holds the journal
// and the files A.dat and B.dat, and "Variables" holds C. SetUp fills all three with their
// "ancien" contents.
class TransactionTest : public ::testing::Test {
protected:
    DossierTemporaire racine;
    fs::path repertoire = racine / "Repertoire ports";
    fs::path variables = racine / "Variables";

    void SetUp() override {
        fs::create_directories(repertoire);
        fs::create_directories(variables);
        EcritContenu(repertoire / "A.dat", Texte("ancien A"));
        EcritContenu(repertoire / "B.dat", Texte("ancien B"));
        EcritContenu(variables / "C", Texte("ancien C"));
    }
    // This is the cleanup list given to recovery. For each folder it gives the names whose
    // leftover prepared or provisional files may be removed, and an empty list of extra names.
    // D.dat is listed even though it only exists once a transaction creates it.
    std::vector<Provisoires> Nettoyage() const { return {{repertoire, {"A.dat", "B.dat", "D.dat"}, {}}, {variables, {"C"}, {}}}; }
    // Recovery runs on the real file system, as at a restart after a stop. ASSERT ends the test if
    // recovery reports failure.
    void Rouvre() { ASSERT_TRUE(RetablitTransaction(repertoire, SystemeFichiersReel(), Nettoyage())); }
};

// Files in two folders, one of them new, one emptied: stopped at any operation, the two folders
// read back all old or all new once reopened.
TEST_F(TransactionTest, ArretAChaqueOperationDonneLAncienOuLeNouveau) {
    using Genre = test::SystemeFichiersEnPanne::Genre;
    // Both failure genres of the faulty file system are tried. The whole stop-at-each-step check
    // runs once per genre.
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            racine.Chemin(),
            [&](SystemeFichiers& sf) {
                // The journal is kept in repertoire, although one of the replaced files lives in
                // the other folder.
                Transaction t(repertoire, sf);
                t.Remplace(repertoire / "A.dat", Texte("nouveau A, plus long"));
                // An empty content empties B.dat; it does not remove the file.
                t.Remplace(repertoire / "B.dat", {});
                t.Remplace(repertoire / "D.dat", Texte("nouveau D"));
                t.Remplace(variables / "C", Texte("nouveau C"));
                // The commit status is returned so the helper can tell a completed run from a
                // stopped one.
                return t.Valide();
            },
            [&] { Rouvre(); }, genre);
    }
}

TEST_F(TransactionTest, UnJournalAbimeNeDecideRienEtLesFichiersPreparesSontRetires) {
    // This is a prepared file left next to A.dat, with a hand-written journal that recovery cannot
    // accept.
    EcritContenu(repertoire / "A.dat.nouveau", Texte("nouveau A"));
    EcritContenu(repertoire / NomJournal, Texte("JOURNAL VENDRELLE 1\n1\n5:A.dat\n9 0\nFIN 1234\n"));
    BilanRetablissement bilan;
    // The report pointer is optional. Passing it lets the test read what recovery decided.
    ASSERT_TRUE(RetablitTransaction(repertoire, SystemeFichiersReel(), Nettoyage(), &bilan));
    EXPECT_TRUE(bilan.journalIllisible);
    // An unreadable journal is handled as a rollback. A.dat keeps its old bytes, and both the
    // prepared file and the journal are removed.
    EXPECT_TRUE(bilan.annule);
    EXPECT_EQ(Contenu(repertoire / "A.dat"), Texte("ancien A"));
    EXPECT_FALSE(fs::exists(repertoire / "A.dat.nouveau"));
    EXPECT_FALSE(fs::exists(repertoire / NomJournal));
}

// A prepared file that does not match the journal's checksum is never switched in.
TEST_F(TransactionTest, UnFichierPrepareAbimeNEstPasMisEnPlace) {
    {
        // The stop comes after the tenth operation, counted in the trailing note. The journal is
        // committed and A is switched in, but B is not.
        test::SystemeFichiersEnPanne arret(10);  // 2 x (write, flush), journal write, flush, rename, folder, rename A, then B
        Transaction t(repertoire, arret);
        t.Remplace(repertoire / "A.dat", Texte("nouveau A"));
        t.Remplace(repertoire / "B.dat", Texte("nouveau B"));
        ASSERT_FALSE(t.Valide());
    }
    ASSERT_TRUE(fs::exists(repertoire / NomJournal));
    ASSERT_EQ(Contenu(repertoire / "A.dat"), Texte("nouveau A"));
    // Overwrites B's prepared file with other bytes, so its content no longer agrees with the
    // journal.
    EcritContenu(repertoire / "B.dat.nouveau", Texte("nouveau X"));
    BilanRetablissement bilan;
    ASSERT_TRUE(RetablitTransaction(repertoire, SystemeFichiersReel(), Nettoyage(), &bilan));
    // Only B.dat is reported as doubtful, and it keeps its old content instead of the altered
    // prepared one.
    EXPECT_EQ(bilan.fichiersDouteux, std::vector<std::string>{"B.dat"});
    EXPECT_EQ(Contenu(repertoire / "B.dat"), Texte("ancien B"));
    EXPECT_FALSE(fs::exists(repertoire / "B.dat.nouveau"));
}

TEST_F(TransactionTest, LesFichiersProvisoiresLaissesSontRetires) {
    // Five leftovers of different kinds, spread over both folders: provisional and loaded copies,
    // the provisional journal, and a .nouveau file in the Variables folder.
    for (const fs::path& p : {repertoire / "A.dat.provisoire", repertoire / "B.dat.charge", repertoire / "PortProvisoire.dat",
                              repertoire / NomJournalProvisoire, variables / "C.nouveau"})
        EcritContenu(p, Texte("reste"));
    // This file is not named in the cleanup list and must survive recovery.
    EcritContenu(repertoire / "notes.txt", Texte("à l'utilisateur"));
    BilanRetablissement bilan;
    auto nettoyage = Nettoyage();
    // PortProvisoire.dat is removed only because it is added here as an extra name for the first
    // folder.
    nettoyage[0].autres.push_back("PortProvisoire.dat");
    ASSERT_TRUE(RetablitTransaction(repertoire, SystemeFichiersReel(), nettoyage, &bilan));
    // The count matches the five leftover files written above.
    EXPECT_EQ(bilan.provisoiresSupprimes, 5);
    EXPECT_TRUE(fs::exists(repertoire / "notes.txt"));
    EXPECT_EQ(test::Photographie(racine.Chemin()).size(), 4u);  // A, B, C and the notes
}

}  // namespace
}  // namespace vendrelle
