// SPDX-License-Identifier: GPL-3.0-or-later
// The printed tide table as it comes out: read back from the PDF with the positions of its words
// (pdftotext -bbox) and of its pictures (pdftoppm), through the monthly window's buttons and the
// command line's entry point.
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Ephemeride.h"
#include "EtatApplication.h"
#include "Impression.h"
#include "MiseEnPageTableMaree.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"
#include "TableMaree.h"

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

// PDF points are twips / 20.
constexpr double TwipsParPoint = 20;
constexpr double Tolerance = 0.6;  // points

struct Mot {
    QString texte;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // twips
};

std::vector<Mot> MotsDuPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression mot(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Mot> mots;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        mots.push_back({m.captured(5), m.captured(1).toDouble() * TwipsParPoint,
                        m.captured(2).toDouble() * TwipsParPoint, m.captured(3).toDouble() * TwipsParPoint,
                        m.captured(4).toDouble() * TwipsParPoint});
    }
    return mots;
}

bool Pres(double a, double b) {
    return std::abs(a - b) <= Tolerance * TwipsParPoint;
}

// The word `texte` whose top-left corner is at (x, y) twips, if any.
const Mot* MotA(const std::vector<Mot>& mots, const QString& texte, double x, double y) {
    for (const Mot& m : mots)
        if (m.texte == texte && Pres(m.xMin, x) && Pres(m.yMin, y)) return &m;
    return nullptr;
}

bool OutilsPoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every moon picture a plain red square, so the rendered page shows where each one landed.
void LunesRouges(const std::filesystem::path& images) {
    QImage rouge(16, 16, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    for (int n = 0; n <= 28; ++n)
        rouge.save(QString::fromStdString((images / "").string()) +
                       QStringLiteral("Lune%1.bmp").arg(n, 2, 10, QLatin1Char('0')),
                   "BMP");
}

struct Montage {
    explicit Montage(Date premierDuMois, const std::string& port = "BREST") {
        prog.AjoutePortsExemple();
        prog.RendCourant(port);
        prog.Etat().DateCourante = premierDuMois;
        prog.Etat().DecomposeDateCourante();
    }
    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
    ProgrammeDeTest prog;
    QTemporaryDir dossier;
};

void Clique(fenetres::Ephemeride& f, const char* bouton) {
    QTest::mouseClick(f.findChild<QPushButton*>(bouton), Qt::LeftButton);
}

}  // namespace

class TableMareeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
        if (!OutilsPoppler()) QSKIP("pdftotext (poppler-utils) is needed to read the page back");
    }

    // A 28-day and a 31-day month printed through "&Imprimer": every day in its row and block, the
    // day numbers right-aligned at their stated x, the four extremes of day 1 on their stated lines.
    void pageDuMois_data() {
        QTest::addColumn<int>("annee");
        QTest::addColumn<int>("mois");
        QTest::addColumn<int>("jours");
        QTest::newRow("février 2023") << 2023 << 2 << 28;
        QTest::newRow("mars 2024") << 2024 << 3 << 31;
    }
    void pageDuMois() {
        QFETCH(int, annee);
        QFETCH(int, mois);
        QFETCH(int, jours);
        Montage m({annee, mois, 1});
        const QString pdf = m.Chemin(QStringLiteral("table.pdf"));
        m.prog.imprimante = ImprimantePdf(pdf);
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        Clique(f, "Command1");
        QVERIFY(m.prog.messages.affiches.empty());
        const std::vector<Mot> mots = MotsDuPdf(pdf);
        QVERIFY(!mots.empty());

        for (int d = 1; d <= jours + 1; ++d) {
            const bool gauche = d <= 15;
            const int r = gauche ? d - 1 : d - 16;
            const QString numero = QString::number(d);
            const double x = (gauche ? 1330 : 6490) - 65 * numero.size();
            const Mot* mot = MotA(mots, numero, x, 1300 + 960 * r);
            if (d <= jours)
                QVERIFY2(mot, qPrintable(QStringLiteral("jour %1").arg(d)));
            else
                QVERIFY2(!mot, "no row beyond the month");
        }
        QVERIFY(MotA(mots, QStringLiteral("7"), 1265, 1300 + 960 * 6));
        QVERIFY(MotA(mots, QStringLiteral("23"), 6360, 1300 + 960 * 7));

        // Day 1 has four extremes in both months (checked on the month the window computed).
        const vendrelle::Ephemeride& calcul = f.Mois();
        QCOMPARE(calcul.Cellules.front().Lignes.size(), size_t(4));
        const double y[4] = {870, 1110, 1350, 1590};
        for (int k = 0; k < 4; ++k) {
            const LigneImpression& l = calcul.Cellules.front().Lignes[size_t(k)];
            QVERIFY2(MotA(mots, QString::fromStdString(l.Nature), 1950, y[k]), qPrintable(QString::number(k)));
            QVERIFY(MotA(mots, QString::fromStdString(l.Heure.substr(0, 2)), 2650, y[k]));
            // The height's sign character is a space, so the digits start one space to the right.
            const QString metres = QString::fromStdString(l.Hauteur).trimmed().section(' ', 0, 0);
            bool hauteur = false;
            for (const Mot& mot : mots)
                hauteur |= mot.texte == metres && mot.xMin > 3400 && mot.xMin < 3550 && Pres(mot.yMin, y[k]);
            QVERIFY(hauteur);
            const QString coef = QString::fromStdString(l.Coef).trimmed();
            bool coefTrouve = coef.isEmpty();
            for (const Mot& mot : mots)
                coefTrouve |= mot.texte == coef && mot.xMin >= 4310 && mot.xMax < 4740 && Pres(mot.yMin, y[k]);
            QVERIFY(coefTrouve);
        }

        // The title, centred on the page.
        const QString port = QStringLiteral("BREST;");
        const auto titre = std::find_if(mots.begin(), mots.end(), [&](const Mot& m) { return m.texte == port; });
        QVERIFY(titre != mots.end());
        QVERIFY(Pres(titre->yMin, 150));
        const auto fin = std::find_if(mots.begin(), mots.end(),
                                      [](const Mot& m) { return m.texte.endsWith(QStringLiteral("00Min")); });
        QVERIFY(fin != mots.end());
        QVERIFY(std::abs((titre->xMin + fin->xMax) / 2 - 11906 / 2.0) < 600);
    }

    // The title is centred on its printed width; a long port name is brought down in size so that it
    // starts no further left than the grid and is printed whole.
    void titreCentreEtEntier_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("court") << "BREST";
        QTest::newRow("long") << "WACCASASSA RIVER NR GULF HAMMOCK FLA";
    }
    void titreCentreEtEntier() {
        QFETCH(QString, nom);
        Montage m({2026, 9, 1});
        Port port = m.prog.Etat().PortCourant;
        port.NomPort = nom.toStdString();
        const QString pdf = m.Chemin(QStringLiteral("titre.pdf"));
        const Statut s = ImprimeTableMareePdf(port, 2026, 9, m.prog.Etat().Dossiers(), pdf.toStdString());
        QVERIFY2(s.ok, s.message.c_str());
        std::vector<Mot> titre;
        for (const Mot& mot : MotsDuPdf(pdf))
            if (mot.yMax < 840) titre.push_back(mot);
        QVERIFY(!titre.empty());
        QStringList mots;
        double gauche = 1e9, droite = -1e9;
        for (const Mot& mot : titre) {
            mots << mot.texte;
            gauche = std::min(gauche, mot.xMin);
            droite = std::max(droite, mot.xMax);
        }
        QCOMPARE(mots.join(QLatin1Char(' ')), nom + QStringLiteral("; SEPTEMBRE 2026 G.M.T.+01Heures 00Min"));
        QVERIFY2(gauche >= MargeTitreTableTwips - Tolerance * TwipsParPoint, qPrintable(QString::number(gauche)));
        QVERIFY2(droite <= 11906 - MargeTitreTableTwips + Tolerance * TwipsParPoint, qPrintable(QString::number(droite)));
        QVERIFY2(std::abs((gauche + droite) / 2 - 11906 / 2.0) < 3 * TwipsParPoint,
                 qPrintable(QStringLiteral("%1 .. %2").arg(gauche).arg(droite)));
    }

    // Each moon picture fills its own cell, in both blocks.
    void lunesDansLeursCellules() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is needed");
        Montage m({2024, 3, 1});
        LunesRouges(m.prog.Etat().CheminImages());
        const QString pdf = m.Chemin(QStringLiteral("table.pdf"));
        m.prog.imprimante = ImprimantePdf(pdf);
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        Clique(f, "Command1");
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                             QStringLiteral("-singlefile"), pdf, m.Chemin(QStringLiteral("page"))});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        const QImage page(m.Chemin(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        const auto pixel = [&](double xTwips, double yTwips) {
            return page.pixelColor(int(xTwips / 20), int(yTwips / 20));
        };
        // Within a step of the colour conversions of the PDF and its rendering.
        const auto rouge = [](const QColor& c) { return c.red() > 230 && c.green() < 25 && c.blue() < 25; };
        const auto blanc = [](const QColor& c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; };
        for (int d : {1, 15, 16, 31}) {
            const double x = d <= 15 ? 4748 : 9906, haut = 848 + 960 * (d <= 15 ? d - 1 : d - 16);
            for (double dx : {40.0, 472.0, 900.0})
                for (double dy : {40.0, 472.0, 900.0})
                    QVERIFY2(rouge(pixel(x + dx, haut + dy)), qPrintable(QString::number(d)));
        }
        // Outside the cells: the paper, and the coefficient column stays clear of the pictures.
        QVERIFY(blanc(pixel(4600, 848 + 472)));
        QVERIFY(blanc(pixel(9906 + 472, 848 + 960 * 16 + 472)));
    }

    // "Enregistrer en PDF" writes the page "&Imprimer" prints; a cancelled dialog writes nothing;
    // a file that cannot be written is said so.
    void enregistrementPdf() {
        Montage m({2024, 3, 1}, "LE CONQUET");
        const QString imprime = m.Chemin(QStringLiteral("imprime.pdf"));
        const QString enregistre = m.Chemin(QStringLiteral("enregistre.pdf"));
        m.prog.imprimante = ImprimantePdf(imprime);
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        Clique(f, "Command1");

        m.prog.dialogues.reponse.clear();
        Clique(f, "Command3");
        QVERIFY(!QFileInfo::exists(enregistre));
        QVERIFY(m.prog.messages.affiches.empty());

        m.prog.dialogues.reponse = enregistre;
        Clique(f, "Command3");
        QVERIFY(m.prog.messages.affiches.empty());
        const std::vector<Mot> a = MotsDuPdf(imprime), b = MotsDuPdf(enregistre);
        QVERIFY(!a.empty());
        QCOMPARE(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(b[i].texte, a[i].texte);
            QVERIFY(Pres(b[i].xMin, a[i].xMin) && Pres(b[i].yMin, a[i].yMin));
        }

        m.prog.dialogues.reponse = m.Chemin(QStringLiteral("dossier absent/table.pdf"));
        Clique(f, "Command3");
        QCOMPARE(m.prog.messages.affiches.size(), size_t(1));
        QCOMPARE(m.prog.messages.DernierTexte(), QString::fromUtf8(MessageTablePdfNonEnregistree));
        QCOMPARE(m.prog.messages.affiches.front().icone, IconeMessage::Exclamation);
    }

    // `maree table`: the same page from the port and the month alone.
    void ligneDeCommande() {
        Montage m({2024, 3, 1});
        const QString imprime = m.Chemin(QStringLiteral("imprime.pdf"));
        m.prog.imprimante = ImprimantePdf(imprime);
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        Clique(f, "Command1");

        const QString commande = m.Chemin(QStringLiteral("commande.pdf"));
        const Statut s =
            ImprimeTableMareePdf(m.prog.Etat().PortCourant, 2024, 3, m.prog.Etat().Dossiers(), commande.toStdString());
        QVERIFY2(s.ok, s.message.c_str());
        const std::vector<Mot> a = MotsDuPdf(imprime), b = MotsDuPdf(commande);
        QCOMPARE(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) QCOMPARE(b[i].texte, a[i].texte);

        const Statut echec = ImprimeTableMareePdf(m.prog.Etat().PortCourant, 2024, 3, m.prog.Etat().Dossiers(),
                                                  m.Chemin(QStringLiteral("absent/x.pdf")).toStdString());
        QVERIFY(!echec.ok);
        QVERIFY(!echec.message.empty());
    }

    // The `maree` program itself, which has no Qt application of its own.
    void programmeMaree() {
        Montage m({2024, 3, 1});
        const QString imprime = m.Chemin(QStringLiteral("imprime.pdf"));
        m.prog.imprimante = ImprimantePdf(imprime);
        fenetres::Ephemeride f(m.prog.Contexte());
        f.show();
        Clique(f, "Command1");

        const QString commande = m.Chemin(QStringLiteral("maree.pdf"));
        QProcess maree;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        maree.setProcessEnvironment(environnement);
        maree.start(
            QStringLiteral(MAREE_EXECUTABLE),
            {QStringLiteral("table"), QStringLiteral("BREST"), QStringLiteral("2024-03"), QStringLiteral("--pdf"),
             commande, QStringLiteral("--dossier"), QString::fromStdString(m.prog.Dossier().string())});
        QVERIFY(maree.waitForFinished(60000));
        QCOMPARE(maree.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(maree.readAllStandardError()), QString());
        const std::vector<Mot> a = MotsDuPdf(imprime), b = MotsDuPdf(commande);
        QVERIFY(!a.empty());
        QCOMPARE(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) QCOMPARE(b[i].texte, a[i].texte);

        // A file that cannot be written: the program's own French message alone, whatever the toolkit
        // would have said (no runtime folder, a painter that could not start).
        environnement.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        maree.setProcessEnvironment(environnement);
        maree.start(QStringLiteral(MAREE_EXECUTABLE),
                    {QStringLiteral("table"), QStringLiteral("BREST"), QStringLiteral("2024-03"), QStringLiteral("--pdf"),
                     m.Chemin(QStringLiteral("absent/x.pdf")), QStringLiteral("--dossier"),
                     QString::fromStdString(m.prog.Dossier().string())});
        QVERIFY(maree.waitForFinished(60000));
        QVERIFY(maree.exitCode() != 0);
        const QStringList erreurs =
            QString::fromUtf8(maree.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs.front().contains(QString::fromUtf8(MessageTablePdfNonEnregistree)), qPrintable(erreurs.front()));
    }
};

QTEST_MAIN(TableMareeTest)
#include "TableMareeTest.moc"
