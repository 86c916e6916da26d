// SPDX-License-Identifier: GPL-3.0-or-later
// The backup window: drives, messages and what each button leaves behind.
#include "Gestion.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "EtatApplication.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

// QtTest suite for the Gestion dialog. Each slot that opens a Gestion builds its own
// ProgrammeDeTest and LecteursFixes, so the slots share no drive list or scripted answers.
class GestionTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before every other slot.
    void initTestCase() {
        // Test mode points QStandardPaths' writable locations at test folders, away from the
        // user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void SansLecteurAmovibleOuvreSurLeLecteurCourantSansMessage() {
        ProgrammeDeTest p;
        QTemporaryDir courant;
        LecteursFixes lecteurs;
        // The list stays empty, so the current drive is all the dialog can open on.
        lecteurs.courant = {QStringLiteral("courant"), courant.path(), false};
        Gestion g(p.Contexte(), lecteurs);
        QVERIFY(g.OuvertureAcceptee());
        QCOMPARE(g.windowTitle(), QStringLiteral("Gestion de l'annuaire des marées"));
        QCOMPARE(g.LecteurChoisi(), courant.path());
        // Opening on a usable drive shows no message at all.
        QVERIFY(p.messages.affiches.empty());
    }

    void OuvreSurLePremierLecteurAmovible() {
        ProgrammeDeTest p;
        QTemporaryDir courant, cle;
        LecteursFixes lecteurs;
        lecteurs.courant = {QStringLiteral("courant"), courant.path(), false};
        // The key comes first and the current drive second, and the dialog opens on the key.
        lecteurs.liste = {{QStringLiteral("clé"), cle.path(), true}, lecteurs.courant};
        Gestion g(p.Contexte(), lecteurs);
        QCOMPARE(g.LecteurChoisi(), cle.path());
    }

    void LecteurVideDemandeRecommencerOuAnnuler() {
        ProgrammeDeTest p;
        QTemporaryDir courant;
        LecteursFixes lecteurs;
        lecteurs.courant = {QStringLiteral("courant"), courant.path(), false};
        // This removable entry points at a path that does not exist, so the check made at opening
        // finds it invalid or empty.
        lecteurs.liste = {lecteurs.courant, {QStringLiteral("vide"), QStringLiteral("/media/absent-vendrelle"), true}};
        // Opening on the empty drive: Retry keeps the window, back on the current drive.
        p.messages.reponses = {ReponseMessage::Recommencer};
        // The message shown by the constructor takes its answer from the queue set just above.
        Gestion g(p.Contexte(), lecteurs);
        QVERIFY(g.OuvertureAcceptee());
        QCOMPARE(p.messages.DernierTexte(), QStringLiteral("Vous avez spécifié un lecteur invalide ou vide!"));
        QCOMPARE(p.messages.affiches.back().boutons, BoutonsMessage::RecommencerAnnuler);
        // After Retry, the choice falls back on lecteurs.courant.
        QCOMPARE(g.LecteurChoisi(), courant.path());

        // Cancel while opening: the window does not open.
        p.messages.reponses = {ReponseMessage::Annuler};
        // A second dialog with the same drives replays the opening, this time with Cancel queued.
        Gestion refusee(p.Contexte(), lecteurs);
        QVERIFY(!refusee.OuvertureAcceptee());
    }

    void SauvegarderPuisChargerUnLecteurSansListe() {
        ProgrammeDeTest p;
        // Gives the program's directory ports, so the save has something to write.
        p.AjoutePortsExemple();
        QTemporaryDir courant, cle, vide;
        LecteursFixes lecteurs;
        lecteurs.courant = {QStringLiteral("courant"), courant.path(), false};
        // Both listed drives exist and are flagged true, but only cle, first in the list, receives
        // the save.
        lecteurs.liste = {{QStringLiteral("clé"), cle.path(), true}, {QStringLiteral("vide"), vide.path(), true}};

        Gestion g(p.Contexte(), lecteurs);
        g.show();
        // Command1 saves on the chosen drive (the key), then accepts and closes the dialog.
        QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(g.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(cle.path() + QStringLiteral("/ListePort.Dat")));

        Gestion h(p.Contexte(), lecteurs);
        h.show();
        // Index 1 selects the empty drive "vide".
        h.findChild<QComboBox*>(QStringLiteral("Drive1"))->setCurrentIndex(1);
        // The answer is queued before the click because the refusal is shown during the click
        // itself.
        p.messages.reponses = {ReponseMessage::Recommencer};
        QTest::mouseClick(h.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(p.messages.DernierTexte(), QStringLiteral("Le lecteur spécifié ne contient pas de liste de ports!"));
        QVERIFY(h.isVisible());
        p.messages.reponses = {ReponseMessage::Annuler};
        QTest::mouseClick(h.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // Cancel closes the dialog and sets the chosen drive back to the current one.
        QVERIFY(!h.isVisible());
        QCOMPARE(h.LecteurChoisi(), courant.path());
    }

    // "&Charger" says what the drive holds and what is replaced, and only a deliberate Yes loads:
    // Return answers No and leaves the program's directory as it was.
    void ChargerDemandeDAbordEtEntreeNeChargeRien() {
        ProgrammeDeTest source;
        source.AjoutePortsExemple();
        QTemporaryDir courant, cle;
        // The backup is written by a separate program holding the three example ports.
        QVERIFY(SauvegardeAnnuaire(source.Etat().CheminRepertoire(), cle.path().toStdString()).ok);
        ProgrammeDeTest p;
        // The program under test starts with a single port, which is why the question speaks of
        // replacing 1 port.
        QVERIFY(p.Etat().Repertoire().InserePrincipal(ProgrammeDeTest::PortDiurne()).ok);
        LecteursFixes lecteurs;
        lecteurs.courant = {QStringLiteral("courant"), courant.path(), false};
        lecteurs.liste = {{QStringLiteral("clé"), cle.path(), true}};

        Gestion g(p.Contexte(), lecteurs);
        g.show();
        // entreeSeule stands for pressing Return, which takes the question's default button, No.
        p.messages.entreeSeule = true;
        QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // Exactly one message: the question; no refusal or confirmation follows it.
        QCOMPARE(p.messages.affiches.size(), std::size_t(1));
        const MessagerieScriptee::Message& question = p.messages.affiches.back();
        QCOMPARE(question.boutons, BoutonsMessage::OuiNon);
        QCOMPARE(question.parDefaut, ReponseMessage::Non);
        // The counts come from the backup: 2 principal and 1 secondary port make 3.
        QVERIFY(question.texte.contains(QStringLiteral("un annuaire de 3 ports (2 ports principaux et 1 port rattaché)")));
        QVERIFY(question.texte.contains(QStringLiteral("remplacera l'annuaire actuel de 1 port")));
        QVERIFY(g.isVisible());
        QCOMPARE(p.Etat().Repertoire().NombrePorts(), 1);

        p.messages.entreeSeule = false;
        p.messages.reponses = {ReponseMessage::Oui};
        QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(g.result(), int(QDialog::Accepted));
        // After Yes, the directory holds the backup's 3 ports in place of the single one.
        QCOMPARE(p.Etat().Repertoire().NombrePorts(), 3);
    }

    void LaListeNeProposeNiLaRacineNiUnDisqueFixe() {
        // Only /mnt/sd (flag set) and the entry under /media are expected back. The root is
        // dropped even with the flag set, and /boot/efi and /mnt/donnees are dropped without it.
        const std::vector<VolumeMonte> volumes = {
            {QStringLiteral("/"), QStringLiteral("racine"), false},
            {QStringLiteral("/boot/efi"), QString(), false},
            {QStringLiteral("/mnt/donnees"), QString(), false},
            {QStringLiteral("/mnt/sd"), QStringLiteral("CARTE"), true},
            {QStringLiteral("/media/marin/CLE"), QStringLiteral("CLE"), false},
            {QStringLiteral("/"), QStringLiteral("racine amovible"), true},
        };
        std::vector<QString> racines;
        // The home folder passed as the second argument is expected last in the list.
        for (const Lecteur& l : LecteursProposes(volumes, QStringLiteral("/home/marin"))) racines.push_back(l.racine);
        QCOMPARE(racines, (std::vector<QString>{QStringLiteral("/mnt/sd"), QStringLiteral("/media/marin/CLE"),
                                                QStringLiteral("/home/marin")}));
        // Without a removable medium, only the home folder.
        const auto seul = LecteursProposes({volumes[0], volumes[2]}, QStringLiteral("/home/marin"));
        // volumes[0] and volumes[2] are the root and a fixed disk, and both are dropped.
        QCOMPARE(seul.size(), std::size_t(1));
        QCOMPARE(seul[0].designation, QStringLiteral("Dossier personnel (/home/marin)"));
        QCOMPARE(LecteursSysteme().LecteurCourant().racine, QDir::homePath());
    }
};

// QTEST_MAIN supplies a main that creates the application and runs each slot. The moc include is
// required because this Q_OBJECT class is defined in the .cpp.
QTEST_MAIN(GestionTest)
#include "GestionTest.moc"
