// Backup and restore of the directory, on temporary folders standing for drives.
#include "Sauvegarde.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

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
    // Nothing but the three files is left on the drive.
    EXPECT_EQ(std::distance(fs::directory_iterator(lecteur.Racine()), fs::directory_iterator()), 3);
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

TEST(Sauvegarde, FichierManquantOuDeQuatreOctetsRefuse) {
    for (std::size_t taille : {std::size_t(0), std::size_t(4)}) {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        Lecteur lecteur;
        ASSERT_TRUE(SauvegardeAnnuaire(p.Etat().CheminRepertoire(), lecteur.Racine()));
        if (taille == 0) fs::remove(lecteur.Racine() / "PortRattaches.dat");
        else EcritOctets(lecteur.Racine() / "PortRattaches.dat", taille);
        const Octets avant = Contenu(p.Etat().CheminRepertoire() / "ListePort.Dat");

        EXPECT_EQ(ChargeAnnuaire(p.Etat(), lecteur.Racine()).message, MessagePasDeListeDePorts) << taille;
        EXPECT_EQ(Contenu(p.Etat().CheminRepertoire() / "ListePort.Dat"), avant);
    }
}

TEST(Sauvegarde, PrincipauxDeCentOctetsPasseAvecZeroEnregistrement) {
    ProgrammeDeTest source;
    source.AjoutePortsExemple();
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));
    EcritOctets(lecteur.Racine() / "PortPrincipaux.dat", 100);

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    ASSERT_TRUE(ChargeAnnuaire(p.Etat(), lecteur.Racine()));
    EXPECT_EQ(fs::file_size(p.Etat().CheminRepertoire() / "PortPrincipaux.dat"), 0u);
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

TEST(Sauvegarde, EchecDeLectureEnCoursDeCopieLaisseLAnnuaireEntier) {
    ProgrammeDeTest source;
    RemplitAutreAnnuaire(source);
    Lecteur lecteur;
    ASSERT_TRUE(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), lecteur.Racine()));

    ProgrammeDeTest p;
    p.AjoutePortsExemple();
    p.RendCourant("BREST");
    std::vector<Octets> avant;
    for (const FichierAnnuaire& f : FichiersAnnuaire) avant.push_back(Contenu(p.Etat().CheminRepertoire() / f.nom));

    // The checks read each file once; the copy's read of the second file fails.
    int lectures = 0;
    const LectureFichier lectureQuiCasse = [&](const fs::path& chemin, Octets& contenu) {
        if (++lectures == 5) return Statut::Echec("erreur de lecture simulée");
        return LitOctets(chemin, contenu);
    };
    EXPECT_FALSE(ChargeAnnuaire(p.Etat(), lecteur.Racine(), lectureQuiCasse));

    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i)
        EXPECT_EQ(Contenu(p.Etat().CheminRepertoire() / FichiersAnnuaire[i].nom), avant[i]) << FichiersAnnuaire[i].nom;
    EXPECT_EQ(p.Etat().PortCourant.NomPort, "BREST");
    // No staging file is left beside the directory.
    for (const auto& e : fs::directory_iterator(p.Etat().CheminRepertoire()))
        EXPECT_EQ(e.path().extension().string().find(".charge"), std::string::npos) << e.path();
}
