// The printing of a result list: the printer message, an empty list, and the pages themselves read back
// from the PDF they make (title and lines at their places, further pages).
#include "ImprimeListe.h"

#include <QFile>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Impression.h"
#include "LecturePdf.h"
#include "MiseEnPageListe.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

using namespace vendrelle;
using vendrelle::essai::ContenuPdf;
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

    void ListeVideRienNiMessage() {
        ProgrammeDeTest p;
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("imprime.pdf"));
        p.imprimante = ImprimantePdf(pdf);
        ImprimeListe(p.Contexte(), nullptr, {});
        p.dialogues.reponse = dossier.filePath(QStringLiteral("enregistre.pdf"));
        EnregistreListePdf(p.Contexte(), nullptr, {}, "Essai");
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(p.dialogues.reponse));
        QVERIFY(p.messages.affiches.empty());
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

    // A list longer than a page goes on over further pages: same margin, same spacing, the first line of
    // each new page at the top margin, nothing under the bottom margin, nothing lost or reordered.
    void PagesSuivantes() {
        ProgrammeDeTest p;
        QTemporaryDir dossier;
        p.dialogues.reponse = dossier.filePath(QStringLiteral("longue.pdf"));
        const auto liste = ListeNumerotee(150);
        EnregistreListePdf(p.Contexte(), nullptr, liste, "Essai");
        QVERIFY(p.messages.affiches.empty());

        const ContenuPdf c = LitPdf(p.dialogues.reponse);
        QVERIFY(c.lu);
        QCOMPARE(c.pages, 3);
        QCOMPARE(int(c.lignes.size()), 151);
        const double pas = c.lignes[1].hauteurPoints + 11 * PointsParTwip;
        for (int i = 1; i <= 150; ++i) {
            const auto& l = c.lignes[i];
            QCOMPARE(l.texte, QStringLiteral("Ligne %1").arg(i));
            QVERIFY(std::abs(l.xPoints - 200 * PointsParTwip) < Tolerance);
            QVERIFY(l.yPoints + l.hauteurPoints <= c.hauteurPagePoints - MargeBasListeTwips * PointsParTwip + Tolerance);
            const auto& avant = c.lignes[i - 1];
            if (i > 1 && l.page == avant.page) QVERIFY(std::abs(l.yPoints - avant.yPoints - pas) < Tolerance);
            if (l.page != avant.page) {
                QCOMPARE(l.page, avant.page + 1);
                QVERIFY(std::abs(l.yPoints - 200 * PointsParTwip) < Tolerance);
            }
        }
    }
};

QTEST_MAIN(ImprimeListeTest)
#include "ImprimeListeTest.moc"
