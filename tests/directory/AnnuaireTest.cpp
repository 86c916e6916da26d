// SPDX-License-Identifier: GPL-3.0-or-later
#include "Annuaire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../commun/PanneFichiers.h"
#include "ComposantesCompletes.h"
#include "DossierTemporaire.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

PortPrincipal Principal(const std::string& nom, float m2 = 2000, float k1 = 60) {
    PortPrincipal p;
    p.NomPort = nom;
    p.FuseauTables = 1;
    p.FuseauLegal = 2;
    p.Zo = 420;
    p.Amplitude[M2] = m2;
    p.Amplitude[K1] = k1;
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
    CalculeCoordonnees(p);
    p.Fiabilite = 1;
    return p;
}

PortRattache Rattache(const std::string& nom, const std::string& reference) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.FuseauLegal = 1;
    r.CorHeurePMVE = 0.25f;
    r.CorHautBMME = -0.1f;
    return r;
}

std::vector<std::string> NomsIndex(const Annuaire& a) {
    std::vector<std::string> r;
    for (const auto& e : a.ListePort().LitTout()) r.push_back(e.NomPort + (e.TypePort == 1 ? "/P" : "/R"));
    return r;
}

class AnnuaireTest : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    Annuaire annuaire{dossier / "Repertoire ports"};

    void SetUp() override { ASSERT_TRUE(annuaire.Ouvre()); }

    struct Instantane {
        Octets principaux, rattaches, index;
        bool operator==(const Instantane&) const = default;
    };
    Instantane Photo(const Annuaire& a) const {
        return {Contenu(a.Principaux().Chemin()), Contenu(a.Rattaches().Chemin()), Contenu(a.ListePort().Chemin())};
    }
    bool AucunProvisoire() const {
        return !fs::exists(annuaire.Repertoire() / "PortProvisoire.dat") &&
               !fs::exists(annuaire.Repertoire() / "PortRattachesProvisoire.dat");
    }
};

TEST_F(AnnuaireTest, AnnuaireVideEtPremieresInsertions) {
    EXPECT_EQ(annuaire.NombrePrincipaux(), 0);
    EXPECT_EQ(annuaire.NombreRattaches(), 0);
    EXPECT_EQ(annuaire.NombrePorts(), 0);
    for (const char* f : {"PortPrincipaux.dat", "PortRattaches.dat", "ListePort.Dat"})
        EXPECT_EQ(fs::file_size(annuaire.Repertoire() / f), 0u) << f;

    ASSERT_TRUE(annuaire.InserePrincipal(Principal(" brest")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("le conquet ", " Brest ")));
    EXPECT_EQ(annuaire.NombrePrincipaux(), 1);
    EXPECT_EQ(annuaire.NombreRattaches(), 1);
    EXPECT_EQ(NomsIndex(annuaire), (std::vector<std::string>{"BREST/P", "LE CONQUET/R"}));
    EXPECT_EQ(annuaire.TrouveRattache("LE CONQUET")->PortReference, "BREST");
    EXPECT_EQ(annuaire.IndexDansListePort("le conquet"), 1);
    EXPECT_EQ(annuaire.IndexDansListePort("VANNES"), -1);
    EXPECT_TRUE(AucunProvisoire());
}

TEST_F(AnnuaireTest, NomDejaPrisParUnPortDeLAutreTypeRefuse) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("PORT-LOUIS")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("BREST", "PORT-LOUIS")));
    const auto avant = Photo(annuaire);

    const Statut s = annuaire.InserePrincipal(Principal("brest "));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message, "Impossible d'enregistrer ce port car il existe déja un port du même nom.");
    EXPECT_FALSE(annuaire.InsereRattache(Rattache("  ", "PORT-LOUIS")));
    EXPECT_EQ(Photo(annuaire), avant);
}

// Two names that differ only beyond the 36th byte would become the same stored name.
TEST_F(AnnuaireTest, NomsIdentiquesUneFoisCoupesRefuses) {
    const std::string base(36, 'A');
    ASSERT_TRUE(annuaire.InserePrincipal(Principal(base + "1")));
    EXPECT_FALSE(annuaire.InserePrincipal(Principal(base + "2")));
    EXPECT_EQ(annuaire.NombrePorts(), 1);
}

TEST_F(AnnuaireTest, SuppressionDUnPortRattachePuisDUnPrincipal) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("ROSCOFF")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("LE CONQUET", "BREST")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("ABER WRAC'H", "BREST")));
    EXPECT_EQ(annuaire.RattachesDe("brest").size(), 2u);

    ASSERT_TRUE(annuaire.SupprimeRattache("le conquet"));
    EXPECT_EQ(annuaire.NombreRattaches(), 1);
    EXPECT_EQ(NomsIndex(annuaire), (std::vector<std::string>{"ABER WRAC'H/R", "BREST/P", "ROSCOFF/P"}));

    ASSERT_TRUE(annuaire.SupprimePrincipal("ROSCOFF"));
    EXPECT_EQ(annuaire.NombrePrincipaux(), 1);
    EXPECT_EQ(NomsIndex(annuaire), (std::vector<std::string>{"ABER WRAC'H/R", "BREST/P"}));
    EXPECT_TRUE(AucunProvisoire());

    ASSERT_TRUE(annuaire.SupprimeRattache("ABER WRAC'H"));
    ASSERT_TRUE(annuaire.SupprimePrincipal("BREST"));
    EXPECT_EQ(Photo(annuaire), (Instantane{}));  // three files of length 0
}

TEST_F(AnnuaireTest, FuseauLegalReecritSeulDansLEnregistrementDuPort) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("ROSCOFF")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("LE CONQUET", "BREST")));
    const auto avant = Photo(annuaire);

    ASSERT_TRUE(annuaire.EcritFuseauLegal("le conquet", -3.5f));
    auto apres = Photo(annuaire);
    EXPECT_EQ(apres.principaux, avant.principaux);
    EXPECT_EQ(apres.index, avant.index);
    EXPECT_TRUE(std::equal(apres.rattaches.begin() + 4, apres.rattaches.end(), avant.rattaches.begin() + 4));
    EXPECT_EQ(*annuaire.FuseauLegalDe("LE CONQUET"), -3.5f);

    // BREST is record 2 of the data file (Z to A): only its bytes 4..7 change.
    ASSERT_TRUE(annuaire.EcritFuseauLegal("BREST", 0.5f));
    apres = Photo(annuaire);
    for (std::size_t k = 0; k < avant.principaux.size(); ++k) {
        if (k < 149 + 4 || k >= 149 + 8) {
            ASSERT_EQ(apres.principaux[k], avant.principaux[k]) << k;
        }
    }
    EXPECT_EQ(*annuaire.FuseauLegalDe("BREST"), 0.5f);
    EXPECT_EQ(*annuaire.FuseauLegalDe("ROSCOFF"), 2.0f);

    const auto fige = Photo(annuaire);
    ASSERT_TRUE(annuaire.EcritFuseauLegal("VANNES", 1));  // unknown: nothing written
    EXPECT_EQ(Photo(annuaire), fige);
}

// An insertion touches the data file and the index: stopped at any of its file operations, the
// directory reads back as before or after, never a record without its entry.
TEST_F(AnnuaireTest, InsertionArreteeAChaqueOperationLaisseLAncienOuLeNouveau) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("LE CONQUET", "BREST")));
    using Genre = test::SystemeFichiersEnPanne::Genre;
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            annuaire.Repertoire(),
            [&](SystemeFichiers& sf) {
                annuaire.UtiliseSystemeFichiers(sf);
                return annuaire.InserePrincipal(Principal("ROSCOFF"));
            },
            [&] {
                annuaire.UtiliseSystemeFichiers(SystemeFichiersReel());
                ASSERT_TRUE(annuaire.Ouvre());
            },
            genre);
    }
}

// ---- Bulk import ----

// Names chosen to exercise the order: accents (after Z in the code page), prefixes,
// lower case and spaces as typed.
std::vector<std::string> NomsVaries(int n, unsigned graine) {
    const char* syllabes[] = {"ab", "er", "é", "LE ", "port", "-", "ST ", "îl", "z", "a", "on", "b", "œ"};
    std::mt19937 alea(graine);
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) {
        std::string nom = (i % 5 == 0) ? "  " : "";
        const int longueur = 1 + static_cast<int>(alea() % 5);
        for (int k = 0; k < longueur; ++k) nom += syllabes[alea() % std::size(syllabes)];
        r.push_back(nom + " " + std::to_string(i));
    }
    return r;
}

TEST_F(AnnuaireTest, ImportDonneLesOctetsDesInsertionsUneAUne) {
    // Both directories start from the same content, not in order (as a hand-made file may
    // be), with a trailing part-record in the index.
    DossierTemporaire autreDossier;
    Annuaire unParUn{autreDossier / "Repertoire ports"};
    ASSERT_TRUE(unParUn.Ouvre());
    for (Annuaire* a : {&annuaire, &unParUn}) {
        ASSERT_TRUE(a->Principaux().EcritTout({Principal("MARSEILLE"), Principal("ZUT"), Principal("BREST")}));
        ASSERT_TRUE(a->Rattaches().EcritTout({Rattache("PAIMPOL", "BREST")}));
        Octets index = FichierEnregistrements<EntreeListePort>::Encode(
            {{"ZUT", 1}, {"BREST", 1}, {"PAIMPOL", 0}, {"MARSEILLE", 1}});
        index.insert(index.end(), {1, 2, 3});
        EcritContenu(a->ListePort().Chemin(), index);
    }

    const auto noms = NomsVaries(120, 7);
    std::vector<PortPrincipal> principaux;
    std::vector<PortRattache> rattaches;
    for (int i = 0; i < 40; ++i) principaux.push_back(Principal(noms[i]));
    for (int i = 40; i < 120; ++i) rattaches.push_back(Rattache(noms[i], i % 2 ? "brest" : noms[i % 40]));

    ASSERT_TRUE(annuaire.ImportePorts(principaux, rattaches));

    // One by one, in another order: the result does not depend on it.
    std::mt19937 alea(3);
    std::shuffle(principaux.begin(), principaux.end(), alea);
    std::shuffle(rattaches.begin(), rattaches.end(), alea);
    for (const auto& p : principaux) ASSERT_TRUE(unParUn.InserePrincipal(p));
    for (const auto& r : rattaches) ASSERT_TRUE(unParUn.InsereRattache(r));

    EXPECT_EQ(Photo(annuaire), Photo(unParUn));
    EXPECT_EQ(annuaire.NombrePorts(), 4 + 120);
    EXPECT_TRUE(AucunProvisoire());
}

TEST_F(AnnuaireTest, ImportDansUnAnnuaireVideEstTrieDansLesDeuxSens) {
    ASSERT_TRUE(annuaire.ImportePorts({Principal("BREST"), Principal("AUDIERNE"), Principal("ÉTEL")},
                                      {Rattache("LE CONQUET", "BREST")}));
    EXPECT_EQ(NomsIndex(annuaire), (std::vector<std::string>{"AUDIERNE/P", "BREST/P", "LE CONQUET/R", "ÉTEL/P"}));
    std::vector<std::string> donnees;
    for (const auto& p : annuaire.Principaux().LitTout()) donnees.push_back(p.NomPort);
    EXPECT_EQ(donnees, (std::vector<std::string>{"ÉTEL", "BREST", "AUDIERNE"}));
}

TEST_F(AnnuaireTest, ImportNeTouchePasUnFichierQuiNeRecoitRien) {
    Octets rattaches = FichierEnregistrements<PortRattache>::Encode({Rattache("PAIMPOL", "BREST")});
    rattaches.push_back(0x42);  // a part-record that only a rewrite would drop
    EcritContenu(annuaire.Rattaches().Chemin(), rattaches);
    ASSERT_TRUE(annuaire.ImportePorts({Principal("BREST")}, {}));
    EXPECT_EQ(Contenu(annuaire.Rattaches().Chemin()), rattaches);
    EXPECT_TRUE(annuaire.ImportePorts({}, {}));
}

TEST_F(AnnuaireTest, ImportRefuseSansRienEcrire) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("LE CONQUET", "BREST")));
    const auto avant = Photo(annuaire);

    struct Cas {
        std::vector<PortPrincipal> principaux;
        std::vector<PortRattache> rattaches;
        std::string motAttendu;
    };
    const Cas cas[] = {
        {{Principal("VANNES"), Principal(" vannes")}, {}, "« VANNES »"},
        {{Principal("VANNES")}, {Rattache("VANNES", "BREST")}, "« VANNES »"},
        {{Principal("le conquet")}, {}, "« LE CONQUET »"},
        {{}, {Rattache("brest", "BREST")}, "« BREST »"},
        {{}, {Rattache("PAIMPOL", "LE CONQUET")}, "« LE CONQUET »"},  // a secondary port is no reference
        {{}, {Rattache("PAIMPOL", "INCONNU")}, "« INCONNU »"},
        {{Principal("   ")}, {}, "pas de nom"},
    };
    for (const Cas& c : cas) {
        const Statut s = annuaire.ImportePorts(c.principaux, c.rattaches);
        ASSERT_FALSE(s) << c.motAttendu;
        EXPECT_NE(s.message.find(c.motAttendu), std::string::npos) << s.message;
        EXPECT_EQ(Photo(annuaire), avant) << c.motAttendu;
    }
}

TEST_F(AnnuaireTest, ImportArreteAChaqueOperationLaisseLAncienOuLeNouveau) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.InsereRattache(Rattache("ARGENTON", "BREST")));
    using Genre = test::SystemeFichiersEnPanne::Genre;
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            annuaire.Repertoire(),
            [&](SystemeFichiers& sf) {
                annuaire.UtiliseSystemeFichiers(sf);
                return annuaire.ImportePorts({Principal("VANNES"), Principal("AUDIERNE")},
                                             {Rattache("LE CONQUET", "BREST"), Rattache("PORT-TUDY", "VANNES")});
            },
            [&] {
                annuaire.UtiliseSystemeFichiers(SystemeFichiersReel());
                ASSERT_TRUE(annuaire.Ouvre());
            },
            genre);
    }
}

// A failure while putting things back (the rollback) is still reported as a failure, and the
// next opening finds the directory whole: the full disk of the issue, where the index write and
// every later write fail.
TEST_F(AnnuaireTest, DisquePleinPendantLImportEstUnEchecEtLAnnuaireResteEntier) {
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    const auto avant = Photo(annuaire);
    test::SystemeFichiersEnPanne plein(3);  // the two data files staged, then nothing more
    annuaire.UtiliseSystemeFichiers(plein);
    const Statut s = annuaire.ImportePorts({Principal("VANNES")}, {Rattache("LE CONQUET", "BREST")});
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("resté tel qu'il était"), std::string::npos) << s.message;
    annuaire.UtiliseSystemeFichiers(SystemeFichiersReel());
    ASSERT_TRUE(annuaire.Ouvre());
    EXPECT_EQ(Photo(annuaire), avant);
    EXPECT_FALSE(fs::exists(annuaire.Repertoire() / "PortPrincipaux.dat.nouveau"));
}


// ---- The complete constants, part of the directory ----

std::vector<ComposanteHarmonique> Jeu(float m2, int nombre = 3) {
    std::vector<ComposanteHarmonique> j = {{"M2", m2, 100}, {"K1", 60, 70}, {"MU2", 12.5, 40}};
    j.resize(static_cast<std::size_t>(nombre), {"M4", 1, 2});
    return j;
}

std::string Texte(const Octets& o) { return std::string(o.begin(), o.end()); }

// The import writes its records and their complete constants in one transaction: a crash at any
// instant leaves both old or both new.
TEST_F(AnnuaireTest, ImportAvecConstantesCompletesArreteAChaqueOperation) {
    ASSERT_TRUE(annuaire.ImportePorts({Principal("BREST")}, {}, {{"BREST", Jeu(2000), 0}}));
    ASSERT_TRUE(fs::exists(annuaire.Repertoire() / NomFichierComposantes));
    using Genre = test::SystemeFichiersEnPanne::Genre;
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            annuaire.Repertoire(),
            [&](SystemeFichiers& sf) {
                annuaire.UtiliseSystemeFichiers(sf);
                return annuaire.ImportePorts({Principal("VANNES", 1500), Principal("AUDIERNE")},
                                             {Rattache("LE CONQUET", "BREST")}, {{"vannes", Jeu(1500, 5), 0}});
            },
            [&] {
                annuaire.UtiliseSystemeFichiers(SystemeFichiersReel());
                ASSERT_TRUE(annuaire.Ouvre());
            },
            genre);
    }
    ASSERT_TRUE(annuaire.ImportePorts({Principal("VANNES", 1500)}, {}, {{"vannes", Jeu(1500, 5), 0}}));
    const auto vannes = LitComposantesDuPort(annuaire.Repertoire(), "VANNES");
    ASSERT_TRUE(vannes);
    EXPECT_EQ(vannes->size(), 5u);
    EXPECT_TRUE(LitComposantesDuPort(annuaire.Repertoire(), "BREST"));

    // A set for a port the import does not bring is refused, with nothing written.
    const auto avant = test::Photographie(annuaire.Repertoire());
    const Statut s = annuaire.ImportePorts({Principal("ROSCOFF")}, {}, {{"PAIMPOL", Jeu(2000), 0}});
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("« PAIMPOL »"), std::string::npos) << s.message;
    EXPECT_EQ(test::Photographie(annuaire.Repertoire()), avant);
}

TEST_F(AnnuaireTest, LesConstantesCompletesPartentAvecLeurPort) {
    // No side file is made for a directory without complete constants.
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("ROSCOFF")));
    ASSERT_TRUE(annuaire.SupprimePrincipal("ROSCOFF"));
    EXPECT_FALSE(fs::exists(annuaire.Repertoire() / NomFichierComposantes));

    ASSERT_TRUE(annuaire.ImportePorts({Principal("BREST"), Principal("VANNES")}, {Rattache("LE CONQUET", "BREST")},
                                      {{"BREST", Jeu(2000), 0}, {"VANNES", Jeu(2000, 4), 0}}));
    const fs::path fichier = annuaire.Repertoire() / NomFichierComposantes;
    const Octets deuxJeux = Contenu(fichier);

    // Removing a secondary port, or a principal port without a set, leaves the side file alone.
    ASSERT_TRUE(annuaire.SupprimeRattache("LE CONQUET"));
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("AUDIERNE")));
    ASSERT_TRUE(annuaire.SupprimePrincipal("AUDIERNE"));
    EXPECT_EQ(Contenu(fichier), deuxJeux);

    // A principal port removed takes its set with it.
    ASSERT_TRUE(annuaire.SupprimePrincipal("vannes"));
    EXPECT_FALSE(LitComposantesDuPort(annuaire.Repertoire(), "VANNES"));
    EXPECT_TRUE(LitComposantesDuPort(annuaire.Repertoire(), "BREST"));

    // The last one gone, the side file says that no port has any: it is a file of the directory, replaced, never
    // removed by a transaction.
    ASSERT_TRUE(annuaire.SupprimePrincipal("BREST"));
    EXPECT_EQ(Texte(Contenu(fichier)), TexteCsvComposantes({}));

    // A set left by a port of old (a directory written before the side file followed its ports) is never inherited
    // by a new port of that name.
    test::EcritTexte(fichier, TexteCsvComposantes({{"BREST", Jeu(2000), 0}, {"ROSCOFF", Jeu(2000), 0}}));
    ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST")));
    ASSERT_TRUE(annuaire.ImportePorts({Principal("ROSCOFF")}, {}));
    EXPECT_EQ(Texte(Contenu(fichier)), TexteCsvComposantes({}));
}

// What an interrupted write of the side file may leave is removed on opening; the side file itself stays.
TEST_F(AnnuaireTest, ProvisoiresDesConstantesCompletesRetiresALOuverture) {
    const fs::path d = annuaire.Repertoire();
    test::EcritTexte(d / NomFichierComposantes, TexteCsvComposantes({{"BREST", Jeu(2000), 0}}));
    for (const char* nom : {"PortComposantes.csv.nouveau", "PortComposantes.csv.provisoire", "PortComposantesProvisoire.csv"})
        test::EcritTexte(d / nom, "nom,composante");
    ASSERT_TRUE(annuaire.Ouvre());
    for (const char* nom : {"PortComposantes.csv.nouveau", "PortComposantes.csv.provisoire", "PortComposantesProvisoire.csv"})
        EXPECT_FALSE(fs::exists(d / nom)) << nom;
    EXPECT_EQ(Texte(Contenu(d / NomFichierComposantes)), TexteCsvComposantes({{"BREST", Jeu(2000), 0}}));
}

// A damaged side file never blocks a change of the records; rewritten, it keeps the sets still usable.
TEST_F(AnnuaireTest, FichierDesConstantesCompletesAbime) {
    ASSERT_TRUE(annuaire.ImportePorts({Principal("BREST"), Principal("VANNES"), Principal("ROSCOFF")}, {}));
    const fs::path fichier = annuaire.Repertoire() / NomFichierComposantes;
    test::EcritTexte(fichier, TexteCsvComposantes({{"BREST", Jeu(2000), 0}, {"VANNES", Jeu(2000), 0}}) +
                                    "ROSCOFF,M2,-5,1\n" + "ROSCOFF,S2,700,1\n");
    ASSERT_TRUE(annuaire.SupprimePrincipal("VANNES"));
    EXPECT_EQ(Texte(Contenu(fichier)), TexteCsvComposantes({{"BREST", Jeu(2000), 0}}));
}

}  // namespace
}  // namespace vendrelle
