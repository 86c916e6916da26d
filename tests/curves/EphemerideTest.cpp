// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly window: its texts, the builder's list, the curves over the shared grid, its buttons and
// its recomputation when it becomes active again.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "CadreDate.h"
#include "CourbeLignes.h"
#include "Ephemeride.h"
#include "HauteurComplete.h"
#include "EtatApplication.h"
#include "GrapheCourbe.h"
#include "Impression.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"
#include "Selection_Mois.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

// Collects the texts of a list widget row by row, in display order, so a window's whole list can
// be compared with the builder's lines in one QCOMPARE; an empty list gives an empty QStringList.
QStringList Elements(const QListWidget& liste) {
    QStringList lignes;
    for (int i = 0; i < liste.count(); ++i) lignes << liste.item(i)->text();
    return lignes;
}

// Converts the builder's std::string lines to QString, keeping their order, so they can be set
// against the output of Elements.
QStringList VersQStringList(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes) l << QString::fromStdString(s);
    return l;
}

// qRgb sets full alpha, so this colour matches only opaque pixels, which is what the graph image
// is compared against.
QRgb Rgb(const CouleurRVB& c) {
    return qRgb(c.Rouge, c.Vert, c.Bleu);
}

// A program on today 5 March 2024 with the example ports, `port` current and the month picker's date set.
struct Montage {
    // The order matters: ports must exist before one is made current, and the date is decomposed
    // after being set so that the fields read later agree with DateCourante.
    explicit Montage(const std::string& port, Date premierDuMois = {2024, 3, 1}) {
        prog.AjoutePortsExemple();
        prog.RendCourant(port);
        prog.Etat().DateCourante = premierDuMois;
        prog.Etat().DecomposeDateCourante();
    }
    // The windows take this program's Contexte, so the window and the test read and write the same
    // state.
    ProgrammeDeTest prog;
};

}  // namespace

class EphemerideTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends standard paths to test locations, and the substitution fonts are installed
    // once before any window is built.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void fenetreEtTitres() {
        Montage m("BREST");
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Courbe mensuelle"));
        QCOMPARE(f.objectName(), QStringLiteral("Ephemeride"));
        QCOMPARE(f.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("BREST; MARS 2024"));
        QCOMPARE(f.findChild<QLineEdit*>("Text2")->text(), QStringLiteral("G.M.T.+01Heures 00Min"));
        QCOMPARE(f.findChild<QPushButton*>("Command1")->text(), QStringLiteral("&Imprimer"));
        QCOMPARE(f.findChild<QPushButton*>("Command2")->text(), QStringLiteral("&Menu Principal"));
        QCOMPARE(f.findChild<QPushButton*>("Command3")->text(), QStringLiteral("Enregistrer en &PDF"));
        QVERIFY(f.findChild<QWidget*>("Picture1"));
        // The window stores the month length in the shared state as a double, here 31 days for
        // March.
        QCOMPARE(m.prog.Etat().NombreJoursMois, 31.0);
        QCOMPARE(f.findChild<QLabel*>("Label1")->text(), QStringLiteral("10 composantes"));
    }

    // Replacing the port's full set with four components makes the label show 4, so the label
    // counts the components of the model in use.
    void modeleAvecConstantesCompletes() {
        Montage m("BREST");
        m.prog.Etat().PortCourant.Complet = std::make_shared<JeuComplet>(
            std::vector<ComposanteHarmonique>{{"M2", 1000, 0}, {"S2", 400, 30}, {"K2", 108, 30}, {"M4", 60, 0}});
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        QCOMPARE(f.findChild<QLabel*>("Label1")->text(), QStringLiteral("4 composantes"));
    }

    // The list is the monthly builder's, line for line, for a principal and a secondary port.
    void listeDuConstructeur_data() {
        // Each row names a port made current by Montage; LE CONQUET is the secondary one.
        QTest::addColumn<QString>("port");
        QTest::newRow("principal") << "BREST";
        QTest::newRow("rattache") << "LE CONQUET";
    }
    void listeDuConstructeur() {
        QFETCH(QString, port);
        Montage m(port.toStdString());
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        // The builder is called directly with the same port and month, so the window must show
        // exactly its lines, with none added, dropped or reordered.
        const vendrelle::Ephemeride attendu = CalculeEphemeride(m.prog.Etat().PortCourant, 2024, 3);
        const QStringList vues = Elements(*f.findChild<QListWidget*>("List1"));
        QCOMPARE(vues, VersQStringList(attendu.Lignes));
        // 1 March 2024 is a Friday, and it must be the first line.
        QCOMPARE(vues.first(), QStringLiteral("Vendredi, 01 mars :"));
        QVERIFY(vues.contains(QStringLiteral("Dimanche, 31 mars :")));
    }

    // The grid is the daily curve's, untouched wherever no curve point lies on it.
    void grilleDeLaCourbeJournaliere() {
        Montage m("BREST");
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        const GrapheCourbe& graphe = f.Graphe();
        QCOMPARE(graphe.size(), QSize(545, 513));
        // The scale comes from the same port, so the bare canvas drawn below has the same height
        // range as the window's graph.
        const EchelleHauteurs echelle = CalculeEchelle(m.prog.Etat().PortCourant);
        QImage grille(graphe.W(), graphe.H(), QImage::Format_RGB32);
        {
            QPainter peintre(&grille);
            TraceCanevas(peintre, graphe.W(), graphe.H(), echelle.Haut, echelle.Bas, m.prog.Etat().PortCourant.Zo);
        }
        // Every pixel not in the principal colour must equal the bare canvas, so the curves draw
        // only in that colour and change nothing else.
        int points = 0;
        for (int y = 0; y < grille.height(); ++y)
            for (int x = 0; x < grille.width(); ++x) {
                const QRgb vu = graphe.Image().pixel(x, y);
                if (vu == Rgb(CouleursCourbe::Principal)) {
                    ++points;
                    continue;
                }
                QCOMPARE(vu, grille.pixel(x, y));
            }
        // The month's curves fill a wide band, not a single line.
        QVERIFY(points > 20000);
        QVERIFY(graphe.Metres(1)->isVisible());
        // The hour legend at index 3 reads "12 h.".
        QCOMPARE(graphe.LegendeHeure(3)->text(), QStringLiteral("12 h."));
    }

    // February 2024: 29 days listed, and the curves of every day including the 1st of March.
    void fevrierBissextile() {
        // February 2024 is a leap month, so the state must hold 29 days.
        Montage m("BREST", {2024, 2, 1});
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        QCOMPARE(m.prog.Etat().NombreJoursMois, 29.0);
        const QStringList vues = Elements(*f.findChild<QListWidget*>("List1"));
        QVERIFY(vues.contains(QStringLiteral("Jeudi, 29 février :")));
        // The curves run into 1 March, but the list stops at the month's last day.
        QVERIFY(!vues.contains(QStringLiteral("Vendredi, 01 mars :")));

        const RepereCourbe repere = f.Graphe().Repere();
        std::vector<QPoint> premierMars;
        PointsCourbeMois points;
        // Day 30 of February 2024 is 1 March. Its samples are mapped through the graph's own
        // frame: x is rounded and y is truncated, the same way as the window's points.
        points.Echantillon = [&](int jour, double secondes, double hauteur) {
            if (jour == 30)
                premierMars.push_back(QPoint(int(std::lround(repere.XSecondes(secondes))), int(repere.Y(hauteur))));
        };
        // The sampling builder runs again only to collect the points; the window has already drawn
        // its own.
        CalculeEphemeride(m.prog.Etat().PortCourant, 2024, 2, &points);
        QVERIFY(premierMars.size() > 4000);
        for (const QPoint& p : premierMars) {
            // Samples mapped outside the image are skipped, because pixel() is only meaningful
            // inside its rectangle.
            if (!f.Graphe().Image().rect().contains(p)) continue;
            QCOMPARE(f.Graphe().Image().pixel(p), Rgb(CouleursCourbe::Principal));
        }
    }

    // A secondary port: its reference port's curve and its own half-cosine arcs over it.
    void courbesDUnPortRattache() {
        // A secondary port draws two kinds of curve, each in its own colour.
        Montage m("LE CONQUET");
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        const RepereCourbe repere = f.Graphe().Repere();
        std::vector<QPoint> propres;
        PointsCourbeMois points;
        // This callback receives minutes, not seconds, so XMinutes maps it.
        points.Rattache = [&](int, double minute, double hauteur) {
            propres.push_back(QPoint(int(std::lround(repere.XMinutes(minute))), int(repere.Y(hauteur))));
        };
        CalculeEphemeride(m.prog.Etat().PortCourant, 2024, 3, &points);
        QVERIFY(!propres.empty());
        // Every arc point inside the image must show the secondary colour, so the arcs lie over
        // the reference curve wherever the two cross.
        for (const QPoint& p : propres)
            if (f.Graphe().Image().rect().contains(p))
                QCOMPARE(f.Graphe().Image().pixel(p), Rgb(CouleursCourbe::Rattache));
        // The scan stops at the first pixel in the reference colour; one is enough to prove that
        // curve was drawn.
        bool reference = false;
        const QImage& image = f.Graphe().Image();
        for (int y = 0; y < image.height() && !reference; ++y)
            for (int x = 0; x < image.width() && !reference; ++x)
                reference = image.pixel(x, y) == Rgb(CouleursCourbe::Reference);
        QVERIFY(reference);
    }

    // The picker was set to February, but the main-menu button must close the window as accepted
    // and restore today's date, 5 March 2024, and its parts.
    void menuPrincipalRemetLaDateDuJour() {
        Montage m("BREST", {2024, 2, 1});
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        QTest::mouseClick(f.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const EtatApplication& etat = m.prog.Etat();
        QCOMPARE(etat.DateCourante, (Date{2024, 3, 5}));
        QCOMPARE(int(etat.JourCourant), 5);
        QCOMPARE(int(etat.MoisCourant), 3);
    }

    // With no printer there must be exactly one exclamation message with an Ok button, and the
    // window stays open with its list unchanged.
    void imprimerSansImprimante() {
        Montage m("BREST");
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        const QStringList avant = Elements(*f.findChild<QListWidget*>("List1"));
        QTest::mouseClick(f.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(m.prog.messages.affiches.size(), size_t(1));
        const auto& message = m.prog.messages.affiches.front();
        QCOMPARE(message.texte, QString::fromUtf8(MessagePasDImprimante));
        QCOMPARE(message.icone, IconeMessage::Exclamation);
        QCOMPARE(message.boutons, BoutonsMessage::Ok);
        QVERIFY(f.isVisible());
        QCOMPARE(Elements(*f.findChild<QListWidget*>("List1")), avant);
    }

    // Coming back from another window of the program recomputes everything from the shared state.
    void recalculeAChaqueActivation() {
        Montage m("BREST");
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("BREST; MARS 2024"));

        // The port changes while another dialog becomes active; the text still reads BREST until
        // this window is activated again, so updates follow activation, not the change itself.
        m.prog.RendCourant("LE CONQUET");
        QDialog autre;
        autre.show();
        autre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&autre));
        QCOMPARE(f.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("BREST; MARS 2024"));
        autre.close();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("LE CONQUET; MARS 2024"));
        // After reactivation the list must also match the builder for the new port.
        QCOMPARE(Elements(*f.findChild<QListWidget*>("List1")),
                 VersQStringList(CalculeEphemeride(m.prog.Etat().PortCourant, 2024, 3).Lignes));
    }

    // From the menu's month picker: "&Valider" opens this window on the chosen month, over the picker.
    void valideDuSelecteurDeMois() {
        Montage m("BREST");
        QString titreVu, proprietaire;
        // OuvreSelectionMois runs a modal loop, so this timer fires inside the picker. It
        // schedules the second timer before clicking "&Valider". That click opens the monthly
        // window modally, and the inner timer then runs inside the window's own loop.
        QTimer::singleShot(0, [&] {
            auto* selection = qobject_cast<Selection_Mois*>(QApplication::activeModalWidget());
            QVERIFY(selection);
            // Scroll value 7 selects July, which the title must show.
            selection->Cadre().HScroll2()->setValue(7);
            QTimer::singleShot(0, [&] {
                auto* fenetre = qobject_cast<fenetres::Ephemeride*>(QApplication::activeModalWidget());
                QVERIFY(fenetre);
                titreVu = fenetre->findChild<QLineEdit*>("Text1")->text();
                // The window's parent is recorded to check that the picker owns it.
                proprietaire = fenetre->parentWidget() ? fenetre->parentWidget()->objectName() : QString();
                // Closing through the main menu ends both modal loops, so the call below returns.
                QTest::mouseClick(fenetre->findChild<QPushButton*>("Command2"), Qt::LeftButton);
            });
            QTest::mouseClick(selection->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        OuvreSelectionMois(m.prog.Contexte(), nullptr);
        QCOMPARE(titreVu, QStringLiteral("BREST; JUILLET 2024"));
        QCOMPARE(proprietaire, QStringLiteral("Selection_Mois"));
        // After the main-menu button, the date is back to today, not the chosen July.
        QCOMPARE(m.prog.Etat().DateCourante, (Date{2024, 3, 5}));
        // No modal window may stay open once the picker call returns.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn.
QTEST_MAIN(EphemerideTest)
#include "EphemerideTest.moc"
