// SPDX-License-Identifier: GPL-3.0-or-later
#include "FenetreCalendrier.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "CadreDate.h"
#include "ContexteFenetres.h"
#include "EtatApplication.h"
#include "FocusBarres.h"
#include "Twips.h"

namespace vendrelle {

Calendrier::Calendrier(ContexteFenetres& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte) {
    setObjectName(QStringLiteral("Calendrier"));
    setWindowTitle(QStringLiteral("Sélection de la date"));

    // The frame gets default options, so unlike the month picker it keeps whatever day and date
    // text those defaults show.
    cadre_ = new CadreDate(contexte_.etat, OptionsCadreDate{}, this);
    Command1 = new QPushButton(QStringLiteral("&Afficher la courbe"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // As the default button, Enter pressed anywhere in the dialog runs Command1_Click.
    Command1->setDefault(true);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(cadre_);
    disposition->addWidget(Command1);
    setFixedSize(TailleTwips(4200, 3900));
    MontreFocusDesBarres(*this);
    connect(Command1, &QPushButton::clicked, this, &Calendrier::Command1_Click);

    // Opens on the day the daily curve shows.
    const EtatApplication& etat = contexte_.etat;
    cadre_->Ouvre(etat.JourCourant, etat.MoisCourant, etat.AnneeCourante);
}

void Calendrier::Command1_Click() {
    EtatApplication& etat = contexte_.etat;
    // The frame's whole date replaces the shared date first; DecomposeDateCourante then splits
    // that new date into its fields, so calling it earlier would split the old date. accept()
    // closes the dialog with the Accepted result.
    etat.DateCourante = cadre_->DateValeur();
    etat.DecomposeDateCourante();
    accept();
}

}  // namespace vendrelle
