// SPDX-License-Identifier: GPL-3.0-or-later
#include "EtatApplication.h"

#include <gtest/gtest.h>

#include "../commun/PanneFichiers.h"
#include "ComposantesCompletes.h"
#include "DossierTemporaire.h"
#include "HauteurComplete.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

// Builds a principal port whose ten-or-so constants can be told apart from another port's:
// Amplitude[k] is zo + 10 k and Situation[k] is 5 k + fiabilite. For BREST (zo 430, fiabilite 1)
// that gives amplitudes 430, 440, 450… and phases 1, 6, 11…. ROSCOFF (520, 2) gives 520, 530… and
// 2, 7….
PortPrincipal Principal(const std::string& nom, float fuseauTables, float fuseauLegal, float zo, int fiabilite) {
    PortPrincipal p;
    p.NomPort = nom;
    p.FuseauTables = fuseauTables;
    p.FuseauLegal = fuseauLegal;
    p.Zo = zo;
    for (int k = 0; k < NombreComposantes; ++k) {
        p.Amplitude[k] = zo + 10.0f * k;
        p.Situation[k] = 5.0f * k + fiabilite;
    }
    // Every principal built here gets the same position texts, so in these tests ports differ by
    // name and constants, not by place.
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
    // Runs after the degree, minute and hemisphere texts are filled in, so the numeric Latitude
    // and Longitude it leaves follow those texts.
    CalculeCoordonnees(p);
    p.Fiabilite = static_cast<std::int16_t>(fiabilite);
    return p;
}

// A secondary port of BREST whose eight corrections are all nonzero and distinct. A test can then
// see whether each one reached the current port or was zeroed.
PortRattache LeConquet() {
    PortRattache r;
    r.NomPort = "LE CONQUET";
    r.PortReference = "BREST";
    r.FuseauLegal = 2;
    r.LatitudeDegres = "48", r.LatitudeMinutes = "21", r.LatitudeNS = "N";
    r.LongitudeDegres = "004", r.LongitudeMinutes = "47", r.LongitudeEW = "W";
    CalculeCoordonnees(r);
    r.CorHeurePMVE = -0.25f, r.CorHeurePMME = -0.5f, r.CorHautPMVE = -0.3f, r.CorHautPMME = -0.2f;
    r.CorHeureBMVE = 0.1f, r.CorHeureBMME = 0.2f, r.CorHautBMVE = 0.05f, r.CorHautBMME = -0.1f;
    return r;
}

// BREST (principal), LE CONQUET (secondary of BREST), ROSCOFF (principal).
void RemplitAnnuaire(Annuaire& a) {
    // A failing ASSERT inside this void helper returns from the helper only; the calling test goes
    // on.
    ASSERT_TRUE(a.Ouvre());
    ASSERT_TRUE(a.InserePrincipal(Principal("BREST", 1, 1, 430, 1)));
    ASSERT_TRUE(a.InserePrincipal(Principal("ROSCOFF", 0, 2, 520, 2)));
    // The index lists these ports as BREST, LE CONQUET, ROSCOFF whatever the insertion order, as
    // the IndexListe values expected by RetourDeLEditeurEtRestauration show.
    ASSERT_TRUE(a.InsereRattache(LeConquet()));
}

// Members are built in declaration order: the temporary program folder, then the clock, then the
// paths derived from that folder, then the state that needs both paths and clock.
class EtatApplicationTest : public ::testing::Test {
protected:
    DossierTemporaire programme;
    HorlogeFixe horloge{{2004, 3, 21}};
    Chemins chemins = DefinitChemins(programme.Chemin());
    EtatApplication etat{chemins, horloge};

    // Only the Images folder is made here; tests that need the variables folder before
    // OuvreFichiers create it themselves.
    void SetUp() override { fs::create_directory(chemins.CheminImages); }

    fs::path FichierDemarrage() const { return chemins.CheminVariables / "Demarrage"; }
    // Decodes the start-up record from the file's first EtatDemarrage::Longueur bytes. A shorter
    // file fails the EXPECT and yields a default record, so the caller's comparison fails rather
    // than reading past the end.
    EtatDemarrage Record1() const {
        const auto o = Contenu(FichierDemarrage());
        EXPECT_GE(o.size(), EtatDemarrage::Longueur);
        return o.size() >= EtatDemarrage::Longueur ? EtatDemarrage::Decode(o.data()) : EtatDemarrage{};
    }
    // Opens the files of the state under test, then fills its own directory with the three test
    // ports.
    void Ouvre() {
        ASSERT_TRUE(etat.OuvreFichiers());
        RemplitAnnuaire(etat.Repertoire());
    }
};

// Compares field by field with exact float equality, so a record only matches if its numbers
// survive encoding and decoding bit for bit. Reserve and Complet are not compared.
bool MemesValeurs(const Port& a, const Port& b) {
    return a.NomPort == b.NomPort && a.TypePort == b.TypePort && a.PortReference == b.PortReference &&
           a.Latitude == b.Latitude && a.Longitude == b.Longitude && a.Fiabilite == b.Fiabilite &&
           a.FuseauTables == b.FuseauTables && a.FuseauLegal == b.FuseauLegal && a.Zo == b.Zo &&
           a.Amplitude == b.Amplitude && a.Situation == b.Situation && a.CorHeurePMVE == b.CorHeurePMVE &&
           a.CorHeurePMME == b.CorHeurePMME && a.CorHautPMVE == b.CorHautPMVE && a.CorHautPMME == b.CorHautPMME &&
           a.CorHeureBMVE == b.CorHeureBMVE && a.CorHeureBMME == b.CorHeureBMME && a.CorHautBMVE == b.CorHautBMVE &&
           a.CorHautBMME == b.CorHautBMME && a.NumeroCarte == b.NumeroCarte && a.IndexListe == b.IndexListe;
}

// A first start in empty folders creates all seven files and leaves each of them at zero bytes.
TEST_F(EtatApplicationTest, PremierDemarrageDansDesDossiersVides) {
    ASSERT_TRUE(etat.OuvreFichiers());
    const fs::path fichiers[] = {
        chemins.CheminRepertoire / "PortPrincipaux.dat", chemins.CheminRepertoire / "PortRattaches.dat",
        chemins.CheminRepertoire / "ListePort.Dat",      chemins.CheminImages / "Parametres carte",
        chemins.CheminVariables / "Liste",               chemins.CheminVariables / "SauvegardeListe",
        chemins.CheminVariables / "Demarrage",
    };
    for (const fs::path& f : fichiers) {
        ASSERT_TRUE(fs::exists(f)) << f;
        EXPECT_EQ(fs::file_size(f), 0u) << f;
    }
    // An empty "Demarrage": empty texts, TypePort 0, every number 0.
    EXPECT_TRUE(MemesValeurs(etat.PortCourant, Port{}));
}

// The record is written before OuvreFichiers so the start reads it. Its M2 amplitude of 2050 is
// far from any Zo + 10 k value that Principal gives BREST, so the match shows that the record's
// own constants are restored.
TEST_F(EtatApplicationTest, DemarrageDUnPortRattacheRelu) {
    fs::create_directories(chemins.CheminVariables);
    EtatDemarrage r;
    r.NomPort = "LE CONQUET", r.TypePort = 0, r.PortReference = "BREST";
    r.Latitude = 48.35f, r.Longitude = 4.78333f;
    r.FuseauTables = 1, r.FuseauLegal = 2, r.Zo = 430, r.Fiabilite = 1;
    r.Amplitude[M2] = 2050, r.Situation[M2] = 140;
    r.CorHeurePMVE = -0.25f, r.CorHautBMME = -0.1f;
    r.NumeroCarte = 3, r.IndexListe = 7;
    const auto bloc = r.Encode();
    EcritContenu(FichierDemarrage(), {bloc.begin(), bloc.end()});
    // The port is still in the directory: a start-up record naming a port that is not is damaged.
    Annuaire annuaire(chemins.CheminRepertoire);
    // The directory is filled through a separate Annuaire on the same folder, because the state
    // only reads the directory when its files are opened.
    RemplitAnnuaire(annuaire);

    ASSERT_TRUE(etat.OuvreFichiers());
    EXPECT_TRUE(MemesValeurs(etat.PortCourant, r));
}

TEST_F(EtatApplicationTest, DateDuJourEtDecomposition) {
    // A leap day. The second call must leave the same date and parts as the first.
    horloge.Regle({2004, 2, 29});
    etat.DateDuJour();
    etat.DateDuJour();
    EXPECT_EQ(etat.DateCourante, (Date{2004, 2, 29}));
    EXPECT_EQ(etat.AnneeCourante, 2004);
    EXPECT_EQ(etat.MoisCourant, 2);
    EXPECT_EQ(etat.JourCourant, 29);

    etat.DateCourante = {1999, 12, 31};  // chosen in a picker
    // A date set directly is only split into year, month and day by this call.
    etat.DecomposeDateCourante();
    EXPECT_EQ(etat.AnneeCourante, 1999);
    EXPECT_EQ(etat.MoisCourant, 12);
    EXPECT_EQ(etat.JourCourant, 31);
}

TEST_F(EtatApplicationTest, PortRattacheChargeAvecLesConstantesDeSaReference) {
    Ouvre();
    // The lower-case name still finds LE CONQUET. The last three arguments become FuseauLegal,
    // NumeroCarte and IndexListe, as the checks below show.
    ASSERT_TRUE(etat.ChargePortCourant("le conquet", 2, 4, 9));
    const Port& p = etat.PortCourant;
    const PortRattache c = LeConquet();
    const PortPrincipal brest = *etat.Repertoire().TrouvePrincipal("BREST");
    EXPECT_EQ(p.NomPort, "LE CONQUET");
    EXPECT_EQ(p.TypePort, 0);
    EXPECT_EQ(p.PortReference, "BREST");
    EXPECT_EQ(p.Latitude, c.Latitude);
    EXPECT_EQ(p.Longitude, c.Longitude);
    EXPECT_EQ(p.CorHeurePMVE, c.CorHeurePMVE);
    EXPECT_EQ(p.CorHautPMME, c.CorHautPMME);
    EXPECT_EQ(p.CorHeureBMME, c.CorHeureBMME);
    EXPECT_EQ(p.CorHautBMME, c.CorHautBMME);
    // Tables zone, reliability, Zo and the harmonic constants come from the reference port BREST;
    // position and corrections come from the secondary's own record.
    EXPECT_EQ(p.FuseauTables, brest.FuseauTables);
    EXPECT_EQ(p.Fiabilite, brest.Fiabilite);
    EXPECT_EQ(p.Zo, brest.Zo);
    EXPECT_EQ(p.Amplitude, brest.Amplitude);
    EXPECT_EQ(p.Situation, brest.Situation);
    EXPECT_EQ(p.FuseauLegal, 2.0f);
    EXPECT_EQ(p.NumeroCarte, 4);
    EXPECT_EQ(p.IndexListe, 9);
    // Each successful load also rewrites the start-up record with the new current port.
    EXPECT_TRUE(MemesValeurs(Record1(), p));

    // A new start resumes on the same port.
    EtatApplication redemarrage(chemins, horloge);
    ASSERT_TRUE(redemarrage.OuvreFichiers());
    EXPECT_TRUE(MemesValeurs(redemarrage.PortCourant, p));
}

// Loading a principal after a secondary must zero all eight corrections. The name is also trimmed
// and upper-cased, and the port becomes its own reference with TypePort 1.
TEST_F(EtatApplicationTest, PortPrincipalApresUnRattacheRemetLesCorrectionsAZero) {
    Ouvre();
    ASSERT_TRUE(etat.ChargePortCourant("LE CONQUET", 2, 1, 1));
    ASSERT_TRUE(etat.ChargePortCourant("  roscoff ", 0, 1, 2));  // typed as the user may
    const Port& p = etat.PortCourant;
    EXPECT_EQ(p.NomPort, "ROSCOFF");
    EXPECT_EQ(p.TypePort, 1);
    EXPECT_EQ(p.PortReference, "ROSCOFF");
    EXPECT_EQ(p.Zo, 520.0f);
    EXPECT_EQ(p.Fiabilite, 2);
    for (float c : {p.CorHeurePMVE, p.CorHeurePMME, p.CorHautPMVE, p.CorHautPMME, p.CorHeureBMVE, p.CorHeureBMME,
                    p.CorHautBMVE, p.CorHautBMME})
        EXPECT_EQ(c, 0.0f);
    EXPECT_TRUE(MemesValeurs(Record1(), p));
}

// The ten reserve bytes include 0x00, 0xFF, bytes above 0x7F and a line feed. Each of the five
// kinds of load below rewrites the record, and after all of them the file is 222 bytes with the
// reserve untouched in its last ten.
TEST_F(EtatApplicationTest, ReserveConserveeOctetPourOctet) {
    fs::create_directories(chemins.CheminVariables);
    EtatDemarrage r;
    r.Reserve = {0x00, 0x01, 0xFF, 0x7F, 'R', 0x80, ' ', 0x9D, 0x0A, 'z'};
    const auto bloc = r.Encode();
    EcritContenu(FichierDemarrage(), {bloc.begin(), bloc.end()});
    Ouvre();

    ASSERT_TRUE(etat.ChargePortCourant("BREST", 1, 1, 0));
    ASSERT_TRUE(etat.ChargePortCourantSelection("LE CONQUET", 3, 2, 1));
    ASSERT_TRUE(etat.ChargePortCourantEditeur("ROSCOFF"));
    ASSERT_TRUE(etat.ChargePortCourantRestauration());
    // An empty name still succeeds and still rewrites the record.
    ASSERT_TRUE(etat.ChargePortCourant("", 0, 0, 0));
    const auto apres = Contenu(FichierDemarrage());
    ASSERT_EQ(apres.size(), 222u);
    EXPECT_TRUE(std::equal(apres.begin() + 212, apres.end(), r.Reserve.begin()));
}

TEST_F(EtatApplicationTest, NomVideOuInconnuNeChangeQueLeNom) {
    Ouvre();
    ASSERT_TRUE(etat.ChargePortCourant("LE CONQUET", 2, 5, 1));
    const Port avant = etat.PortCourant;

    // A blank name from the editor clears only the name and sets the editor's map 1. Every other
    // field, including the zone and the index position, stays as it was.
    ASSERT_TRUE(etat.ChargePortCourantEditeur("   "));
    Port attendu = avant;
    attendu.NomPort = "";
    attendu.NumeroCarte = 1;  // the editor's map; FuseauLegal and IndexListe are kept
    EXPECT_TRUE(MemesValeurs(etat.PortCourant, attendu));
    EXPECT_TRUE(MemesValeurs(Record1(), attendu));
}

TEST_F(EtatApplicationTest, ValidationDeLaSelectionEcritLeFuseauDansLEnregistrementDuPort) {
    Ouvre();
    const PortPrincipal brestAvant = *etat.Repertoire().TrouvePrincipal("BREST");
    // Validating the selection stores the zone, here a non-integer -3.5, in the secondary's own
    // record. The byte comparison of Encode below shows that the reference port's record is not
    // rewritten.
    ASSERT_TRUE(etat.ChargePortCourantSelection("LE CONQUET", -3.5f, 2, 1));
    EXPECT_EQ(etat.Repertoire().TrouveRattache("LE CONQUET")->FuseauLegal, -3.5f);
    EXPECT_EQ(etat.Repertoire().TrouvePrincipal("BREST")->Encode(), brestAvant.Encode());
    EXPECT_EQ(etat.PortCourant.FuseauLegal, -3.5f);
    EXPECT_EQ(etat.PortCourant.NumeroCarte, 2);
    EXPECT_EQ(etat.PortCourant.IndexListe, 1);
}

TEST_F(EtatApplicationTest, RetourDeLEditeurEtRestauration) {
    Ouvre();
    // Index: BREST, LE CONQUET, ROSCOFF.
    ASSERT_TRUE(etat.ChargePortCourantEditeur("ROSCOFF"));
    EXPECT_EQ(etat.PortCourant.FuseauLegal, 2.0f);  // its own record's
    EXPECT_EQ(etat.PortCourant.NumeroCarte, 1);
    EXPECT_EQ(etat.PortCourant.IndexListe, 2);

    ASSERT_TRUE(etat.ChargePortCourantEditeur("le conquet"));
    EXPECT_EQ(etat.PortCourant.FuseauLegal, 2.0f);
    EXPECT_EQ(etat.PortCourant.IndexListe, 1);

    // After restoration the test expects BREST, with zone 1 from its record and index 0, and the
    // start-up record written to match.
    ASSERT_TRUE(etat.ChargePortCourantRestauration());
    EXPECT_EQ(etat.PortCourant.NomPort, "BREST");
    EXPECT_EQ(etat.PortCourant.FuseauLegal, 1.0f);
    EXPECT_EQ(etat.PortCourant.NumeroCarte, 1);
    EXPECT_EQ(etat.PortCourant.IndexListe, 0);
    EXPECT_TRUE(MemesValeurs(Record1(), etat.PortCourant));
}

TEST_F(EtatApplicationTest, EcritureImpossibleDeDemarrageNeChangeRien) {
    Ouvre();
    ASSERT_TRUE(etat.ChargePortCourant("BREST", 1, 1, 0));
    const Port avant = etat.PortCourant;
    const auto fichierAvant = Contenu(FichierDemarrage());
    // A directory occupying the DemarrageProvisoire name makes writing the start-up record fail.
    fs::create_directory(chemins.CheminVariables / "DemarrageProvisoire");

    // The load must fail with a message naming « Demarrage ». It must leave both the current port
    // and the file's bytes exactly as they were before.
    const Statut s = etat.ChargePortCourant("ROSCOFF", 0, 1, 2);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("« Demarrage »"), std::string::npos) << s.message;
    EXPECT_TRUE(MemesValeurs(etat.PortCourant, avant));
    EXPECT_EQ(Contenu(FichierDemarrage()), fichierAvant);
}

// ---- The starter directory ----

class AmorceTest : public EtatApplicationTest {
protected:
    // A second temporary folder plays the delivered program folder, apart from the user's one made
    // by the base fixture.
    DossierTemporaire livraison;
    fs::path depart = livraison / "Annuaire de depart";
    void PrepareDepart() {
        Annuaire a(depart);
        RemplitAnnuaire(a);
    }
};

// With no directory files yet, the start copies all three starter files byte for byte and picks
// BREST with map 1 and index 0. It leaves no PortProvisoire.dat, and it seeds SauvegardeListe with
// the whole index.
TEST_F(AmorceTest, PremierDemarrageCopieLAnnuaireEtChoisitBrest) {
    PrepareDepart();
    ASSERT_TRUE(etat.OuvreFichiers(depart));
    for (const char* f : {"PortPrincipaux.dat", "PortRattaches.dat", "ListePort.Dat"})
        EXPECT_EQ(Contenu(chemins.CheminRepertoire / f), Contenu(depart / f)) << f;
    EXPECT_EQ(etat.PortCourant.NomPort, "BREST");
    EXPECT_EQ(etat.PortCourant.TypePort, 1);
    EXPECT_EQ(etat.PortCourant.Zo, 430.0f);
    EXPECT_EQ(etat.PortCourant.FuseauLegal, 1.0f);
    EXPECT_EQ(etat.PortCourant.NumeroCarte, 1);
    EXPECT_EQ(etat.PortCourant.IndexListe, 0);
    EXPECT_TRUE(MemesValeurs(Record1(), etat.PortCourant));
    EXPECT_FALSE(fs::exists(chemins.CheminRepertoire / "PortProvisoire.dat"));
    // The selection window's saved list starts as the whole index.
    EXPECT_EQ(Contenu(chemins.CheminVariables / "SauvegardeListe"), Contenu(depart / "ListePort.Dat"));
}

// Once the files exist, even when emptied by the user, a later start does not copy the starter
// directory again.
TEST_F(AmorceTest, UnAnnuaireVideParLUtilisateurResteVide) {
    PrepareDepart();
    ASSERT_TRUE(etat.OuvreFichiers(depart));
    Annuaire& a = etat.Repertoire();
    ASSERT_TRUE(a.SupprimeRattache("LE CONQUET"));
    ASSERT_TRUE(a.SupprimePrincipal("BREST"));
    ASSERT_TRUE(a.SupprimePrincipal("ROSCOFF"));

    EtatApplication secondDemarrage(chemins, horloge);
    ASSERT_TRUE(secondDemarrage.OuvreFichiers(depart));
    EXPECT_EQ(secondDemarrage.Repertoire().NombrePorts(), 0);
    EXPECT_EQ(secondDemarrage.Repertoire().NombrePrincipaux(), 0);
    // The last current port is no longer in the directory: the start is that of a first start.
    EXPECT_TRUE(MemesValeurs(secondDemarrage.PortCourant, Port{}));
}

// One empty index file is enough to block the copy, so the directory stays without principal ports
// and no current port is chosen.
TEST_F(AmorceTest, UnSeulFichierPresentSuffitAEmpecherLaCopie) {
    PrepareDepart();
    fs::create_directories(chemins.CheminRepertoire);
    EcritContenu(chemins.CheminRepertoire / "ListePort.Dat", {});
    ASSERT_TRUE(etat.OuvreFichiers(depart));
    EXPECT_EQ(etat.Repertoire().NombrePrincipaux(), 0);
    EXPECT_EQ(etat.PortCourant.NomPort, "");
}

// A missing starter folder is not an error; the directory files are simply created empty.
TEST_F(AmorceTest, SansAnnuaireDeDepartLesFichiersSontCreesVides) {
    ASSERT_TRUE(etat.OuvreFichiers(depart));  // the folder was never delivered
    EXPECT_EQ(etat.Repertoire().NombrePorts(), 0);
    EXPECT_TRUE(fs::exists(chemins.CheminRepertoire / "PortPrincipaux.dat"));
    EXPECT_EQ(etat.PortCourant.NomPort, "");
}

// The first start stopped at any file operation of its copy: the next start makes the copy again,
// or finishes it, and ends with exactly the folders of an uninterrupted first start.
TEST_F(AmorceTest, PremierDemarrageInterrompuEstAcheveAuDemarrageSuivant) {
    PrepareDepart();
    using Genre = test::SystemeFichiersEnPanne::Genre;
    // Each of the two failure kinds is tried at each file operation of a first start. After every
    // interruption a normal start must succeed and end on BREST.
    for (Genre genre : {Genre::Arret, Genre::Unique}) {
        test::VerifieAChaqueArret(
            programme.Chemin(),
            [&](SystemeFichiers& sf) {
                EtatApplication premier(chemins, horloge);
                // The failing file system is given to the directory before OuvreFichiers, so the
                // copy made during opening runs through it.
                premier.Repertoire().UtiliseSystemeFichiers(sf);
                return premier.OuvreFichiers(depart);
            },
            [&] {
                EtatApplication suivant(chemins, horloge);
                ASSERT_TRUE(suivant.OuvreFichiers(depart));
                EXPECT_EQ(suivant.PortCourant.NomPort, "BREST");
            },
            genre);
    }
}

// A directory left inconsistent by an older crash is repaired at start, and the user told once.
TEST_F(EtatApplicationTest, UnAnnuaireIncoherentEstRepareAuDemarrageEtSignaleUneFois) {
    Ouvre();
    Annuaire& a = etat.Repertoire();
    const auto index = a.ListePort().LitTout();
    // Rewrites the index with its first entry only, while the port records stay, to leave the
    // directory inconsistent.
    ASSERT_TRUE(a.ListePort().EcritTout({index[0]}));  // entries lost, records kept
    EtatApplication second(chemins, horloge);
    ASSERT_TRUE(second.OuvreFichiers());
    // The second start restores the lost entries and says so in its opening report. The third
    // start finds nothing to mend, so its report is empty.
    EXPECT_NE(second.RapportOuverture().find("son entrée a été rétablie"), std::string::npos) << second.RapportOuverture();
    EXPECT_EQ(second.Repertoire().ListePort().LitTout().size(), index.size());
    EtatApplication troisieme(chemins, horloge);
    ASSERT_TRUE(troisieme.OuvreFichiers());
    EXPECT_EQ(troisieme.RapportOuverture(), "");
}

// A starter directory without BREST is still copied (one port), but no current port is chosen and
// the start-up record stays at zero bytes.
TEST_F(AmorceTest, AnnuaireDeDepartSansBrest) {
    Annuaire a(depart);
    ASSERT_TRUE(a.Ouvre());
    ASSERT_TRUE(a.InserePrincipal(Principal("ROSCOFF", 0, 2, 520, 2)));
    ASSERT_TRUE(etat.OuvreFichiers(depart));
    EXPECT_EQ(etat.Repertoire().NombrePorts(), 1);
    EXPECT_EQ(etat.PortCourant.NomPort, "");
    EXPECT_EQ(fs::file_size(FichierDemarrage()), 0u);
}

}  // namespace
}  // namespace vendrelle

namespace vendrelle {
namespace {

// BREST's ten amplitudes (Principal above: Zo + 10 k) and two constituents more.
std::vector<ComposanteHarmonique> CompletesDeBrest() {
    // Seven constituents, so a loaded set shows NombreUtilisees() of 7.
    return {{"K1", 440, 1}, {"O1", 450, 6}, {"M2", 470, 21}, {"N2", 480, 26}, {"S2", 490, 31}, {"M4", 30, 0}, {"K2", 130, 31}};
}

TEST_F(AmorceTest, LesConstantesCompletesSuiventLePortCourant) {
    PrepareDepart();
    // ROSCOFF's set belongs to another port of that name: its M2 is not the record's.
    auto roscoff = CompletesDeBrest();
    // Index 2 of the list is M2. At 900 mm it matches neither ROSCOFF's record nor BREST's, so
    // this set must be rejected.
    roscoff[2].AmplitudeMm = 900;
    test::EcritTexte(depart / NomFichierComposantes,
                       TexteCsvComposantes({{"BREST", CompletesDeBrest(), 0}, {"ROSCOFF", roscoff, 0}}));

    // The first start copies the side file with the directory; BREST comes with its seven constituents.
    ASSERT_TRUE(etat.OuvreFichiers(depart));
    EXPECT_EQ(Contenu(chemins.CheminRepertoire / NomFichierComposantes), Contenu(depart / NomFichierComposantes));
    ASSERT_TRUE(etat.PortCourant.Complet);
    EXPECT_EQ(etat.PortCourant.Complet->NombreUtilisees(), 7);

    // A secondary port takes its reference port's; a set that does not agree is not used.
    ASSERT_TRUE(etat.ChargePortCourant("LE CONQUET", 2, 1, 0));
    ASSERT_TRUE(etat.PortCourant.Complet);
    EXPECT_EQ(etat.PortCourant.Complet->NombreUtilisees(), 7);
    // ROSCOFF's set disagrees with its record, so no full set is attached.
    ASSERT_TRUE(etat.ChargePortCourant("ROSCOFF", 2, 1, 0));
    EXPECT_FALSE(etat.PortCourant.Complet);

    // The next start reads it again for the port of the start-up record; without the side file, none.
    ASSERT_TRUE(etat.ChargePortCourant("BREST", 1, 1, 0));
    {
        EtatApplication suivant(chemins, horloge);
        ASSERT_TRUE(suivant.OuvreFichiers(depart));
        ASSERT_TRUE(suivant.PortCourant.Complet);
        EXPECT_EQ(suivant.PortCourant.Complet->NombreUtilisees(), 7);
    }
    // Without the side file in the user's directory, a start attaches no full set even to BREST.
    fs::remove(chemins.CheminRepertoire / NomFichierComposantes);
    EtatApplication sansFichier(chemins, horloge);
    ASSERT_TRUE(sansFichier.OuvreFichiers(depart));
    EXPECT_FALSE(sansFichier.PortCourant.Complet);
}

}  // namespace
}  // namespace vendrelle
