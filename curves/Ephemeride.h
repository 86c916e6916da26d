// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Courbe mensuelle": every day's tide curve of the month drawn over one 24-hour grid, the list of
// every high and low water of the month, and the printed tide table of that month.
//
// The window class lives in `fenetres` because `vendrelle::Ephemeride` is already the month computed
// without a window (EphemerideLignes.h), which this window shows.
#include <QDialog>

#include "EphemerideLignes.h"

class QLineEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace vendrelle {

struct ContexteFenetres;
class GrapheCourbe;

namespace fenetres {

class Ephemeride : public QDialog {
    Q_OBJECT
public:
    // Opens on the month of DateCourante (the month picker has just set it to the 1st).
    Ephemeride(ContexteFenetres& contexte, QWidget* parent = nullptr);

    // Everything again from PortCourant and the month of DateCourante: titles, grid, curves, list.
    void Activation();

    // The month as last computed, which the list shows and "&Imprimer" prints.
    const vendrelle::Ephemeride& Mois() const { return mois_; }
    const GrapheCourbe& Graphe() const { return *Picture1; }

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void TraceMaree();
    void AfficheNomport();
    void AfficheFuseau();
    void TraceCanevas();
    void TraceCourbe();
    void AfficheResultats();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    ContexteFenetres& contexte_;
    vendrelle::Ephemeride mois_;
    bool dejaActivee_ = false;
    // Left for another window of the program (a message box, the file dialog): coming back is an activation.
    bool quitteePourUneAutreFenetre_ = false;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    GrapheCourbe* Picture1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;  // « 50 composantes »
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;  // "Enregistrer en &PDF"
};

}  // namespace fenetres

// The month picker's "&Valider": the monthly window modally over `proprietaire`.
void OuvreEphemeride(ContexteFenetres& contexte, QWidget* proprietaire);

}  // namespace vendrelle
