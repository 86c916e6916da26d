// SPDX-License-Identifier: GPL-3.0-or-later
// The port selection window: what the user sees and what reaches the disk, driven by the mouse and
// the keyboard as a user would.
//
// To look at the window, set VENDRELLE_CAPTURES to a folder: the tests that open it in each mode
// leave a picture of it there.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include <cmath>

#include "CartesEssai.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"
#include "Selection_Port.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one compare equal. The tests take such snapshots before the window acts and compare them
// afterwards to show what reached the disk.
QByteArray ContenuFichier(const std::filesystem::path& fichier) {
    QFile f(QString::fromStdString(fichier.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts from the BREST record, so every field not set here is BREST's. Offsets are in hours: 1
// shows as "+01Heures 00Min" and -0.5 as " -00Heures 30Min" in Combo5.
PortPrincipal Principal(const std::string& nom, float latitude, float longitude, float fuseauTables, float fuseauLegal) {
    PortPrincipal p = ProgrammeDeTest::PortBrest();
    p.NomPort = nom;
    p.Latitude = latitude;
    p.Longitude = longitude;
    p.FuseauTables = fuseauTables;
    p.FuseauLegal = fuseauLegal;
    return p;
}

// Fills the picture with one colour and draws a darker grid every 10 pixels: 15 vertical and 10
// horizontal lines on a 150 by 100 map. A failed save is recorded as a test failure, but QVERIFY
// only returns from this helper, so the calling test goes on.
void EcritImage(const std::filesystem::path& chemin, QSize taille, QColor fond) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(fond);
    QPainter p(&image);
    p.setPen(fond.darker(150));
    for (int x = 0; x < taille.width(); x += 10) p.drawLine(x, 0, x, taille.height());
    for (int y = 0; y < taille.height(); y += 10) p.drawLine(0, y, taille.width(), y);
    p.end();
    QVERIFY(image.save(QString::fromStdString(chemin.string()), "BMP"));
}

// The three test maps, their pictures (names in mixed case, as delivered) and the port icon.
void InstalleCartes(ProgrammeDeTest& programme) {
    // The maps' records and pictures live in the "Images" folder of the test program's own folder.
    const std::filesystem::path images = programme.Dossier() / "Images";
    // The three records from test::CartesEssai() are written into "Parametres carte" before any
    // picture, and the window later finds its maps through them.
    FichierEnregistrements<ParametresCarte> parametres(images / "Parametres carte", "provisoire");
    QVERIFY(parametres.EcritTout(test::CartesEssai()));
    EcritImage(images / "Carte 00.bmp", {150, 100}, QColor(120, 170, 230));
    EcritImage(images / "Carte 01.BMP", {150, 100}, QColor(150, 200, 150));
    EcritImage(images / "Carte 02.BMP", {150, 100}, QColor(200, 190, 140));
    // An 8 by 8 red square saved as "Point.bmp": the port icon that Image2 shows on the map.
    QImage point(8, 8, QImage::Format_RGB32);
    point.fill(Qt::red);
    QVERIFY(point.save(QString::fromStdString((images / "Point.bmp").string()), "BMP"));
}

// The example directory (BREST, LE CONQUET, PORT DIURNE) and a few more ports: AUDIERNE on the map of
// Brittany, BREST BIS at the very place of BREST, SUVA and NUKUALOFA on either side of the 180° meridian.
void AjoutePorts(ProgrammeDeTest& programme) {
    // Positive longitudes lie west here: the test further down calls SUVA, stored at -178.42, a
    // port at 178° E.
    programme.AjoutePortsExemple();
    Annuaire& a = programme.Etat().Repertoire();
    // The offsets are tables at 0 and legal time at 1, as for BREST, so AUDIERNE opens with
    // Option3 and "+01Heures 00Min".
    QVERIFY(a.InserePrincipal(Principal("AUDIERNE", 48.017f, 4.533f, 0, 1)));
    const PortPrincipal brest = ProgrammeDeTest::PortBrest();
    QVERIFY(a.InserePrincipal(Principal("BREST BIS", brest.Latitude, brest.Longitude, 0, 1)));
    // For these two the tables and the legal time agree (12 and 13), and the ports lie 6.38° apart
    // in longitude across the meridian.
    QVERIFY(a.InserePrincipal(Principal("SUVA", -18.13f, -178.42f, 12, 12)));
    QVERIFY(a.InserePrincipal(Principal("NUKUALOFA", -21.13f, 175.2f, 13, 13)));
}

// "SauvegardeListe" and the start-up record as a previous "&Valider" would have left them.
void SauvegardeChoix(ProgrammeDeTest& programme, const std::vector<std::string>& noms, int numeroCarte, int indexListe) {
    // Makes the saved list and the start-up record that the window reads when it opens, without
    // going through the window.
    EtatApplication& etat = programme.Etat();
    std::vector<EntreeListePort> entrees;
    // Each name must already be in the directory: the entry found is dereferenced without a check.
    for (const std::string& nom : noms) entrees.push_back(*etat.Repertoire().TrouveEntree(nom));
    QVERIFY(etat.SauvegardeListe().EcritTout(entrees));
    // With no names the current port is BREST. Otherwise indexListe must be a valid index into
    // noms. For example, {"AUDIERNE", "BREST", "LE CONQUET"} with index 2 makes LE CONQUET
    // current.
    const std::string& nom = noms.empty() ? std::string("BREST") : noms[static_cast<std::size_t>(indexListe)];
    const float fuseau = *etat.Repertoire().FuseauLegalDe(nom);
    // As the tests use it, map number 1 opens the planisphere, 2 the map of Brittany and 3 the
    // Fiji sea, one more than the rows of List3. The legal offset is read from the directory, not
    // passed in.
    QVERIFY(etat.ChargePortCourant(nom, fuseau, static_cast<std::int16_t>(numeroCarte), static_cast<std::int16_t>(indexListe)));
}

// A radio button reacts to a click on its circle or its text only.
void CliqueOption(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }

// Finds a child by its objectName. A missing control stops the whole run through qFatal, so a
// renamed widget fails loudly and does not crash on a null pointer.
template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
    T* c = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("Pas de contrôle %s", nom);
    return c;
}

// The texts of every row, top to bottom, so a whole list can be compared in one QCOMPARE.
QStringList Lignes(QListWidget* liste) {
    QStringList lignes;
    for (int i = 0; i < liste->count(); ++i) lignes << liste->item(i)->text();
    return lignes;
}

// Types a text as a keyboard of any layout would, accented letters included.
void Tape(QWidget* cible, const QString& texte) {
    // Each character is sent at once through sendEvent, as a press and a release carrying only the
    // text and Qt::Key_unknown. The line edit inserts the text as given, whatever key would
    // produce it.
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cible, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cible, &relache);
    }
}

// WCAG's contrast ratio between two colours.
double RapportDeContraste(const QColor& a, const QColor& b) {
    // The sRGB channel is made linear (a straight division below 0.03928, the 2.4 power above),
    // then weighted to a relative luminance between 0 and 1.
    auto luminance = [](const QColor& c) {
        auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance goes on top, so the ratio is always between 1 and 21. Black on white
    // gives (1 + 0.05) / (0 + 0.05) = 21, and the tests ask for at least 7.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives an empty string when no row is current, so a test can check "nothing highlighted" against
// QString().
QString LigneCourante(QListWidget* liste) { return liste->currentItem() ? liste->currentItem()->text() : QString(); }

// The pixel of the displayed map where a place lies.
QPoint PointDe(const Selection_Port& fenetre, float latitude, float longitude) {
    // Uses the geometry of the map shown at the moment: the values of calculeX1 and ProjetteY are
    // divided by 15 and rounded to the nearest whole pixel, giving a point in Image1 where a click
    // or the icon can be checked.
    const GeometrieCarte& g = fenetre.CarteAffichee();
    return QPoint(static_cast<int>(std::lround(g.calculeX1(longitude) / 15)),
                  static_cast<int>(std::lround(g.ProjetteY(latitude) / 15)));
}

void Capture(QWidget& fenetre, const char* nom) {
    // Does nothing unless VENDRELLE_CAPTURES is set. mkpath creates the folder with any parents it
    // lacks, and a failed save is ignored, so captures never make a test fail.
    const QString dossier = qEnvironmentVariable("VENDRELLE_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    fenetre.grab().save(dossier + QLatin1Char('/') + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

// A window as the main menu opens it, with the daily curve replaced by a note of its opening.
struct Fenetre {
    // The callback replaces the daily curve. It checks that the window passes its own context and
    // itself as parent, keeps a copy of PortCourant as it is at that moment, and keeps the number
    // of messages shown so far.
    explicit Fenetre(ProgrammeDeTest& programme)
        : f(programme.Contexte(), nullptr, [this, &programme](ContexteFenetres& contexte, QWidget* parent) {
              QCOMPARE(&contexte, &programme.Contexte());
              QCOMPARE(parent, static_cast<QWidget*>(&f));
              courbes.push_back(programme.Etat().PortCourant);
              // Overwritten at each opening, so it holds the count from the latest one. A test
              // compares it with the total to show whether a message came before the curve or
              // after it.
              messagesAvantCourbe = programme.messages.affiches.size();
          }) {}

    // Shown and active, so that the focus moves as it does for the user.
    bool Montre() {
        // qWaitForWindowActive returns false if the window does not become active in time, and
        // every caller checks this with QVERIFY.
        f.show();
        return QTest::qWaitForWindowActive(&f);
    }

    Selection_Port f;
    std::vector<Port> courbes;  // PortCourant each time the daily curve opened
    std::size_t messagesAvantCourbe = 0;
};

}  // namespace

// Each slot builds its own ProgrammeDeTest, maps and ports, so no state passes from one test to
// the next.
class Selection_PortTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Test mode sends QStandardPaths to separate test folders, so nothing the window saves
        // lands in the user's own ones.
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void ouvreSurLaCarteEtLaListeSauvegardees() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "LE CONQUET"}, 2, 2);
        // Kept so the test can show that, on opening, the working list is a byte-for-byte copy of
        // the saved list.
        const auto sauvegarde = ContenuFichier(programme.Etat().SauvegardeListe().Chemin());

        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QCOMPARE(f.windowTitle(), QString::fromUtf8("Sélection du port et de l'heure"));
        // Map number 2 from SauvegardeChoix opens a regional map, so the window is in "Détail"
        // mode and Command2 offers the planisphere.
        QCOMPARE(f.ModeCarte(), std::string("Détail"));
        QCOMPARE(Controle<QPushButton>(f, "Command2")->text(), QString::fromUtf8("Afficher le &Planisphère"));
        QCOMPARE(Lignes(Controle<QListWidget>(f, "List2")), (QStringList{"AUDIERNE", "BREST", "LE CONQUET"}));
        // The row comes from the remembered list index (2), not from a search for the name.
        QCOMPARE(Controle<QListWidget>(f, "List2")->currentRow(), 2);
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("LE CONQUET"));
        // The name of the port "&Valider" confirms reads as plain text, at full contrast, and only the
        // program writes it.
        auto* Text1 = Controle<QLineEdit>(f, "Text1");
        QVERIFY(Text1->isEnabled());
        QVERIFY(Text1->isReadOnly());
        // Read-only yet enabled, so the palette keeps its normal text colours, and the ratio
        // checks them directly.
        QVERIFY(RapportDeContraste(Text1->palette().color(QPalette::Text), Text1->palette().color(QPalette::Base)) >= 7.0);
        // "60" is the radius the window starts with, used by Command1 for the list of nearby
        // ports.
        QCOMPARE(Controle<QLineEdit>(f, "Text2")->text(), QStringLiteral("60"));
        QCOMPARE(ContenuFichier(programme.Etat().Liste().Chemin()), sauvegarde);
        // 53 offsets: from -13 to +13 hours in half-hour steps, 26 / 0.5 + 1 = 53.
        QCOMPARE(Controle<QComboBox>(f, "Combo5")->count(), 53);
        // LE CONQUET's legal offset, +1 hour.
        QCOMPARE(Controle<QComboBox>(f, "Combo5")->currentText(), QStringLiteral("+01Heures 00Min"));
        QVERIFY(fenetre.Montre());
        // Focus is only checked after Montre, since a hidden window has no focus to give.
        QVERIFY(Controle<QListWidget>(f, "List2")->hasFocus());
        // Image2 is the icon of the selected port. In "Détail" mode the nearby ports (List1) and
        // the list of maps (List3) stay hidden.
        QVERIFY(Controle<QLabel>(f, "Image2")->isVisible());
        QVERIFY(Controle<QListWidget>(f, "List1")->isHidden());
        QVERIFY(Controle<QListWidget>(f, "List3")->isHidden());
        QCOMPARE(programme.Etat().ControleActif, std::string("List2"));
        Capture(f, "selection-detail");
    }

    void carteRegionaleAvecLesPortsDeSesBords() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // Ports exactly on the edges of the map of Brittany, and a hair beyond them.
        const BordsCarte b = CalculeBordsCarte(test::GeometrieEssai(test::BretagneEssai()));
        Annuaire& a = programme.Etat().Repertoire();
        QVERIFY(a.InserePrincipal(Principal("BORD NORD", b.LatitudeHaut, 3, 0, 1)));
        QVERIFY(a.InserePrincipal(Principal("COIN SUD-OUEST", b.LatitudeBas, b.LongitudeGauche, 0, 1)));
        QVERIFY(a.InserePrincipal(Principal("BORD EST", 48, b.LongitudeDroite, 0, 1)));
        // std::nextafter moves one float step north or, for the west edge, one step toward larger
        // longitude (west here), just past the edge.
        QVERIFY(a.InserePrincipal(Principal("HORS NORD", std::nextafter(b.LatitudeHaut, 90.0f), 3, 0, 1)));
        QVERIFY(a.InserePrincipal(Principal("HORS OUEST", 48, std::nextafter(b.LongitudeGauche, 180.0f), 0, 1)));
        // No SauvegardeChoix here: the whole directory becomes the saved list, and the window
        // opens on the planisphere.
        programme.RendCourant("BREST");
        QVERIFY(programme.Etat().SauvegardeListe().EcritTout(programme.Etat().Repertoire().ListePort().LitTout()));

        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QCOMPARE(f.ModeCarte(), std::string("Général"));
        auto* List3 = Controle<QListWidget>(f, "List3");
        QCOMPARE(Lignes(List3), (QStringList{QString::fromUtf8("Planisphère"), "Bretagne", "Mer des Fidji"}));
        QVERIFY(fenetre.Montre());
        Capture(f, "selection-general");
        // Highlighting a row of List3 is enough to outline that map on the planisphere with
        // Image3.
        List3->setCurrentRow(1);
        QVERIFY(Controle<QFrame>(f, "Image3")->isVisible());
        // In "Général" mode Command2 opens the map highlighted in List3.
        QTest::mouseClick(Controle<QPushButton>(f, "Command2"), Qt::LeftButton);

        QCOMPARE(f.ModeCarte(), std::string("Détail"));
        QCOMPARE(f.CarteAffichee().W, test::LargeurEssai);
        QCOMPARE(f.CarteAffichee().H, test::HauteurEssai);
        // Sorted by name. The ports on an edge or a corner are kept, and the HORS ports, one float
        // step past an edge, are left out, as are the Pacific ports.
        const QStringList attendus = {"AUDIERNE", "BORD EST", "BORD NORD", "BREST", "BREST BIS", "COIN SUD-OUEST", "LE CONQUET"};
        QCOMPARE(Lignes(Controle<QListWidget>(f, "List2")), attendus);
        // The working list on disk is rewritten with the ports of the new map.
        QCOMPARE(static_cast<int>(programme.Etat().Liste().Compte()), static_cast<int>(attendus.size()));
        // The selected port is on the new map: it stays selected.
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        QCOMPARE(LigneCourante(Controle<QListWidget>(f, "List2")), QStringLiteral("BREST"));
        QVERIFY(List3->isHidden());
        QVERIFY(Controle<QFrame>(f, "Image3")->isHidden());
        Capture(f, "selection-bretagne");

        // Back to the planisphere, then Enter on the map across the 180° meridian.
        QTest::mouseClick(Controle<QPushButton>(f, "Command2"), Qt::LeftButton);
        QCOMPARE(f.ModeCarte(), std::string("Général"));
        // On the planisphere List2 holds every port of the directory.
        QCOMPARE(Controle<QListWidget>(f, "List2")->count(), programme.Etat().Repertoire().NombrePorts());
        // The focus is moved first so Return reaches List3 as a user's key would.
        List3->setFocus();
        List3->setCurrentRow(2);
        QTest::keyClick(List3, Qt::Key_Return);
        QCOMPARE(f.ModeCarte(), std::string("Détail"));
        QCOMPARE(Lignes(Controle<QListWidget>(f, "List2")), (QStringList{"NUKUALOFA", "SUVA"}));
        // Each icon lands on the map, on either side of the meridian: SUVA (178° E) on the left.
        Controle<QListWidget>(f, "List2")->setCurrentRow(0);
        const int xNukualofa = Controle<QLabel>(f, "Image2")->x();
        Controle<QListWidget>(f, "List2")->setCurrentRow(1);
        const int xSuva = Controle<QLabel>(f, "Image2")->x();
        // SUVA must be left of NUKUALOFA, and both must lie inside Image1: the map joins the two
        // sides of the 180° meridian without splitting them.
        QVERIFY(0 < xSuva && xSuva < xNukualofa && xNukualofa < Controle<QWidget>(f, "Image1")->width());
        Capture(f, "selection-fidji");
    }

    void clicSurLaCarteChoisitLePortLePlusProche() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // The current port is AUDIERNE, so each click below must change the selection to pass.
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"}, 2, 0);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Image1 = Controle<QWidget>(f, "Image1");
        auto* Text1 = Controle<QLineEdit>(f, "Text1");
        auto* List2 = Controle<QListWidget>(f, "List2");

        // The selection follows the click on Image1 at once: the shown name and the highlighted
        // row both become LE CONQUET.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, 48.37f, 4.75f));
        QCOMPARE(Text1->text(), QStringLiteral("LE CONQUET"));
        QCOMPARE(LigneCourante(List2), QStringLiteral("LE CONQUET"));
        // BREST and BREST BIS share a place: the earlier in the list wins.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, 48.4f, 4.45f));
        QCOMPARE(Text1->text(), QStringLiteral("BREST"));
        QCOMPARE(LigneCourante(List2), QStringLiteral("BREST"));
        auto* Image2 = Controle<QLabel>(f, "Image2");
        QVERIFY(Image2->isVisible());
        const PortPrincipal portBrest = ProgrammeDeTest::PortBrest();
        const QPoint brest = PointDe(f, portBrest.Latitude, portBrest.Longitude);
        // The icon is centred on BREST within one pixel, to allow for rounding when the icon is
        // placed.
        QVERIFY(std::abs(Image2->geometry().center().x() - brest.x()) <= 1);
        QVERIFY(std::abs(Image2->geometry().center().y() - brest.y()) <= 1);
        // A click on the map records Image1 as the active control.
        QCOMPARE(programme.Etat().ControleActif, std::string("Image1"));
        // BREST's legal offset is also +1, so the offset shown does not change.
        QCOMPARE(Controle<QComboBox>(f, "Combo5")->currentText(), QStringLiteral("+01Heures 00Min"));
    }

    void clicSansPortOuTropLoinLaisseLaSelection() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        programme.AjoutePortsExemple();  // none of them on the map of the Fiji sea
        // Map 1 is the planisphere, where a click on Image1 picks a regional map rather than a
        // port.
        SauvegardeChoix(programme, {"BREST"}, 1, 0);
        // Kept to show that nothing in this test rewrites the start-up record.
        const auto demarrage = ContenuFichier(programme.Etat().Demarrage().Chemin());
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Image1 = Controle<QWidget>(f, "Image1");
        auto* Image3 = Controle<QFrame>(f, "Image3");
        auto* Image4 = Controle<QFrame>(f, "Image4");
        auto* List3 = Controle<QListWidget>(f, "List3");

        // Planisphere: a click near Brittany outlines its map, one near Fiji the map split across the edge.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, 47, 6));
        QCOMPARE(List3->currentRow(), 1);
        QVERIFY(Image3->isVisible() && Image4->isHidden());
        // The Fiji sea map runs across the edge of the planisphere: Image3 takes the part at the
        // left border (x = 0), and Image4 the part at the right border.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, -18, 179));
        QCOMPARE(List3->currentRow(), 2);
        QVERIFY(Image3->isVisible() && Image4->isVisible());
        QCOMPARE(Image3->x(), 0);
        QCOMPARE(Image4->geometry().right(), Image1->width() - 1);
        Capture(f, "selection-contour-fidji");
        // Farther than 5400 miles from every regional map: the outline stays.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, -50, 40));
        QCOMPARE(List3->currentRow(), 2);
        QVERIFY(Image3->isVisible() && Image4->isVisible());

        // A regional map without any port: a click there keeps the selected port.
        QTest::keyClick(List3, Qt::Key_Return);
        QCOMPARE(Controle<QListWidget>(f, "List2")->count(), 0);
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        // The same click that outlined the map on the planisphere now hits a map with no port:
        // BREST stays the selected port.
        QTest::mouseClick(Image1, Qt::LeftButton, {}, PointDe(f, -18, 179));
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        // BREST is not on this map, so its icon is hidden while its name stays shown.
        QVERIFY(Controle<QLabel>(f, "Image2")->isHidden());
        QCOMPARE(ContenuFichier(programme.Etat().Demarrage().Chemin()), demarrage);
    }

    // An empty or zero radius keeps only the ports at the selected port's very place. "12a" is not
    // a number: it brings a message and puts back 60, and that radius also reaches AUDIERNE.
    void rayon_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("proches");
        QTest::addColumn<bool>("message");
        QTest::newRow("zéro") << "0" << QStringList{"BREST", "BREST BIS"} << false;
        QTest::newRow("vide") << "" << QStringList{"BREST", "BREST BIS"} << false;
        QTest::newRow("douze") << "12" << QStringList{"BREST", "BREST BIS", "LE CONQUET"} << false;
        QTest::newRow("12a") << "12a" << QStringList{"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"} << true;
    }

    void rayon() {
        QFETCH(QString, saisie);
        QFETCH(QStringList, proches);
        QFETCH(bool, message);
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // BREST is selected (index 1), so the nearby ports are measured from it.
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"}, 2, 1);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Text2 = Controle<QLineEdit>(f, "Text2");
        auto* List1 = Controle<QListWidget>(f, "List1");

        QTest::mouseClick(Text2, Qt::LeftButton);
        QVERIFY(Text2->hasFocus());
        // Selecting all first makes the typed text replace "60" rather than add to it.
        Text2->selectAll();
        QTest::keyClicks(Text2, saisie);
        // For the empty case there is nothing to type: Delete removes the selected "60".
        if (saisie.isEmpty()) QTest::keyClick(Text2, Qt::Key_Delete);
        QTest::mouseClick(Controle<QPushButton>(f, "Command1"), Qt::LeftButton);
        // Lets anything queued by the click run before the field and the messages are checked.
        QCoreApplication::processEvents();

        QCOMPARE(Text2->text(), message ? QStringLiteral("60") : saisie);
        if (message) {
            QCOMPARE(programme.messages.affiches.size(), std::size_t(1));
            QCOMPARE(programme.messages.DernierTexte(),
                     QString::fromUtf8("La saisie dans ce champ doit correspondre à un nombre valide"));
        } else {
            QVERIFY(programme.messages.affiches.empty());
        }
        QVERIFY(List1->isVisible());
        QCOMPARE(Lignes(List1), proches);
        // The list opens on the selected port itself, which stays selected.
        QCOMPARE(LigneCourante(List1), QStringLiteral("BREST"));
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        QVERIFY(List1->hasFocus());
    }

    // Option1 is G.M.T., Option2 the tables' offset and Option3 any other offset. When tables and
    // legal time agree, Option2 wins, even at 0. A negative offset is written with a leading
    // space, as " -13Heures 00Min".
    void fuseau_data() {
        QTest::addColumn<float>("tables");
        QTest::addColumn<float>("legal");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("option");
        QTest::newRow("heure usuelle") << 1.0f << 1.0f << "+01Heures 00Min" << "Option2";
        QTest::newRow("heure choisie") << 1.0f << 2.0f << "+02Heures 00Min" << "Option3";
        QTest::newRow("G.M.T.") << 1.0f << 0.0f << "+00Heures 00Min" << "Option1";
        QTest::newRow("tables en G.M.T.") << 0.0f << 0.0f << "+00Heures 00Min" << "Option2";
        QTest::newRow("moins une demi-heure") << 0.0f << -0.5f << " -00Heures 30Min" << "Option3";
        QTest::newRow("moins treize heures") << -13.0f << -13.0f << " -13Heures 00Min" << "Option2";
    }

    void fuseau() {
        QFETCH(float, tables);
        QFETCH(float, legal);
        QFETCH(QString, texte);
        QFETCH(QString, option);
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        QVERIFY(programme.Etat().Repertoire().InserePrincipal(Principal("PORT ESSAI", 48, 4, tables, legal)));
        SauvegardeChoix(programme, {"PORT ESSAI"}, 2, 0);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        auto* Combo5 = Controle<QComboBox>(f, "Combo5");
        QCOMPARE(Combo5->currentText(), texte);
        // The option's object name is taken from the row's data, so each row checks a different
        // radio button.
        QVERIFY(Controle<QRadioButton>(f, option.toLatin1().constData())->isChecked());
        QCOMPARE(f.FuseauChoisi(), legal);
        // In every row the list of offsets is disabled before the window is shown.
        QVERIFY(!Combo5->isEnabled());
        // The list of ports takes the focus as the window appears: only then can a chosen offset be changed.
        QVERIFY(fenetre.Montre());
        QCOMPARE(Combo5->isEnabled(), option == QStringLiteral("Option3"));
    }

    void heureGMTQuandLesTablesSontEnGMT() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // Tables at 0 and legal time at +1 make Option3 the checked option, with the list of
        // offsets enabled.
        SauvegardeChoix(programme, {"BREST"}, 2, 0);  // BREST: tables in G.M.T., legal time +1
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Combo5 = Controle<QComboBox>(f, "Combo5");
        QVERIFY(Controle<QRadioButton>(f, "Option3")->isChecked());
        QVERIFY(Combo5->isEnabled());

        // With tables already in G.M.T., choosing G.M.T. falls on the tables' option: Option2 is
        // checked and takes the focus.
        CliqueOption(Controle<QRadioButton>(f, "Option1"));
        QVERIFY(Controle<QRadioButton>(f, "Option2")->isChecked());
        QVERIFY(Controle<QRadioButton>(f, "Option2")->hasFocus());
        QCOMPARE(Combo5->currentText(), QStringLiteral("+00Heures 00Min"));
        QCOMPARE(f.FuseauChoisi(), 0.0f);
        QVERIFY(!Combo5->isEnabled());

        // The user's own offset, then back to the usual one through the list itself.
        CliqueOption(Controle<QRadioButton>(f, "Option3"));
        QVERIFY(Combo5->isEnabled());
        QVERIFY(Combo5->hasFocus());
        // Up raises the offset by half an hour: 0 becomes +0.5, an offset of the user's own, so
        // Option3 stays checked.
        QTest::keyClick(Combo5, Qt::Key_Up);
        QCOMPARE(Combo5->currentText(), QStringLiteral("+00Heures 30Min"));
        QCOMPARE(f.FuseauChoisi(), 0.5f);
        QVERIFY(Controle<QRadioButton>(f, "Option3")->isChecked());
        Combo5->setFocus();
        // Down brings the offset back to 0, equal to the tables, so the window checks Option2 by
        // itself.
        QTest::keyClick(Combo5, Qt::Key_Down);
        QCOMPARE(f.FuseauChoisi(), 0.0f);
        QVERIFY(Controle<QRadioButton>(f, "Option2")->isChecked());
    }

    void validerUnPortRattacheEcritSaPropreFiche() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "LE CONQUET"}, 2, 2);
        EtatApplication& etat = programme.Etat();
        const auto principaux = ContenuFichier(etat.Repertoire().Principaux().Chemin());
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        // G.M.T. makes the legal offset 0, different from LE CONQUET's own +1, so the test can see
        // where the new offset is written.
        CliqueOption(Controle<QRadioButton>(f, "Option1"));  // G.M.T.
        QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);

        // Command3 opens the daily curve once, with LE CONQUET current and offset 0, and then
        // closes the window as accepted.
        QCOMPARE(fenetre.courbes.size(), std::size_t(1));
        QCOMPARE(fenetre.courbes[0].NomPort, std::string("LE CONQUET"));
        QCOMPARE(fenetre.courbes[0].FuseauLegal, 0.0f);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.isHidden());
        // LE CONQUET is an attached port: its new offset goes into its own attached record, and
        // the file of main ports stays byte for byte as it was.
        QCOMPARE(etat.Repertoire().TrouveRattache("LE CONQUET")->FuseauLegal, 0.0f);
        QCOMPARE(ContenuFichier(etat.Repertoire().Principaux().Chemin()), principaux);
        // Validating saves the list on screen: the saved list becomes equal to the working list.
        QCOMPARE(ContenuFichier(etat.SauvegardeListe().Chemin()), ContenuFichier(etat.Liste().Chemin()));
        const EtatDemarrage demarrage = etat.LitEtatDemarrage();
        QCOMPARE(demarrage.NomPort, std::string("LE CONQUET"));
        // The start-up record also names BREST as the reference port of LE CONQUET, with the map
        // and the list position of the choice.
        QCOMPARE(demarrage.PortReference, std::string("BREST"));
        QCOMPARE(demarrage.NumeroCarte, std::int16_t(2));
        QCOMPARE(demarrage.IndexListe, std::int16_t(2));
        QCOMPARE(demarrage.FuseauLegal, 0.0f);
    }

    void validerSansPortNeChangeRien() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        programme.AjoutePortsExemple();       // none of them on the map of the Fiji sea
        // Map 3 with an empty list: the window opens on a map with no port and no port in its
        // list.
        SauvegardeChoix(programme, {}, 3, 0);  // a list of ports left empty
        EtatApplication& etat = programme.Etat();
        // The four files that validating might write, snapshotted to show that no failed
        // validation touches any of them.
        const std::filesystem::path fichiers[] = {etat.SauvegardeListe().Chemin(), etat.Demarrage().Chemin(),
                                                  etat.Repertoire().Principaux().Chemin(), etat.Repertoire().Rattaches().Chemin()};
        std::vector<QByteArray> avant;
        for (const auto& fichier : fichiers) avant.push_back(ContenuFichier(fichier));

        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        // No name is shown, even though SauvegardeChoix made BREST the current port.
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QString());
        QVERIFY(Controle<QLabel>(f, "Image2")->isHidden());
        // With no port shown, validating shows MessageAucunPort, opens no curve and leaves the
        // window open.
        QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);

        QCOMPARE(programme.messages.DernierTexte(), QString::fromUtf8(MessageAucunPort));
        QVERIFY(fenetre.courbes.empty());
        QVERIFY(f.isVisible());

        // A port chosen, then a map without ports displayed: the port stays shown, but it is not a
        // port of this map's list, and the list position to remember is none.
        QTest::mouseClick(Controle<QPushButton>(f, "Command2"), Qt::LeftButton);  // the planisphere
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        Controle<QListWidget>(f, "List3")->setCurrentRow(2);
        QTest::mouseClick(Controle<QPushButton>(f, "Command2"), Qt::LeftButton);
        QCOMPARE(Controle<QListWidget>(f, "List2")->count(), 0);
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        // A port is now shown, but it is not in this map's list: validating gives the same message
        // a second time.
        QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);
        QCOMPARE(programme.messages.affiches.size(), std::size_t(2));
        QCOMPARE(programme.messages.DernierTexte(), QString::fromUtf8(MessageAucunPort));
        QVERIFY(fenetre.courbes.empty());
        QVERIFY(f.isVisible());
        for (std::size_t i = 0; i < avant.size(); ++i) QCOMPARE(ContenuFichier(fichiers[i]), avant[i]);
    }

    void rayonFauxPuisValiderMontreLeMessageAvantLaCourbe() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // BREST is selected (index 1), with AUDIERNE before it in the list.
        SauvegardeChoix(programme, {"AUDIERNE", "BREST"}, 2, 1);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Text2 = Controle<QLineEdit>(f, "Text2");
        QTest::mouseClick(Text2, Qt::LeftButton);
        Text2->selectAll();
        // "x" is not a valid radius, and validating comes next, with no click on Command1 in
        // between.
        QTest::keyClicks(Text2, QStringLiteral("x"));
        QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);
        QCOMPARE(fenetre.courbes.size(), std::size_t(1));
        // One message counted when the curve opened: the radius message came before the curve.
        QCOMPARE(fenetre.messagesAvantCourbe, std::size_t(1));
        QCoreApplication::processEvents();
        // After the pending events have run, still one message in all: the bad radius is reported
        // only once.
        QCOMPARE(programme.messages.affiches.size(), std::size_t(1));
    }

    void annulerPuisRouvrirMontreLaListeSauvegardee() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "LE CONQUET"}, 2, 1);
        EtatApplication& etat = programme.Etat();
        const auto sauvegarde = ContenuFichier(etat.SauvegardeListe().Chemin());
        const auto demarrage = ContenuFichier(etat.Demarrage().Chemin());
        const auto principaux = ContenuFichier(etat.Repertoire().Principaux().Chemin());
        {
            Fenetre fenetre(programme);
            QVERIFY(fenetre.Montre());
            QTest::mouseClick(Controle<QPushButton>(fenetre.f, "Command2"), Qt::LeftButton);  // the planisphere
            QCOMPARE(Controle<QListWidget>(fenetre.f, "List2")->count(), etat.Repertoire().NombrePorts());
            CliqueOption(Controle<QRadioButton>(fenetre.f, "Option1"));
            // Command4 closes the window as rejected, after a change of map and of offset that
            // must not be kept.
            QTest::mouseClick(Controle<QPushButton>(fenetre.f, "Command4"), Qt::LeftButton);
            QCOMPARE(fenetre.f.result(), int(QDialog::Rejected));
            QVERIFY(fenetre.courbes.empty());
        }
        // Cancelling writes nothing: the saved list, the start-up record and the main ports stay
        // as they were.
        QCOMPARE(ContenuFichier(etat.SauvegardeListe().Chemin()), sauvegarde);
        QCOMPARE(ContenuFichier(etat.Demarrage().Chemin()), demarrage);
        QCOMPARE(ContenuFichier(etat.Repertoire().Principaux().Chemin()), principaux);
        QCOMPARE(etat.PortCourant.NomPort, std::string("BREST"));
        // The current port keeps its +1, not the G.M.T. chosen before cancelling.
        QCOMPARE(etat.PortCourant.FuseauLegal, 1.0f);
        // The map stored with the current port is the one its list of ports belongs to.
        QCOMPARE(etat.PortCourant.NumeroCarte, std::int16_t(2));

        // A second window on the same program opens from the saved list, on the detail map, as if
        // the first one had not been used.
        Fenetre fenetre(programme);
        QCOMPARE(Lignes(Controle<QListWidget>(fenetre.f, "List2")), (QStringList{"AUDIERNE", "BREST", "LE CONQUET"}));
        QCOMPARE(Controle<QLineEdit>(fenetre.f, "Text1")->text(), QStringLiteral("BREST"));
        QCOMPARE(fenetre.f.ModeCarte(), std::string("Détail"));
        QCOMPARE(Controle<QPushButton>(fenetre.f, "Command2")->text(), QString::fromUtf8("Afficher le &Planisphère"));
        // A click on the map picks a port of this very map.
        QVERIFY(fenetre.Montre());
        // The click lands on AUDIERNE's own place (the coordinates given to it when it was added).
        QTest::mouseClick(Controle<QWidget>(fenetre.f, "Image1"), Qt::LeftButton, {}, PointDe(fenetre.f, 48.017f, 4.533f));
        QCOMPARE(Controle<QLineEdit>(fenetre.f, "Text1")->text(), QStringLiteral("AUDIERNE"));
    }

    void quitterList1ApresDefilementOuApresClic() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"}, 2, 1);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* List1 = Controle<QListWidget>(f, "List1");
        auto* List2 = Controle<QListWidget>(f, "List2");
        auto* Command1 = Controle<QPushButton>(f, "Command1");

        // Browsing List1 by the keyboard selects each port on the way; leaving the list keeps the last.
        QTest::mouseClick(Command1, Qt::LeftButton);
        QCOMPARE(Lignes(List1), (QStringList{"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"}));
        QCOMPARE(LigneCourante(List1), QStringLiteral("BREST"));
        QCOMPARE(programme.Etat().ControleActif, std::string("list1Scroll"));
        // One arrow key moves the selection at once: the shown name follows the highlighted row.
        QTest::keyClick(List1, Qt::Key_Down);
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST BIS"));
        QVERIFY(List1->isVisible() && List1->hasFocus());
        QTest::keyClick(List1, Qt::Key_Down);
        QCOMPARE(LigneCourante(List1), QStringLiteral("LE CONQUET"));
        QCOMPARE(LigneCourante(List2), QStringLiteral("LE CONQUET"));
        // Tab hides List1 and empties it. The port highlighted last stays selected in List2.
        QTest::keyClick(List1, Qt::Key_Tab);
        QVERIFY(List1->isHidden());
        QCOMPARE(List1->count(), 0);
        QCOMPARE(LigneCourante(List2), QStringLiteral("LE CONQUET"));
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("LE CONQUET"));
        // BREST is selected again, so the next pass has a change to show.
        List2->setCurrentRow(1);  // BREST again

        // Clicking an entry, then leaving: List2 takes it.
        QTest::mouseClick(Command1, Qt::LeftButton);
        const QRect conquet = List1->visualItemRect(List1->item(3));
        // A mouse click in List1 records "list1" as the active control, not "list1Scroll".
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, conquet.center());
        QCOMPARE(programme.Etat().ControleActif, std::string("list1"));
        QTest::keyClick(List1, Qt::Key_Tab);
        QVERIFY(List1->isHidden());
        QCOMPARE(LigneCourante(List2), QStringLiteral("LE CONQUET"));

        // Enter in List1 selects the port outright.
        QTest::mouseClick(Command1, Qt::LeftButton);
        // Home goes to AUDIERNE (row 0), and Down to BREST (row 1).
        QTest::keyClick(List1, Qt::Key_Home);
        QTest::keyClick(List1, Qt::Key_Down);
        QTest::keyClick(List1, Qt::Key_Return);
        QVERIFY(List1->isHidden());
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("BREST"));
        QCOMPARE(LigneCourante(List2), QStringLiteral("BREST"));

        // A double click too.
        QTest::mouseClick(Command1, Qt::LeftButton);
        const QPoint audierne = List1->visualItemRect(List1->item(0)).center();
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, audierne);  // the first click of the two
        QTest::mouseDClick(List1->viewport(), Qt::LeftButton, {}, audierne);
        QVERIFY(List1->isHidden());
        QCOMPARE(Controle<QLineEdit>(f, "Text1")->text(), QStringLiteral("AUDIERNE"));
        QCOMPARE(LigneCourante(List2), QStringLiteral("AUDIERNE"));
    }

    void entreeEtEchapDansLaListeDesPorts() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // The list opens on AUDIERNE, at row 0.
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET"}, 2, 0);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* List2 = Controle<QListWidget>(f, "List2");
        auto* Text1 = Controle<QLineEdit>(f, "Text1");
        QVERIFY(List2->hasFocus());

        // Browsing selects: the name shown follows the highlighted entry, and the focus stays in the list.
        QTest::keyClick(List2, Qt::Key_Down);
        QTest::keyClick(List2, Qt::Key_Down);
        QCOMPARE(LigneCourante(List2), QStringLiteral("BREST BIS"));
        QCOMPARE(Text1->text(), QStringLiteral("BREST BIS"));
        QVERIFY(List2->hasFocus());
        // Escape keeps the selected port and does not close the window.
        QTest::keyClick(List2, Qt::Key_Escape);
        QCOMPARE(LigneCourante(List2), QStringLiteral("BREST BIS"));
        QVERIFY(f.isVisible());
        // After Escape no control is recorded as active.
        QCOMPARE(programme.Etat().ControleActif, std::string());
        QTest::keyClick(List2, Qt::Key_Home);

        // Enter selects the port and moves on to the radius.
        QTest::keyClick(List2, Qt::Key_Down);
        QTest::keyClick(List2, Qt::Key_Down);
        QTest::keyClick(List2, Qt::Key_Down);
        QTest::keyClick(List2, Qt::Key_Return);
        QCOMPARE(Text1->text(), QStringLiteral("LE CONQUET"));
        // Return in List2 only moves the focus to the radius: no curve opens and the window stays.
        QVERIFY(Controle<QLineEdit>(f, "Text2")->hasFocus());
        QVERIFY(f.isVisible());
        QVERIFY(fenetre.courbes.empty());
    }

    // Every way of highlighting a port makes it the selected port at once (name, list, icon, legal
    // time), and "&Valider", by the mouse or by Alt+V, confirms exactly that port.
    void chaqueFaconDeChoisirPuisValider_data() {
        // Eight ways, each ended by Alt+V and by a click on Command3: sixteen rows in all.
        QTest::addColumn<QString>("facon");
        QTest::addColumn<bool>("clavier");
        const char* facons[] = {"clic dans la liste", "flèches dans la liste", "premières lettres", "clic sur la carte",
                                "clic dans les ports proches", "flèches dans les ports proches", "recherche par le nom",
                                "retour sur la carte régionale"};
        for (const char* facon : facons) {
            QTest::addRow("%s, Alt+V", facon) << QString::fromUtf8(facon) << true;
            QTest::addRow("%s, clic sur Valider", facon) << QString::fromUtf8(facon) << false;
        }
    }

    void chaqueFaconDeChoisirPuisValider() {
        QFETCH(QString, facon);
        QFETCH(bool, clavier);
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        // The port to reach has its own legal time, so that the time visibly follows the selection.
        const QString molene = QString::fromUtf8("MOLÈNE");
        QVERIFY(programme.Etat().Repertoire().InserePrincipal(Principal(molene.toStdString(), 48.4f, 4.96f, 1, 2)));
        // Five ports with MOLÈNE last (row 4). The selection starts on AUDIERNE, so every way has
        // to move it.
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "BREST BIS", "LE CONQUET", molene.toStdString()}, 2, 0);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* List1 = Controle<QListWidget>(f, "List1");
        auto* List2 = Controle<QListWidget>(f, "List2");
        auto* Text1 = Controle<QLineEdit>(f, "Text1");
        auto* Image2 = Controle<QLabel>(f, "Image2");
        QCOMPARE(Text1->text(), QStringLiteral("AUDIERNE"));
        // Scrolls first so the row lies inside the viewport, where its rectangle can be clicked.
        auto cliqueLigne = [](QListWidget* liste, int ligne) {
            liste->scrollToItem(liste->item(ligne));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(ligne)).center());
        };

        if (facon == QString::fromUtf8("clic dans la liste")) {
            cliqueLigne(List2, 4);
        } else if (facon == QString::fromUtf8("flèches dans la liste")) {
            // Four rows down from AUDIERNE (row 0) is MOLÈNE (row 4).
            for (int i = 0; i < 4; ++i) QTest::keyClick(List2, Qt::Key_Down);
            QVERIFY(List2->hasFocus());
        } else if (facon == QString::fromUtf8("premières lettres")) {
            // MOLÈNE is the only port of the list whose name begins with M, so the list's keyboard
            // search jumps to it.
            QTest::keyClicks(List2, QStringLiteral("M"));
        } else if (facon == QString::fromUtf8("clic sur la carte")) {
            // Clicks on the map a little away from MOLÈNE's place (48.4, 4.96), where no other
            // port lies closer.
            QTest::mouseClick(Controle<QWidget>(f, "Image1"), Qt::LeftButton, {}, PointDe(f, 48.41f, 5.0f));
        } else if (facon == QString::fromUtf8("clic dans les ports proches")) {
            QTest::mouseClick(Controle<QPushButton>(f, "Command1"), Qt::LeftButton);
            // Within the default radius of 60 the nearby list holds the same five ports in the
            // same order, MOLÈNE at row 4.
            cliqueLigne(List1, 4);
        } else if (facon == QString::fromUtf8("flèches dans les ports proches")) {
            QTest::mouseClick(Controle<QPushButton>(f, "Command1"), Qt::LeftButton);
            QTest::keyClick(List1, Qt::Key_End);
            QVERIFY(List1->isVisible() && List1->hasFocus());
        } else if (facon == QString::fromUtf8("recherche par le nom")) {
            auto* Text3 = Controle<QLineEdit>(f, "Text3");
            QTest::mouseClick(Text3, Qt::LeftButton);
            // Typing a search switches the window to the planisphere and lists every port that
            // matches.
            QTest::keyClicks(Text3, QStringLiteral("mol"));
            QCOMPARE(f.ModeCarte(), std::string("Général"));
            // Return in the search box moves the focus to the list of ports found.
            QTest::keyClick(Text3, Qt::Key_Return);
            QVERIFY(List2->hasFocus());
        } else if (facon == QString::fromUtf8("retour sur la carte régionale")) {
            // Chosen on the planisphere, kept when the map of Brittany that lists it is displayed.
            QTest::mouseClick(Controle<QPushButton>(f, "Command2"), Qt::LeftButton);
            // On the planisphere the row is looked up by name, since every port of the directory
            // is listed there.
            cliqueLigne(List2, List2->row(List2->findItems(molene, Qt::MatchExactly).value(0)));
            auto* List3 = Controle<QListWidget>(f, "List3");
            List3->setFocus();
            // Row 1 of List3 is Brittany, whose map also lists MOLÈNE.
            List3->setCurrentRow(1);
            QTest::keyClick(List3, Qt::Key_Return);
            QCOMPARE(f.ModeCarte(), std::string("Détail"));
        }

        QCOMPARE(Text1->text(), molene);
        QCOMPARE(LigneCourante(List2), molene);
        QVERIFY(Image2->isVisible());
        const QPoint place = PointDe(f, 48.4f, 4.96f);
        QVERIFY(std::abs(Image2->geometry().center().x() - place.x()) <= 1);
        QVERIFY(std::abs(Image2->geometry().center().y() - place.y()) <= 1);
        QCOMPARE(Controle<QComboBox>(f, "Combo5")->currentText(), QStringLiteral("+02Heures 00Min"));
        QVERIFY(Controle<QRadioButton>(f, "Option3")->isChecked());

        if (clavier) {
            // The shortcut is sent to the focused widget, as a keyboard would, or to the window
            // when nothing has the focus. The & in "&Valider" makes Alt+V its shortcut.
            QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
            QTest::keyClick(cible, Qt::Key_V, Qt::AltModifier);
        } else {
            QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);
        }
        // QTRY_COMPARE processes events and retries until a timeout, so it does not matter exactly
        // when the shortcut is handled.
        QTRY_COMPARE(fenetre.courbes.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(fenetre.courbes[0].NomPort), molene);
        QCOMPARE(fenetre.courbes[0].FuseauLegal, 2.0f);
        const EtatDemarrage demarrage = programme.Etat().LitEtatDemarrage();
        QCOMPARE(QString::fromStdString(demarrage.NomPort), molene);
        // The list position remembered is the port's own place in the list saved with it.
        const auto sauvegarde = programme.Etat().SauvegardeListe().LitTout();
        QVERIFY(demarrage.IndexListe >= 0 && static_cast<std::size_t>(demarrage.IndexListe) < sauvegarde.size());
        QCOMPARE(QString::fromStdString(sauvegarde[static_cast<std::size_t>(demarrage.IndexListe)].NomPort), molene);
        // The search way ends on the planisphere, map 1. Every other way ends on Brittany, map 2.
        QCOMPARE(demarrage.NumeroCarte, std::int16_t(f.ModeCarte() == "Général" ? 1 : 2));
    }

    // The search box: any part of the name, whatever the case, accents, hyphens, apostrophes and spaces.
    void rechercheParLeNom_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("trouves");
        QTest::newRow("milieu du nom") << "malo" << QStringList{"SAINT-MALO"};
        QTest::newRow("fin du nom, majuscules") << "HAVRE" << QStringList{"LE HAVRE"};
        QTest::newRow("espace pour un trait d'union") << "saint malo" << QStringList{"SAINT-MALO"};
        QTest::newRow("sans accent ni apostrophe") << "ile daix" << QStringList{QString::fromUtf8("ÎLE D'AIX")};
        QTest::newRow("accents et traits d'union tapés") << QString::fromUtf8("Pointe-à-pître")
                                                         << QStringList{QString::fromUtf8("POINTE-À-PITRE")};
        // Both ports whose names contain "brest" are found, in name order.
        QTest::newRow("plusieurs ports") << "brest" << QStringList{"BREST", "BREST BIS"};
        QTest::newRow("aucun port") << "zzz" << QStringList{};
    }

    void rechercheParLeNom() {
        QFETCH(QString, saisie);
        QFETCH(QStringList, trouves);
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        AjoutePorts(programme);
        Annuaire& a = programme.Etat().Repertoire();
        // Four names with hyphens, an apostrophe and accents, all placed at the same point, so
        // only the search itself tells them apart.
        for (const char* nom : {"SAINT-MALO", "LE HAVRE", "ÎLE D'AIX", "POINTE-À-PITRE"})
            QVERIFY(a.InserePrincipal(Principal(nom, 46, 1, 0, 1)));
        SauvegardeChoix(programme, {"AUDIERNE", "BREST", "LE CONQUET"}, 2, 2);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Text3 = Controle<QLineEdit>(f, "Text3");
        auto* List2 = Controle<QListWidget>(f, "List2");
        auto* Text1 = Controle<QLineEdit>(f, "Text1");
        QCOMPARE(Text1->text(), QStringLiteral("LE CONQUET"));

        QTest::mouseClick(Text3, Qt::LeftButton);
        // Each character is typed separately, so the list is filtered again after every keystroke.
        Tape(Text3, saisie);
        QVERIFY(Text3->hasFocus());
        QCOMPARE(f.ModeCarte(), std::string("Général"));
        QCOMPARE(Lignes(List2), trouves);
        // The first port found becomes the selected one; with none found, the selection stays.
        const QString attendu = trouves.isEmpty() ? QStringLiteral("LE CONQUET") : trouves.first();
        QCOMPARE(Text1->text(), attendu);
        QCOMPARE(LigneCourante(List2), trouves.isEmpty() ? QString() : attendu);

        // Emptied, the box gives back every port, the selection kept.
        Text3->clear();
        QCOMPARE(List2->count(), a.NombrePorts());
        QCOMPARE(LigneCourante(List2), attendu);
        QCOMPARE(Text1->text(), attendu);

        // "&Valider" confirms the port shown, at its place in the list of the planisphere.
        QTest::mouseClick(Controle<QPushButton>(f, "Command3"), Qt::LeftButton);
        QCOMPARE(fenetre.courbes.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(fenetre.courbes[0].NomPort), attendu);
        const EtatDemarrage demarrage = programme.Etat().LitEtatDemarrage();
        QCOMPARE(demarrage.NumeroCarte, std::int16_t(1));
        QCOMPARE(QString::fromStdString(
                     programme.Etat().SauvegardeListe().LitTout().at(static_cast<std::size_t>(demarrage.IndexListe)).NomPort),
                 attendu);
    }

    // The three options for a port whose tables are not in G.M.T., and the list of offsets stepped
    // by the arrow keys without the focus leaving it.
    void troisOptionsQuandLesTablesSontEnHeureLegale() {
        ProgrammeDeTest programme;
        InstalleCartes(programme);
        // Tables and legal time are both +1, so the window opens with Option2 and its list of
        // offsets disabled.
        QVERIFY(programme.Etat().Repertoire().InserePrincipal(Principal("PORT ESSAI", 48, 4, 1, 1)));
        SauvegardeChoix(programme, {"PORT ESSAI"}, 2, 0);
        Fenetre fenetre(programme);
        Selection_Port& f = fenetre.f;
        QVERIFY(fenetre.Montre());
        auto* Combo5 = Controle<QComboBox>(f, "Combo5");
        auto* Option1 = Controle<QRadioButton>(f, "Option1");
        auto* Option2 = Controle<QRadioButton>(f, "Option2");
        auto* Option3 = Controle<QRadioButton>(f, "Option3");
        QVERIFY(Option2->isChecked());
        QCOMPARE(Combo5->currentText(), QStringLiteral("+01Heures 00Min"));

        // G.M.T. sets the offset to 0 and keeps the list disabled.
        CliqueOption(Option1);
        QVERIFY(Option1->isChecked());
        QCOMPARE(Combo5->currentText(), QStringLiteral("+00Heures 00Min"));
        QCOMPARE(f.FuseauChoisi(), 0.0f);
        QVERIFY(!Combo5->isEnabled());

        CliqueOption(Option2);
        QVERIFY(Option2->isChecked());
        QCOMPARE(Combo5->currentText(), QStringLiteral("+01Heures 00Min"));
        QCOMPARE(f.FuseauChoisi(), 1.0f);
        QVERIFY(!Combo5->isEnabled());

        // Option3 enables the list and gives it the focus, so the arrow keys below reach it
        // directly.
        CliqueOption(Option3);
        QVERIFY(Combo5->isEnabled() && Combo5->hasFocus());
        // Each key moves half an hour. The option follows the value: +1 (the tables) checks
        // Option2, 0 checks Option1, and any other value checks Option3. For example, Down from
        // +1.5 to +1.0 checks Option2.
        const struct { Qt::Key touche; const char* texte; float heures; QRadioButton* option; } pas[] = {
            {Qt::Key_Up, "+01Heures 30Min", 1.5f, Option3},
            {Qt::Key_Down, "+01Heures 00Min", 1.0f, Option2},
            {Qt::Key_Down, "+00Heures 30Min", 0.5f, Option3},
            {Qt::Key_Down, "+00Heures 00Min", 0.0f, Option1},
            {Qt::Key_Down, " -00Heures 30Min", -0.5f, Option3},
        };
        // After each step the list must stay enabled and keep the focus, even when the value
        // checks Option1 or Option2.
        for (const auto& p : pas) {
            QTest::keyClick(Combo5, p.touche);
            QCOMPARE(Combo5->currentText(), QString::fromLatin1(p.texte));
            QCOMPARE(f.FuseauChoisi(), p.heures);
            QVERIFY(p.option->isChecked());
            QVERIFY(Combo5->isEnabled());
            QVERIFY(Combo5->hasFocus());
        }
        // Alt+V validates straight from the list of offsets, with -0.5 chosen.
        QTest::keyClick(Combo5, Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(fenetre.courbes.size(), std::size_t(1));
        QCOMPARE(fenetre.courbes[0].FuseauLegal, -0.5f);
        // Validating writes the chosen offset into the port's main record, and leaves its tables'
        // offset as it was.
        QCOMPARE(programme.Etat().Repertoire().TrouvePrincipal("PORT ESSAI")->FuseauLegal, -0.5f);
        QCOMPARE(programme.Etat().Repertoire().TrouvePrincipal("PORT ESSAI")->FuseauTables, 1.0f);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order, each _data slot feeding
// the test of the same name.
QTEST_MAIN(Selection_PortTest)
#include "Selection_PortTest.moc"
