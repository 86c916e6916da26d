// SPDX-License-Identifier: GPL-3.0-or-later
// The daily curve window on a fixed day: its texts for a principal, a secondary and a diurnal port,
// the moon picture, the read-out of a click and its cross, the new date and the way back.
#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "Courbe.h"
#include "EtatApplication.h"
#include "GrapheCourbe.h"
#include "Lune.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
    T* c = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("contrôle absent : %s", nom);
    return c;
}

QLineEdit* Boite(QWidget& f, const char* nom) {
    return Controle<QLineEdit>(f, nom);
}

// A box as the user sees it: its text when shown, nothing when hidden.
QString Vu(QWidget& f, const char* nom) {
    QLineEdit* b = Boite(f, nom);
    return b->isVisibleTo(&f) ? b->text() : QStringLiteral("<caché>");
}

QWidget* Graphe(QWidget& f) {
    return Controle<QWidget>(f, "Picture1");
}

void Clique(QWidget& f, Qt::MouseButton bouton, QPoint ou) {
    QTest::mousePress(Graphe(f), bouton, {}, ou);
}
void Relache(QWidget& f, Qt::MouseButton bouton, QPoint ou) {
    QTest::mouseRelease(Graphe(f), bouton, {}, ou);
}

// The fixed day of the fixture: Tuesday 5 March 2024.
struct Fenetre {
    explicit Fenetre(const char* port) {
        programme.AjoutePortsExemple();
        programme.RendCourant(port);
        courbe = std::make_unique<Courbe>(programme.Contexte());
        courbe->show();
    }
    ProgrammeDeTest programme;
    std::unique_ptr<Courbe> courbe;
};

}  // namespace

class CourbeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void textes_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("vus");  // Text1, Text2, Text3, Text9, Text10, Text8, Text12, Text4..Text7
        QTest::newRow("principal semi-diurne") << "BREST"
                                               << QStringList{"BREST",
                                                              "mardi, 05 mars 2024",
                                                              "+01Heures 00Min",
                                                              "Port de référence",
                                                              "<caché>",
                                                              "Marée semi-diurne.",
                                                              "+",
                                                              "P.M. 00 h 05   05.38m Coef : 35",
                                                              "B.M. 06 h 45   03.21m Coef :    ",
                                                              "P.M. 13 h 08   05.28m Coef : 35",
                                                              "B.M. 19 h 34   03.29m Coef :    "};
        // A secondary port always has its coefficients, and lists a corrected high water at 00 h 00.
        QTest::newRow("rattaché") << "LE CONQUET"
                                  << QStringList{"LE CONQUET",
                                                 "mardi, 05 mars 2024",
                                                 "+01Heures 00Min",
                                                 "Port rattaché à:",
                                                 "BREST",
                                                 "Marée semi-diurne.",
                                                 "+",
                                                 "P.M. 00 h 00   05.22m Coef : 35",
                                                 "B.M. 06 h 35   03.19m Coef :     ",
                                                 "P.M. 13 h 04   05.12m Coef : 35",
                                                 "B.M. 19 h 24   03.27m Coef :     "};
        // F >= 0.25: no coefficient; two extremes only, the other boxes stay hidden.
        QTest::newRow("principal diurne") << "PORT DIURNE" << QStringList{"PORT DIURNE",
                                                                          "mardi, 05 mars 2024",
                                                                          "+07Heures 00Min",
                                                                          "Port de référence",
                                                                          "<caché>",
                                                                          "Marée diurne.",
                                                                          "+++",
                                                                          "B.M. 02 h 15   00.53m",
                                                                          "P.M. 14 h 33   02.49m",
                                                                          "<caché>",
                                                                          "<caché>"};
    }
    void textes() {
        QFETCH(QString, port);
        QFETCH(QStringList, vus);
        Fenetre f(port.toUtf8().constData());
        QStringList obtenus;
        for (const char* nom :
             {"Text1", "Text2", "Text3", "Text9", "Text10", "Text8", "Text12", "Text4", "Text5", "Text6", "Text7"})
            obtenus << Vu(*f.courbe, nom);
        QCOMPARE(obtenus, vus);
        QCOMPARE(f.courbe->windowTitle(), QStringLiteral("Courbe journalière"));
        QCOMPARE(Vu(*f.courbe, "Text11"), QStringLiteral("<caché>"));
        // The model, discreetly: these example ports have their ten constituents only.
        QCOMPARE(f.courbe->findChild<QLabel*>("Label3")->text(), QStringLiteral("10 composantes"));
    }

    void etiquettesDuCanevas() {
        Fenetre f("BREST");
        // Scale 0 to 8 m: the labels of 1 to 7 m and the seven hours are shown, " 0 m." is not
        // (the lines start a quarter metre above the bottom of the scale).
        QStringList metres;
        for (QLabel* l : Graphe(*f.courbe)->findChildren<QLabel*>(QStringLiteral("Metres")))
            if (l->isVisibleTo(f.courbe.get())) metres << l->text();
        metres.sort();
        QCOMPARE(metres, (QStringList{" 1 m.", " 2 m.", " 3 m.", " 4 m.", " 5 m.", " 6 m.", " 7 m."}));
        QStringList heures;
        for (QLabel* l : Graphe(*f.courbe)->findChildren<QLabel*>(QStringLiteral("LegendeHeure")))
            if (l->isVisibleTo(f.courbe.get())) heures << l->text();
        QCOMPARE(heures, (QStringList{" 3 h.", " 6 h.", " 9 h.", "12 h.", "15 h.", "18 h.", "21 h."}));
    }

    void imageDeLaLune() {
        Fenetre f("BREST");
        QLabel* image = Controle<QLabel>(*f.courbe, "Image1");
        // No picture delivered: an empty frame.
        QVERIFY(image->pixmap().isNull());
        QVERIFY(image->isVisibleTo(f.courbe.get()));

        // The delivered name in another case is found all the same.
        const int phase = PhaseDeLaLune(2024, 3, 5, 1);
        QImage lune(20, 20, QImage::Format_RGB32);
        lune.fill(Qt::yellow);
        const QString nom = QStringLiteral("LUNE%1.BMP").arg(phase, 2, 10, QLatin1Char('0'));
        QVERIFY(lune.save(QString::fromStdString((f.programme.Dossier() / "Images").string()) + QLatin1Char('/') + nom,
                          "BMP"));
        f.courbe->TraceMaree();
        QVERIFY(!image->pixmap().isNull());
    }

    // The graph is 569 pixels wide, so 519 pixels make 24 hours and x = 173 is 08 h 00.
    void lectureDUnClic_data() {
        QTest::addColumn<QString>("port");
        QTest::newRow("principal") << "BREST";
        QTest::newRow("rattaché") << "LE CONQUET";
    }
    void lectureDUnClic() {
        QFETCH(QString, port);
        Fenetre f(port.toUtf8().constData());
        const GrapheCourbe& graphe = f.courbe->Graphe();
        QCOMPARE(graphe.W(), 569);
        const QImage avant = graphe.Image();

        Clique(*f.courbe, Qt::LeftButton, {173, 300});
        const QString lu = Vu(*f.courbe, "Text11");
        const EtatApplication& etat = f.programme.Etat();
        const std::string attendu =
            etat.PortCourant.EstPrincipal()
                ? LectureCourbePrincipal(etat.PortCourant, etat.DateCourante, 8 * 3600).Texte
                : LectureCourbeRattache(*CalculeCourbeJour(etat.PortCourant, etat.DateCourante).Bases, 480)->Texte;
        QCOMPARE(lu, QString::fromStdString(attendu));
        QVERIFY(lu.startsWith(QStringLiteral("08 h 00  ")));
        QCOMPARE(f.courbe->MarqueurCroix(), 173.0);
        // The cross: a vertical line at x from y = 22 down, a horizontal one at the height read.
        QVERIFY(graphe.Image().pixel(173, 400) != avant.pixel(173, 400));
        QCOMPARE(graphe.Image().pixel(173, 10), avant.pixel(173, 10));

        // A right release changes nothing; the left release erases the cross exactly.
        Relache(*f.courbe, Qt::RightButton, {173, 300});
        QVERIFY(graphe.Image() != avant);
        Relache(*f.courbe, Qt::LeftButton, {173, 300});
        QCOMPARE(graphe.Image(), avant);
        QCOMPARE(Vu(*f.courbe, "Text11"), QStringLiteral("<caché>"));
        QCOMPARE(f.courbe->MarqueurCroix(), 569.0);
    }

    void clicsSansLecture_data() {
        QTest::addColumn<int>("bouton");
        QTest::addColumn<QPoint>("ou");
        QTest::newRow("bouton droit") << int(Qt::RightButton) << QPoint(173, 300);
        QTest::newRow("bande des mètres") << int(Qt::LeftButton) << QPoint(540, 300);
        QTest::newRow("au-dessus de l'échelle") << int(Qt::LeftButton) << QPoint(173, 21);
    }
    void clicsSansLecture() {
        QFETCH(int, bouton);
        QFETCH(QPoint, ou);
        Fenetre f("BREST");
        const QImage avant = f.courbe->Graphe().Image();
        Clique(*f.courbe, Qt::MouseButton(bouton), ou);
        QCOMPARE(Vu(*f.courbe, "Text11"), QStringLiteral("<caché>"));
        QCOMPARE(f.courbe->Graphe().Image(), avant);
        Relache(*f.courbe, Qt::MouseButton(bouton), ou);
        QCOMPARE(f.courbe->Graphe().Image(), avant);
    }

    // A second button pressed while the cross is up leaves no stray cross behind.
    void deuxiemeBoutonPendantLaLecture() {
        Fenetre f("BREST");
        const QImage avant = f.courbe->Graphe().Image();
        Clique(*f.courbe, Qt::LeftButton, {173, 300});
        Clique(*f.courbe, Qt::MiddleButton, {540, 300});
        QCOMPARE(f.courbe->Graphe().Image(), avant);
        QCOMPARE(Vu(*f.courbe, "Text11"), QStringLiteral("<caché>"));
    }

    void nouvelleDate() {
        Fenetre f("BREST");
        f.courbe->OuvreCalendrier = [&](Courbe&) {
            EtatApplication& etat = f.programme.Etat();
            etat.DateCourante = Date{2024, 3, 6};
            etat.DecomposeDateCourante();
        };
        QTest::mouseClick(Controle<QPushButton>(*f.courbe, "Command1"), Qt::LeftButton);
        QCOMPARE(Vu(*f.courbe, "Text2"), QStringLiteral("mercredi, 06 mars 2024"));
    }

    void menuPrincipalRemetLaDateDuJour() {
        Fenetre f("BREST");
        EtatApplication& etat = f.programme.Etat();
        etat.DateCourante = Date{2030, 1, 2};
        etat.DecomposeDateCourante();
        QTest::mouseClick(Controle<QPushButton>(*f.courbe, "Command2"), Qt::LeftButton);
        QVERIFY(!f.courbe->isVisible());
        QCOMPARE(f.courbe->result(), int(QDialog::Accepted));
        QCOMPARE(etat.DateCourante, (Date{2024, 3, 5}));
        QCOMPARE(etat.JourCourant, std::int16_t(5));
    }

    // The widest line the window can list (two-digit metres below datum, a three-digit coefficient) fits
    // inside each of the four boxes, and the boxes inside the window.
    void lignesDesExtremesDansLeursBoites() {
        Fenetre f("BREST");
        QVERIFY(QTest::qWaitForWindowExposed(f.courbe.get()));
        for (const char* nom : {"Text4", "Text5", "Text6", "Text7"}) {
            QLineEdit* b = Boite(*f.courbe, nom);
            for (const QString& ligne : {QStringLiteral("P.M. 20 h 08  -12.37m Coef :120"),
                                         QStringLiteral("P.M. 20 h 08   12.37m Coef :101")}) {
                b->setText(ligne);
                // Fits: the text, the box's frame and its inner margins.
                const int largeur = QFontMetrics(b->font()).horizontalAdvance(ligne);
                QVERIFY2(largeur + 2 * 2 + 2 * 2 <= b->width(),
                         qPrintable(QStringLiteral("%1 : %2 > %3").arg(QLatin1String(nom)).arg(largeur).arg(b->width())));
            }
            QVERIFY(f.courbe->rect().contains(b->geometry()));
            QVERIFY(b->font().pointSizeF() >= 6);
        }
    }

    // The graph has as many dots as the screen gives the widget: at a scale of 2 nothing is pixel-doubled.
    void grapheALaResolutionDeLEcran() {
        Fenetre f("BREST");
        QVERIFY(QTest::qWaitForWindowExposed(f.courbe.get()));
        const auto* graphe = f.courbe->findChild<GrapheCourbe*>(QStringLiteral("Picture1"));
        QVERIFY(graphe);
        const double rapport = graphe->devicePixelRatioF();
        QCOMPARE(graphe->Image().devicePixelRatio(), rapport);
        QCOMPARE(graphe->Image().width(), int(std::lround(graphe->W() * rapport)));
        QCOMPARE(graphe->W(), graphe->width());
    }
};

QTEST_MAIN(CourbeTest)
#include "CourbeTest.moc"
