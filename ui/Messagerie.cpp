// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messagerie.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace vendrelle {

namespace {
// Maps the program's icon to Qt's. Aucune breaks out of the switch to NoIcon, and so would any
// value the switch does not name.
QMessageBox::Icon VersIconeQt(IconeMessage icone) {
    switch (icone) {
        case IconeMessage::Exclamation: return QMessageBox::Warning;
        case IconeMessage::Question: return QMessageBox::Question;
        case IconeMessage::Information: return QMessageBox::Information;
        case IconeMessage::Critique: return QMessageBox::Critical;
        case IconeMessage::Aucune: break;
    }
    return QMessageBox::NoIcon;
}

// Gives the answer of the first button each layout lists; Affiche makes it the Return button when
// the caller names none. Ok and OkAnnuler both reach the default branch and give Ok.
ReponseMessage PremiereReponse(BoutonsMessage boutons) {
    switch (boutons) {
        case BoutonsMessage::RecommencerAnnuler: return ReponseMessage::Recommencer;
        case BoutonsMessage::OuiNon:
        case BoutonsMessage::OuiNonAnnuler: return ReponseMessage::Oui;
        default: return ReponseMessage::Ok;
    }
}
}  // namespace

ReponseMessage MessagerieQt::Affiche(QWidget* parent, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                                     const QString& titre, std::optional<ReponseMessage> parDefaut) {
    QApplication::beep();
    // An empty title becomes "Vendrelle". The box starts with NoButton, so only the buttons added
    // from the list below appear.
    QMessageBox boite(VersIconeQt(icone), titre.isEmpty() ? QStringLiteral("Vendrelle") : titre, texte,
                      QMessageBox::NoButton, parent);
    struct Bouton {
        QMessageBox::StandardButton qt;
        ReponseMessage reponse;
        const char* texte;
    };
    std::vector<Bouton> liste;
    switch (boutons) {
        case BoutonsMessage::Ok: liste = {{QMessageBox::Ok, ReponseMessage::Ok, "OK"}}; break;
        case BoutonsMessage::OkAnnuler:
            liste = {{QMessageBox::Ok, ReponseMessage::Ok, "OK"}, {QMessageBox::Cancel, ReponseMessage::Annuler, "Annuler"}};
            break;
        case BoutonsMessage::RecommencerAnnuler:
            liste = {{QMessageBox::Retry, ReponseMessage::Recommencer, "Recommencer"},
                     {QMessageBox::Cancel, ReponseMessage::Annuler, "Annuler"}};
            break;
        case BoutonsMessage::OuiNon:
            liste = {{QMessageBox::Yes, ReponseMessage::Oui, "Oui"}, {QMessageBox::No, ReponseMessage::Non, "Non"}};
            break;
        case BoutonsMessage::OuiNonAnnuler:
            liste = {{QMessageBox::Yes, ReponseMessage::Oui, "Oui"},
                     {QMessageBox::No, ReponseMessage::Non, "Non"},
                     {QMessageBox::Cancel, ReponseMessage::Annuler, "Annuler"}};
            break;
    }
    for (const Bouton& b : liste) {
        boite.addButton(b.qt);
        // Each standard button gets its French label set here, so the text does not depend on
        // whether Qt's translations were loaded.
        boite.button(b.qt)->setText(QString::fromUtf8(b.texte));
    }
    // The first button is made the default first, then replaced by the button whose answer
    // matches. If parDefaut names an answer the layout lacks, the first button stays the default.
    // For example, Oui asked on OkAnnuler leaves OK as the default.
    const ReponseMessage defaut = parDefaut.value_or(PremiereReponse(boutons));
    boite.setDefaultButton(liste.front().qt);
    for (const Bouton& b : liste)
        if (b.reponse == defaut) boite.setDefaultButton(b.qt);
    // exec returns the StandardButton value of the clicked button, which the loop maps back to the
    // program's answer.
    const int choisi = boite.exec();
    for (const Bouton& b : liste)
        if (choisi == b.qt) return b.reponse;
    // Closed with Escape or the close box: the cancelling answer where there is one.
    if (boutons == BoutonsMessage::OuiNon) return ReponseMessage::Non;
    // Every layout other than Ok and OuiNon has an Annuler button, so Annuler is the answer to
    // closing those without a click.
    if (boutons == BoutonsMessage::Ok) return ReponseMessage::Ok;
    return ReponseMessage::Annuler;
}

// Stores the resolved default with each record, so tests can check which button Return would
// press. For example, OuiNon with parDefaut Non and an empty queue gives Non when entreeSeule is
// set, and Oui otherwise.
ReponseMessage MessagerieScriptee::Affiche(QWidget*, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                                           const QString& titre, std::optional<ReponseMessage> parDefaut) {
    const ReponseMessage defaut = parDefaut.value_or(PremiereReponse(boutons));
    affiches.push_back({texte, icone, boutons, titre, defaut});
    if (reponses.empty()) return entreeSeule ? defaut : PremiereReponse(boutons);
    ReponseMessage r = reponses.front();
    reponses.pop_front();
    return r;
}

}  // namespace vendrelle
