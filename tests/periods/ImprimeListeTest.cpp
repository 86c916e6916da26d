// SPDX-License-Identifier: GPL-3.0-or-later
// The printing of a result list: the printer message, an empty list, and the pages themselves read back
// from the PDF they make (title and lines at their places, further pages).
#include "ImprimeListe.h"

#include <QFile>
#include <algorithm>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Impression.h"
#include "HauteurdOLignes.h"
#include "LecturePdf.h"
#include "MiseEnPageListe.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::essai::ContenuPdf;
using vendrelle::essai::LignePdf;
using vendrelle::essai::LitPdf;
using vendrelle::test::ProgrammeDeTest;

namespace {
constexpr double PointsParTwip = 1.0 / 20.0;
constexpr double Tolerance = 0.05;  // points: pdftotext rounds its boxes

std::vector<std::string> ListeNumerotee(int nombre) {
    std::vector<std::string> liste{"BREST", "G.M.T.+01Heures 00Min"};
    for (int i = 1; i <= nombre; ++i) liste.push_back("Ligne " + std::to_string(i));
    return liste;
}
}  // namespace

class ImprimeListeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    void SansImprimanteLeMessageEtRienDImprime() {
        ProgrammeDeTest p;
        ImprimeListe(p.Contexte(), nullptr, ListeNumerotee(3));
        QCOMPARE(p.messages.affiches.size(), size_t(1));
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessagePasDImprimante));
        QCOMPARE(p.messages.affiches.back().icone, IconeMessage::Exclamation);
        QCOMPARE(p.messages.affiches.back().boutons, BoutonsMessage::Ok);
    }

    // Before any list is computed: without a printer the printer message comes first; with one, the user
    // learns there is nothing to print yet. Saving says there is nothing to save yet. Nothing is written.
    void ListeVideLeDit() {
        ProgrammeDeTest p;
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("imprime.pdf"));
        ImprimeListe(p.Contexte(), nullptr, {});
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessagePasDImprimante));
        p.imprimante = ImprimantePdf(pdf);
        ImprimeListe(p.Contexte(), nullptr, {});
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessageRienAImprimer));
        p.dialogues.reponse = dossier.filePath(QStringLiteral("enregistre.pdf"));
        EnregistreListePdf(p.Contexte(), nullptr, {}, "Essai.pdf");
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessageRienAEnregistrer));
        QCOMPARE(p.messages.affiches.size(), size_t(3));
        for (const auto& m : p.messages.affiches) QCOMPARE(m.icone, IconeMessage::Exclamation);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(p.dialogues.reponse));
    }

    // A file that cannot be written is said so, never passed over as saved.
    void PdfImpossibleAEcrire() {
        ProgrammeDeTest p;
        p.dialogues.reponse = QStringLiteral("/dossier-absent-vendrelle/liste.pdf");
        EnregistreListePdf(p.Contexte(), nullptr, ListeNumerotee(3), "Essai");
        QCOMPARE(p.messages.affiches.size(), size_t(1));
        QCOMPARE(p.messages.DernierTexte(), QString::fromUtf8(MessagePdfNonEnregistre));
        QVERIFY(!QFile::exists(p.dialogues.reponse));
    }

    // Title at (200, 200) twips in 16-point bold; each line 11 twips under the bottom of the one above,
    // blank lines keeping their place.
    void TitreEtLignesAuxPositionsDites() {
        ProgrammeDeTest p;
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("liste.pdf"));
        p.imprimante = ImprimantePdf(pdf);
        ImprimeListe(p.Contexte(), nullptr, {"BREST", "G.M.T.+01Heures 00Min", "MARDI, 05 MARS 2024", " ", "Ligne après un blanc"});
        QVERIFY(p.messages.affiches.empty());

        const ContenuPdf c = LitPdf(pdf);
        QVERIFY(c.lu);
        QCOMPARE(c.pages, 1);
        QCOMPARE(int(c.lignes.size()), 3);
        QCOMPARE(c.lignes[0].texte, QStringLiteral("BREST G.M.T.+01Heures 00Min"));
        QCOMPARE(c.lignes[1].texte, QStringLiteral("MARDI, 05 MARS 2024"));
        QCOMPARE(c.lignes[2].texte, QStringLiteral("Ligne après un blanc"));
        for (const auto& l : c.lignes) QVERIFY2(std::abs(l.xPoints - 200 * PointsParTwip) < Tolerance, qPrintable(l.texte));
        QVERIFY(std::abs(c.lignes[0].yPoints - 200 * PointsParTwip) < Tolerance);
        // Boxes in proportion to the sizes: 16 points for the title, 10 for the lines.
        QVERIFY(std::abs(c.lignes[0].hauteurPoints / c.lignes[1].hauteurPoints - 1.6) < 0.01);
        const double pas = c.lignes[1].hauteurPoints + 11 * PointsParTwip;
        QVERIFY(std::abs(c.lignes[1].yPoints - (c.lignes[0].yPoints + c.lignes[0].hauteurPoints + 11 * PointsParTwip)) < Tolerance);
        QVERIFY(std::abs(c.lignes[2].yPoints - (c.lignes[1].yPoints + 2 * pas)) < Tolerance);

        QProcess pdffonts;
        pdffonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(pdffonts.waitForFinished(60000));
        const QString polices = QString::fromUtf8(pdffonts.readAllStandardOutput());
        QVERIFY2(polices.contains(QStringLiteral("Bold")), qPrintable(polices));
    }

    // A list longer than a page goes on over further pages: same margin and spacing, nothing under the
    // bottom margin, nothing lost or reordered; each page after the first opens with the title again.
    void PagesSuivantes() {
        ProgrammeDeTest p;
        QTemporaryDir dossier;
        p.dialogues.reponse = dossier.filePath(QStringLiteral("longue.pdf"));
        const auto liste = ListeNumerotee(150);
        EnregistreListePdf(p.Contexte(), nullptr, liste, "Essai.pdf");
        QVERIFY(p.messages.affiches.empty());

        const ContenuPdf c = LitPdf(p.dialogues.reponse);
        QVERIFY(c.lu);
        QCOMPARE(c.pages, 3);
        const double pas = c.lignes[1].hauteurPoints + 11 * PointsParTwip;
        int attendue = 1;
        const LignePdf* avant = nullptr;
        for (const LignePdf& l : c.lignes) {
            if (!l.texte.startsWith(QStringLiteral("Ligne "))) continue;
            QCOMPARE(l.texte, QStringLiteral("Ligne %1").arg(attendue++));
            QVERIFY(std::abs(l.xPoints - 200 * PointsParTwip) < Tolerance);
            QVERIFY(l.yPoints + l.hauteurPoints <= c.hauteurPagePoints - MargeBasListeTwips * PointsParTwip + Tolerance);
            if (avant && l.page == avant->page) QVERIFY(std::abs(l.yPoints - avant->yPoints - pas) < Tolerance);
            avant = &l;
        }
        QCOMPARE(attendue, 151);
        for (int page = 0; page < 3; ++page) {
            const auto premiere = std::find_if(c.lignes.begin(), c.lignes.end(), [&](const LignePdf& l) { return l.page == page; });
            QVERIFY(premiere != c.lignes.end());
            QCOMPARE(premiere->texte, QStringLiteral("BREST G.M.T.+01Heures 00Min"));
            QVERIFY(std::abs(premiere->yPoints - 200 * PointsParTwip) < Tolerance);
        }
    }

    // Heights every 5 minutes over 48 hours: every page after the first repeats the port and its time, the
    // day its lines belong to, and carries « page N / M » at its foot, to the right.
    void EnTetesDesPagesDUneLongueListe() {
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        QTemporaryDir dossier;
        p.dialogues.reponse = dossier.filePath(QStringLiteral("hauteurs.pdf"));
        DemandeHauteurs demande;
        demande.origine = Date{2024, 3, 5};
        demande.incrementMinutes = 5;
        demande.dureeHeures = 48;
        const std::vector<std::string> liste = ListeHauteurs(p.Etat().PortCourant, demande);
        EnregistreListePdf(p.Contexte(), nullptr, liste, "hauteurs.pdf");
        QVERIFY(p.messages.affiches.empty());

        const ContenuPdf c = LitPdf(p.dialogues.reponse);
        QVERIFY(c.lu);
        QVERIFY(c.pages >= 3);
        const QString titre = QString::fromStdString(TitreListe(liste));
        QString jour;
        int hauteurs = 0;
        for (int page = 0; page < c.pages; ++page) {
            std::vector<const LignePdf*> lignes;
            for (const LignePdf& l : c.lignes)
                if (l.page == page) lignes.push_back(&l);
            QVERIFY(lignes.size() > 3);
            QCOMPARE(lignes.front()->texte, titre);
            const LignePdf* pied = *std::max_element(lignes.begin(), lignes.end(),
                                                     [](const LignePdf* a, const LignePdf* b) { return a->yPoints < b->yPoints; });
            QCOMPARE(pied->texte, QStringLiteral("page %1 / %2").arg(page + 1).arg(c.pages));
            QVERIFY(pied->xPoints > 11906 * PointsParTwip / 2);
            if (page > 0) {
                // Under the title: the heading of the day the page goes on with, or the new day's own.
                QVERIFY2(EstEnteteJour(lignes[1]->texte.toStdString()), qPrintable(lignes[1]->texte));
                if (lignes[2]->texte.contains(QStringLiteral(" h "))) QCOMPARE(lignes[1]->texte, jour);
            }
            for (const LignePdf* l : lignes) {
                if (EstEnteteJour(l->texte.toStdString())) jour = l->texte;
                if (l->texte.contains(QStringLiteral(" h "))) ++hauteurs;
            }
        }
        QCOMPARE(hauteurs, 48 * 60 / 5);
    }
};

QTEST_MAIN(ImprimeListeTest)
#include "ImprimeListeTest.moc"
