// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its load step and the position it restores, the position saved or not when it
// closes, the menu bar, the icon that follows the current port, and the help on F1.
#include <QAction>
#include <QDialog>
#include <QScreen>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "Aide.h"
#include "Courbe.h"
#include "EtatApplication.h"
#include "FichierEnregistrements.h"
#include "IconeProgramme.h"
#include "ProgrammeDeTest.h"
#include "Twips.h"
#include "Ressources.h"
#include "frmMain.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

std::unique_ptr<QSettings> Reglages() {
    auto reglages = std::make_unique<QSettings>(QStringLiteral("Vendrelle"), QStringLiteral("Vendrelle"));
    reglages->beginGroup(QStringLiteral("Settings"));
    return reglages;
}

QStringList PositionEnregistree() {
    const auto r = Reglages();
    QStringList valeurs;
    for (const char* cle : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        valeurs << r->value(QString::fromLatin1(cle)).toString();
    return valeurs;
}

void EnregistrePosition(const QStringList& valeurs) {
    const auto r = Reglages();
    const char* cles[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < 4; ++i) r->setValue(QString::fromLatin1(cles[i]), valeurs[i]);
}

// A window on a fixture, its cover replaced by a note of whether the main window was already visible.
struct Principale {
    Principale() {
        fenetre = std::make_unique<frmMain>(programme.Contexte());
        fenetre->Garde = [this](frmMain& f) {
            ++gardes;
            visibleSousLaGarde = f.isVisible();
        };
        fenetre->TermineProgramme = [this] { ++sorties; };
    }
    ProgrammeDeTest programme;
    std::unique_ptr<frmMain> fenetre;
    int gardes = 0;
    int sorties = 0;
    bool visibleSousLaGarde = true;
};

// The planisphere's record: longitude 0 in the middle, 360 degrees across, every latitude at mid-height.
void EcritPlanisphere(ProgrammeDeTest& p) {
    ParametresCarte planisphere;
    planisphere.TitreCarte = "Planisphère";
    planisphere.RapportCarte = 1.5f;
    planisphere.OrigineX = 0.5f;
    planisphere.EchelleX = -1.0f / 360;
    planisphere.OrigineY = 0.5f;
    planisphere.EchelleY = 0;
    FichierEnregistrements<ParametresCarte> fichier(p.Etat().CheminImages() / NomFichierParametresCarte, "provisoire");
    QVERIFY(fichier.Ecrit(1, planisphere).ok);
}

// The rectangle a remembered one gives: at least as wide as the whole menu bar (a narrower width takes
// the default, itself widened), moved left when the screen is too narrow for it where it was.
QRect Attendu(const QWidget& fenetre, QRect r) {
    if (r.width() < fenetre.minimumWidth()) r.setWidth(std::max(433, fenetre.minimumWidth()));
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    r.moveLeft(std::min(r.x(), ecran.x() + ecran.width() - r.width()));
    return r;
}

QStringList Textes(const QList<QAction*>& actions) {
    QStringList t;
    for (const QAction* a : actions) t << a->text();
    return t;
}

}  // namespace

class frmMainTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
        // Never the user's own settings.
        QVERIFY(Reglages()->fileName().contains(QStringLiteral(".qttest")));
    }
    void init() { Reglages()->remove(QString()); }

    void premierDemarrage() {
        Principale p;
        const std::filesystem::path dossier = p.programme.Dossier();
        for (const char* f : {"Variables/Demarrage", "Variables/Liste", "Repertoire ports/ListePort.Dat"})
            std::filesystem::remove(dossier / f);
        QVERIFY(p.fenetre->Charge({}));
        QCOMPARE(p.gardes, 1);
        QVERIFY(!p.visibleSousLaGarde);
        for (const char* f : {"Repertoire ports/PortPrincipaux.dat", "Repertoire ports/PortRattaches.dat",
                              "Repertoire ports/ListePort.Dat", "Images/Parametres carte", "Variables/Liste",
                              "Variables/SauvegardeListe", "Variables/Demarrage"})
            QVERIFY2(std::filesystem::exists(dossier / f), f);
        // 1000, 1000, 6500 x 6500 twips, widened to hold the whole menu bar (and moved left if the screen
        // is too narrow for it there).
        QCOMPARE(QRect(p.fenetre->pos(), p.fenetre->size()), Attendu(*p.fenetre, QRect(67, 67, 433, 433)));
        QCOMPARE(p.fenetre->windowTitle(), QStringLiteral("Vendrelle"));
    }

    // A directory with an index entry whose record is gone (an older crash): repaired at start and
    // told once, after the cover window.
    void annuaireRepareSignaleAuDemarrage() {
        Principale p;
        Annuaire annuaire(p.programme.Dossier() / "Repertoire ports");
        QVERIFY(annuaire.Ouvre().ok);
        QVERIFY(annuaire.ListePort().EcritTout({{"SUVA HARBOR", 1}}).ok);
        QVERIFY(p.fenetre->Charge({}));
        QCOMPARE(p.programme.messages.affiches.size(), std::size_t(1));
        QVERIFY(p.programme.messages.DernierTexte().contains(
            QStringLiteral("« SUVA HARBOR » : entrée de la liste des ports sans fiche, retirée.")));
        QCOMPARE(annuaire.NombrePorts(), 0);

        // The next start finds the directory whole and says nothing.
        frmMain ensuite(p.programme.Contexte());
        ensuite.Garde = [](frmMain&) {};
        QVERIFY(ensuite.Charge({}));
        QCOMPARE(p.programme.messages.affiches.size(), std::size_t(1));
    }

    void positionRestauree_data() {
        QTest::addColumn<QStringList>("enregistre");
        QTest::addColumn<QRect>("attendu");
        QTest::newRow("nombres") << QStringList{"1500", "1500", "9750", "6000"} << QRect(100, 100, 650, 400);
        QTest::newRow("pas un nombre") << QStringList{"abc", "1500", "", "6000"} << QRect(67, 100, 433, 400);
    }
    void positionRestauree() {
        QFETCH(QStringList, enregistre);
        QFETCH(QRect, attendu);
        EnregistrePosition(enregistre);
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        QCOMPARE(QRect(p.fenetre->pos(), p.fenetre->size()), Attendu(*p.fenetre, attendu));
    }

    // Remembered off the screen (a monitor since unplugged), or with a size of nothing: the window comes
    // back whole on the screen, at its default size when its own is unusable.
    void positionRameneeSurLEcran_data() {
        QTest::addColumn<QStringList>("enregistre");
        QTest::addColumn<bool>("tailleParDefaut");
        QTest::newRow("loin à droite") << QStringList{"60000", "60000", "9000", "6000"} << false;
        QTest::newRow("loin à gauche") << QStringList{"-60000", "-9000", "9000", "6000"} << false;
        QTest::newRow("largeur nulle") << QStringList{"1500", "1500", "0", "0"} << true;
        QTest::newRow("plus grande que l'écran") << QStringList{"0", "0", "900000", "900000"} << false;
    }
    void positionRameneeSurLEcran() {
        QFETCH(QStringList, enregistre);
        QFETCH(bool, tailleParDefaut);
        EnregistrePosition(enregistre);
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect fenetre(p.fenetre->pos(), p.fenetre->size());
        QVERIFY2(ecran.contains(fenetre), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(fenetre.x()).arg(fenetre.y()).arg(fenetre.width()).arg(fenetre.height())));
        QVERIFY(p.fenetre->width() >= p.fenetre->minimumWidth());
        if (tailleParDefaut) QCOMPARE(p.fenetre->height(), 433);
    }

    // At the default size every item of the menu bar is in sight: no chevron hides any.
    void barreDeMenusEntiere() {
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.fenetre.get()));
        QMenuBar* barre = p.fenetre->menuBar();
        for (QAction* a : barre->actions())
            QVERIFY2(barre->rect().contains(barre->actionGeometry(a)), qPrintable(a->text()));
        auto* chevron = barre->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!chevron || !chevron->isVisible());
    }

    // A window that closes the window which opened it (the selection after the daily curve) leaves the
    // main window active, with the focus, so its access keys answer at once.
    void focusRenduALaFenetrePrincipale() {
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->DefinitOuverture(ItemMenu::Recherche, [](ContexteFenetres&, QWidget* proprietaire) {
            QDialog selection(proprietaire);
            QTimer::singleShot(0, &selection, [&selection] {
                QDialog courbe(&selection);
                QTimer::singleShot(0, &courbe, &QDialog::accept);
                courbe.exec();
                selection.accept();
            });
            selection.exec();
        });
        p.fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(p.fenetre.get()));
        p.fenetre->Action(ItemMenu::Recherche)->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(p.fenetre.get()));
        QVERIFY(p.fenetre->isActiveWindow());
        QVERIFY(QApplication::focusWidget() == p.fenetre.get() || p.fenetre->isAncestorOf(QApplication::focusWidget()));
    }

    // Qt's own dialogs speak French, and every window carries the program's icon.
    void traductionsEtIcone() {
        QVERIFY(InstalleTraductionsQt());
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:").startsWith(QStringLiteral("Voir dans")));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
        const QIcon icone = IconeProgramme();
        QVERIFY(!icone.isNull());
        QVERIFY(icone.availableSizes().contains(QSize(32, 32)));
    }

    void fermeture_data() {
        QTest::addColumn<int>("etat");
        QTest::addColumn<bool>("enregistre");
        QTest::newRow("normale") << int(Qt::WindowNoState) << true;
        QTest::newRow("agrandie") << int(Qt::WindowMaximized) << true;
        QTest::newRow("réduite") << int(Qt::WindowMinimized) << false;
    }
    void fermeture() {
        QFETCH(int, etat);
        QFETCH(bool, enregistre);
        const QStringList avant{"1500", "3000", "9000", "7500"};
        EnregistrePosition(avant);
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.fenetre.get()));
        p.fenetre->move(150, 120);
        p.fenetre->resize(640, 480);
        p.fenetre->setWindowState(Qt::WindowState(etat));
        QTest::qWait(20);
        const QRect vue(p.fenetre->pos(), p.fenetre->size());
        QVERIFY(p.fenetre->close());
        if (enregistre)
            QCOMPARE(PositionEnregistree(),
                     (QStringList{QString::number(vue.x() * 15), QString::number(vue.y() * 15),
                                  QString::number(vue.width() * 15), QString::number(vue.height() * 15)}));
        else
            QCOMPARE(PositionEnregistree(), avant);
    }

    // Closing the main window closes the windows still open over it.
    void fermetureFermeLesAutres() {
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->show();
        QWidget autre;
        autre.show();
        QVERIFY(p.fenetre->close());
        QVERIFY(!autre.isVisible());
    }

    void sortieDuProgrammeSansEnregistrer() {
        const QStringList avant{"1500", "3000", "9000", "7500"};
        EnregistrePosition(avant);
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->show();
        p.fenetre->move(300, 300);
        p.fenetre->findChild<QAction*>(QStringLiteral("MenuSortie"))->trigger();
        QCOMPARE(p.sorties, 1);
        p.fenetre->close();
        QCOMPARE(PositionEnregistree(), avant);
    }

    void barreDeMenus() {
        Principale p;
        QCOMPARE(Textes(p.fenetre->menuBar()->actions()),
                 (QStringList{"&Annuaire des ports", "&Recherche d'un port", "Courbe &Journalière", "&Calculs de marée",
                              "&Gestion de l'annuaire", "&Sortie du programme"}));
        const QMenu* calculs = p.fenetre->findChild<QMenu*>(QStringLiteral("MenuCalculs"));
        QVERIFY(calculs);
        QCOMPARE(Textes(calculs->actions()),
                 (QStringList{"Edition de &Tables de marée", "Calcul de &Hauteur d'eau",
                              "Hauteur d'eau &Supérieure à...", "Hauteur d'eau &Inférieure à..."}));
        // A window that is not connected leaves its item visible and disabled.
        QVERIFY(!p.fenetre->Action(ItemMenu::Recherche)->isEnabled());
        p.fenetre->DefinitOuverture(ItemMenu::Recherche, [](ContexteFenetres&, QWidget*) {});
        QVERIFY(p.fenetre->Action(ItemMenu::Recherche)->isEnabled());
        QVERIFY(p.fenetre->findChild<QAction*>(QStringLiteral("MenuSortie"))->isEnabled());

        const QStatusBar* barre = p.fenetre->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
        QVERIFY(barre);
        QCOMPARE(barre->findChild<QLabel*>()->text(), QStringLiteral("État"));
    }

    void courbeJournaliereModaleSurLaFenetre() {
        Principale p;
        p.programme.AjoutePortsExemple();
        p.programme.RendCourant("BREST");
        p.fenetre->DefinitOuverture(ItemMenu::Courbe, OuvreCourbe);
        p.fenetre->show();
        QWidget* proprietaire = nullptr;
        QString titre;
        QTimer::singleShot(0, [&] {
            QWidget* courbe = QApplication::activeModalWidget();
            if (!courbe) return;
            proprietaire = courbe->parentWidget();
            titre = courbe->windowTitle();
            courbe->close();
        });
        p.fenetre->Action(ItemMenu::Courbe)->trigger();
        QCOMPARE(titre, QStringLiteral("Courbe journalière"));
        QCOMPARE(proprietaire, static_cast<QWidget*>(p.fenetre.get()));
    }

    // At the window's design size Image1 is 785 x 529 pixels at (8, 0). With the planisphere of EcritPlanisphere a port sits at
    // x = (0.5 - longitude / 360) x 11775 twips and at mid-height; the 100-twip icon is centred on it.
    void iconeSuitLePortCourant() {
        Principale p;
        p.programme.AjoutePortsExemple();
        p.programme.RendCourant("BREST");
        EcritPlanisphere(p.programme);
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->resize(TailleTwips(11880, 8295) + QSize(0, p.fenetre->menuBar()->sizeHint().height() +
                                                                p.fenetre->statusBar()->height()));
        QCOMPARE(p.fenetre->Carte()->geometry(), QRect(8, 0, 785, 529));
        p.fenetre->ParametreCarte();
        QLabel* icone = p.fenetre->Icone();
        QVERIFY(icone->isVisibleTo(p.fenetre.get()));
        // BREST, 4°30' W: (0.5 - 4.5 / 360) x 11775 + 120 - 50 = 5810 twips; 3967.5 - 50 twips down.
        QCOMPARE(icone->pos(), QPoint(387, 261));
        QCOMPARE(icone->size(), QSize(7, 7));

        // A window opened from the menu makes another port current: on return the icon is on it.
        p.fenetre->DefinitOuverture(ItemMenu::Recherche,
                                    [&](ContexteFenetres&, QWidget*) { p.programme.RendCourant("PORT DIURNE"); });
        p.fenetre->Action(ItemMenu::Recherche)->trigger();
        // PORT DIURNE, 107°05' E: (0.5 + 107.0833 / 360) x 11775 + 70 = 9460 twips.
        QCOMPARE(icone->pos(), QPoint(631, 261));
    }

    // At the default size (6500 x 6500 twips) the whole map shows, in its own proportions.
    void laCarteEntiereTientDansLaFenetre() {
        Principale p;
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.fenetre.get()));
        const QRect carte = p.fenetre->Carte()->geometry();
        const QWidget* fond = p.fenetre->centralWidget();
        QVERIFY(carte.right() < fond->width());
        QVERIFY(carte.bottom() < fond->height());
        QVERIFY(qAbs(double(carte.width()) / carte.height() - 11775.0 / 7935.0) < 0.01);
    }

    void sansParametresDeCarteLIconeResteCachee() {
        Principale p;
        p.programme.AjoutePortsExemple();
        p.programme.RendCourant("BREST");
        QVERIFY(p.fenetre->Charge({}));
        p.fenetre->ParametreCarte();
        QVERIFY(!p.fenetre->Icone()->isVisibleTo(p.fenetre.get()));
        QVERIFY(p.fenetre->Carte()->pixmap().isNull());
    }

    void aideSurF1() {
        Principale p;
        RaccourciAide raccourci;
        qApp->installEventFilter(&raccourci);
        p.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.fenetre.get()));
        QString titre;
        QTimer::singleShot(0, [&] {
            auto* aide = qobject_cast<Aide*>(QApplication::activeModalWidget());
            if (!aide) return;
            titre = aide->Navigateur()->documentTitle();
            aide->close();
        });
        QTest::keyClick(p.fenetre.get(), Qt::Key_F1);
        qApp->removeEventFilter(&raccourci);
        QCOMPARE(titre, QStringLiteral("La fenêtre principale"));
    }

    // Every page of the help is reachable and no link leads nowhere.
    void liensDeLAide() {
        Aide aide;
        QStringList pages;
        for (QDirIterator it(QStringLiteral(":/aide")); it.hasNext();) pages << it.next().section(QLatin1Char('/'), -1);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        QStringList atteintes;
        const QRegularExpression lien(QStringLiteral("href=\"([^\"#:]+\\.html)\""));
        for (const QString& page : pages) {
            QFile f(QStringLiteral(":/aide/") + page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto m = lien.globalMatch(html); m.hasNext();) {
                const QString cible = m.next().captured(1);
                QVERIFY2(pages.contains(cible), qPrintable(page + QStringLiteral(" -> ") + cible));
                atteintes << cible;
            }
        }
        for (const QString& page : pages)
            if (page != QLatin1String("index.html")) QVERIFY2(atteintes.contains(page), qPrintable(page));
    }
};

QTEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
