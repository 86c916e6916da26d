// SPDX-License-Identifier: GPL-3.0-or-later
// The date frame and the two pickers: the clamping of the day when the month or the year moves, the
// ranges of the bars, the guard of the load step, and what each picker hands on.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "CadreDate.h"
#include "Courbe.h"
#include "EtatApplication.h"
#include "FenetreCalendrier.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"
#include "Selection_Mois.h"

// Registers Date with Qt's meta-type system so that addColumn<Date> and QFETCH(Date, ...) accept
// it in the data-driven test below.
Q_DECLARE_METATYPE(vendrelle::Date)

using namespace vendrelle;
using vendrelle::test::ProgrammeDeTest;

namespace {

// Looks a control up by its objectName. A missing name stops the whole run with qFatal, so a
// renamed control in a window fails loudly instead of dereferencing null in the checks.
template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
    T* c = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("contrôle absent : %s", nom);
    return c;
}

QString Texte(QWidget& f, const char* nom) {
    return Controle<QLineEdit>(f, nom)->text();
}
QScrollBar* Barre(QWidget& f, const char* nom) {
    return Controle<QScrollBar>(f, nom);
}

// DateCourante alone is not enough: DecomposeDateCourante refreshes the split fields (year, month,
// day) that calendrierRemetLaDate checks. The windows read this state when they are built, so
// tests call this before constructing them.
void RendDateCourante(EtatApplication& etat, Date d) {
    etat.DateCourante = d;
    etat.DecomposeDateCourante();
}

}  // namespace

class CadreDateTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot; test mode keeps QStandardPaths away from the user's real
    // folders.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
    }

    // Each row moves one bar from a starting date. For example, 31 January 2023 moved to February
    // has only 28 days, so the day comes down to 28, while 2024 allows 29. 29 February 2000 moved
    // to 1900 gives 28, since 1900 is not a leap year. 15 March to February keeps 15 but the day
    // bar's maximum becomes 29.
    void bornageDuJour_data() {
        QTest::addColumn<Date>("depart");
        QTest::addColumn<QString>("barre");  // the bar the user moves
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("jour");  // the day afterwards
        QTest::addColumn<int>("maximumJour");
        QTest::addColumn<QString>("enLettres");
        QTest::newRow("31 janvier 2023 vers février")
            << Date{2023, 1, 31} << "HScroll2" << 2 << 28 << 28 << "mardi, 28 février 2023";
        QTest::newRow("31 janvier 2024 vers février")
            << Date{2024, 1, 31} << "HScroll2" << 2 << 29 << 29 << "jeudi, 29 février 2024";
        QTest::newRow("29 février 2024 vers 2023")
            << Date{2024, 2, 29} << "HScroll3" << 2023 << 28 << 28 << "mardi, 28 février 2023";
        QTest::newRow("29 février 2000 vers 1900")
            << Date{2000, 2, 29} << "HScroll3" << 1900 << 28 << 28 << "mercredi, 28 février 1900";
        QTest::newRow("30 avril vers mai") << Date{2024, 4, 30} << "HScroll2" << 5 << 30 << 31 << "jeudi, 30 mai 2024";
        QTest::newRow("15 mars vers février")
            << Date{2024, 3, 15} << "HScroll2" << 2 << 15 << 29 << "jeudi, 15 février 2024";
    }
    // After the move, the day must agree everywhere: in the frame's fields, in Text2, in the day
    // bar's value and range, and in the long text. The moved bar's own text must show the new
    // position, and the load guard must be back at "MilieuDate".
    void bornageDuJour() {
        QFETCH(Date, depart);
        QFETCH(QString, barre);
        QFETCH(int, position);
        QFETCH(int, jour);
        QFETCH(int, maximumJour);
        QFETCH(QString, enLettres);
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), depart);
        Calendrier calendrier(p.Contexte());
        Barre(calendrier, barre.toLatin1().constData())->setValue(position);

        QCOMPARE(calendrier.Cadre().Champs.Jour, std::int16_t(jour));
        QCOMPARE(Texte(calendrier, "Text2"), QString::number(jour));
        QCOMPARE(Barre(calendrier, "HScroll1")->minimum(), 1);
        QCOMPARE(Barre(calendrier, "HScroll1")->maximum(), maximumJour);
        QCOMPARE(Barre(calendrier, "HScroll1")->value(), jour);
        QCOMPARE(Texte(calendrier, "Text1"), enLettres);
        // Text3 mirrors the month bar and Text4 the year bar.
        QCOMPARE(Texte(calendrier, barre == QLatin1String("HScroll2") ? "Text3" : "Text4"), QString::number(position));
        QCOMPARE(p.Etat().ControleActif, std::string("MilieuDate"));
    }

    void barreDuJour() {
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), Date{2024, 3, 5});
        Calendrier calendrier(p.Contexte());
        // Moving only the day bar changes nothing but the day: 5 March becomes 9 March 2024.
        Barre(calendrier, "HScroll1")->setValue(9);
        QCOMPARE(Texte(calendrier, "Text2"), QStringLiteral("9"));
        QCOMPARE(Texte(calendrier, "Text1"), QStringLiteral("samedi, 09 mars 2024"));
        QCOMPARE(calendrier.Cadre().DateValeur(), (Date{2024, 3, 9}));
    }

    // The year bar is bounded 1582..9999. A step past either end is clamped by QScrollBar, so the
    // text stays at the bound. The day and month are kept, and only the weekday in Text1 changes
    // with the year.
    void limitesDesAnnees() {
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), Date{2024, 3, 5});
        Calendrier calendrier(p.Contexte());
        QScrollBar* annee = Barre(calendrier, "HScroll3");
        QCOMPARE(annee->minimum(), 1582);
        QCOMPARE(annee->maximum(), 9999);
        annee->triggerAction(QAbstractSlider::SliderToMaximum);
        annee->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Texte(calendrier, "Text4"), QStringLiteral("9999"));
        annee->triggerAction(QAbstractSlider::SliderToMinimum);
        annee->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(Texte(calendrier, "Text4"), QStringLiteral("1582"));
        QCOMPARE(Texte(calendrier, "Text1"), QStringLiteral("vendredi, 05 mars 1582"));
    }

    // While the frame opens, its bars move but no handler works: the texts come from CapteAffichage
    // alone, and the owner's extensions run once each.
    void ouvertureSansTravailDesGestionnaires() {
        // Each counter records how often one owner extension runs while Ouvre works.
        // CapteAffichage also records ControleActif at that moment to show that it runs under the
        // "EntreeDate" guard.
        ProgrammeDeTest p;
        CadreDate cadre(p.Etat(), OptionsCadreDate{});
        int misesAJour = 0, affichages = 0, validations = 0;
        std::string controlePendantAffichage;
        cadre.Extensions.MiseAJour = [&] { ++misesAJour; };
        cadre.Extensions.CapteAffichage = [&] {
            ++affichages;
            controlePendantAffichage = p.Etat().ControleActif;
        };
        cadre.Extensions.ValideScroll = [&] { ++validations; };
        cadre.Ouvre(31, 12, 2023);
        QCOMPARE(misesAJour, 1);
        QCOMPARE(affichages, 1);
        QCOMPARE(validations, 1);
        QCOMPARE(controlePendantAffichage, std::string("EntreeDate"));
        QCOMPARE(p.Etat().ControleActif, std::string("MilieuDate"));
        QCOMPARE(Texte(cadre, "Text1"), QStringLiteral("dimanche, 31 décembre 2023"));
        QCOMPARE(Barre(cadre, "HScroll1")->value(), 31);

        // Under the guard a moved bar is not taken as a choice.
        p.Etat().ControleActif = "EntreeDate";
        Barre(cadre, "HScroll1")->setValue(3);
        QCOMPARE(cadre.Champs.Jour, std::int16_t(31));
        QCOMPARE(Texte(cadre, "Text2"), QStringLiteral("31"));
        QCOMPARE(misesAJour, 1);
    }

    // The period windows move the fields while they calculate and read the bars back afterwards.
    void relectureDesBarres() {
        // The fields are overwritten with 1/4/2024 while the bars still hold 5/3/2024. RelitBarres
        // must take the bars' values, not keep the fields.
        ProgrammeDeTest p;
        CadreDate cadre(p.Etat(), OptionsCadreDate{});
        cadre.Ouvre(5, 3, 2024);
        cadre.Champs = DateCadre{1, 4, 2024};
        cadre.RelitBarres();
        QCOMPARE(cadre.Champs, (DateCadre{5, 3, 2024}));
    }

    // Command1 takes the chosen date into the state. Moving 31 January to February clamps the day
    // to 29 (2024 is a leap year), and the split fields follow.
    void calendrierRemetLaDate() {
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), Date{2024, 1, 31});
        Calendrier calendrier(p.Contexte());
        QCOMPARE(calendrier.windowTitle(), QStringLiteral("Sélection de la date"));
        QCOMPARE(Texte(calendrier, "Text1"), QStringLiteral("mercredi, 31 janvier 2024"));
        Barre(calendrier, "HScroll2")->setValue(2);
        QTest::mouseClick(Controle<QPushButton>(calendrier, "Command1"), Qt::LeftButton);
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 2, 29}));
        QCOMPARE(p.Etat().AnneeCourante, 2024);
        QCOMPARE(p.Etat().MoisCourant, std::int16_t(2));
        QCOMPARE(p.Etat().JourCourant, std::int16_t(29));
    }

    // Closing without Command1 discards the move to June, so DateCourante stays at 31 January.
    void calendrierFermeSansRien() {
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), Date{2024, 1, 31});
        Calendrier calendrier(p.Contexte());
        calendrier.show();
        Barre(calendrier, "HScroll2")->setValue(6);
        calendrier.close();
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 1, 31}));
    }

    // The whole road: the curve's "&Nouvelle Date", the real picker on the day shown, the new day drawn.
    void courbeEtCalendrier() {
        // The curve's Command1 opens the picker modally and blocks. The checks are therefore
        // queued with singleShot(0) so that they run inside that modal loop. If the active modal
        // widget is not a Calendrier, ouvertSur stays empty and the first QCOMPARE fails. The
        // picker opens on the fixture's today, 5 March 2024, and picking day 14 must show 14 March
        // on the curve.
        ProgrammeDeTest p;
        p.AjoutePortsExemple();
        p.RendCourant("BREST");
        Courbe courbe(p.Contexte());
        courbe.show();
        QString ouvertSur;
        QTimer::singleShot(0, [&] {
            auto* calendrier = qobject_cast<Calendrier*>(QApplication::activeModalWidget());
            if (!calendrier) return;
            ouvertSur = Texte(*calendrier, "Text1");
            Barre(*calendrier, "HScroll1")->setValue(14);
            QTest::mouseClick(Controle<QPushButton>(*calendrier, "Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(Controle<QPushButton>(courbe, "Command1"), Qt::LeftButton);
        QCOMPARE(ouvertSur, QStringLiteral("mardi, 05 mars 2024"));
        QCOMPARE(Texte(courbe, "Text2"), QStringLiteral("jeudi, 14 mars 2024"));
    }

    void selectionMoisOuvreSurLeMoisDuJour() {
        // The picker opens on today's month and year from the clock (March 2024), not on
        // DateCourante (July 2023). It has no day text or day bar. Command2 leaves without
        // touching DateCourante.
        ProgrammeDeTest p;  // today: 5 March 2024
        RendDateCourante(p.Etat(), Date{2023, 7, 14});
        Selection_Mois selection(p.Contexte(), {});
        QCOMPARE(selection.windowTitle(), QStringLiteral("Sélection de l'année et du mois"));
        QCOMPARE(Texte(selection, "Text3"), QStringLiteral("3"));
        QCOMPARE(Texte(selection, "Text4"), QStringLiteral("2024"));
        QVERIFY(!selection.findChild<QLineEdit*>(QStringLiteral("Text1")));
        QVERIFY(!selection.findChild<QScrollBar*>(QStringLiteral("HScroll1")));
        Barre(selection, "HScroll2")->setValue(11);
        QCOMPARE(Texte(selection, "Text3"), QStringLiteral("11"));
        QTest::mouseClick(Controle<QPushButton>(selection, "Command2"), Qt::LeftButton);
        QCOMPARE(p.Etat().DateCourante, (Date{2024, 3, 5}));
    }

    void selectionMoisValideEtOuvreLeMois() {
        // Command1 calls the given callback with the window itself as owner and with DateCourante
        // already set to the first of the chosen month (1 February 2025). The window is then
        // hidden.
        ProgrammeDeTest p;
        QWidget* proprietaire = nullptr;
        Date dateVue;
        Selection_Mois selection(p.Contexte(), [&](ContexteFenetres& c, QWidget* w) {
            proprietaire = w;
            dateVue = c.etat.DateCourante;
        });
        selection.show();
        Barre(selection, "HScroll2")->setValue(2);
        Barre(selection, "HScroll3")->setValue(2025);
        QTest::mouseClick(Controle<QPushButton>(selection, "Command1"), Qt::LeftButton);
        QCOMPARE(proprietaire, static_cast<QWidget*>(&selection));
        QCOMPARE(dateVue, (Date{2025, 2, 1}));
        QCOMPARE(p.Etat().JourCourant, std::int16_t(1));
        QCOMPARE(p.Etat().MoisCourant, std::int16_t(2));
        QVERIFY(!selection.isVisible());
    }

    // The day picker from the keyboard alone: Tab goes from bar to bar and to the button, the arrows
    // move the bar that has the focus, and Enter shows the chosen day.
    void calendrierAuClavier() {
        // Traced: the left arrow on the day bar gives 31 - 1 = 30. The right arrow on the month
        // bar gives February, which clamps the day to 29. The left arrow on the year bar gives
        // 2023, which clamps it to 28. End and Home reach 9999 and 1582. Tab cycles through the
        // day bar, month bar, year bar and Command1, then back. Return on a bar accepts the dialog
        // with 28 February 1582.
        ProgrammeDeTest p;
        RendDateCourante(p.Etat(), Date{2024, 1, 31});
        Calendrier c(p.Contexte());
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.activateWindow();
        Barre(c, "HScroll1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(Texte(c, "Text2"), QStringLiteral("30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Barre(c, "HScroll2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // February: the day comes down to 29 (2024 is a leap year).
        QCOMPARE(Texte(c, "Text3"), QStringLiteral("2"));
        QCOMPARE(Texte(c, "Text2"), QStringLiteral("29"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Barre(c, "HScroll3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(Texte(c, "Text4"), QStringLiteral("2023"));
        QCOMPARE(Texte(c, "Text2"), QStringLiteral("28"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(Texte(c, "Text4"), QStringLiteral("9999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(Texte(c, "Text4"), QStringLiteral("1582"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controle<QPushButton>(c, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Barre(c, "HScroll1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(p.Etat().DateCourante, (Date{1582, 2, 28}));
    }

    // The month picker likewise: the month and year bars from the keyboard, then "&Valider".
    void selectionMoisAuClavier() {
        // PageUp on the month bar steps by a page of three months (3 to 6), and the right arrow
        // adds one more (7). The right arrow on the year bar gives 2025. Return validates, so the
        // callback sees 1 July 2025.
        ProgrammeDeTest p;
        Date choisie;
        Selection_Mois s(p.Contexte(), [&](ContexteFenetres& c, QWidget*) { choisie = c.etat.DateCourante; });
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.activateWindow();
        Barre(s, "HScroll2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(Texte(s, "Text3"), QStringLiteral("7"));  // March, a page of three months, then one more
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Barre(s, "HScroll3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(Texte(s, "Text4"), QStringLiteral("2025"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(choisie, (Date{2025, 7, 1}));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots in order,
// each data-driven one once per row.
QTEST_MAIN(CadreDateTest)
#include "CadreDateTest.moc"
