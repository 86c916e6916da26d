// SPDX-License-Identifier: GPL-3.0-or-later
// The two period windows: their texts, the threshold bars, the list against the builder's for a
// principal and a secondary port, the second press, the printer message, the saved pages and "&Retour".
#include "Periodes.h"

#include <QApplication>
#include <QLabel>
#include <QWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "EtatApplication.h"
#include "Impression.h"
#include "LecturePdf.h"
#include "PeriodesLignes.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::essai::LitPdf;
using vendrelle::test::ProgrammeDeTest;

namespace {

// Looks up a child control by its object name and casts it to T. A missing or wrongly typed
// control stops the whole run through qFatal, so no later line ever dereferences a null pointer.
// Renaming a control in the window therefore breaks these tests at once.
template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
    T* c = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("contrôle absent : %s", nom);
    return c;
}

// Reads the text of the line edit with that name. This is how the tests see what a window shows in
// its read-only boxes.
QString Texte(QWidget& f, const char* nom) { return Controle<QLineEdit>(f, nom)->text(); }

// Collects the lines of the result list "List3" in display order. The tests compare them one by
// one with the lines that ListePeriodes builds.
QStringList Affichee(QWidget& f) {
    QStringList lignes;
    const QListWidget* liste = Controle<QListWidget>(f, "List3");
    for (int i = 0; i < liste->count(); ++i) lignes << liste->item(i)->text();
    return lignes;
}

// Converts each line with fromStdString, which reads UTF-8, so accented day and month names match
// the lines shown in the list widget.
QStringList VersQt(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes) l << QString::fromStdString(s);
    return l;
}

// Clicks the named button with the left mouse button, so the window's slot runs through the same
// signal a user's click would fire.
void Clique(QWidget& f, const char* nom) { QTest::mouseClick(Controle<QPushButton>(f, nom), Qt::LeftButton); }

// Every name other than "Superieure" opens an Inferieure window. Keep this choice in step with
// Condition below, or a row would compare one window's list with the other condition's lines.
std::unique_ptr<FenetrePeriodes> Ouvre(const QString& fenetre, ProgrammeDeTest& p) {
    if (fenetre == QStringLiteral("Superieure")) return std::make_unique<Superieure>(p.Contexte());
    return std::make_unique<Inferieure>(p.Contexte());
}

// Uses the same name test as Ouvre, so each data row pairs a window with its own condition.
const ConditionPeriodes& Condition(const QString& fenetre) {
    return fenetre == QStringLiteral("Superieure") ? ConditionSuperieure : ConditionInferieure;
}

// Does nothing unless VENDRELLE_CAPTURES is set. When it is set, the window is grabbed and saved
// as "<dossier>/<nom>.png". A failed save is ignored and does not fail the test.
void Capture(QWidget& f, const QString& nom) {
    const QString dossier = qEnvironmentVariable("VENDRELLE_CAPTURES");
    if (!dossier.isEmpty()) f.grab().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
}

}  // namespace

// Each slot builds its own ProgrammeDeTest and its own window, so the tests share no state beyond
// what initTestCase sets once for the whole run.
class PeriodesTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths resolve to test locations instead of the user's own folders.
    // It is set before any window is opened.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    // The row names are the same strings as the fenetre column, which Ouverture compares with the
    // window's objectName.
    void Ouverture_data() {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("Superieure") << "Superieure"
                                    << "Détermination des périodes ou la hauteur d'eau est supérieure à une valeur donnée."
                                    << "Hauteur d'eau supérieure à:";
        QTest::newRow("Inferieure") << "Inferieure"
                                    << "Détermination des périodes ou la hauteur d'eau est inférieure à une valeur donnée."
                                    << "Hauteur d'eau inférieure à:";
    }
    // Today, threshold 0 m 0 cm, one day; the date in words above the date bars.
    void Ouverture() {
        QFETCH(QString, fenetre);
        QFETCH(QString, titre);
        QFETCH(QString, libelle);
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        // The state's date is set to 2020-01-01 before the window opens. The test then expects
        // both the date box and the state to hold 5 March 2024 instead.
        p.Etat().DateCourante = {2020, 1, 1};
        auto f = Ouvre(fenetre, p);
        f->show();

        QCOMPARE(f->objectName(), fenetre);
        QCOMPARE(f->windowTitle(), titre);
        QStringList libelles;
        for (const QLabel* l : f->findChildren<QLabel*>()) libelles << l->text();
        QVERIFY2(libelles.contains(libelle), qPrintable(libelles.join(QLatin1Char('|'))));
        QVERIFY(libelles.contains(QStringLiteral("Jour de début des calculs")));
        QVERIFY(libelles.contains(QStringLiteral("Durée du calcul en Jours")));

        QCOMPARE(Texte(*f, "Text11"), QStringLiteral("BREST, G.M.T.+01Heures 00Min"));
        QCOMPARE(Texte(*f, "Text1"), QStringLiteral("mardi, 05 mars 2024"));
        // Both positions are mapped into the window's coordinates, so the check still holds when
        // the line edit and the bar sit in different parent widgets.
        QVERIFY(Controle<QLineEdit>(*f, "Text1")->mapTo(f.get(), QPoint()).y() <
                Controle<QScrollBar>(*f, "HScroll1")->mapTo(f.get(), QPoint()).y());
        QCOMPARE(Texte(*f, "Text5"), QStringLiteral(" 0 m"));
        QCOMPARE(Texte(*f, "Text6"), QStringLiteral(" 0 cm"));
        QCOMPARE(Texte(*f, "Text10"), QStringLiteral("1"));
        // The bar ranges fix the choices: 0 to 15 m, 0 to 19 steps of 5 cm (0 to 95 cm), and 1 to
        // 50 days. Every bar starts at its minimum.
        const struct { const char* nom; int min, max, valeur; } barres[] = {
            {"VScroll1", 0, 15, 0}, {"VScroll2", 0, 19, 0}, {"HScroll8", 1, 50, 1}};
        for (const auto& b : barres) {
            const QScrollBar* barre = Controle<QScrollBar>(*f, b.nom);
            QCOMPARE(barre->minimum(), b.min);
            QCOMPARE(barre->maximum(), b.max);
            QCOMPARE(barre->value(), b.valeur);
        }
        QCOMPARE(Controle<QPushButton>(*f, "Command2")->text(), QStringLiteral("&Impresssion"));
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 3, 5}));
        QCOMPARE(QString::fromStdString(p.Etat().ControleActif), QStringLiteral("MilieuDate"));
    }

    // Metres are padded to two characters, so 3 gives " 3 m". A VScroll2 position counts 5 cm
    // steps, so 9 gives "45 cm".
    void TextesDuSeuil_data() {
        QTest::addColumn<QString>("barre");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("3 m") << "VScroll1" << 3 << "Text5" << " 3 m";
        QTest::newRow("12 m") << "VScroll1" << 12 << "Text5" << "12 m";
        QTest::newRow("0 cm") << "VScroll2" << 0 << "Text6" << " 0 cm";
        QTest::newRow("5 cm") << "VScroll2" << 1 << "Text6" << " 5 cm";
        QTest::newRow("45 cm") << "VScroll2" << 9 << "Text6" << "45 cm";
        QTest::newRow("50 jours") << "HScroll8" << 50 << "Text10" << "50";
    }
    void TextesDuSeuil() {
        QFETCH(QString, barre);
        QFETCH(int, position);
        QFETCH(QString, boite);
        QFETCH(QString, attendu);
        ProgrammeDeTest p;
        Superieure f(p.Contexte());
        QScrollBar* b = Controle<QScrollBar>(f, barre.toLatin1().constData());
        // Moving first to the opposite end makes the second setValue a real change, so
        // valueChanged fires even when the wanted position equals the starting value. For example,
        // position 0 on VScroll2 first goes to 19 and then back to 0.
        b->setValue(position == b->minimum() ? b->maximum() : b->minimum());  // from elsewhere, so the bar moves
        b->setValue(position);
        QCOMPARE(Texte(f, boite.toLatin1().constData()), attendu);
    }

    // The largest heights at the top: every gesture towards the top raises the threshold.
    void VersLeHautLeSeuilMonte_data() {
        QTest::addColumn<QString>("barre");
        QTest::addColumn<QString>("geste");
        QTest::addColumn<int>("attendu");
        for (const char* barre : {"VScroll1", "VScroll2"}) {
            QTest::addRow("%s flèche du haut", barre) << barre << "flèche du haut" << 6;
            QTest::addRow("%s flèche du bas", barre) << barre << "flèche du bas" << 4;
            QTest::addRow("%s touche haut", barre) << barre << "touche haut" << 6;
        }
    }
    void VersLeHautLeSeuilMonte() {
        QFETCH(QString, barre);
        QFETCH(QString, geste);
        QFETCH(int, attendu);
        ProgrammeDeTest p;
        Inferieure f(p.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QScrollBar* b = Controle<QScrollBar>(f, barre.toLatin1().constData());
        b->setValue(5);
        // A click 3 pixels from an edge is meant to land on that end's arrow button.
        if (geste == QStringLiteral("flèche du haut"))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, 3));
        else if (geste == QStringLiteral("flèche du bas"))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() - 3));
        else
            QTest::keyClick(b, Qt::Key_Up);
        QCOMPARE(b->value(), attendu);
    }

    // From either end, every gesture that leads away from it moves the bar: the arrows, the trough between
    // the thumb and the other end, the keys and the wheel.
    void DepuisLesBoutsChaqueGesteDeplace_data() {
        QTest::addColumn<QString>("barre");
        QTest::addColumn<bool>("depuisLeBas");
        QTest::addColumn<QString>("geste");
        QTest::addColumn<int>("attendu");  // distance from the end after the gesture
        for (const char* barre : {"VScroll1", "VScroll2"}) {
            // The page step is 1 for the metres bar and 2 for the centimetres bar. The wheel,
            // three lines a notch, is therefore expected to move 1 and 2.
            const int page = QString::fromLatin1(barre) == QStringLiteral("VScroll1") ? 1 : 2;
            for (bool bas : {true, false}) {
                const char* bout = bas ? "de 0" : "du haut";
                QTest::addRow("%s %s flèche", barre, bout) << barre << bas << "flèche" << 1;
                QTest::addRow("%s %s creux", barre, bout) << barre << bas << "creux" << page;
                QTest::addRow("%s %s touche", barre, bout) << barre << bas << "touche" << 1;
                QTest::addRow("%s %s page", barre, bout) << barre << bas << "page" << page;
                // The wheel's three lines, never more than a page.
                QTest::addRow("%s %s molette", barre, bout) << barre << bas << "molette" << std::min(3, page);
            }
        }
    }
    void DepuisLesBoutsChaqueGesteDeplace() {
        QFETCH(QString, barre);
        QFETCH(bool, depuisLeBas);
        QFETCH(QString, geste);
        QFETCH(int, attendu);
        ProgrammeDeTest p;
        Superieure f(p.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QScrollBar* b = Controle<QScrollBar>(f, barre.toLatin1().constData());
        b->setValue(depuisLeBas ? b->minimum() : b->maximum());
        const int x = b->width() / 2;
        if (geste == QStringLiteral("flèche")) {
            // From the minimum (the bottom), the top arrow is clicked to move away from it. From
            // the maximum, the bottom arrow is clicked.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x, depuisLeBas ? 3 : b->height() - 3));
        } else if (geste == QStringLiteral("creux")) {
            // With the thumb at one end, a click at a third of the height from the other end falls
            // in the trough and moves the bar by one page.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x, depuisLeBas ? b->height() / 3 : 2 * b->height() / 3));
        } else if (geste == QStringLiteral("touche")) {
            QTest::keyClick(b, depuisLeBas ? Qt::Key_Up : Qt::Key_Down);
        } else if (geste == QStringLiteral("page")) {
            QTest::keyClick(b, depuisLeBas ? Qt::Key_PageUp : Qt::Key_PageDown);
        } else {
            const QPointF centre(x, b->height() / 2);
            // An angle delta of 120 is one wheel notch. A positive delta turns the wheel up, which
            // here must raise the value.
            QWheelEvent molette(centre, b->mapToGlobal(centre), QPoint(), QPoint(0, depuisLeBas ? 120 : -120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(b, &molette);
        }
        // The expected value is counted inward from the starting end. For example, VScroll2 from
        // its top with "page" is expected at 19 − 2 = 17.
        QCOMPARE(b->value(), depuisLeBas ? b->minimum() + attendu : b->maximum() - attendu);
        // The box follows the bar.
        const QString boite = barre == QStringLiteral("VScroll1") ? QStringLiteral("Text5") : QStringLiteral("Text6");
        QCOMPARE(Texte(f, boite.toLatin1().constData()),
                 QString::fromStdString(barre == QStringLiteral("VScroll1") ? TexteSeuilMetres(b->value())
                                                                            : TexteSeuilCentimetres(b->value())));
    }

    // The list is as wide as its longest lines: no horizontal bar for the threshold line at its widest.
    void LaListeContientSesLignes() {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        Inferieure f(p.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // 15 m 95 cm is the largest threshold, which gives the threshold line at its widest.
        Controle<QScrollBar>(f, "VScroll1")->setValue(15);
        Controle<QScrollBar>(f, "VScroll2")->setValue(19);
        Clique(f, "Command1");
        QListWidget* liste = Controle<QListWidget>(f, "List3");
        QVERIFY(liste->count() > 4);
        const QFontMetrics mesure(liste->font());
        // Each item is measured with the list's own font and must be narrower than the viewport,
        // so no line needs the horizontal bar.
        for (int i = 0; i < liste->count(); ++i)
            QVERIFY2(mesure.horizontalAdvance(liste->item(i)->text()) < liste->viewport()->width(), qPrintable(liste->item(i)->text()));
        QVERIFY(!liste->horizontalScrollBar()->isVisible());
        // StrongFocus lets each bar take focus both by click and by tab, which the key gestures
        // above need.
        for (const char* nom : {"HScroll1", "HScroll2", "HScroll3", "VScroll1", "VScroll2", "HScroll8"})
            QCOMPARE(Controle<QScrollBar>(f, nom)->focusPolicy(), Qt::StrongFocus);
    }

    // From 31 December, 3 days at 4 m 25 cm: the list runs into the next year; a second press gives it again.
    void ListeEgaleAuConstructeur_data() {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("port");
        QTest::newRow("Superieure, principal") << "Superieure" << "BREST";
        QTest::newRow("Inferieure, principal") << "Inferieure" << "BREST";
        QTest::newRow("Superieure, rattaché") << "Superieure" << "LE CONQUET";
        QTest::newRow("Inferieure, rattaché") << "Inferieure" << "LE CONQUET";
    }
    void ListeEgaleAuConstructeur() {
        QFETCH(QString, fenetre);
        QFETCH(QString, port);
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant(port.toStdString());
        auto f = Ouvre(fenetre, p);
        f->show();
        QCOMPARE(Texte(*f, "Text11"), port + QStringLiteral(", G.M.T.+01Heures 00Min"));

        // The expected request below, 31 December 2024, shows that HScroll2 sets the month and
        // HScroll1 sets the day.
        Controle<QScrollBar>(*f, "HScroll2")->setValue(12);
        Controle<QScrollBar>(*f, "HScroll1")->setValue(31);
        Controle<QScrollBar>(*f, "VScroll1")->setValue(4);
        Controle<QScrollBar>(*f, "VScroll2")->setValue(5);
        Controle<QScrollBar>(*f, "HScroll8")->setValue(3);
        Clique(*f, "Command1");

        // DemandePeriodes gives the date, the metres, the 5 cm steps and the days: 4 m + 5 × 5 cm
        // = 4 m 25 cm over 3 days.
        const QStringList attendue =
            VersQt(ListePeriodes(p.Etat().PortCourant, Condition(fenetre), DemandePeriodes{{2024, 12, 31}, 4, 5, 3}));
        const QStringList affichee = Affichee(*f);
        QCOMPARE(affichee, attendue);
        QCOMPARE(affichee[2], QString::fromUtf8(Condition(fenetre).DebutSeuil) + QStringLiteral(" 4 m 25 cm"));
        // Three days from 31 December reach Thursday 2 January 2025, so this checks that the days
        // run past the year's end.
        QVERIFY(affichee.contains(QStringLiteral("JEUDI, 02 JANVIER 2025")));
        if (port == QStringLiteral("BREST")) Capture(*f, fenetre);

        // A second press must give the same list, not add to it. It must also leave the date box
        // on 31 December.
        Clique(*f, "Command1");
        QCOMPARE(Affichee(*f), attendue);
        QCOMPARE(Texte(*f, "Text1"), QStringLiteral("mardi, 31 décembre 2024"));
    }

    void SansImprimanteLeMessage() {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        Inferieure f(p.Contexte());
        Clique(f, "Command1");
        // Printing is pressed after a list has been computed. The test expects exactly one
        // message: the no-printer text with the exclamation icon.
        Clique(f, "Command2");
        QCOMPARE(p.messages.affiches.size(), size_t(1));
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessagePasDImprimante));
        QCOMPARE(p.messages.affiches.back().icone, IconeMessage::Exclamation);
    }

    void PdfDeLaListe() {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        QTemporaryDir dossier;
        // The path set in reponse is what the test dialogue answers, so Command4 writes the PDF
        // there. The temporary folder is deleted when the test ends.
        p.dialogues.reponse = dossier.filePath(QStringLiteral("periodes.pdf"));
        Superieure f(p.Contexte());
        Controle<QScrollBar>(f, "VScroll1")->setValue(4);
        Clique(f, "Command1");
        Clique(f, "Command4");
        QVERIFY(p.messages.affiches.empty());

        const auto pdf = LitPdf(p.dialogues.reponse);
        QVERIFY(pdf.lu);
        // The first two list lines are expected as one title line joined by a blank. Blank lines
        // are expected to be absent from the PDF.
        QStringList lu, attendu{QStringLiteral("BREST G.M.T.+01Heures 00Min")};
        for (const auto& l : pdf.lignes) lu << l.texte;
        const QStringList liste = Affichee(f);
        for (qsizetype i = 2; i < liste.size(); ++i)
            if (!liste[i].trimmed().isEmpty()) attendu << liste[i].simplified();
        QCOMPARE(lu, attendu);
    }

    void RetourRemetLaDateDuJour() {
        ProgrammeDeTest p;
        Superieure f(p.Contexte());
        f.show();
        // The clock is set only after the window is open, so the date that Retour restores can
        // only come from this new clock value, not from the opening.
        p.horloge.Regle({2024, 6, 1});
        Clique(f, "Command3");
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 6, 1}));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The class is declared in this
// file, so its moc output has to be included here.
QTEST_MAIN(PeriodesTest)
#include "PeriodesTest.moc"
