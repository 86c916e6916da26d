// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerificationAnnuaire.h"

#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "Texte1252.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

// Builds a principal record with a nonzero M2 amplitude. Because Zo defaults to 420 and can be
// changed, two records can share a name and still differ, which the duplicate cases rely on.
PortPrincipal P(const std::string& nom, float zo = 420) {
    PortPrincipal p;
    p.NomPort = nom;
    p.Zo = zo;
    p.Amplitude[M2] = 2000;
    return p;
}
// Builds a secondary record pointing at the given reference name, with a fixed time correction.
PortRattache R(const std::string& nom, const std::string& reference) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.CorHeurePMVE = 0.25f;
    return r;
}
// In the cases, type 1 is given to principal entries and 0 to secondary ones; Noms compares the
// type with PortPrincipalType.
EntreeListePort E(const std::string& nom, std::int16_t type) { return {nom, type}; }

template <class T>
Octets Octs(const std::vector<T>& v) {
    // Uses the same record codec as the directory files, so the bytes match what a real file would
    // hold.
    return FichierEnregistrements<T>::Encode(v);
}

// Renders an index as "NAME/P" or "NAME/R" in its stored order. One comparison then checks the
// order, the names and the kind of each entry.
std::vector<std::string> Noms(const std::vector<EntreeListePort>& index) {
    std::vector<std::string> r;
    for (const auto& e : index) r.push_back(e.NomPort + (e.TypePort == PortPrincipalType ? "/P" : "/R"));
    return r;
}

// True as soon as any line contains the word as a substring; false for an empty list.
bool Contient(const std::vector<std::string>& lignes, const std::string& mot) {
    for (const auto& l : lignes)
        if (l.find(mot) != std::string::npos) return true;
    return false;
}

// Small hand-made directories, each broken one way, and what the repair must make of them.
TEST(VerificationAnnuaireTest, ChaqueIncoherenceEstRepareeSansPerdreDePort) {
    struct Cas {
        const char* quoi;
        std::vector<PortPrincipal> principaux;
        std::vector<PortRattache> rattaches;
        std::vector<EntreeListePort> index;
        std::size_t octetsEnTrop;  // appended to PortPrincipaux.dat
        std::vector<std::string> indexAttendu;
        std::size_t principauxAttendus, rattachesAttendus;
        const char* motDuRapport;
    };
    // The expected indexes come back sorted by name whatever the input order. A second port with
    // an existing name becomes "NAME (2)", a record identical to an earlier one is dropped, and a
    // blank name becomes "PORT SANS NOM".
    const Cas cas[] = {
        {"fiche sans entrée", {P("ROSCOFF"), P("BREST")}, {}, {E("ROSCOFF", 1)}, 0, {"BREST/P", "ROSCOFF/P"}, 2, 0,
         "son entrée a été rétablie"},
        {"entrée sans fiche", {P("BREST")}, {}, {E("BREST", 1), E("SUVA HARBOR", 1)}, 0, {"BREST/P"}, 1, 0,
         "sans fiche, retirée"},
        {"entrée du mauvais genre", {P("BREST")}, {R("LE CONQUET", "BREST")}, {E("BREST", 1), E("LE CONQUET", 1)}, 0,
         {"BREST/P", "LE CONQUET/R"}, 1, 1, "bon genre"},
        {"entrée en double", {P("BREST")}, {}, {E("BREST", 1), E("brest", 1)}, 0, {"BREST/P"}, 1, 0, "en double"},
        {"fiche incomplète à la fin", {P("BREST")}, {}, {E("BREST", 1)}, 100, {"BREST/P"}, 1, 0, "100 octet(s)"},
        {"fiche répétée à l'identique", {P("BREST"), P("BREST")}, {}, {E("BREST", 1)}, 0, {"BREST/P"}, 1, 0,
         "le double a été retiré"},
        {"deux ports différents du même nom", {P("BREST", 420), P("BREST", 500)}, {}, {E("BREST", 1)}, 0,
         {"BREST/P", "BREST (2)/P"}, 2, 0, "renommé « BREST (2) »"},
        {"trois fiches du même nom, la troisième répète la première", {P("BREST", 420), P("BREST", 500), P("BREST", 420)},
         {}, {E("BREST", 1)}, 0, {"BREST/P", "BREST (2)/P"}, 2, 0, "le double a été retiré"},
        {"un principal et un rattaché du même nom", {P("BREST")}, {R("BREST", "BREST")}, {E("BREST", 1)}, 0,
         {"BREST/P", "BREST (2)/R"}, 1, 1, "BREST (2)"},
        {"port sans nom", {P("BREST"), P("   ")}, {}, {E("BREST", 1)}, 0, {"BREST/P", "PORT SANS NOM/P"}, 2, 0,
         "PORT SANS NOM"},
    };
    for (const Cas& c : cas) {
        Octets principaux = Octs(c.principaux);
        // Appends octetsEnTrop bytes of 0x41 after the last whole record, forming an incomplete
        // trailing record in the principal file.
        principaux.insert(principaux.end(), c.octetsEnTrop, 0x41);
        const DiagnosticAnnuaire d = DiagnostiqueAnnuaire(principaux, Octs(c.rattaches), Octs(c.index));
        EXPECT_TRUE(d.AReparer()) << c.quoi;
        EXPECT_EQ(Noms(d.index), c.indexAttendu) << c.quoi;
        EXPECT_EQ(d.principaux.size(), c.principauxAttendus) << c.quoi;
        EXPECT_EQ(d.rattaches.size(), c.rattachesAttendus) << c.quoi;
        // Checks that the repair report mentions the expected words. On failure the whole report
        // is printed.
        EXPECT_TRUE(Contient(d.reparations, c.motDuRapport)) << c.quoi << " :\n" << d.Texte();
        // Repaired once, the directory is whole.
        const DiagnosticAnnuaire encore = DiagnostiqueAnnuaire(Octs(d.principaux), Octs(d.rattaches), Octs(d.index));
        // The repair is expected to be final: diagnosing the repaired records again must find
        // nothing left to repair.
        EXPECT_FALSE(encore.AReparer()) << c.quoi << " :\n" << encore.Texte();
    }
}

TEST(VerificationAnnuaireTest, UnAnnuaireEntierNeDonneRienADire) {
    // The index is sorted and each entry has the right kind, while the principal records
    // themselves are not in name order.
    const DiagnosticAnnuaire d = DiagnostiqueAnnuaire(Octs(std::vector{P("ROSCOFF"), P("BREST")}),
                                                      Octs(std::vector{R("LE CONQUET", "BREST")}),
                                                      Octs(std::vector{E("BREST", 1), E("LE CONQUET", 0), E("ROSCOFF", 1)}));
    // Entier means nothing to repair and nothing to report, so the text is empty. Three empty byte
    // arrays count as an intact directory too.
    EXPECT_TRUE(d.Entier());
    EXPECT_EQ(d.Texte(), "");
    EXPECT_TRUE(DiagnostiqueAnnuaire({}, {}, {}).Entier());
}

// The state of the issue: the rename of a principal port stopped after its record and entry were
// removed. Its secondary ports are kept and named to the user, not dropped.
TEST(VerificationAnnuaireTest, RattachesDontLaReferenceManqueSontGardesEtSignales) {
    // LEVUKA's reference SUVA HARBOR has no principal record and no index entry.
    const DiagnosticAnnuaire d =
        DiagnostiqueAnnuaire(Octs(std::vector{P("BREST")}), Octs(std::vector{R("LEVUKA", "SUVA HARBOR")}),
                             Octs(std::vector{E("BREST", 1), E("LEVUKA", 0)}));
    // A missing reference is not repaired. It is reported as one warning, and the secondary record
    // is kept.
    EXPECT_FALSE(d.AReparer());
    ASSERT_EQ(d.avertissements.size(), 1u);
    EXPECT_NE(d.Texte().find("« LEVUKA » est rattaché à « SUVA HARBOR »"), std::string::npos) << d.Texte();
    EXPECT_EQ(d.rattaches.size(), 1u);
}

TEST(VerificationAnnuaireTest, LaReparationEstEcriteEtRienNEstReecritQuandToutVaBien) {
    DossierTemporaire dossier;
    // The folder is opened first so that it holds its files, which are then overwritten by hand.
    Annuaire annuaire(dossier / "Repertoire ports");
    ASSERT_TRUE(annuaire.Ouvre());
    EcritContenu(annuaire.Principaux().Chemin(), Octs(std::vector{P("ROSCOFF"), P("BREST")}));
    // The index lacks BREST and lists VANNES, which has no record.
    EcritContenu(annuaire.ListePort().Chemin(), Octs(std::vector{E("ROSCOFF", 1), E("VANNES", 1)}));
    const Octets principauxAvant = Contenu(annuaire.Principaux().Chemin());

    DiagnosticAnnuaire d;
    // Returns true and fills d. The index is rewritten as BREST, ROSCOFF, while the principal
    // records stay byte for byte as they were.
    ASSERT_TRUE(VerifieEtRepareAnnuaire(annuaire, d));
    EXPECT_TRUE(d.AReparer());
    std::vector<std::string> index;
    for (const auto& e : annuaire.ListePort().LitTout()) index.push_back(e.NomPort);
    EXPECT_EQ(index, (std::vector<std::string>{"BREST", "ROSCOFF"}));
    EXPECT_EQ(Contenu(annuaire.Principaux().Chemin()), principauxAvant);  // the data records untouched

    // The index's write time is noted so that the second pass can show the file was not rewritten.
    const auto ecrit = fs::last_write_time(annuaire.ListePort().Chemin());
    DiagnosticAnnuaire encore;
    ASSERT_TRUE(VerifieEtRepareAnnuaire(annuaire, encore));
    EXPECT_TRUE(encore.Entier());
    EXPECT_EQ(fs::last_write_time(annuaire.ListePort().Chemin()), ecrit);
}

}  // namespace
}  // namespace vendrelle
