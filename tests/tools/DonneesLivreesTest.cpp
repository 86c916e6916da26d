// SPDX-License-Identifier: GPL-3.0-or-later
// The data the build delivers into the program folder, read as the program reads them: the maps agree
// with their parameters, every starter port lies on the maps that should show it, the moon pictures show
// the lit part their number means.
//
// They need the data generated (VENDRELLE_DONNEES, the default); without them every test is skipped.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Annuaire.h"
#include "ComposantesCompletes.h"
#include "HauteurComplete.h"
#include "Texte1252.h"
#include "PaletteCartes.h"
#include "Selection_PortLogique.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

const fs::path DossierProgramme = VENDRELLE_DOSSIER_PROGRAMME;
const fs::path DossierImages = DossierProgramme / "Images";
const fs::path DossierAnnuaireDepart = DossierProgramme / "Annuaire de depart";

#define EXIGE_DONNEES()                                                                                    \
    do {                                                                                                   \
        if (!VENDRELLE_DONNEES_GENEREES) GTEST_SKIP() << "données non générées (VENDRELLE_DONNEES=OFF)"; \
    } while (0)

QImage Image(const fs::path& chemin) { return QImage(QString::fromStdString(chemin.string())); }

std::vector<ParametresCarte> LitParametresCartes() {
    std::ifstream f(DossierImages / "Parametres carte", std::ios::binary);
    const std::vector<std::uint8_t> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<ParametresCarte> cartes;
    for (std::size_t debut = 0; debut + ParametresCarte::Longueur <= octets.size(); debut += ParametresCarte::Longueur)
        cartes.push_back(ParametresCarte::Decode(octets.data() + debut));
    return cartes;
}

// The size at which a window shows map n: the main window's picture for the planisphere, the selection
// window's for the others (8535 twips on the longer side).
GeometrieCarte GeometrieAffichee(int numeroCarte, const ParametresCarte& carte) {
    const TailleCarte taille = numeroCarte == 1 ? TailleCarte{11775, 7935} : TailleAffichageCarte(carte.RapportCarte);
    return GeometrieDe(carte, taille.largeur, taille.hauteur);
}

// Layout units in a pixel of the screen.
constexpr double TwipsParPixel = 15.0;

// Centre of the icon of a port, on a map shown at the geometry's size, as the selection window places it.
QPointF CentreIcone(const GeometrieCarte& g, PositionPort port, bool rameneDansCarte) {
    const PlaceIcone icone = CalculePlaceIcone(g, port, rameneDansCarte);
    return {icone.Gauche + CoteIcone / 2, icone.Haut + CoteIcone / 2};
}

// The same for thousands of ports on sixteen maps: the summation of `Integrale` is done once a port. The
// abscissa, which does not depend on the latitude, is the window's own for the port moved to the equator.
struct PortProjete {
    std::string Nom;
    PositionPort Position;
    double Integrale = 0;
};
QPointF CentreIcone(const GeometrieCarte& g, const PortProjete& port, bool rameneDansCarte) {
    const PlaceIcone icone = CalculePlaceIcone(g, {0, port.Position.Longitude}, rameneDansCarte);
    return {icone.Gauche + CoteIcone / 2, g.CalculeY1(port.Integrale)};
}

bool Proche(QRgb pixel, outils::Couleur c, int tolerance = 24) {
    return std::abs(qRed(pixel) - c.Rouge) + std::abs(qGreen(pixel) - c.Vert) + std::abs(qBlue(pixel) - c.Bleu) <= tolerance;
}

class DonneesLivrees : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGE_DONNEES();
        cartes_ = LitParametresCartes();
        ASSERT_EQ(cartes_.size(), 16u) << "« Parametres carte » dans " << DossierImages;
    }
    std::vector<ParametresCarte> cartes_;
};

TEST_F(DonneesLivrees, ChaqueCarteASonImageAuxProportionsDeSesParametres) {
    for (int n = 1; n <= int(cartes_.size()); ++n) {
        const QImage image = Image(DossierImages / NomImageCarte(n));
        ASSERT_FALSE(image.isNull()) << NomImageCarte(n);
        SCOPED_TRACE(cartes_[n - 1].TitreCarte);
        EXPECT_FALSE(cartes_[n - 1].TitreCarte.empty());
        EXPECT_NEAR(double(image.width()) / image.height(), cartes_[n - 1].RapportCarte, 1.0 / image.height());
        // Drawn at twice the size the windows show it.
        const TailleCarte affichee = n == 1 ? TailleCarte{11775, 7935} : TailleAffichageCarte(cartes_[n - 1].RapportCarte);
        EXPECT_NEAR(image.width(), 2 * affichee.largeur / 15, 1.0);
        EXPECT_NEAR(image.height(), 2 * affichee.hauteur / 15, 1.0);
    }
}

// Known coastal places, each on the maps that cover it: the point where the parameters put it has both
// the sea's colour and the land's within a short distance on the picture.
struct LieuCotier {
    const char* nom;
    double latitude;
    double longitude;  // west positive
    std::vector<int> cartes;
};

TEST_F(DonneesLivrees, LesLieuxCotiersTombentSurLaCoteDesImages) {
    const LieuCotier lieux[] = {
        {"Brest", 48.383, 4.495, {1, 3}},
        {"Cherbourg", 49.645, 1.625, {1, 2, 11}},
        {"Saint-Malo", 48.645, 2.025, {1, 2, 3}},
        {"Dunkerque", 51.05, -2.36, {1, 11}},
        {"Arcachon", 44.665, 1.164, {4}},
        {"Marseille", 43.30, -5.36, {1, 5}},
        {"Ajaccio", 41.92, -8.74, {5}},
        {"Pointe-à-Pitre", 16.23, 61.53, {6, 13}},
        {"Fort-de-France", 14.60, 61.07, {6}},
        {"Cayenne", 4.94, 52.33, {7}},
        {"Saint-Denis (La Réunion)", -20.87, -55.45, {8}},
        {"Nouméa", -22.27, -166.44, {1, 9}},
        {"Thio", -21.61, -166.24, {9}},
        {"Hienghène", -20.69, -164.94, {9}},
        {"Papeete", -17.535, 149.57, {10}},
        {"Douvres", 51.12, -1.32, {2, 11}},
        {"New York (Battery)", 40.70, 74.015, {1}},
        {"Atlantic City", 39.355, 74.418, {12}},
        {"Galveston", 29.31, 94.79, {13}},
        {"San Francisco (Golden Gate)", 37.81, 122.47, {14}},
        {"Anchorage", 61.22, 149.90, {1, 15}},
        {"Adak", 51.86, 176.63, {15}},
        {"Attu", 52.83, -173.18, {15}},
        {"Tokyo", 35.65, -139.77, {1, 16}},
    };
    for (const LieuCotier& lieu : lieux) {
        for (const int n : lieu.cartes) {
            SCOPED_TRACE(std::string(lieu.nom) + " sur " + NomImageCarte(n));
            const QImage image = Image(DossierImages / NomImageCarte(n));
            ASSERT_FALSE(image.isNull());
            // The selection window's own placing, at the picture's size in pixels.
            const GeometrieCarte g = GeometrieDe(cartes_[n - 1], image.width(), image.height());
            const QPointF centre = CentreIcone(g, {float(lieu.latitude), float(lieu.longitude)}, n != 1);
            ASSERT_TRUE(QRectF(0, 0, image.width(), image.height()).contains(centre));
            // A few pixels (the coastline is drawn 1 to 2 pixels wide between the two colours), and never less
            // than the 1:10 million coast's own precision of about 2 km.
            const double kmParPixel = 111.2 * std::cos(lieu.latitude * M_PI / 180) / (-g.EchelleX * g.W);
            const int rayon = std::max(6, int(std::ceil(2.0 / kmParPixel)));
            bool mer = false, terre = false;
            for (int dy = -rayon; dy <= rayon; ++dy) {
                for (int dx = -rayon; dx <= rayon; ++dx) {
                    const QPoint p(int(centre.x()) + dx, int(centre.y()) + dy);
                    if (dx * dx + dy * dy > rayon * rayon || !image.rect().contains(p)) continue;
                    mer = mer || Proche(image.pixel(p), outils::CouleurMer);
                    terre = terre || Proche(image.pixel(p), outils::CouleurTerre);
                }
            }
            EXPECT_TRUE(mer && terre) << "rayon " << rayon << " px : mer " << mer << ", terre " << terre;
        }
    }
}

TEST_F(DonneesLivrees, LesPortsDeDepartSontSurLesCartesQuiLesMontrent) {
    Annuaire annuaire(DossierAnnuaireDepart);
    const auto entrees = annuaire.ListePort().LitTout();
    ASSERT_GT(entrees.size(), 1000u);
    EXPECT_TRUE(annuaire.TrouvePrincipal("BREST").has_value());
    const PositionsAnnuaire positions(annuaire);
    std::vector<PortProjete> ports;
    for (const EntreeListePort& e : entrees) {
        const auto position = positions.Position(e);
        ASSERT_TRUE(position) << e.NomPort;
        ports.push_back({e.NomPort, *position, CalculeIntegrale(position->Latitude).Integrale});
    }

    // The planisphere holds every port, and the main window shows each icon on it.
    const GeometrieCarte planisphere = GeometrieAffichee(1, cartes_[0]);
    for (const PortProjete& p : ports) {
        const QPointF c = CentreIcone(planisphere, p, false);
        EXPECT_TRUE(c.x() >= 0 && c.x() <= planisphere.W && c.y() >= 0 && c.y() <= planisphere.H) << p.Nom;
    }

    // A regional map lists the ports inside it, shows their icons on the picture, and lists every port whose
    // icon falls on the picture.
    for (int n = 2; n <= int(cartes_.size()); ++n) {
        SCOPED_TRACE(cartes_[n - 1].TitreCarte);
        const GeometrieCarte g = GeometrieAffichee(n, cartes_[n - 1]);
        const auto liste = FiltrePortsCarte(n, CalculeBordsCarte(g), entrees, positions);
        EXPECT_GE(liste.size(), 3u);
        std::set<std::string> listes;
        for (const EntreeListePort& e : liste) listes.insert(e.NomPort);
        for (const PortProjete& p : ports) {
            const QPointF c = CentreIcone(g, p, true);
            // The edges are read back to the whole minute of arc: a port within a minute of an edge may
            // fall either way, and its icon a hair outside.
            const double minute = -g.EchelleY * g.H / std::cos(p.Position.Latitude * M_PI / 180) + -g.EchelleX * g.W / 60;
            const bool dansImage = c.x() >= minute && c.x() <= g.W - minute && c.y() >= minute && c.y() <= g.H - minute;
            const bool surImage = c.x() >= -minute && c.x() <= g.W + minute && c.y() >= -minute && c.y() <= g.H + minute;
            if (listes.count(p.Nom)) {
                EXPECT_TRUE(surImage) << p.Nom << " listé mais son icône est en " << c.x() << ", " << c.y();
            } else {
                EXPECT_FALSE(dansImage) << p.Nom << " sur l'image mais pas dans la liste";
            }
        }
    }
}

// The edges the selection window reads back are those of the picture: every port it lists on a regional map
// has its icon's centre on the picture, to a fraction of a pixel, and no port whose icon's centre is on the
// picture by more than a pixel is left out of the list.
TEST_F(DonneesLivrees, LesBordsRelusSontCeuxDeLImage) {
    Annuaire annuaire(DossierAnnuaireDepart);
    const auto entrees = annuaire.ListePort().LitTout();
    const PositionsAnnuaire positions(annuaire);
    for (int n = 2; n <= int(cartes_.size()); ++n) {
        SCOPED_TRACE(cartes_[n - 1].TitreCarte);
        const GeometrieCarte g = GeometrieAffichee(n, cartes_[n - 1]);
        const BordsCarte bords = CalculeBordsCarte(g);
        const double pixel = TwipsParPixel;
        for (const EntreeListePort& e : entrees) {
            const auto position = positions.Position(e);
            ASSERT_TRUE(position) << e.NomPort;
            const QPointF c = CentreIcone(g, *position, true);
            const bool liste = EstDansCarte(bords, *position);
            const bool dedans = c.x() >= -0.25 * pixel && c.x() <= g.W + 0.25 * pixel && c.y() >= -0.25 * pixel &&
                                c.y() <= g.H + 0.25 * pixel;
            const bool franchementDedans = c.x() >= pixel && c.x() <= g.W - pixel && c.y() >= pixel && c.y() <= g.H - pixel;
            if (liste) EXPECT_TRUE(dedans) << e.NomPort << " listé, icône en " << c.x() << ", " << c.y();
            else EXPECT_FALSE(franchementDedans) << e.NomPort << " sur l'image mais pas listé";
        }
    }
}

// A port of a regional map shows on water or at the shore: the sea's colour, a river's or a coast's is
// never more than a few pixels of the picture (drawn at twice the size the window shows) from its icon's
// centre. Islands and tidal rivers are drawn for that.
TEST_F(DonneesLivrees, AucunPortNestDansLesTerres) {
    Annuaire annuaire(DossierAnnuaireDepart);
    const auto entrees = annuaire.ListePort().LitTout();
    const PositionsAnnuaire positions(annuaire);
    // Four pixels of the screen.
    constexpr int RayonPixels = 8;
    // Gauges up creeks and fjord heads that no river or shore of the open data reaches: the Oste, the
    // Schwinge, the Stör and the Hunte above the Elbe and the Weser, creeks of Chesapeake Bay, of the
    // ACE Basin (South Carolina) and of San Francisco Bay, the head of Indian Arm, a slough in Alaska. Their
    // icons sit in land at most a few kilometres from the water drawn.
    const std::set<std::string> horsDesDonnees = {
        "BREITENBERG", "BREMERVRDEUW", "HECHTHAUSEN", "NORDFELDOBERWASSER", "NORDFELDUNTERWASSER", "GRNHUDE",
        "ITZEHOEHAFEN", "NOTTOWAY RIVER NEAR RIVERDALE", "SALISBURY", "NORTHBURY", "SWEETWATER", "ASHEPOO",
        "BLUFF PLANTATION", "CANADAY LANDING", "CUCKOLDS CREEK", "JACKSONBORO CAMP", "MT. PLEASANT PLANTATION",
        "INDIAN ARM HEAD", "NAPA RIVER AT LINCOLN AVENUE", "PETALUMA RIVER AT D STREET BRIDGE",
        "RINK CREEK ENTRANCE"};
    for (int n = 2; n <= int(cartes_.size()); ++n) {
        SCOPED_TRACE(cartes_[n - 1].TitreCarte);
        const QImage image = Image(DossierImages / NomImageCarte(n));
        ASSERT_FALSE(image.isNull());
        const GeometrieCarte g = GeometrieDe(cartes_[n - 1], image.width(), image.height());
        const auto liste = FiltrePortsCarte(n, CalculeBordsCarte(GeometrieAffichee(n, cartes_[n - 1])), entrees, positions);
        for (const EntreeListePort& e : liste) {
            if (horsDesDonnees.count(e.NomPort)) continue;
            const QPointF c = CentreIcone(g, *positions.Position(e), true);
            bool horsDesTerres = false;
            for (int dy = -RayonPixels; dy <= RayonPixels && !horsDesTerres; ++dy) {
                for (int dx = -RayonPixels; dx <= RayonPixels && !horsDesTerres; ++dx) {
                    const QPoint p(int(std::floor(c.x())) + dx, int(std::floor(c.y())) + dy);
                    if (dx * dx + dy * dy > RayonPixels * RayonPixels || !image.rect().contains(p)) continue;
                    horsDesTerres = !Proche(image.pixel(p), outils::CouleurTerre, 40);
                }
            }
            EXPECT_TRUE(horsDesTerres) << e.NomPort << " dans les terres, en " << c.x() << ", " << c.y();
        }
    }
}

// The title box and the degree labels are drawn on a near-white ground: no starter port's icon lands on one,
// where the sailor would lose the coast around it.
TEST_F(DonneesLivrees, AucunPortDeDepartNestSousLeTitreOuUneEtiquette) {
    Annuaire annuaire(DossierAnnuaireDepart);
    const auto entrees = annuaire.ListePort().LitTout();
    const PositionsAnnuaire positions(annuaire);
    std::vector<PortProjete> ports;
    for (const EntreeListePort& e : entrees) {
        const auto position = positions.Position(e);
        ASSERT_TRUE(position) << e.NomPort;
        ports.push_back({e.NomPort, *position, CalculeIntegrale(position->Latitude).Integrale});
    }
    for (int n = 1; n <= int(cartes_.size()); ++n) {
        SCOPED_TRACE(cartes_[n - 1].TitreCarte);
        const QImage image = Image(DossierImages / NomImageCarte(n));
        ASSERT_FALSE(image.isNull());
        const GeometrieCarte g = GeometrieDe(cartes_[n - 1], image.width(), image.height());
        for (const PortProjete& p : ports) {
            const QPointF c = CentreIcone(g, p, n != 1);
            const QPoint pixel(int(c.x()), int(c.y()));
            if (!image.rect().contains(pixel)) continue;
            const QRgb v = image.pixel(pixel);
            EXPECT_FALSE(qRed(v) > 235 && qGreen(v) > 235 && qBlue(v) > 235) << p.Nom;
        }
    }
}

// The starter directory as a whole, read from its three files.
class AnnuaireDeDepart : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGE_DONNEES();
        entrees_ = annuaire_.ListePort().LitTout();
        principaux_ = annuaire_.Principaux().LitTout();
        rattaches_ = annuaire_.Rattaches().LitTout();
    }
    static constexpr int K1 = 1, O1 = 2, M2 = 4, S2 = 6;
    Annuaire annuaire_{DossierAnnuaireDepart};
    std::vector<EntreeListePort> entrees_;
    std::vector<PortPrincipal> principaux_;
    std::vector<PortRattache> rattaches_;
};

TEST_F(AnnuaireDeDepart, AssezDePortsChacunSousUnNomAUnSeulEnregistrement) {
    EXPECT_GE(entrees_.size(), 3500u);
    EXPECT_GE(rattaches_.size(), 800u);
    EXPECT_EQ(entrees_.size(), principaux_.size() + rattaches_.size());
    std::set<std::string> noms;
    for (const PortPrincipal& p : principaux_) EXPECT_TRUE(noms.insert(p.NomPort).second) << p.NomPort;
    for (const PortRattache& r : rattaches_) EXPECT_TRUE(noms.insert(r.NomPort).second) << r.NomPort;
    for (const EntreeListePort& e : entrees_) EXPECT_EQ(noms.count(e.NomPort), 1u) << e.NomPort;
    // The place the source misnamed keeps its own name; the longitudes mended lie where the port is.
    const auto westBay = annuaire_.TrouvePrincipal("WEST BAY (BRIDPORT)");
    ASSERT_TRUE(westBay.has_value());
    EXPECT_EQ(westBay->LatitudeDegres + westBay->LatitudeMinutes + westBay->LatitudeNS, "5043N");
    EXPECT_EQ(westBay->LongitudeDegres + westBay->LongitudeMinutes + westBay->LongitudeEW, "00246W");
    EXPECT_FALSE(annuaire_.TrouveEntree("SCARBOROUGH").has_value());
    const auto owenga = annuaire_.TrouvePrincipal("OWENGA");
    ASSERT_TRUE(owenga.has_value());
    EXPECT_EQ(owenga->LongitudeEW, "W");
    EXPECT_EQ(owenga->LongitudeDegres, "176");
}

// Every secondary port hangs on a principal port present in the directory, whose tide is semi-diurnal as
// the editor requires ((K1 + O1) / (M2 + S2) up to 0.25), with corrections the editor can show.
TEST_F(AnnuaireDeDepart, ChaqueRattacheAUneReferenceSemiDiurneEtDesCorrectionsSaisissables) {
    for (const PortRattache& r : rattaches_) {
        SCOPED_TRACE(r.NomPort);
        const auto reference = annuaire_.TrouvePrincipal(r.PortReference);
        ASSERT_TRUE(reference.has_value()) << r.PortReference;
        const auto& a = reference->Amplitude;
        ASSERT_GT(a[M2] + a[S2], 0.f);
        EXPECT_LE((a[K1] + a[O1]) / (a[M2] + a[S2]), 0.25f) << r.PortReference;
        for (const float heures : {r.CorHeurePMVE, r.CorHeurePMME, r.CorHeureBMVE, r.CorHeureBMME}) {
            EXPECT_LE(std::abs(std::round(heures * 60)), 9 * 60 + 59) << heures;
        }
        for (const float metres : {r.CorHautPMVE, r.CorHautPMME, r.CorHautBMVE, r.CorHautBMME}) {
            EXPECT_LE(std::abs(metres), 9.995f) << metres;
        }
    }
}

// Two principal ports at the same minute of arc are kept only when their M2 waves differ by more than
// 15 minutes or 15 cm: otherwise the sailor would see one port twice.
TEST_F(AnnuaireDeDepart, DeuxPortsDuMemeLieuOntDesMareesDistinctes) {
    std::map<std::string, std::vector<const PortPrincipal*>> parLieu;
    for (const PortPrincipal& p : principaux_) {
        parLieu[p.LatitudeDegres + p.LatitudeMinutes + p.LatitudeNS + p.LongitudeDegres + p.LongitudeMinutes + p.LongitudeEW]
            .push_back(&p);
    }
    for (const auto& [lieu, ports] : parLieu) {
        for (std::size_t i = 0; i < ports.size(); ++i) {
            for (std::size_t j = i + 1; j < ports.size(); ++j) {
                const PortPrincipal& a = *ports[i];
                const PortPrincipal& b = *ports[j];
                const double ecartDegres = std::abs(std::remainder(double(a.Situation[M2]) - b.Situation[M2], 360.0));
                const double ecartMinutes = ecartDegres / 28.9841042 * 60;
                const double ecartMm = std::abs(a.Amplitude[M2] - b.Amplitude[M2]);
                EXPECT_TRUE(ecartMinutes > 14 || ecartMm > 140) << a.NomPort << " et " << b.NomPort << " en " << lieu;
            }
        }
    }
    // Secondary ports of one place and one reference: their mean time offset or their range must differ.
    std::map<std::string, std::vector<const PortRattache*>> rattachesParLieu;
    for (const PortRattache& r : rattaches_) {
        rattachesParLieu[r.LatitudeDegres + r.LatitudeMinutes + r.LatitudeNS + r.LongitudeDegres + r.LongitudeMinutes +
                         r.LongitudeEW + ' ' + r.PortReference]
            .push_back(&r);
    }
    const auto retardMinutes = [](const PortRattache& r) { return (r.CorHeurePMVE + r.CorHeureBMVE) * 30; };
    const auto demiMarnage = [](const PortRattache& r) { return (r.CorHautPMVE - r.CorHautBMVE) / 2; };
    for (const auto& [lieu, ports] : rattachesParLieu) {
        for (std::size_t i = 0; i < ports.size(); ++i) {
            for (std::size_t j = i + 1; j < ports.size(); ++j) {
                const PortRattache& a = *ports[i];
                const PortRattache& b = *ports[j];
                EXPECT_TRUE(std::abs(retardMinutes(a) - retardMinutes(b)) > 14 || std::abs(demiMarnage(a) - demiMarnage(b)) > 0.14)
                    << a.NomPort << " et " << b.NomPort << " en " << lieu;
            }
        }
    }
}

// Height ratios converted to additive corrections: (ratio − 1) × the reference's height above its chart
// datum at spring (coefficient 95) and neap (45) tides. Worked here from the reference's constants alone:
// the semi-diurnal part of the tide at a high water of coefficient C is C × D / 120 (the coefficient's own
// definition), D = M2 + N2 + S2 + N2/7.6 + N2/6.3 + N2/5.3 − M2/35 + S2/3.7 + S2/17 − M2/27 + S2/12, so the
// high water stands near Zo + C × D / 120 and the low water near Zo − C × D / 120. The diurnal and quarter-
// diurnal waves move the mean extremes by some centimetres: 15 cm of reference height are allowed.
struct RapportConverti {
    const char* nom;
    const char* reference;
    double rapportPM, rapportBM;   // the source's ratios
    double hautPMVE, hautPMME;     // the reference's high water at spring and neap tides (m)
    double hautBMVE, hautBMME;     // and its low water
};

TEST_F(AnnuaireDeDepart, LesRapportsDeHauteurDonnentLesCorrectionsCalculeesALaMain) {
    const RapportConverti cas[] = {
        // Charleston: Zo 0.89 m, M2 0.767, N2 0.175, S2 0.116 m → D = 1.139 m; 95 D / 120 = 0.902, 45 D / 120 = 0.427.
        {"JACOBS WHARF", "CHARLESTON (CUSTOMHOUSE WHARF)", 0.73, 0.74, 1.792, 1.317, -0.012, 0.463},
        {"MYRTLE BEACH AIRPORT", "CHARLESTON (CUSTOMHOUSE WHARF)", 0.56, 0.84, 1.792, 1.317, -0.012, 0.463},
        // Washington: Zo 0.47 m, M2 0.387, N2 0.072, S2 0.053 m → D = 0.543 m; 95 D / 120 = 0.430, 45 D / 120 = 0.204.
        {"QUANTICO", "WASHINGTON", 0.51, 0.67, 0.900, 0.674, 0.040, 0.266},
    };
    for (const RapportConverti& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = annuaire_.TrouveRattache(c.nom);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->PortReference, c.reference);
        const auto tolerance = [](double rapport) { return 0.15 * std::abs(rapport - 1) + 0.006; };
        EXPECT_NEAR(r->CorHautPMVE, (c.rapportPM - 1) * c.hautPMVE, tolerance(c.rapportPM));
        EXPECT_NEAR(r->CorHautPMME, (c.rapportPM - 1) * c.hautPMME, tolerance(c.rapportPM));
        EXPECT_NEAR(r->CorHautBMVE, (c.rapportBM - 1) * c.hautBMVE, tolerance(c.rapportBM));
        EXPECT_NEAR(r->CorHautBMME, (c.rapportBM - 1) * c.hautBMME, tolerance(c.rapportBM));
        // The spring correction is the larger in size, by the ratio of the reference's heights.
        EXPECT_GT(std::abs(r->CorHautPMVE), std::abs(r->CorHautPMME));
        // The time offsets go to both columns.
        EXPECT_EQ(r->CorHeurePMVE, r->CorHeurePMME);
        EXPECT_EQ(r->CorHeureBMVE, r->CorHeureBMME);
    }
    // Jacobs Wharf: 2 h 15 min after Charleston's high water, 2 h 22 min after its low water.
    const auto jacobs = annuaire_.TrouveRattache("JACOBS WHARF");
    ASSERT_TRUE(jacobs.has_value());
    EXPECT_NEAR(jacobs->CorHeurePMVE, 2.25, 1e-4);
    EXPECT_NEAR(jacobs->CorHeureBMVE, 142.0 / 60, 1e-4);
}

// The share of the moon's disc that is lit, seen from the northern hemisphere: the waxing moon lit on the
// right, the waning on the left. Bright pixels are counted in each half against the full moon's.
TEST(AnnuaireDepart, ChaquePortPrincipalASesConstantesCompletes) {
    EXIGE_DONNEES();
    Annuaire annuaire(DossierAnnuaireDepart);
    std::vector<ComposantesPort> completes;
    ASSERT_TRUE(LitFichierComposantes(DossierAnnuaireDepart, completes));
    const auto principaux = annuaire.Principaux().LitTout();
    EXPECT_EQ(completes.size(), principaux.size());
    std::map<std::string, const ComposantesPort*> parNom;
    for (const ComposantesPort& c : completes) parNom[CleNom(c.NomPort)] = &c;
    for (const PortPrincipal& p : principaux) {
        const auto it = parNom.find(CleNom(p.NomPort));
        ASSERT_NE(it, parNom.end()) << p.NomPort;
        EXPECT_TRUE(CompleteCorrespond(it->second->Composantes, p.Amplitude)) << p.NomPort;
        EXPECT_GE(JeuComplet(it->second->Composantes).NombreUtilisees(), 13) << p.NomPort;
    }
    // Every French station has fifty constituents, all known to the engine.
    EXPECT_EQ(JeuComplet(*LitComposantesDuPort(DossierAnnuaireDepart, "BREST")).NombreUtilisees(), 50);
}

TEST(ImagesLune, LaPartEclaireeEstCelleDuNumero) {
    EXIGE_DONNEES();
    auto compte = [](const QImage& image, int& gauche, int& droite) {
        gauche = droite = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) continue;
                (2 * x < image.width() ? gauche : droite)++;
            }
        }
    };
    const QImage pleine = Image(DossierImages / "Lune14.bmp");
    ASSERT_FALSE(pleine.isNull());
    int gauchePleine = 0, droitePleine = 0;
    compte(pleine, gauchePleine, droitePleine);
    ASSERT_GT(gauchePleine, 1000);
    for (int n = 0; n <= 28; ++n) {
        char nom[16];
        std::snprintf(nom, sizeof nom, "Lune%02d.bmp", n);
        SCOPED_TRACE(nom);
        const QImage image = Image(DossierImages / nom);
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), pleine.size());
        int gauche = 0, droite = 0;
        compte(image, gauche, droite);
        const double part = double(gauche + droite) / (gauchePleine + droitePleine);
        EXPECT_NEAR(part, (1 - std::cos(2 * M_PI * n / 28)) / 2, 0.04);
        if (n > 0 && n < 14) {
            EXPECT_GE(droite, gauche);
        }
        if (n > 14 && n < 28) {
            EXPECT_GE(gauche, droite);
        }
    }
    // The quarters: one half lit, the other dark.
    int gauche = 0, droite = 0;
    compte(Image(DossierImages / "Lune07.bmp"), gauche, droite);
    EXPECT_GT(double(droite) / droitePleine, 0.97);
    EXPECT_LT(double(gauche) / gauchePleine, 0.03);
    compte(Image(DossierImages / "Lune21.bmp"), gauche, droite);
    EXPECT_GT(double(gauche) / gauchePleine, 0.97);
    EXPECT_LT(double(droite) / droitePleine, 0.03);
}

TEST(ImagesLivrees, CouvertureEtRepereDePort) {
    EXIGE_DONNEES();
    const QImage couverture = Image(DossierImages / "Présentation Marée.bmp");
    ASSERT_FALSE(couverture.isNull());
    EXPECT_EQ(couverture.size(), QSize(1600, 1232));
    const QImage point = Image(DossierImages / "Point.bmp");
    ASSERT_FALSE(point.isNull());
    EXPECT_EQ(point.width(), point.height());
}

}  // namespace
