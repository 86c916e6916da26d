// SPDX-License-Identifier: GPL-3.0-or-later
// The cover window: the keys that bring the warning and those that do not, the click, and the
// exact text of the warning.
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <QStandardPaths>
#include <QtTest>

#include "Page_de_garde.h"
#include "EtatApplication.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {
// The warning's exact text, with its leading spaces and blank line; each warning test compares the
// shown message to it character for character.
const QString Avertissement = QString::fromUtf8(
    "    Ce logiciel utilise des sources de données variées, c'est pourquoi, il ne dispense pas d'avoir à bord des "
    "documents officiels tels que les tables de marée éditées par le S.H.O.M.\n\n"
    "    L'accès à l'aide en ligne se fait en appuyant sur la touche F1.");
}

// Each test builds its own ProgrammeDeTest, so the messages recorded in p.messages start empty.
class Page_de_gardeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Test mode points QStandardPaths at test-only locations, away from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    // Without its picture the window still shows the program's name and what it waits for, and a key
    // still brings the warning.
    void sansImageLeNomEtLInvitation() {
        ProgrammeDeTest p;
        // Removing the cover picture from the fixture's Images folder forces the text fallback
        // checked below.
        std::filesystem::remove(p.Etat().CheminImages() / "Présentation Marée.bmp");
        Page_de_garde garde(p.Contexte());
        garde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&garde));
        auto* image = garde.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image);
        QVERIFY(image->pixmap().isNull());
        QVERIFY2(image->text().contains(QStringLiteral("Vendrelle")), qPrintable(image->text()));
        QVERIFY2(image->text().contains(QStringLiteral("Appuyez sur une touche")), qPrintable(image->text()));
        QVERIFY(image->isVisible());
        // The key goes to Text1, the line edit that receives the keys.
        QTest::keyClick(garde.findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_A);
        QCOMPARE(p.messages.DernierTexte(), Avertissement);
    }

    void touches_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texte");  // the character the key produces, if any
        QTest::addColumn<bool>("avertit");
        // Return and Escape produce a character and warn like letters; keys with no text (an
        // arrow, F2, Shift alone) do not warn.
        QTest::newRow("lettre") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("chiffre") << int(Qt::Key_5) << "5" << true;
        QTest::newRow("Entrée") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("flèche") << int(Qt::Key_Left) << "" << false;
        QTest::newRow("touche de fonction") << int(Qt::Key_F2) << "" << false;
        QTest::newRow("majuscule seule") << int(Qt::Key_Shift) << "" << false;
    }
    void touches() {
        QFETCH(int, touche);
        QFETCH(QString, texte);
        QFETCH(bool, avertit);
        ProgrammeDeTest p;
        Page_de_garde garde(p.Contexte());
        garde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&garde));
        QLineEdit* recepteur = garde.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(recepteur);
        // Out of sight beyond the right edge, yet it has the keys.
        QCOMPARE(recepteur->x(), garde.width());
        QVERIFY(recepteur->hasFocus());

        // The event is built by hand so that each row can set its text, including the empty text
        // of keys that produce no character.
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(recepteur, &appui);

        if (avertit) {
            // Exactly one message: a single key must not warn twice.
            QCOMPARE(p.messages.affiches.size(), size_t(1));
            QCOMPARE(p.messages.DernierTexte(), Avertissement);
            QCOMPARE(p.messages.affiches.back().icone, IconeMessage::Exclamation);
            QCOMPARE(p.messages.affiches.back().boutons, BoutonsMessage::Ok);
            QVERIFY(!garde.isVisible());
            QCOMPARE(garde.result(), int(QDialog::Accepted));
        } else {
            QVERIFY(p.messages.affiches.empty());
            QVERIFY(garde.isVisible());
            // A key with no text leaves the line edit empty and the cover open.
            QVERIFY(recepteur->text().isEmpty());
        }
    }

    void clicSurLImage() {
        ProgrammeDeTest p;
        Page_de_garde garde(p.Contexte());
        garde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&garde));
        // A left click at (300, 200), inside the 800 x 600 window, brings the warning and closes
        // the cover just as a key does.
        QTest::mouseClick(&garde, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(p.messages.DernierTexte(), Avertissement);
        QVERIFY(!garde.isVisible());
    }

    void fenetreSansCadre() {
        ProgrammeDeTest p;
        Page_de_garde garde(p.Contexte());
        // Checked before show(), so the flag and the size come from the constructor alone; at 15
        // twips to the pixel, 12000 x 9000 is 800 x 600.
        QVERIFY(garde.windowFlags() & Qt::FramelessWindowHint);
        // 12000 x 9000 twips.
        QCOMPARE(garde.size(), QSize(800, 600));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot, once per row
// for the data-driven ones.
QTEST_MAIN(Page_de_gardeTest)
#include "Page_de_gardeTest.moc"
