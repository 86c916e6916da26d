// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged start-up record ("Demarrage") is read as the empty record of a first start: nothing of
// it reaches a window, and the next port chosen writes one whole record again. A directory record
// holding absurd values never becomes the current port.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "BornesPort.h"
#include "DossierTemporaire.h"
#include "EtatApplication.h"

namespace vendrelle {
namespace {
namespace fs = std::filesystem;
using test::Contenu;
using test::DossierTemporaire;
using test::EcritContenu;

// CalculeCoordonnees derives the numeric position from the degree and minute strings, so the
// record matches what a real insertion would hold.
PortPrincipal Brest() {
    PortPrincipal p;
    p.NomPort = "BREST";
    p.FuseauLegal = 1;
    p.Zo = 430;
    p.Amplitude[M2] = 2050;
    p.Situation[M2] = 140;
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
    CalculeCoordonnees(p);
    return p;
}

// LE CONQUET refers to BREST through PortReference; its quarter-hour correction is the value the
// sound record must carry back.
PortRattache LeConquet() {
    PortRattache r;
    r.NomPort = "LE CONQUET";
    r.PortReference = "BREST";
    r.FuseauLegal = 1;
    r.CorHeurePMVE = -0.25f;
    return r;
}

// A sound record for LE CONQUET, as ChargePortCourant writes it.
EtatDemarrage Sain() {
    // Reserve holds ten characters; a record read as empty gets BlocEspaces there instead.
    EtatDemarrage r;
    r.NomPort = "LE CONQUET", r.TypePort = PortRattacheType, r.PortReference = "BREST";
    r.Latitude = 48.35f, r.Longitude = 4.78f, r.FuseauLegal = 1, r.Zo = 430, r.Fiabilite = 1;
    r.Amplitude[M2] = 2050, r.Situation[M2] = 140, r.CorHeurePMVE = -0.25f;
    r.NumeroCarte = 3, r.IndexListe = 1;
    r.Reserve = {'R', 'E', 'S', 'E', 'R', 'V', 'E', ' ', ' ', '!'};
    return r;
}

// The encoding is copied into a vector so the tests can cut, extend or overwrite it before it is
// written to disk.
std::vector<std::uint8_t> Octets(const EtatDemarrage& r) {
    const auto b = r.Encode();
    return {b.begin(), b.end()};
}

class DemarrageEndommage : public ::testing::Test {
protected:
    // Each test gets its own temporary program folder, so the directory and the Demarrage file
    // never pass from one test to the next.
    DossierTemporaire programme;
    // The fixed clock keeps the outcome independent of the day the tests run.
    HorlogeFixe horloge{{2024, 3, 15}};
    Chemins chemins = DefinitChemins(programme.Chemin());

    // Both ports are put into the directory before each test, so a record naming them can be
    // matched. Variables is created so that the Demarrage file can be written into it.
    void SetUp() override {
        Annuaire a(chemins.CheminRepertoire);
        ASSERT_TRUE(a.Ouvre());
        ASSERT_TRUE(a.InserePrincipal(Brest()));
        ASSERT_TRUE(a.InsereRattache(LeConquet()));
        fs::create_directories(chemins.CheminVariables);
    }
    fs::path Fichier() const { return chemins.CheminVariables / "Demarrage"; }
};

// Each field is compared with zero or with a default Port's arrays. Reserve is left out here and
// checked on its own.
bool EstVide(const Port& p) {
    const Port v;
    return p.NomPort.empty() && p.PortReference.empty() && p.TypePort == 0 && p.Latitude == 0 && p.Longitude == 0 &&
           p.Fiabilite == 0 && p.FuseauTables == 0 && p.FuseauLegal == 0 && p.Zo == 0 && p.Amplitude == v.Amplitude &&
           p.Situation == v.Situation && p.CorHeurePMVE == 0 && p.CorHautBMME == 0 && p.NumeroCarte == 0 &&
           p.IndexListe == 0;
}

// Bytes written exactly as Encode produces them are read back with no problem reported, down to
// the negative correction.
TEST_F(DemarrageEndommage, UnEnregistrementSainEstRepris) {
    EcritContenu(Fichier(), Octets(Sain()));
    EtatApplication etat(chemins, horloge);
    ASSERT_TRUE(etat.OuvreFichiers());
    EXPECT_FALSE(etat.ProblemeDemarrage());
    EXPECT_EQ(etat.PortCourant.NomPort, "LE CONQUET");
    EXPECT_EQ(etat.PortCourant.CorHeurePMVE, -0.25f);
}

TEST_F(DemarrageEndommage, ChaqueDommageDonneLEnregistrementVide) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sound encoding is 222 bytes, as the length cases show: 100 is too short, 223 is one too
    // many, and 444 is two whole records.
    std::vector<std::uint8_t> sain = Octets(Sain());
    auto avec = [&](void (*abime)(EtatDemarrage&)) {
        EtatDemarrage r = Sain();
        abime(r);
        return Octets(r);
    };
    // A Single written at an offset, whatever it holds (the codec would carry any bit pattern).
    auto singleA = [&](std::size_t offset, float v) {
        std::vector<std::uint8_t> o = sain;
        std::memcpy(o.data() + offset, &v, 4);
        return o;
    };
    // Each case pairs a label for failure output, the bytes put on disk, and a fragment that must
    // appear in the problem message.
    const struct {
        const char* cas;
        std::vector<std::uint8_t> octets;
        const char* probleme;
    } cas[] = {
        {"trop court", {sain.begin(), sain.begin() + 100}, "fait 100 octets"},
        {"un octet de trop", [&] { auto o = sain; o.push_back(0); return o; }(), "fait 223 octets"},
        {"deux enregistrements", [&] { auto o = sain; o.insert(o.end(), sain.begin(), sain.end()); return o; }(), "fait 444"},
        {"Zo NaN", singleA(92, nan), "Zo vaut nan"},
        {"heure légale 1e30", singleA(88, 1e30f), "FuseauLegal"},
        {"correction -1e8 h", singleA(176, -1e8f), "CorHeurePMVE"},
        {"amplitude infinie", singleA(96 + 4 * M2, std::numeric_limits<float>::infinity()), "Amplitude"},
        {"latitude 96", singleA(76, 96), "Latitude"},
        {"fiabilité 30000", avec([](EtatDemarrage& r) { r.Fiabilite = 30000; }), "Fiabilite"},
        {"genre 7", avec([](EtatDemarrage& r) { r.TypePort = 7; }), "TypePort"},
        {"carte 99", avec([](EtatDemarrage& r) { r.NumeroCarte = 99; }), "NumeroCarte"},
        {"index négatif", avec([](EtatDemarrage& r) { r.IndexListe = -5; }), "IndexListe"},
        {"nom inconnu", avec([](EtatDemarrage& r) { r.NomPort = "NULLE PART"; }), "le port « NULLE PART » n'est pas"},
        {"genre contraire", avec([](EtatDemarrage& r) { r.TypePort = PortPrincipalType; }), "n'est pas de ce genre"},
        {"nom de contrôle", avec([](EtatDemarrage& r) { r.NomPort = "LE\x01" "CONQUET"; }), "le nom"},
        {"nom fait d'octets nuls", [&] { auto o = sain; std::fill(o.begin(), o.begin() + 36, 0); return o; }(), "le nom"},
        {"référence illisible", avec([](EtatDemarrage& r) { r.PortReference = "\x1B[2J"; }), "le nom"},
    };
    // Each case rewrites the file and builds a new EtatApplication, so what one case reads never
    // affects another.
    for (const auto& c : cas) {
        EcritContenu(Fichier(), c.octets);
        EtatApplication etat(chemins, horloge);
        // Opening still succeeds, because a damaged record is reported through ProblemeDemarrage
        // rather than by failing to open.
        ASSERT_TRUE(etat.OuvreFichiers()) << c.cas;
        const auto probleme = etat.ProblemeDemarrage();
        ASSERT_TRUE(probleme) << c.cas;
        EXPECT_NE(probleme->find(c.probleme), std::string::npos) << c.cas << " : " << *probleme;
        // Both the current port and the record read back are empty, as on a first start.
        EXPECT_TRUE(EstVide(etat.PortCourant)) << c.cas;
        EXPECT_TRUE(EstVide(etat.LitEtatDemarrage())) << c.cas;
        EXPECT_EQ(etat.LitEtatDemarrage().Reserve, EtatDemarrage::BlocEspaces()) << c.cas;

        // The next port chosen replaces the damaged file by one whole, sound record.
        ASSERT_TRUE(etat.ChargePortCourantEditeur("BREST")) << c.cas;
        // The file is now exactly one record long, so the write replaced all the damaged content,
        // including the 223- and 444-byte cases, rather than patching part of it.
        EXPECT_EQ(Contenu(Fichier()).size(), EtatDemarrage::Longueur) << c.cas;
        // Once a sound record is written, the earlier problem is no longer reported.
        EXPECT_FALSE(etat.ProblemeDemarrage()) << c.cas;
        EXPECT_EQ(etat.PortCourant.NomPort, "BREST") << c.cas;
        EXPECT_EQ(etat.PortCourant.Zo, 430.0f) << c.cas;
    }
}

TEST_F(DemarrageEndommage, UneFicheAbsurdeNeDevientPasLePortCourant) {
    EtatApplication etat(chemins, horloge);
    ASSERT_TRUE(etat.OuvreFichiers());
    ASSERT_TRUE(etat.ChargePortCourantEditeur("BREST"));
    // This snapshot of the file after BREST was chosen is compared again once both bad loads have
    // failed.
    const auto avant = Contenu(Fichier());

    // LE CONQUET's corrections read as -1e8 hours, then BREST's Zo as NaN.
    PortRattache r = LeConquet();
    // Only CorHeureBMME is made absurd. The record is then deleted and inserted again so that the
    // directory holds this version.
    r.CorHeureBMME = -1e8f;
    ASSERT_TRUE(etat.Repertoire().SupprimeRattache("LE CONQUET"));
    ASSERT_TRUE(etat.Repertoire().InsereRattache(r));
    // The returned Statut converts to false on failure, and its message names the port and the
    // rejected field.
    Statut s = etat.ChargePortCourantSelection("LE CONQUET", 5, 2, 1);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("La fiche du port « LE CONQUET » est endommagée : CorHeureBMME"), std::string::npos)
        << s.message;
    // The failed load leaves the stored record as it was inserted, byte for byte.
    EXPECT_EQ(etat.Repertoire().TrouveRattache("LE CONQUET")->Encode(), r.Encode());  // its legal time untouched

    PortPrincipal b = Brest();
    b.Zo = std::numeric_limits<float>::quiet_NaN();
    // EcritTout rewrites the main ports as this single BREST, whose Zo is NaN.
    ASSERT_TRUE(etat.Repertoire().Principaux().EcritTout({b}));
    s = etat.ChargePortCourantEditeur("BREST");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("Zo vaut nan"), std::string::npos) << s.message;

    // Neither failed load touched the Demarrage file or the current port, which is still the sound
    // BREST with Zo 430.
    EXPECT_EQ(Contenu(Fichier()), avant);
    EXPECT_EQ(etat.PortCourant.NomPort, "BREST");
    EXPECT_EQ(etat.PortCourant.Zo, 430.0f);
}

}  // namespace
}  // namespace vendrelle
