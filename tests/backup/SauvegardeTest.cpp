// SPDX-License-Identifier: GPL-3.0-or-later
// Backup and restore of the directory, on temporary folders standing for drives.
#include "Sauvegarde.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>

#include "../commun/PanneFichiers.h"
#include "ComposantesCompletes.h"
#include "EtatApplication.h"
#include "ProgrammeDeTest.h"

namespace fs = std::filesystem;
using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

Octets Contenu(const fs::path& chemin) {
    Octets o;
    EXPECT_TRUE(LitOctets(chemin, o));
    return o;
}

void EcritOctets(const fs::path& chemin, std::size_t taille, std::uint8_t valeur = 0x41) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    const std::string octets(taille, static_cast<char>(valeur));
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string Texte(const fs::path& chemin) {
    const Octets o = Contenu(chemin);
    return std::string(o.begin(), o.end());
}

void EcritTexte(const fs::path& chemin, const std::string& texte) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << texte;
}

// Complete constants for some ports of a directory, written as its side file.
void DonneComposantes(ProgrammeDeTest& p, const std::vector<std::string>& noms) {
    std::vector<ComposantesPort> ports;
    for (const std::string& nom : noms) ports.push_back({nom, {{"M2", 2000, 100}, {"S2", 700, 140}, {"M4", 20, 3}}, 0});
    EcritTexte(p.Etat().CheminRepertoire() / NomFichierComposantes, TexteCsvComposantes(ports));
}

struct Lecteur {
    QTemporaryDir dossier;
    fs::path Racine() const { return fs::path(dossier.path().toStdString()); }
};

// A second directory, different from the example one, to load over it.
void RemplitAutreAnnuaire(ProgrammeDeTest& p) {
    PortPrincipal a = ProgrammeDeTest::PortBrest();
    a.NomPort = "AUDIERNE";
    PortPrincipal z = ProgrammeDeTest::PortDiurne();
    z.NomPort = "ZIGUINCHOR";
    PortRattache r = ProgrammeDeTest::PortConquet();
    r.NomPort = "BENODET";
    r.PortReference = "AUDIERNE";
    ASSERT_TRUE(p.Etat().Repertoire().InserePrincipal(z));
    ASSERT_TRUE(p.Etat().Repertoire().InserePrincipal(a));
    ASSERT_TRUE(p.Etat().Repertoire().InsereRattache(r));
}

}  // namespace

TEST(Sauvegarde, CopieOctetPourOctetEtRemplaceUneSauvegardePlusLongue) {
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    Lecteur lecteur;
    for (const FichierAnnuaire& f : FichiersAnnuaire) EcritOctets(lecteur.Racine() / f.nom, 5000);

    ASSERT_TRUE(SauvegardeAnnuaire(p.Etat().CheminRepertoire(), lecteur.Racine()));

    for (const FichierAnnuaire& f : FichiersAnnuaire)
        EXPECT_EQ(Contenu(lecteur.Racine() / f.nom), Contenu(p.Etat().CheminRepertoire() / f.nom)) << f.nom;
    // Nothing but the three files and the side file of the complete constants (here none: its header alone) is
    // left on the drive.
    EXPECT_EQ(std::distance(fs::directory_iterator(lecteur.Racine()), fs::directory_iterator()), 4);
    EXPECT_EQ(Texte(lecteur.Racine() / NomFichierComposantes), TexteCsvComposantes({}));
}

TEST(Sauvegarde, LecteurInutilisableRefuseSansRienEcrire) {
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    const Statut s = SauvegardeAnnuaire(p.Etat().CheminRepertoire(), "/chemin/qui/n/existe/pas");
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, MessageSauvegardeImpossible);
}

TEST(Sauvegarde, AnnuaireVideSauvegardeTroisFichiersVidesQuiSontRefusesAuChargement) {
    ProgrammeDeTest p;
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(p.Etat().CheminRepertoire(), lecteur.Racine()));
    for (const FichierAnnuaire& f : FichiersAnnuaire) EXPECT_EQ(fs::file_size(lecteur.Racine() / f.nom), 0u);

    const Statut s = ChargeAnnuaire(p.Etat(), lecteur.Racine());
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, MessagePasDeListeDePorts);
}

// A load refuses a drive whose files are not whole records or whose index and data disagree, and
// changes nothing of the program's directory, saved list or current port.
TEST(Sauvegarde, SauvegardeAbimeeRefuseeSansRienChanger) {
    struct Cas {
        const char* quoi;
        std::function<void(const fs::path&)> abime;
        const char* message;
        const char* detail;
    };
    const Cas cas[] = {
        {"rattachés absents", [](const fs::path& r) { fs::remove(r / "PortRattaches.dat"); }, MessageSauvegardeAbimee,
         "« LE CONQUET » : entrée de la liste des ports sans fiche"},
        {"rattachés de 4 octets", [](const fs::path& r) { EcritOctets(r / "PortRattaches.dat", 4); },
         MessageSauvegardeAbimee, "PortRattaches.dat n'est pas fait de fiches entières (4 octets)"},
        {"principaux de 100 octets", [](const fs::path& r) { EcritOctets(r / "PortPrincipaux.dat", 100); },
         MessageSauvegardeAbimee, "PortPrincipaux.dat n'est pas fait de fiches entières"},
        {"principaux coupés", [](const fs::path& r) { fs::resize_file(r / "PortPrincipaux.dat", 149); },
         MessageSauvegardeAbimee, "sans fiche"},
        {"constantes complètes abîmées",
         [](const fs::path& r) { EcritTexte(r / NomFichierComposantes, "nom,composante,amplitude_mm,situation_deg\nBREST,M2,,1\n"); },
         MessageSauvegardeAbimee, "PortComposantes.csv, ligne 2, champ « amplitude_mm »"},
        {"constantes complètes illisibles", [](const fs::path& r) {
             fs::remove(r / NomFichierComposantes);
             fs::create_directory(r / NomFichierComposantes);
         },
         MessageSauvegardeAbimee, "PortComposantes.csv est illisible"},
        {"index absent", [](const fs::path& r) { fs::remove(r / "ListePort.Dat"); }, MessagePasDeListeDePorts, ""},
        {"index vide", [](const fs::path& r) { EcritOctets(r / "ListePort.Dat", 0); }, MessagePasDeListeDePorts, ""},
    };
    for (const Cas& c : cas) {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        DonneComposantes(p, {"BREST"});
        p.RendCourant("BREST");
        Lecteur lecteur;
        ASSERT_TRUE(SauvegardeAnnuaire(p.Etat().CheminRepertoire(), lecteur.Racine()));
        c.abime(lecteur.Racine());
        const auto avant = test::Photographie(p.Dossier());

        const Statut s = ChargeAnnuaire(p.Etat(), lecteur.Racine());
        EXPECT_FALSE(s) << c.quoi;
        EXPECT_EQ(s.message.rfind(c.message, 0), 0u) << c.quoi << " : " << s.message;
        EXPECT_NE(s.message.find(c.detail), std::string::npos) << c.quoi << " : " << s.message;
        EXPECT_EQ(test::Photographie(p.Dossier()), avant) << c.quoi;
        EXPECT_EQ(p.Etat().PortCourant.NomPort, "BREST") << c.quoi;
    }
}

// A directory without secondary ports (or without principal ports... impossible for a whole one:
// a secondary port needs its principal) saves an empty PortRattaches.dat, and loads back.
TEST(Sauvegarde, AnnuaireSansRattacheSauvegardeEtRecharge) {
    ProgrammeDeTest source;
    ASSERT_TRUE(source.Etat().Repertoire().InserePrincipal(ProgrammeDeTest::PortBrest()));
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    EXPECT_EQ(fs::file_size(lecteur.Racine() / "PortRattaches.dat"), 0u);

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    ComptesSauvegarde comptes;
    ASSERT_TRUE(VerifieSauvegarde(lecteur.Racine(), comptes));
    EXPECT_EQ(QuestionChargement(comptes, p.Etat().Repertoire().NombrePorts()),
              "Le lecteur contient un annuaire de 1 port (1 port principal et 0 port rattaché).\n\n"
              "Il remplacera l'annuaire actuel de 3 ports, qui sera perdu s'il n'a pas été sauvegardé.\n\n"
              "Voulez-vous charger l'annuaire du lecteur ?");
    ASSERT_TRUE(ChargeAnnuaire(p.Etat(), lecteur.Racine()));
    EXPECT_EQ(p.Etat().Repertoire().NombrePorts(), 1);
    EXPECT_EQ(p.Etat().Repertoire().NombreRattaches(), 0);
    EXPECT_EQ(p.Etat().PortCourant.NomPort, "BREST");
}

TEST(Sauvegarde, ChargementRendCourantLePremierPortEtRefaitSauvegardeListe) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    p.RendCourant("LE CONQUET");
    ASSERT_TRUE(ChargeAnnuaire(p.Etat(), lecteur.Racine()));

    for (const FichierAnnuaire& f : FichiersAnnuaire)
        EXPECT_EQ(Contenu(p.Etat().CheminRepertoire() / f.nom), Contenu(lecteur.Racine() / f.nom)) << f.nom;
    EXPECT_EQ(Contenu(p.Etat().CheminVariables() / "SauvegardeListe"),
              Contenu(p.Etat().CheminRepertoire() / "ListePort.Dat"));
    EXPECT_EQ(p.Etat().PortCourant.NomPort, "AUDIERNE");
    EXPECT_EQ(p.Etat().PortCourant.NumeroCarte, 1);
    EXPECT_EQ(p.Etat().PortCourant.IndexListe, 0);
    EXPECT_EQ(p.Etat().LitEtatDemarrage().NomPort, "AUDIERNE");
}

TEST(Sauvegarde, LectureImpossibleDuLecteurRefuseSansRienChanger) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    const auto avant = test::Photographie(p.Dossier());
    int lectures = 0;
    const LectureFichier lectureQuiCasse = [&](const fs::path& chemin, Octets& contenu) {
        if (++lectures == 2) return Statut::Echec("erreur de lecture simulée");
        return LitOctets(chemin, contenu);
    };
    EXPECT_EQ(ChargeAnnuaire(p.Etat(), lecteur.Racine(), lectureQuiCasse).message, MessagePasDeListeDePorts);
    EXPECT_EQ(test::Photographie(p.Dossier()), avant);
}

// The restore (directory, saved list and start-up record) stopped at any of its file operations:
// once the program starts again, it has its old directory and current port, or the loaded ones.
TEST(Sauvegarde, ChargementArreteAChaqueOperationLaisseLAncienOuLeNouveau) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    DonneComposantes(source, {"AUDIERNE"});
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    DonneComposantes(p, {"BREST"});
    p.RendCourant("LE CONQUET");
    using Genre = test::SystemeFichiersEnPanne::Genre;
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            p.Dossier(),
            [&](SystemeFichiers& sf) {
                p.Etat().Repertoire().UtiliseSystemeFichiers(sf);
                return ChargeAnnuaire(p.Etat(), lecteur.Racine());
            },
            [&] {
                p.Etat().Repertoire().UtiliseSystemeFichiers(SystemeFichiersReel());
                EtatApplication redemarrage(p.Etat().Dossiers(), p.horloge);
                ASSERT_TRUE(redemarrage.OuvreFichiers());
                EXPECT_EQ(redemarrage.RapportOuverture(), "");
            },
            genre);
    }
}

// A backup stopped at any of its file operations: the drive, once opened again, holds the older
// backup or the new one, whole.
TEST(Sauvegarde, SauvegardeArreteeAChaqueOperationLaisseLAncienneOuLaNouvelle) {
    ProgrammeDeTest ancien;
    RemplitAutreAnnuaire(ancien);
    DonneComposantes(ancien, {"AUDIERNE"});
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(ancien.Etat().CheminRepertoire(), lecteur.Racine()));
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    DonneComposantes(p, {"BREST"});
    using Genre = test::SystemeFichiersEnPanne::Genre;
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            lecteur.Racine(),
            [&](SystemeFichiers& sf) { return SauvegardeAnnuaire(p.Etat().CheminRepertoire(), lecteur.Racine(), sf); },
            [&] {
                ComptesSauvegarde comptes;
                ASSERT_TRUE(VerifieSauvegarde(lecteur.Racine(), comptes));
            },
            genre);
    }
}

// Reinitialise alone (the saved list and the start-up record) is one change too.
TEST(Sauvegarde, ReinitialiseArreteeAChaqueOperationLaisseLAncienOuLeNouveau) {
    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    p.RendCourant("LE CONQUET");
    test::VerifieAChaqueArret(
        p.Dossier(),
        [&](SystemeFichiers& sf) {
            p.Etat().Repertoire().UtiliseSystemeFichiers(sf);
            return Reinitialise(p.Etat());
        },
        [&] {
            p.Etat().Repertoire().UtiliseSystemeFichiers(SystemeFichiersReel());
            EtatApplication redemarrage(p.Etat().Dossiers(), p.horloge);
            ASSERT_TRUE(redemarrage.OuvreFichiers());
        });
}

// The complete constants go to the drive and come back with their directory; the program's own, belonging to
// the directory replaced, do not survive a load.
TEST(Sauvegarde, LesConstantesCompletesFontLAllerRetour) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    DonneComposantes(source, {"AUDIERNE", "ZIGUINCHOR"});
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    EXPECT_EQ(Contenu(lecteur.Racine() / NomFichierComposantes),
              Contenu(source.Etat().CheminRepertoire() / NomFichierComposantes));

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    DonneComposantes(p, {"BREST"});
    ComptesSauvegarde comptes;
    ASSERT_TRUE(VerifieSauvegarde(lecteur.Racine(), comptes));
    EXPECT_EQ(comptes.portsComplets, 2u);
    ASSERT_TRUE(ChargeAnnuaire(p.Etat(), lecteur.Racine()));
    EXPECT_EQ(Contenu(p.Etat().CheminRepertoire() / NomFichierComposantes),
              Contenu(source.Etat().CheminRepertoire() / NomFichierComposantes));
    EXPECT_TRUE(LitComposantesDuPort(p.Etat().CheminRepertoire(), "AUDIERNE"));
    EXPECT_FALSE(LitComposantesDuPort(p.Etat().CheminRepertoire(), "BREST"));
}

// A backup made before the complete constants existed has no side file: it loads, and the directory then has
// none (the program's own file is replaced by its header alone in the same transaction).
TEST(Sauvegarde, UneSauvegardeSansConstantesCompletesSeChargeSansElles) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    // AUDIERNE is BREST under another name: BREST's set would agree with it were it kept.
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    fs::remove(lecteur.Racine() / NomFichierComposantes);

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    DonneComposantes(p, {"BREST", "AUDIERNE"});
    ComptesSauvegarde comptes;
    ASSERT_TRUE(VerifieSauvegarde(lecteur.Racine(), comptes));
    EXPECT_FALSE(comptes.composantes);
    EXPECT_EQ(QuestionChargement(comptes, 3),
              "Le lecteur contient un annuaire de 3 ports (2 ports principaux et 1 port rattaché).\n\n"
              "Il remplacera l'annuaire actuel de 3 ports, qui sera perdu s'il n'a pas été sauvegardé.\n\n"
              "Cette sauvegarde ne contient pas de constantes complètes : ses ports seront calculés sur leurs dix "
              "composantes.\n\nVoulez-vous charger l'annuaire du lecteur ?");
    ASSERT_TRUE(ChargeAnnuaire(p.Etat(), lecteur.Racine()));
    EXPECT_EQ(Texte(p.Etat().CheminRepertoire() / NomFichierComposantes), TexteCsvComposantes({}));
    EXPECT_EQ(p.Etat().PortCourant.NomPort, "AUDIERNE");
    EXPECT_FALSE(p.Etat().PortCourant.Complet);

    // A program that never had complete constants gets no side file from such a backup.
    ProgrammeDeTest neuf;
    ASSERT_TRUE(ChargeAnnuaire(neuf.Etat(), lecteur.Racine()));
    EXPECT_FALSE(fs::exists(neuf.Etat().CheminRepertoire() / NomFichierComposantes));
}
