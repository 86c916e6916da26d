// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection_Mois.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "CadreDate.h"
#include "ContexteFenetres.h"
#include "EtatApplication.h"
#include "FocusBarres.h"
#include "Twips.h"

namespace vendrelle {

// The callback is moved in and may be empty; Command1_Click checks it before calling.
Selection_Mois::Selection_Mois(ContexteFenetres& contexte, OuvertureEphemeride ouvreEphemeride, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte),
      ouvreEphemeride_(std::move(ouvreEphemeride)) {
    setObjectName(QStringLiteral("Selection_Mois"));
    setWindowTitle(QStringLiteral("Sélection de l'année et du mois"));

    OptionsCadreDate options;
    // Only the month and year are chosen, so the frame shows no day and no date text.
    options.AvecJour = false;
    options.AvecTexteDate = false;
    cadre_ = new CadreDate(contexte_.etat, options, this);
    Command1 = new QPushButton(QStringLiteral("&Valider"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annuler"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(cadre_);
    disposition->addLayout(boutons);
    setFixedSize(TailleTwips(4200, 2700));
    MontreFocusDesBarres(*this);
    connect(Command1, &QPushButton::clicked, this, &Selection_Mois::Command1_Click);
    // Cancelling rejects the dialog without calling the callback or writing a new date.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Always opens on today's month, whatever day another window showed before.
    EtatApplication& etat = contexte_.etat;
    etat.DateDuJour();
    // DateDuJour runs before MoisCourant and AnneeCourante are read. The day is fixed at 1 because
    // the frame shows none.
    cadre_->Ouvre(1, etat.MoisCourant, etat.AnneeCourante);
}

void Selection_Mois::Command1_Click() {
    EtatApplication& etat = contexte_.etat;
    // The shared date becomes the 1st of the chosen month and is decomposed before the callback
    // runs, so the callback sees the new month. The dialog is passed to the callback and accepted
    // only after the callback returns.
    etat.DateCourante = Date{cadre_->Champs.Annee, cadre_->Champs.Mois, 1};
    etat.DecomposeDateCourante();
    if (ouvreEphemeride_) ouvreEphemeride_(contexte_, this);
    accept();
}

void OuvreSelectionMois(ContexteFenetres& contexte, QWidget* parent, OuvertureEphemeride ouvreEphemeride) {
    // Modal and on the stack: the dialog is destroyed once exec returns.
    Selection_Mois selection(contexte, std::move(ouvreEphemeride), parent);
    selection.exec();
}

}  // namespace vendrelle
