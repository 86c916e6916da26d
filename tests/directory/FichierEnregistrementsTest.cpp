// SPDX-License-Identifier: GPL-3.0-or-later
#include "FichierEnregistrements.h"

#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "Enregistrements.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

// Names in file order, so whole orderings can be compared at once.
std::vector<std::string> Noms(const std::vector<EntreeListePort>& e) {
    std::vector<std::string> r;
    for (const auto& x : e) r.push_back(x.NomPort);
    return r;
}
std::vector<std::string> Noms(const std::vector<PortPrincipal>& e) {
    std::vector<std::string> r;
    for (const auto& x : e) r.push_back(x.NomPort);
    return r;
}

// A main port with only its name and a Zo of 400 set.
PortPrincipal Nomme(const std::string& nom) {
    PortPrincipal p;
    p.NomPort = nom;
    p.Zo = 400;
    return p;
}

// The exact bytes the file class writes for these entries, so tests can compare whole files byte
// for byte.
Octets OctetsDe(const std::vector<EntreeListePort>& entrees) { return FichierEnregistrements<EntreeListePort>::Encode(entrees); }

// Each test gets a fresh folder holding a list file kept in ascending order and a main-port file
// kept in descending order; both use the same temporary name beside them.
class FichierTest : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    FichierEnregistrements<EntreeListePort> liste{dossier / "ListePort.Dat", "PortProvisoire.dat", OrdreInsertion::Croissant};
    FichierEnregistrements<PortPrincipal> principaux{dossier / "PortPrincipaux.dat", "PortProvisoire.dat",
                                                     OrdreInsertion::Decroissant};

    // Writes the bytes directly, without Insere, so a test can set up any content, even unsorted
    // or duplicate names.
    void Remplit(const std::vector<std::string>& noms) {
        std::vector<EntreeListePort> e;
        for (const auto& n : noms) e.push_back({n, 1});
        EcritContenu(liste.Chemin(), OctetsDe(e));
    }
    void RemplitPrincipaux(const std::vector<std::string>& noms) {
        std::vector<PortPrincipal> e;
        for (const auto& n : noms) e.push_back(Nomme(n));
        ASSERT_TRUE(principaux.EcritTout(e));
    }
    // After a finished operation the temporary file must no longer exist.
    bool ProvisoireRestant() const { return fs::exists(dossier / "PortProvisoire.dat"); }
};

// With no file: count 0, reading fails and a search returns 0, the not-found value; Ouvre creates
// the file empty.
TEST_F(FichierTest, FichierAbsentCreeVideALOuverture) {
    EXPECT_EQ(liste.Compte(), 0);
    EXPECT_FALSE(liste.Lit(1));
    ASSERT_TRUE(liste.Ouvre());
    ASSERT_TRUE(fs::exists(liste.Chemin()));
    EXPECT_EQ(fs::file_size(liste.Chemin()), 0u);
    EXPECT_TRUE(liste.LitTout().empty());
    EXPECT_EQ(liste.Cherche("BREST"), 0);

    // A second opening leaves what is there.
    Remplit({"BREST"});
    ASSERT_TRUE(liste.Ouvre());
    EXPECT_EQ(liste.Compte(), 1);
}

// 150 spaces hold one whole main-port record plus a part-record; positions start at 1, so 0 and 2
// are refused.
TEST_F(FichierTest, UnEnregistrementPartielEnFinEstIgnore) {
    EcritContenu(principaux.Chemin(), Octets(150, ' '));
    EXPECT_EQ(principaux.Compte(), 1);
    EXPECT_TRUE(principaux.Lit(1));
    EXPECT_FALSE(principaux.Lit(2));
    EXPECT_FALSE(principaux.Lit(0));
    EXPECT_EQ(principaux.LitTout().size(), 1u);
}

TEST_F(FichierTest, InsertionDansLIndexCroissant) {
    Remplit({"AUDIERNE", "LE CONQUET", "ROSCOFF"});
    int p = 0;
    // Positions are 1-based: BREST goes between AUDIERNE and LE CONQUET, at 2.
    ASSERT_TRUE(liste.Insere({"BREST", 1}, &p));
    EXPECT_EQ(p, 2);
    EXPECT_EQ(Noms(liste.LitTout()), (std::vector<std::string>{"AUDIERNE", "BREST", "LE CONQUET", "ROSCOFF"}));
    EXPECT_FALSE(ProvisoireRestant());
}

TEST_F(FichierTest, InsertionDansUnFichierDeDonneesDecroissant) {
    RemplitPrincipaux({"ROSCOFF", "LE CONQUET", "AUDIERNE"});
    int p = 0;
    // In descending order BREST goes after LE CONQUET, at position 3.
    ASSERT_TRUE(principaux.Insere(Nomme("BREST"), &p));
    EXPECT_EQ(p, 3);
    EXPECT_EQ(Noms(principaux.LitTout()), (std::vector<std::string>{"ROSCOFF", "LE CONQUET", "BREST", "AUDIERNE"}));
}

TEST_F(FichierTest, InsertionEnTeteEtEnQueueSelonLeSens) {
    struct Cas {
        const char* nom;
        int indexCroissant;    // in AUDIERNE, LE CONQUET, ROSCOFF
        int donneesDecroissant;  // in ROSCOFF, LE CONQUET, AUDIERNE
    };
    // ÉTEL sorts after ROSCOFF in both directions, so names are compared by their bytes rather
    // than by letters without accents; AUDIERNEA follows its prefix AUDIERNE.
    const Cas cas[] = {{"ZUYDCOOTE", 4, 1}, {"ABER", 1, 4}, {"AUDIERNEA", 2, 3}, {"ÉTEL", 4, 1}};
    for (const Cas& c : cas) {
        Remplit({"AUDIERNE", "LE CONQUET", "ROSCOFF"});
        RemplitPrincipaux({"ROSCOFF", "LE CONQUET", "AUDIERNE"});
        EXPECT_EQ(liste.PositionInsertion(c.nom), c.indexCroissant) << c.nom;
        EXPECT_EQ(principaux.PositionInsertion(c.nom), c.donneesDecroissant) << c.nom;
    }
}

TEST_F(FichierTest, PremiereInsertionDansUnFichierVide) {
    ASSERT_TRUE(liste.Ouvre());
    int p = 0;
    ASSERT_TRUE(liste.Insere({"BREST", 1}, &p));
    EXPECT_EQ(p, 1);
    // One list record is 38 bytes.
    EXPECT_EQ(fs::file_size(liste.Chemin()), 38u);
}

TEST_F(FichierTest, NomSaisiAvecEspacesTrouveEtStockeNormalise) {
    // The typed name is trimmed and upper-cased before it is stored, then padded to 36 with
    // spaces.
    ASSERT_TRUE(liste.Insere({"  brest ", 1}));
    const Octets attendu = OctetsDe({{"BREST" + std::string(31, ' '), 1}});
    EXPECT_EQ(Contenu(liste.Chemin()), attendu);
    EXPECT_EQ(liste.Cherche("  brest "), 1);
    EXPECT_EQ(liste.Cherche("BREST"), 1);
    EXPECT_EQ(liste.LitParNom(" Brest")->NomPort, "BREST");
}

TEST_F(FichierTest, ChercheRendLaPremiereCorrespondance) {
    // Stored names are compared as they stand, so the lower-case record at 1 does not match and
    // the first exact match, 2, is returned; an empty name finds nothing.
    Remplit({"AUDIERNE", "brest", "BREST"});  // a file not built by the editor
    EXPECT_EQ(liste.Cherche("BREST"), 2);
    EXPECT_EQ(liste.Cherche(""), 0);
}

TEST_F(FichierTest, SuppressionGardeLOrdreEtNeLaissePasDeFichierProvisoire) {
    Remplit({"AUDIERNE", "BREST", "LE CONQUET", "ROSCOFF"});
    bool trouve = false;
    // The name to remove is normalised the same way, and the remaining records keep their order.
    ASSERT_TRUE(liste.Supprime(" le conquet", &trouve));
    EXPECT_TRUE(trouve);
    EXPECT_EQ(Noms(liste.LitTout()), (std::vector<std::string>{"AUDIERNE", "BREST", "ROSCOFF"}));
    EXPECT_FALSE(ProvisoireRestant());
}

TEST_F(FichierTest, SupprimerLeDernierEnregistrementLaisseUnFichierVide) {
    Remplit({"BREST"});
    // Removing the last record leaves a zero-length file, not a missing one.
    ASSERT_TRUE(liste.Supprime("BREST"));
    EXPECT_TRUE(fs::exists(liste.Chemin()));
    EXPECT_EQ(fs::file_size(liste.Chemin()), 0u);
}

TEST_F(FichierTest, SupprimerUnNomAbsentGardeLesMemesEnregistrements) {
    Remplit({"AUDIERNE", "BREST"});
    const Octets avant = Contenu(liste.Chemin());
    bool trouve = true;
    // Removing an absent name still succeeds, reports not found and leaves the bytes unchanged.
    ASSERT_TRUE(liste.Supprime("ROSCOFF", &trouve));
    EXPECT_FALSE(trouve);
    EXPECT_EQ(Contenu(liste.Chemin()), avant);
    ASSERT_TRUE(liste.Supprime(""));  // an empty name matches nothing
    EXPECT_EQ(Contenu(liste.Chemin()), avant);
}

// The procedures rebuild the file from its whole records: a trailing part-record goes
// with an insertion or a removal, and stays with an in-place write of an earlier record.
TEST_F(FichierTest, EnregistrementPartielSelonLOperation) {
    const Octets entier = OctetsDe({{"AUDIERNE", 1}, {"ROSCOFF", 0}});
    Octets abime = entier;
    // Five extra bytes form a trailing part-record.
    abime.insert(abime.end(), {'R', 'E', 'S', 'T', 'E'});

    EcritContenu(liste.Chemin(), abime);
    // Even with nothing to remove, the file is rebuilt from whole records only, so the tail is
    // dropped.
    ASSERT_TRUE(liste.Supprime("ABSENT"));
    EXPECT_EQ(Contenu(liste.Chemin()), entier);

    EcritContenu(liste.Chemin(), abime);
    ASSERT_TRUE(liste.Insere({"ZUT", 1}));
    EXPECT_EQ(Contenu(liste.Chemin()), OctetsDe({{"AUDIERNE", 1}, {"ROSCOFF", 0}, {"ZUT", 1}}));

    EcritContenu(liste.Chemin(), abime);
    // Ecrit at 1 overwrites only that record, so the trailing part stays.
    ASSERT_TRUE(liste.Ecrit(1, {"ABER", 1}));
    Octets attendu = OctetsDe({{"ABER", 1}, {"ROSCOFF", 0}});
    attendu.insert(attendu.end(), {'R', 'E', 'S', 'T', 'E'});
    EXPECT_EQ(Contenu(liste.Chemin()), attendu);
}

TEST_F(FichierTest, EcritureEnPlace) {
    Remplit({"AUDIERNE", "BREST", "ROSCOFF"});
    ASSERT_TRUE(liste.Ecrit(2, {"BREST", 0}));
    EXPECT_EQ(Contenu(liste.Chemin()), OctetsDe({{"AUDIERNE", 1}, {"BREST", 0}, {"ROSCOFF", 1}}));
    // Count + 1 appends; after that write the count is 4, so 6 is past the end and 0 is never
    // valid.
    ASSERT_TRUE(liste.Ecrit(4, {"VANNES", 1}));  // count + 1 extends the file
    EXPECT_EQ(liste.Compte(), 4);
    EXPECT_FALSE(liste.Ecrit(6, {"X", 1}));
    EXPECT_FALSE(liste.Ecrit(0, {"X", 1}));
    EXPECT_EQ(liste.Compte(), 4);
}

// A crash between the complete temporary file and the rename: at that moment the live
// file must still be whole, and the new content must be complete beside it.
TEST_F(FichierTest, SuppressionInterrompueLaisseLAncienFichierEntier) {
    Remplit({"AUDIERNE", "BREST", "LE CONQUET", "ROSCOFF"});
    const Octets avant = Contenu(liste.Chemin());
    bool appele = false;
    // The hook runs once the temporary file is complete and before it replaces the live file; a
    // failure it returns stops the operation before the rename.
    liste.DefinitCrochetAvantRenommage([&] {
        appele = true;
        EXPECT_EQ(Contenu(liste.Chemin()), avant);
        EXPECT_EQ(Contenu(liste.CheminProvisoire()), OctetsDe({{"AUDIERNE", 1}, {"LE CONQUET", 1}, {"ROSCOFF", 1}}));
        return Statut::Echec("interruption");
    });
    const Statut s = liste.Supprime("BREST");
    EXPECT_TRUE(appele);
    EXPECT_FALSE(s);
    EXPECT_EQ(Contenu(liste.Chemin()), avant);
}

TEST_F(FichierTest, UnVieuxFichierProvisoireEstEcrase) {
    Remplit({"AUDIERNE", "BREST"});
    // A leftover temporary of 190 bytes must be replaced, not added to, or the result would carry
    // its X's.
    EcritContenu(liste.CheminProvisoire(), Octets(38 * 5, 'X'));  // left by an earlier run
    ASSERT_TRUE(liste.Supprime("AUDIERNE"));
    EXPECT_EQ(Contenu(liste.Chemin()), OctetsDe({{"BREST", 1}}));
    EXPECT_FALSE(ProvisoireRestant());
}

TEST_F(FichierTest, EcritureImpossibleSignaleeEtFichierConserve) {
    Remplit({"AUDIERNE", "BREST"});
    const Octets avant = Contenu(liste.Chemin());
    // A folder under the temporary name makes that file impossible to create, so removal,
    // insertion and in-place writing all report failure and leave the live file as it was.
    fs::create_directory(liste.CheminProvisoire());  // nothing can be written under that name

    const Statut suppression = liste.Supprime("BREST");
    ASSERT_FALSE(suppression);
    EXPECT_NE(suppression.message.find("« ListePort.Dat »"), std::string::npos) << suppression.message;
    EXPECT_NE(suppression.message.find("Le fichier précédent est conservé."), std::string::npos) << suppression.message;
    EXPECT_FALSE(liste.Insere({"ROSCOFF", 1}));
    EXPECT_FALSE(liste.Ecrit(1, {"ABER", 1}));
    EXPECT_EQ(Contenu(liste.Chemin()), avant);
}

}  // namespace
}  // namespace vendrelle
