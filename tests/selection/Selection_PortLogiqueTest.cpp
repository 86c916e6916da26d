// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection_PortLogique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CartesEssai.h"
#include "DossierTemporaire.h"
#include "Horloge.h"
#include "Selection_PortHeure.h"

namespace vendrelle {
namespace {

using test::CartesEssai;
using test::Contenu;
using test::GeometrieEssai;

// Zo and the M2 amplitude are fixed so that every record is filled in. Only the name, position and
// the two time zones vary between tests.
PortPrincipal Principal(const std::string& nom, float latitude, float longitude, float fuseauTables = 0,
                        float fuseauLegal = 0) {
    PortPrincipal p;
    p.NomPort = nom;
    p.Latitude = latitude;
    p.Longitude = longitude;
    p.FuseauTables = fuseauTables;
    p.FuseauLegal = fuseauLegal;
    p.Zo = 300;
    p.Amplitude[M2] = 1500;
    return p;
}

// A secondary port names its principal port through PortReference. Its time-table zone is not
// stored here; it is looked up through that principal.
PortRattache Rattache(const std::string& nom, const std::string& reference, float latitude, float longitude,
                      float fuseauLegal = 0) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.Latitude = latitude;
    r.Longitude = longitude;
    r.FuseauLegal = fuseauLegal;
    return r;
}

// Every entry built here is typed as a principal port. An empty position stands for an index entry
// that has no record.
PortListe Entree(const std::string& nom, std::optional<PositionPort> position) {
    return {EntreeListePort{nom, PortPrincipalType}, position};
}

std::vector<std::string> Noms(const std::vector<EntreeListePort>& entrees) {
    std::vector<std::string> noms;
    for (const auto& e : entrees) noms.push_back(e.NomPort);
    return noms;
}

// A program folder of its own with the test maps' records.
class Selection : public ::testing::Test {
protected:
    // The members are built in declaration order: dossier_, then horloge_, then etat_. The folder
    // and clock must therefore be declared before etat_, which takes its paths and clock from
    // them. The map records are written, in the order planisphere, Brittany, Fiji (numbers 1, 2,
    // 3), before the files are opened.
    Selection() : horloge_({2024, 3, 5}), etat_(DefinitChemins(dossier_.Chemin()), horloge_) {
        std::filesystem::create_directories(dossier_ / "Images");
        FichierEnregistrements<ParametresCarte> cartes(dossier_ / "Images" / "Parametres carte", "provisoire");
        EXPECT_TRUE(cartes.EcritTout(CartesEssai()));
        EXPECT_TRUE(etat_.OuvreFichiers());
    }
    void Importe(const std::vector<PortPrincipal>& principaux, const std::vector<PortRattache>& rattaches = {}) {
        // Because this is an ASSERT inside a void helper, a failed import ends only this helper.
        // The calling test continues.
        ASSERT_TRUE(etat_.Repertoire().ImportePorts(principaux, rattaches));
    }

    test::DossierTemporaire dossier_;
    HorlogeFixe horloge_;
    EtatApplication etat_;
};

// ---- Ports of a map ----

TEST_F(Selection, RegionalMapListsExactlyThePortsInsideEdgesIncluded) {
    const GeometrieCarte carte = GeometrieEssai(test::BretagneEssai());
    const BordsCarte b = CalculeBordsCarte(carte);
    // The edge latitudes come back from the inverse projection on whole minutes, so they are only
    // near 49.5 and 47. The longitudes are exact.
    ASSERT_NEAR(b.LatitudeHaut, 49.5, 3.0 / 60);  // whole minutes, give or take a term of the sum
    ASSERT_NEAR(b.LatitudeBas, 47, 3.0 / 60);
    ASSERT_FLOAT_EQ(b.LongitudeGauche, 6);
    ASSERT_FLOAT_EQ(b.LongitudeDroite, 2);
    // Moves one float step outward, so a port just past an edge checks that the edges themselves
    // are the limit.
    auto dehors = [](float x, float versOu) { return std::nextafter(x, versOu); };
    const float milieuLatitude = 48, milieuLongitude = 4;
    // The edge and corner ports must be in, the four one-step-outside ports out, and PORT DIURNE
    // far away. Of the two secondary ports, DEDANS is inside and LOIN, at 60° N, is outside.
    Importe({
        Principal("NORD", b.LatitudeHaut, milieuLongitude),
        Principal("SUD", b.LatitudeBas, milieuLongitude),
        Principal("OUEST", milieuLatitude, b.LongitudeGauche),
        Principal("EST", milieuLatitude, b.LongitudeDroite),
        Principal("COIN NORD-OUEST", b.LatitudeHaut, b.LongitudeGauche),
        Principal("COIN SUD-EST", b.LatitudeBas, b.LongitudeDroite),
        Principal("AU NORD", dehors(b.LatitudeHaut, 90), milieuLongitude),
        Principal("AU SUD", dehors(b.LatitudeBas, -90), milieuLongitude),
        Principal("A L'OUEST", milieuLatitude, dehors(b.LongitudeGauche, 180)),
        Principal("A L'EST", milieuLatitude, dehors(b.LongitudeDroite, -180)),
        Principal("PORT DIURNE", 10.5f, -107.08f),
    }, {Rattache("DEDANS", "NORD", milieuLatitude, milieuLongitude), Rattache("LOIN", "NORD", 60, 4)});

    std::vector<PortListe> liste;
    // Map 2 is Brittany, the second record written by the fixture.
    ASSERT_TRUE(SelectionnePort(etat_, 2, carte, liste));
    const std::vector<std::string> attendus = {"COIN NORD-OUEST", "COIN SUD-EST", "DEDANS", "EST", "NORD", "OUEST", "SUD"};
    EXPECT_EQ(Noms(etat_.Liste().LitTout()), attendus);  // in the order of the index, A to Z
    ASSERT_EQ(liste.size(), attendus.size());
    // liste follows the index order, so slot 2 is DEDANS, a secondary port carrying its own
    // position.
    EXPECT_EQ(liste[2].Entree.TypePort, PortRattacheType);
    EXPECT_FLOAT_EQ(liste[2].Position->Longitude, milieuLongitude);
}

TEST_F(Selection, MapAcrossTheDateLineKeepsBothSides) {
    const GeometrieCarte carte = GeometrieEssai(test::FidjiEssai());
    const BordsCarte b = CalculeBordsCarte(carte);
    // The left edge is written 190 in the map record, and here it comes back as -170. The left
    // bound is then numerically below the right one, and a port is in if it lies on either side of
    // the 180° meridian.
    ASSERT_FLOAT_EQ(b.LongitudeGauche, -170);  // 170° E
    ASSERT_FLOAT_EQ(b.LongitudeDroite, 170);   // 170° W
    Importe({
        Principal("SUVA", -18.13f, -178.42f),       // 178° 25' E
        Principal("NUKUALOFA", -21.13f, 175.2f),    // 175° 12' W
        Principal("SUR LE MERIDIEN", -20, 180),
        Principal("BORD GAUCHE", -20, -170),
        Principal("BORD DROIT", -20, 170),
        Principal("NOUMEA", -22.27f, -166.44f),     // west of the map
        Principal("PAGO PAGO", -14.28f, 168.7f),    // east of the map
    });
    std::vector<PortListe> liste;
    ASSERT_TRUE(SelectionnePort(etat_, 3, carte, liste));
    EXPECT_EQ(Noms(etat_.Liste().LitTout()),
              (std::vector<std::string>{"BORD DROIT", "BORD GAUCHE", "NUKUALOFA", "SUR LE MERIDIEN", "SUVA"}));
}

TEST_F(Selection, PlanisphereCopiesTheWholeIndexAndAMissingRecordLeavesAMap) {
    Importe({Principal("BREST", 48.38f, 4.5f), Principal("PORT DIURNE", 10.5f, -107.08f)});
    // An index entry whose record is missing: offered on the planisphere, on no regional map.
    ASSERT_TRUE(etat_.Repertoire().ListePort().Insere(EntreeListePort{"FANTOME", PortPrincipalType}));
    std::vector<PortListe> liste;
    // Map 1, the planisphere, copies the whole index. FANTOME is included but gets no position.
    ASSERT_TRUE(SelectionnePort(etat_, 1, GeometrieEssai(test::PlanisphereEssai()), liste));
    EXPECT_EQ(Noms(etat_.Liste().LitTout()), (std::vector<std::string>{"BREST", "FANTOME", "PORT DIURNE"}));
    // In alphabetical order FANTOME is second.
    EXPECT_FALSE(liste[1].Position);
    // The regional map keeps only ports whose records place them inside. The missing record and
    // the distant port are both dropped.
    ASSERT_TRUE(SelectionnePort(etat_, 2, GeometrieEssai(test::BretagneEssai()), liste));
    EXPECT_EQ(Noms(etat_.Liste().LitTout()), (std::vector<std::string>{"BREST"}));
}

TEST(EstDansCarte, AMapWithEqualSideLongitudesHoldsNothing) {
    const BordsCarte b{50, 40, 5, 5};
    // Equal left and right longitudes hold no port, even one lying on them. A NaN latitude is
    // never inside.
    EXPECT_FALSE(EstDansCarte(b, {45, 5}));
    EXPECT_FALSE(EstDansCarte({50, 40, 6, 2}, {std::numeric_limits<float>::quiet_NaN(), 4}));
}

// ---- Clicks ----

TEST(CherchePortLePlusProche, NearestEarlierOnATieNoneBeyond5400Miles) {
    // AU SUD and AU NORD are equally far, a degree either way. The earlier one in the list wins:
    // index 2 here, and index 0 once the two are swapped. Entries without a position are passed
    // over. An empty list, a lone entry without a position, or a port more than 5400 miles away
    // give no result.
    const PositionPort clic{48, -5};
    // Two ports on the same meridian, one degree north and one degree south: the same distance.
    const std::vector<PortListe> egalite = {Entree("LOINTAIN", PositionPort{40, 60}), Entree("SANS FICHE", std::nullopt),
                                            Entree("AU SUD", PositionPort{47, -5}), Entree("AU NORD", PositionPort{49, -5})};
    ASSERT_EQ(DistanceMilles(48, -5, 47, -5), DistanceMilles(48, -5, 49, -5));
    EXPECT_EQ(CherchePortLePlusProche(egalite, clic), 2u);
    std::vector<PortListe> inverse = {egalite[3], egalite[2]};
    EXPECT_EQ(CherchePortLePlusProche(inverse, clic), 0u);

    EXPECT_FALSE(CherchePortLePlusProche({}, clic));
    // The antipodes are 10800 miles away, far beyond a click's reach.
    EXPECT_FALSE(CherchePortLePlusProche({Entree("ANTIPODE", PositionPort{-48, 175})}, clic));
    EXPECT_FALSE(CherchePortLePlusProche({Entree("SANS FICHE", std::nullopt)}, clic));
}

TEST_F(Selection, ClickOnThePlanispherePicksTheNearestMapCentre) {
    const GeometrieCarte planisphere = GeometrieEssai(test::PlanisphereEssai());
    const auto cartes = CartesEssai();
    // Results are map numbers counted from 1. Brittany is 2 and Fiji is 3, reached from either
    // side of the meridian.
    EXPECT_EQ(ChercheCarteLaPlusProche(planisphere, cartes, {48, 4}), 2);
    EXPECT_EQ(ChercheCarteLaPlusProche(planisphere, cartes, {-17, -179}), 3);
    EXPECT_EQ(ChercheCarteLaPlusProche(planisphere, cartes, {-17, 179}), 3);  // across the meridian
    // Far from every regional map (> 5400 miles): nothing.
    EXPECT_FALSE(ChercheCarteLaPlusProche(planisphere, cartes, {-50, 40}));
    // The planisphere is not a candidate, so a list holding only it gives nothing.
    EXPECT_FALSE(ChercheCarteLaPlusProche(planisphere, {test::PlanisphereEssai()}, {48, 4}));
    // Two maps of the same place: the lower number.
    EXPECT_EQ(ChercheCarteLaPlusProche(planisphere, {cartes[0], cartes[2], cartes[2]}, {-17, -179}), 2);
}

// ---- Outlines ----

TEST(CalculeContour, FramesTheAreaWhosePortsTheMapLists) {
    const GeometrieCarte planisphere = GeometrieEssai(test::PlanisphereEssai());
    // Another size for the regional map than for the planisphere: the outline depends on neither.
    ParametresCarte bretagne = test::BretagneEssai();
    // Changing only the ratio shows that the outline depends on the map's longitudes and
    // latitudes, not on its drawn size.
    bretagne.RapportCarte = 0.8f;
    const BordsCarte b = CalculeBordsCarte(GeometrieEssai(bretagne));
    // The outline's geographic edges equal the map's own edges. Its pixel edges are those edges
    // projected on the planisphere, and a map lying wholly inside gives a single frame.
    const ContourCarte c = CalculeContour(planisphere, bretagne);
    EXPECT_FLOAT_EQ(static_cast<float>(c.LatitudeHaut), b.LatitudeHaut);
    EXPECT_FLOAT_EQ(static_cast<float>(c.LatitudeBas), b.LatitudeBas);
    EXPECT_FLOAT_EQ(static_cast<float>(c.LongitudeGauche), b.LongitudeGauche);
    EXPECT_FLOAT_EQ(static_cast<float>(c.LongitudeDroite), b.LongitudeDroite);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Haut), planisphere.ProjetteY(b.LatitudeHaut));
    EXPECT_FLOAT_EQ(static_cast<float>(c.Bas), planisphere.ProjetteY(b.LatitudeBas));
    EXPECT_FLOAT_EQ(static_cast<float>(c.Gauche), planisphere.calculeX1(6));
    EXPECT_FLOAT_EQ(static_cast<float>(c.Droite), planisphere.calculeX1(2));
    const auto cadres = CadresContour(c, planisphere.W);
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_DOUBLE_EQ(cadres[0].Largeur, c.Droite - c.Gauche);
    EXPECT_DOUBLE_EQ(cadres[0].Hauteur, c.Bas - c.Haut);
}

TEST(CadresContour, AMapAcrossTheLeftEdgeIsDrawnInTwoParts) {
    const GeometrieCarte planisphere = GeometrieEssai(test::PlanisphereEssai());
    // On the test planisphere x = (0.5 − longitude/360) · 8535. Longitude 190 gives about -237 and
    // 170 about +237, so the map is cut at x 0.
    const ContourCarte c = CalculeContour(planisphere, test::FidjiEssai());
    EXPECT_DOUBLE_EQ(c.LongitudeGauche, 190);  // not brought back into -180..180
    ASSERT_LT(c.Gauche, 0);
    // The split gives a frame of width Droite (about 237) at the left edge and one of width
    // -Gauche (also about 237) ending at the right edge.
    const auto cadres = CadresContour(c, planisphere.W);
    ASSERT_EQ(cadres.size(), 2u);
    EXPECT_EQ(cadres[0].Gauche, 0);                      // 180°..170° W at the left edge
    EXPECT_DOUBLE_EQ(cadres[0].Largeur, c.Droite);
    EXPECT_DOUBLE_EQ(cadres[1].Gauche + cadres[1].Largeur, planisphere.W);  // 170° E..180° at the right edge
    EXPECT_DOUBLE_EQ(cadres[1].Largeur, -c.Gauche);
    // The same map written from its other side (its right edge beyond -180) is split the same way.
    const ContourCarte autre = CalculeContour(planisphere, test::CarteEssai("Fidji", -170, -190, -10, -25));
    const auto cadresAutre = CadresContour(autre, planisphere.W);
    ASSERT_EQ(cadresAutre.size(), 2u);
    EXPECT_NEAR(cadresAutre[0].Largeur + cadresAutre[1].Largeur, cadres[0].Largeur + cadres[1].Largeur, 1e-3);
}

// ---- Radius ----

TEST(NombreControle, DigitsOnlyOrNothing) {
    const struct {
        const char* texte;
        bool valide;
        float rayon;
    } cas[] = {
        {"60", true, 60}, {"0", true, 0}, {"", true, 0}, {"   ", true, 0}, {" 125 ", true, 125}, {"9999", true, 9999},
        {"12a", false, 12}, {"a12", false, 0}, {"1 2", false, 1}, {"-5", false, 0}, {"1.5", false, 1}, {"1e3", false, 1},
    };
    // NombreControle accepts only digits with surrounding spaces, or nothing. ValeurRayon reads
    // the leading digits: "12a" gives 12, "1.5" and "1e3" give 1, and "-5", "a12" and blank text
    // give 0.
    for (const auto& c : cas) {
        EXPECT_EQ(NombreControle(c.texte), c.valide) << '"' << c.texte << '"';
        EXPECT_EQ(ValeurRayon(c.texte), c.rayon) << '"' << c.texte << '"';
    }
}

// The result lists indexes in list order and always holds the selected port. The name is matched
// here despite its case and trailing space.
TEST(CherchePortsDansRayon, ListOrderAndTheSelectedPortAlwaysIn) {
    const std::vector<PortListe> liste = {
        Entree("ABER WRAC'H", PositionPort{48.6f, 4.57f}),  // about 13 miles from BREST
        Entree("BREST", PositionPort{48.38f, 4.5f}),
        Entree("JUMEAU", PositionPort{48.38f, 4.5f}),        // at exactly the same place
        Entree("SANS FICHE", std::nullopt),
        Entree("LORIENT", PositionPort{47.75f, 3.37f}),      // about 60 miles
    };
    const struct {
        float rayon;
        std::vector<std::size_t> attendus;
    } cas[] = {{0, {1, 2}}, {13, {1, 2}}, {15, {0, 1, 2}}, {100, {0, 1, 2, 4}}};
    for (const auto& c : cas) EXPECT_EQ(CherchePortsDansRayon(liste, "brest ", c.rayon), c.attendus) << c.rayon;
    // An unknown name, a port with no position or an empty name gives no result at all.
    EXPECT_FALSE(CherchePortsDansRayon(liste, "ROSCOFF", 60));
    EXPECT_FALSE(CherchePortsDansRayon(liste, "SANS FICHE", 60));
    EXPECT_FALSE(CherchePortsDansRayon(liste, "", 60));
}

// ---- Icon ----

TEST(CalculePlaceIcone, CentredAndBroughtBackAcrossTheDateLine) {
    // On this map x = (9.5 − longitude/20) · W. For NUKUALOFA, 175.2 gives 0.74 W, which is on the
    // map.
    const GeometrieCarte fidji = GeometrieEssai(test::FidjiEssai());
    const PositionPort nukualofa{-21.13f, 175.2f}, suva{-18.13f, -178.42f};
    const PlaceIcone ouest = CalculePlaceIcone(fidji, nukualofa, true);
    // The place is the top-left corner of the icon, half an icon to the left of and above the
    // port.
    EXPECT_FLOAT_EQ(ouest.Gauche + CoteIcone / 2, fidji.calculeX1(175.2f));
    EXPECT_FLOAT_EQ(ouest.Haut + CoteIcone / 2, fidji.ProjetteY(-21.13f));
    EXPECT_GT(ouest.Gauche, 0);
    EXPECT_LT(ouest.Gauche, fidji.W);

    // East of the meridian the longitude alone puts it far beyond the right edge.
    EXPECT_GT(CalculePlaceIcone(fidji, suva, false).Gauche, fidji.W);
    const PlaceIcone est = CalculePlaceIcone(fidji, suva, true);
    EXPECT_FLOAT_EQ(est.Gauche + CoteIcone / 2, fidji.calculeX1(-178.42f + 360));
    EXPECT_GT(est.Gauche, 0);
    EXPECT_LT(est.Gauche, fidji.W);
    EXPECT_LT(est.Gauche, ouest.Gauche);  // 178° E is on the left of 175° W, across the meridian
}

// ---- Legal time ----

TEST(TexteFuseau, TheFiftyThreeEntries) {
    const struct {
        int index;
        const char* texte;
        float heures;
    } cas[] = {
        {0, "+13Heures 00Min", 13},       {1, "+12Heures 30Min", 12.5f},  {6, "+10Heures 00Min", 10},
        {7, "+09Heures 30Min", 9.5f},     {24, "+01Heures 00Min", 1},     {25, "+00Heures 30Min", 0.5f},
        {26, "+00Heures 00Min", 0},       {27, " -00Heures 30Min", -0.5f}, {28, " -01Heures 00Min", -1},
        {46, " -10Heures 00Min", -10},    {51, " -12Heures 30Min", -12.5f}, {52, " -13Heures 00Min", -13},
    };
    // There are 53 entries, from +13 h down to -13 h in half hours, so index = 26 − 2 × hours. For
    // example +13 is index 0, 0 is index 26 and -13 is index 52. Negative entries start with a
    // space.
    const auto textes = TextesFuseaux();
    ASSERT_EQ(textes.size(), 53u);
    for (const auto& c : cas) {
        EXPECT_EQ(textes[static_cast<std::size_t>(c.index)], c.texte);
        EXPECT_EQ(FuseauDeIndex(c.index), c.heures) << c.index;
        EXPECT_EQ(IndexDeFuseau(c.heures), c.index) << c.heures;
    }
}

TEST(IndexDeFuseau, OffsetsTheListCannotShow) {
    // 0.25 h gives 26 − 0.5 = 25.5 and 0.75 h gives 24.5. Both halves go to the even neighbour.
    EXPECT_EQ(IndexDeFuseau(0.25), 26);  // 25.5 to the even neighbour
    EXPECT_EQ(IndexDeFuseau(0.75), 24);  // 24.5 to the even neighbour
    // Offsets beyond ±13 h, NaN and infinity have no entry.
    for (double heures : {13.5, -13.5, 100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(IndexDeFuseau(heures)) << heures;
}

TEST(ChoisitOptionHeure, UsualThenGMTThenTheUsersOwn) {
    const struct {
        float choisi;
        std::optional<float> tables;
        OptionHeure attendue;
    } cas[] = {
        {1, 1.0f, OptionHeure::Usuelle},   {2, 1.0f, OptionHeure::Utilisateur}, {0, 1.0f, OptionHeure::GMT},
        {0, 0.0f, OptionHeure::Usuelle},   {0, std::nullopt, OptionHeure::GMT}, {1, std::nullopt, OptionHeure::Utilisateur},
        {-0.5f, -0.5f, OptionHeure::Usuelle},
    };
    // The choice is Usuelle when the chosen offset equals the tables' offset. It is GMT when the
    // chosen offset is 0 and the tables differ or are unknown. Any other offset is Utilisateur.
    for (const auto& c : cas) EXPECT_EQ(ChoisitOptionHeure(c.choisi, c.tables), c.attendue) << c.choisi;
}

TEST_F(Selection, FuseauxOfASecondaryPortComeFromItsOwnRecordAndItsPrincipal) {
    Importe({Principal("BREST", 48.38f, 4.5f, 0, 1)}, {Rattache("LE CONQUET", "BREST", 48.36f, 4.78f, 2)});
    // A secondary port whose principal port is gone: its own time only.
    ASSERT_TRUE(etat_.Repertoire().Rattaches().Insere(Rattache("ORPHELIN", "DISPARU", 48, 4, -3)));
    // The legal zone comes from the secondary port's own record, and the tables' zone from its
    // principal. With no principal there is no tables' zone.
    const auto orphelin = ChercheFuseauxPort(etat_.Repertoire(), {"ORPHELIN", PortRattacheType});
    EXPECT_EQ(orphelin.FuseauLegal, -3.0f);
    EXPECT_FALSE(orphelin.FuseauTables);
    const auto conquet = ChercheFuseauxPort(etat_.Repertoire(), {"LE CONQUET", PortRattacheType});
    EXPECT_EQ(conquet.FuseauLegal, 2.0f);
    EXPECT_EQ(conquet.FuseauTables, 0.0f);
    // The principal port is found despite its lower-case name. An unknown port gives neither zone.
    const auto brest = ChercheFuseauxPort(etat_.Repertoire(), {"brest", PortPrincipalType});
    EXPECT_EQ(brest.FuseauLegal, 1.0f);
    EXPECT_EQ(brest.FuseauTables, 0.0f);
    const auto inconnu = ChercheFuseauxPort(etat_.Repertoire(), {"ROSCOFF", PortPrincipalType});
    EXPECT_FALSE(inconnu.FuseauLegal);
    EXPECT_FALSE(inconnu.FuseauTables);
}

// ---- Confirmation ----

TEST_F(Selection, ConfirmingASecondaryPortWritesItsOwnRecordOnly) {
    Importe({Principal("BREST", 48.38f, 4.5f, 0, 1)}, {Rattache("LE CONQUET", "BREST", 48.36f, 4.78f, 1)});
    std::vector<PortListe> liste;
    ASSERT_TRUE(SelectionnePort(etat_, 2, GeometrieEssai(test::BretagneEssai()), liste));
    const auto principauxAvant = Contenu(etat_.Repertoire().Principaux().Chemin());

    // The legal zone is written into the secondary record alone. The principals file must stay
    // byte for byte the same, the list backup must match the current list, and the start-up state
    // must keep name, zone, map 2 and index 1.
    ASSERT_TRUE(ConfirmeSelection(etat_, "LE CONQUET", -0.5f, 2, 1));
    EXPECT_EQ(etat_.Repertoire().TrouveRattache("LE CONQUET")->FuseauLegal, -0.5f);
    EXPECT_EQ(Contenu(etat_.Repertoire().Principaux().Chemin()), principauxAvant);
    EXPECT_EQ(Contenu(etat_.SauvegardeListe().Chemin()), Contenu(etat_.Liste().Chemin()));
    const EtatDemarrage demarrage = etat_.LitEtatDemarrage();
    EXPECT_EQ(demarrage.NomPort, "LE CONQUET");
    EXPECT_EQ(demarrage.FuseauLegal, -0.5f);
    EXPECT_EQ(demarrage.NumeroCarte, 2);
    EXPECT_EQ(demarrage.IndexListe, 1);
    EXPECT_EQ(etat_.PortCourant.PortReference, "BREST");
}

TEST_F(Selection, NoPortToConfirmWritesNothing) {
    Importe({Principal("BREST", 48.38f, 4.5f, 0, 1)});
    std::vector<PortListe> liste;
    ASSERT_TRUE(SelectionnePort(etat_, 1, GeometrieEssai(test::PlanisphereEssai()), liste));
    // A first confirmation gives the files and the current port something to stay unchanged from.
    ASSERT_TRUE(ConfirmeSelection(etat_, "BREST", 1, 1, 0));
    // Map 3 holds no imported port, so the list is now empty.
    ASSERT_TRUE(SelectionnePort(etat_, 3, GeometrieEssai(test::FidjiEssai()), liste));  // no port there
    const std::filesystem::path fichiers[] = {etat_.SauvegardeListe().Chemin(), etat_.Demarrage().Chemin(),
                                              etat_.Repertoire().Principaux().Chemin()};
    std::vector<std::vector<std::uint8_t>> avant;
    for (const auto& f : fichiers) avant.push_back(Contenu(f));

    const struct {
        const char* nom;
        int index;
    } cas[] = {{"", 0}, {"  ", 0}, {"ROSCOFF", 0}, {"BREST", -1}};
    for (const auto& c : cas) {
        // A blank name, spaces, an unknown name or index -1 fail with MessageAucunPort. The files
        // compared afterwards and the current port must all be left as they were.
        const Statut s = ConfirmeSelection(etat_, c.nom, 2, 3, c.index);
        EXPECT_FALSE(s) << c.nom;
        EXPECT_EQ(s.message, MessageAucunPort);
    }
    for (std::size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(Contenu(fichiers[i]), avant[i]) << fichiers[i];
    EXPECT_EQ(etat_.PortCourant.NomPort, "BREST");
}

TEST(NumeroCarteValide, AStoredMapNumberOutsideTheFileShowsThePlanisphere) {
    EXPECT_EQ(NumeroCarteValide(3, 16), 3);
    EXPECT_EQ(NumeroCarteValide(16, 16), 16);
    // Map numbers 1 to the count are kept, and any other number falls back to 1, the planisphere.
    // The image name uses the number minus one in two digits.
    for (int n : {0, -1, 17}) EXPECT_EQ(NumeroCarteValide(n, 16), 1) << n;
    EXPECT_EQ(NomImageCarte(1), "Carte 00.BMP");
    EXPECT_EQ(NomImageCarte(2), "Carte 01.BMP");
    EXPECT_EQ(NomImageCarte(11), "Carte 10.BMP");
}

}  // namespace
}  // namespace vendrelle

// ---- Search by name ----

using vendrelle::CleRecherche;
using vendrelle::NomCorrespond;

TEST(RechercheParLeNom, CleSansCasseAccentsNiSignes) {
    const std::pair<const char*, const char*> cas[] = {
        {"Saint-Malo", "SAINTMALO"},
        {"st  malo", "STMALO"},
        {"Île d'Aix", "ILEDAIX"},
        {"POINTE-À-PITRE", "POINTEAPITRE"},
        {"Œuf  Ÿ ß æ", "OEUFYSSAE"},
        {"l’Herbaudière", "LHERBAUDIERE"},  // a typographic apostrophe is a sign like any other
        {"5 MILES NE OF POINT BRAZIL", "5MILESNEOFPOINTBRAZIL"},
        {"", ""},
        {"\xC3", ""},        // a sequence cut short is skipped, never read past the end
        {"A\xE9Z", "AZ"},    // a Windows-1252 byte in UTF-8 text likewise
    };
    // The key is upper case with accents removed and Œ, ß and æ expanded; spaces, hyphens and
    // apostrophes are dropped. A byte that does not start valid UTF-8, or a cut-off sequence, is
    // skipped.
    for (const auto& [texte, cle] : cas) EXPECT_EQ(CleRecherche(texte), cle) << texte;
}

TEST(RechercheParLeNom, UnePartieQuelconqueDuNom) {
    // Both sides are compared as keys and the query key may sit anywhere in the name. "le d a"
    // becomes LEDA, found in ILEDAIX. An empty query, or one made only of signs, matches any name.
    // A key longer than the name's cannot match.
    EXPECT_TRUE(NomCorrespond("SAINT-MALO", "malo"));
    EXPECT_TRUE(NomCorrespond("LE HAVRE", "havre"));
    EXPECT_TRUE(NomCorrespond("ÎLE D'AIX", "le d a"));
    EXPECT_TRUE(NomCorrespond("BREST", ""));
    EXPECT_TRUE(NomCorrespond("BREST", " - '"));
    EXPECT_FALSE(NomCorrespond("BREST", "brestt"));
    EXPECT_FALSE(NomCorrespond("LE HAVRE", "havre de grace"));
}
