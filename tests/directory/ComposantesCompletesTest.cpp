// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComposantesCompletes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DossierTemporaire.h"

namespace vendrelle {
namespace {

using test::DossierTemporaire;

Statut Lit(const std::string& texte, std::vector<ComposantesPort>& ports) {
    std::istringstream entree(texte);
    return LitCsvComposantes(entree, ports);
}

TEST(ComposantesCompletes, LectureEtEcritureSeCorrespondent) {
    const std::string texte =
        "\xEF\xBB\xBFnom,composante,amplitude_mm,situation_deg\r\n"
        "le conquet , M2 , 2000.5 , 110.25\r\n"
        "\r\n"
        "\"PORT, B\",K1,64,75\n"
        "LE CONQUET,mu2,+12.75,-3\n";
    std::vector<ComposantesPort> ports;
    ASSERT_TRUE(Lit(texte, ports)) << Lit(texte, ports).message;
    ASSERT_EQ(ports.size(), 2u);
    // Names are stored as the directory stores them; a port's lines are gathered, in the order given.
    EXPECT_EQ(ports[0].NomPort, "LE CONQUET");
    ASSERT_EQ(ports[0].Composantes.size(), 2u);
    EXPECT_EQ(ports[0].Composantes[1].Nom, "mu2");
    EXPECT_EQ(ports[0].Composantes[1].AmplitudeMm, 12.75);
    EXPECT_EQ(ports[0].Composantes[1].SituationDegres, -3);
    EXPECT_EQ(ports[1].NomPort, "PORT, B");

    // Written back in the order of names, then read again: the same values.
    const std::string ecrit = TexteCsvComposantes(ports);
    EXPECT_EQ(ecrit,
              "nom,composante,amplitude_mm,situation_deg\n"
              "LE CONQUET,M2,2000.5,110.25\n"
              "LE CONQUET,mu2,12.75,-3\n"
              "\"PORT, B\",K1,64,75\n");
    std::vector<ComposantesPort> relus;
    ASSERT_TRUE(Lit(ecrit, relus));
    EXPECT_EQ(TexteCsvComposantes(relus), ecrit);
}

TEST(ComposantesCompletes, LignesIncorrectes) {
    const std::string entete = "nom,composante,amplitude_mm,situation_deg\n";
    const std::pair<std::string, std::string> cas[] = {
        {"", "fichier vide : la ligne d'en-tête manque."},
        {"nom,composante,amplitude\n", "ligne 1 : en-tête inattendu"},
        {entete + "BREST,M2,1\n", "ligne 2 : 4 champs attendus, 3 trouvés."},
        {entete + " ,M2,1,2\n", "ligne 2, champ « nom » : nom de port manquant."},
        {entete + "BREST,,1,2\n", "ligne 2, champ « composante » : nom de composante manquant."},
        {entete + "BREST,M2,1e6,2\n", "ligne 2, champ « amplitude_mm »"},
        {entete + "BREST,M2,-1,2\n", "ligne 2, champ « amplitude_mm »"},
        {entete + "BREST,M2,1,2,5\n", "ligne 2 : 4 champs attendus, 5 trouvés."},
        {entete + "BREST,M2,1,nan\n", "ligne 2, champ « situation_deg »"},
        {entete + "BREST,M2,1,800\n", "ligne 2, champ « situation_deg »"},
        {entete + "BREST,M2,1,2\nbrest,M2,3,4\n", "ligne 3, champ « composante » : la composante « M2 » est déjà donnée"},
        {entete + "\"BREST,M2,1,2\n", "ligne 2 : guillemet non refermé."},
    };
    for (const auto& [texte, debut] : cas) {
        std::vector<ComposantesPort> ports;
        const Statut s = Lit(texte, ports);
        EXPECT_FALSE(s) << texte;
        EXPECT_EQ(s.message.substr(0, debut.size()), debut) << texte;
    }
}

TEST(ComposantesCompletes, FichierAnnexeDuRepertoire) {
    DossierTemporaire d;
    // No side file: no port has complete constants.
    EXPECT_FALSE(LitComposantesDuPort(d.Chemin(), "BREST"));
    std::vector<ComposantesPort> ports;
    EXPECT_TRUE(LitFichierComposantes(d.Chemin(), ports));
    EXPECT_TRUE(ports.empty());

    test::EcritTexte(d / NomFichierComposantes,
                       TexteCsvComposantes({{"BREST", {{"M2", 2051, 108.9}, {"S2", 749, 148.2}}, 0},
                                            {"L'ÎLE, ROUSSE", {{"M2", 100, 10}}, 0},
                                            {"BRESTOIS", {{"M2", 1, 1}}, 0}}));
    auto brest = LitComposantesDuPort(d.Chemin(), "  brest ");
    ASSERT_TRUE(brest);
    ASSERT_EQ(brest->size(), 2u);
    EXPECT_EQ((*brest)[1].Nom, "S2");
    EXPECT_EQ((*brest)[1].AmplitudeMm, 749);
    auto ile = LitComposantesDuPort(d.Chemin(), "l'île, rousse");
    ASSERT_TRUE(ile);
    EXPECT_EQ(ile->size(), 1u);
    EXPECT_FALSE(LitComposantesDuPort(d.Chemin(), "BRES"));
    EXPECT_FALSE(LitComposantesDuPort(d.Chemin(), ""));

    // A damaged side file gives no set (the ten constituents then serve), and says so when read whole.
    test::EcritContenu(d / NomFichierComposantes, {'n', 'o', 'm', '\n', 'B', 'R', 'E', 'S', 'T', ',', 'x', '\n'});
    EXPECT_FALSE(LitComposantesDuPort(d.Chemin(), "BREST"));
    EXPECT_FALSE(LitFichierComposantes(d.Chemin(), ports));
}

// What a rewrite keeps of a damaged side file: exactly the ports the program can still use.
TEST(ComposantesCompletes, LectureDUnFichierAbime) {
    const std::string texte =
        "nom,composante,amplitude_mm,situation_deg\n"
        "BREST,M2,2051,108.9\n"
        "BREST,S2,749,148.2\n"
        "ROSCOFF,M2,2600,120\n"
        "ROSCOFF,S2,beaucoup,150\n"   // a bad line: ROSCOFF is left out whole
        "VANNES,M2,200\n"             // a field missing: VANNES too
        "\"SANS FIN,M2,1,2\n"         // a quote never closed: the line goes, with its port
        "AUDIERNE,K1,60,70\n";
    int ecartees = -1;
    const auto ports = LitComposantesLisibles(texte, ecartees);
    EXPECT_EQ(ecartees, 3);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].NomPort, "BREST");
    EXPECT_EQ(ports[0].Composantes.size(), 2u);
    EXPECT_EQ(ports[1].NomPort, "AUDIERNE");
    // The reader of one port agrees.
    EXPECT_FALSE(ComposantesDuPortDansTexte(texte, "ROSCOFF"));
    EXPECT_FALSE(ComposantesDuPortDansTexte(texte, "VANNES"));
    EXPECT_TRUE(ComposantesDuPortDansTexte(texte, "AUDIERNE"));

    // No header, or nothing at all: the ports that can be read, and the header counted as one bad line.
    EXPECT_EQ(LitComposantesLisibles("BREST,M2,1,2\nBREST,S2,1,2\n", ecartees).size(), 1u);
    EXPECT_EQ(ecartees, 1);
    EXPECT_TRUE(LitComposantesLisibles("", ecartees).empty());
    EXPECT_EQ(ecartees, 1);
}

TEST(ComposantesCompletes, CorrespondanceAvecLesDixConstantes) {
    const std::vector<ComposanteHarmonique> jeu = {
        {"M2", 2050.94, 108.9}, {"S2", 748.8, 148.2}, {"N2", 416.9, 90.6}, {"K1", 64.2, 75}, {"O1", 66.3, 327.9}};
    std::array<float, NombreComposantes> dix = {49, 64, 66, 20, 2051, 417, 749, 19, 54, 33};
    EXPECT_TRUE(CompleteCorrespond(jeu, dix));
    dix[M2] = 2053;  // the user typed another M2
    EXPECT_FALSE(CompleteCorrespond(jeu, dix));
    dix[M2] = 2051;
    dix[K1] = 0;
    EXPECT_FALSE(CompleteCorrespond(jeu, dix));
    // A constituent absent from the set counts as 0.
    std::array<float, NombreComposantes> sansK1 = {49, 0, 66, 20, 2051, 417, 749, 19, 54, 33};
    EXPECT_TRUE(CompleteCorrespond({{"M2", 2050.94, 0}, {"S2", 748.8, 0}, {"N2", 416.9, 0}, {"O1", 66.3, 0}}, sansK1));
}

}  // namespace
}  // namespace vendrelle
