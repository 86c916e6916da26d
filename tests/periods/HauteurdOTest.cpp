// SPDX-License-Identifier: GPL-3.0-or-later
// The water-height window: what it shows on opening, its list against the builder's, the second press,
// the printer message, the printed and saved pages, and "&Retour".
#include "HauteurdO.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "CadreDate.h"
#include "EtatApplication.h"
#include "HauteurdOLignes.h"
#include "Impression.h"
#include "LecturePdf.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::essai::LitPdf;
using vendrelle::test::ProgrammeDeTest;

namespace {

// Finds a child widget by its object name and stops the whole test run with qFatal when there is
// none, so callers use the pointer without checking it.
template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
    T* c = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("contrôle absent : %s", nom);
    return c;
}

QString Texte(QWidget& f, const char* nom) { return Controle<QLineEdit>(f, nom)->text(); }

// The texts of the list's items, top to bottom.
QStringList Affichee(QWidget& f, const char* nom) {
    QStringList lignes;
    const QListWidget* liste = Controle<QListWidget>(f, nom);
    for (int i = 0; i < liste->count(); ++i) lignes << liste->item(i)->text();
    return lignes;
}

// Converts the builder's lines so they can be compared with what the window shows.
QStringList VersQt(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes) l << QString::fromStdString(s);
    return l;
}

// Clicks the push button of that name with the left mouse button.
void Clique(QWidget& f, const char* nom) { QTest::mouseClick(Controle<QPushButton>(f, nom), Qt::LeftButton); }

// The screenshots asked for by VENDRELLE_CAPTURES (a folder), to look at the layout.
void Capture(QWidget& f, const char* nom) {
    const QString dossier = qEnvironmentVariable("VENDRELLE_CAPTURES");
    if (!dossier.isEmpty()) f.grab().save(dossier + QLatin1Char('/') + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

void CapturePdf(const QString& chemin, const char* nom) {
    const QString dossier = qEnvironmentVariable("VENDRELLE_CAPTURES");
    if (!dossier.isEmpty()) {
        const QString copie = dossier + QLatin1Char('/') + QString::fromLatin1(nom) + QStringLiteral(".pdf");
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first.
        QFile::remove(copie);
        QFile::copy(chemin, copie);
    }
}

}  // namespace

class HauteurdOTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Test mode points QStandardPaths at test locations, keeping the runs apart from the
        // user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void OuvertureSurAujourdhuiEtLHeureDeLHorloge() {
        // The test program's clock reads 5 March 2024 at 10:07:00; the current date is set to
        // another day beforehand, so the check further down shows that opening the window resets
        // it to the clock's date.
        ProgrammeDeTest p({2024, 3, 5}, {10, 7, 0});
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        p.Etat().DateCourante = {2020, 1, 1};
        HauteurdO f(p.Contexte());

        QCOMPARE(f.windowTitle(), QStringLiteral("Calcul de hauteur d'eau"));
        QCOMPARE(Texte(f, "Text11"), QStringLiteral("BREST, G.M.T.+01Heures 00Min"));
        QCOMPARE(Texte(f, "Text1"), QStringLiteral("mardi, 05 mars 2024"));
        // The day, month and year fields read 5, 3 and 2024, unpadded.
        QCOMPARE(Texte(f, "Text2") + Texte(f, "Text3") + Texte(f, "Text4"), QStringLiteral("532024"));
        QCOMPARE(Texte(f, "Text5"), QStringLiteral("10 heure 07 min 00 sec"));
        QCOMPARE(QStringList({Texte(f, "Text6"), Texte(f, "Text7"), Texte(f, "Text8")}),
                 QStringList({"10", "7", "0"}));
        // HScroll7 is at 1 yet the increment reads 5: the increment in minutes is five times that
        // bar's value, as 9 gives 45 in the next test.
        QCOMPARE(Texte(f, "Text9"), QStringLiteral("5"));
        QCOMPARE(Texte(f, "Text10"), QStringLiteral("1"));
        // Ranges and starting values of the hour, minute, second, increment and duration bars.
        const struct { const char* nom; int min, max, valeur; } barres[] = {
            {"HScroll4", 0, 23, 10}, {"HScroll5", 0, 59, 7}, {"HScroll6", 0, 59, 0},
            {"HScroll7", 1, 24, 1},  {"HScroll8", 1, 48, 1},
        };
        for (const auto& b : barres) {
            const QScrollBar* barre = Controle<QScrollBar>(f, b.nom);
            QCOMPARE(barre->minimum(), b.min);
            QCOMPARE(barre->maximum(), b.max);
            QCOMPARE(barre->value(), b.valeur);
        }
        QCOMPARE(Controle<QPushButton>(f, "Command1")->text(), QStringLiteral("&Appliquer"));
        QCOMPARE(Controle<QPushButton>(f, "Command2")->text(), QStringLiteral("&Impresssion"));
        QCOMPARE(Controle<QPushButton>(f, "Command3")->text(), QStringLiteral("&Retour"));
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 3, 5}));
        QCOMPARE(QString::fromStdString(p.Etat().ControleActif), QStringLiteral("MilieuDate"));
        // Nothing is computed until &Appliquer is pressed.
        QVERIFY(Affichee(f, "List1").isEmpty());
    }

    // From 31 December 22:59:45 (shown 23 h 00), every 45 minutes for 27 hours: the list runs into the
    // next year, and a second press gives it again.
    void ListeEgaleAuConstructeur_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("entete");
        QTest::newRow("principal") << "BREST" << "BREST, G.M.T.+01Heures 00Min";
        QTest::newRow("rattaché") << "LE CONQUET" << "LE CONQUET, G.M.T.+01Heures 00Min";
    }
    void ListeEgaleAuConstructeur() {
        QFETCH(QString, port);
        QFETCH(QString, entete);
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant(port.toStdString());
        HauteurdO f(p.Contexte());
        f.show();
        QCOMPARE(Texte(f, "Text11"), entete);

        // Month 12 and day 31 on the date bars, then 22:59:45, increment bar 9 (45 minutes) and 27
        // hours.
        Controle<QScrollBar>(f, "HScroll2")->setValue(12);
        Controle<QScrollBar>(f, "HScroll1")->setValue(31);
        Controle<QScrollBar>(f, "HScroll4")->setValue(22);
        Controle<QScrollBar>(f, "HScroll5")->setValue(59);
        Controle<QScrollBar>(f, "HScroll6")->setValue(45);
        Controle<QScrollBar>(f, "HScroll7")->setValue(9);
        Controle<QScrollBar>(f, "HScroll8")->setValue(27);
        QCOMPARE(Texte(f, "Text1"), QStringLiteral("mardi, 31 décembre 2024"));
        QCOMPARE(Texte(f, "Text5"), QStringLiteral("22 heure 59 min 45 sec"));
        QCOMPARE(Texte(f, "Text8"), QStringLiteral("45"));
        QCOMPARE(Texte(f, "Text9"), QStringLiteral("45"));
        QCOMPARE(Texte(f, "Text10"), QStringLiteral("27"));

        Clique(f, "Command1");
        const QStringList attendue =
            VersQt(ListeHauteurs(p.Etat().PortCourant, DemandeHauteurs{{2024, 12, 31}, 22, 59, 45, 45, 27}));
        const QStringList affichee = Affichee(f, "List1");
        QCOMPARE(affichee, attendue);
        // 27 hours at 45 minutes is exactly 36 steps; the first, at 22:59:45, shows as 23 h 00 on
        // the 31st and the last falls at 01:14:45 on 2 January, so two day changes add four lines
        // each to the five headings.
        QCOMPARE(affichee.size(), 5 + 36 + 2 * 4);  // headings of 1 and 2 January
        QVERIFY(affichee[5].startsWith(QStringLiteral("  23 h 00 ")));
        QVERIFY(affichee.contains(QStringLiteral("MERCREDI, 01 JANVIER 2025")));
        if (port == QStringLiteral("BREST")) Capture(f, "HauteurdO");

        // A second press replaces the list instead of adding to it, and leaves the chosen date as
        // it was.
        Clique(f, "Command1");
        QCOMPARE(Affichee(f, "List1"), attendue);
        QCOMPARE(Texte(f, "Text1"), QStringLiteral("mardi, 31 décembre 2024"));
    }

    void SansImprimanteLeMessage() {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        HauteurdO f(p.Contexte());
        Clique(f, "Command1");
        Clique(f, "Command2");
        // With no printer set on the test program, the press gives one exclamation message and
        // nothing else.
        QCOMPARE(p.messages.affiches.size(), size_t(1));
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessagePasDImprimante));
        QCOMPARE(p.messages.affiches.back().icone, IconeMessage::Exclamation);
    }

    // "&Impresssion" and the PDF button draw the same pages: the title, then the list's lines in order (on
    // one page; the headers of further pages are ImprimeListeTest's).
    void ImpressionEtPdfMemesPages_data() {
        QTest::addColumn<int>("heures");
        QTest::newRow("une page") << 4;
        QTest::newRow("deux pages") << 8;
    }
    void ImpressionEtPdfMemesPages() {
        QFETCH(int, heures);
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        QTemporaryDir dossier;
        // Printing goes to one PDF file and the save dialog answers with another, so the print
        // button (Command2) and the PDF button (Command4) each write their own pages.
        p.imprimante = ImprimantePdf(dossier.filePath(QStringLiteral("imprime.pdf")));
        p.dialogues.reponse = dossier.filePath(QStringLiteral("enregistre.pdf"));
        HauteurdO f(p.Contexte());
        Controle<QScrollBar>(f, "HScroll8")->setValue(heures);
        Clique(f, "Command1");
        Clique(f, "Command2");
        Clique(f, "Command4");
        // Neither button may show a message when both files can be written.
        QVERIFY(p.messages.affiches.empty());
        CapturePdf(p.dialogues.reponse, "HauteurdO");

        const auto imprime = LitPdf(dossier.filePath(QStringLiteral("imprime.pdf")));
        const auto enregistre = LitPdf(p.dialogues.reponse);
        QVERIFY(imprime.lu && enregistre.lu);
        // The list's first two lines, port and offset, are read back as one title line joined by a
        // space.
        QStringList lu, luEnregistre, attendu{QStringLiteral("BREST G.M.T.+01Heures 00Min")};
        for (const auto& l : imprime.lignes) lu << l.texte;
        for (const auto& l : enregistre.lignes) luEnregistre << l.texte;
        const QStringList liste = Affichee(f, "List1");
        // From the third line on, blank lines leave no text in the PDF, and simplified() collapses
        // the runs of spaces that the read-back text loses.
        for (qsizetype i = 2; i < liste.size(); ++i)
            if (!liste[i].trimmed().isEmpty()) attendu << liste[i].simplified();
        QCOMPARE(luEnregistre, lu);
        // Four hours give 48 heights on one page, eight give 96 and spill onto a second; the
        // line-by-line check holds only for one page, since further pages repeat headers.
        QCOMPARE(imprime.pages, heures == 4 ? 1 : 2);
        if (imprime.pages == 1) QCOMPARE(lu, attendu);
    }

    void RetourRemetLaDateDuJour() {
        ProgrammeDeTest p;
        HauteurdO f(p.Contexte());
        f.show();
        // The clock moves to 1 June after opening and the current date is set to yet another day,
        // so Retour must read the clock again rather than keep the date it had on opening.
        p.horloge.Regle({2024, 6, 1});
        p.Etat().DateCourante = {2020, 1, 1};
        Clique(f, "Command3");
        // Retour accepts the dialog and hides it.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!f.isVisible());
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 6, 1}));
    }
};

// The moc output has to be included for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(HauteurdOTest)
#include "HauteurdOTest.moc"
