// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box of the program goes through here: the beep, then the box. Windows never call
// QMessageBox themselves, so tests can script the answers and read the texts.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace vendrelle {

enum class IconeMessage { Aucune, Exclamation, Question, Information, Critique };
enum class BoutonsMessage { Ok, OkAnnuler, RecommencerAnnuler, OuiNon, OuiNonAnnuler };
enum class ReponseMessage { Ok, Annuler, Recommencer, Oui, Non };

// `parDefaut`: the button Return presses (the first one when not given). A question whose Yes
// deletes or overwrites names No here, so that a stray Return changes nothing.
class Messagerie {
public:
    virtual ~Messagerie() = default;
    virtual ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone = IconeMessage::Exclamation,
                                   BoutonsMessage boutons = BoutonsMessage::Ok, const QString& titre = QString(),
                                   std::optional<ReponseMessage> parDefaut = std::nullopt) = 0;
};

// The real boxes: QApplication::beep, then a modal QMessageBox.
class MessagerieQt : public Messagerie {
public:
    ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre, std::optional<ReponseMessage> parDefaut) override;
};

// For tests: records every box and answers from a queue; when the queue is empty, with the first
// button, or, when `entreeSeule`, with the button Return would press.
class MessagerieScriptee : public Messagerie {
public:
    struct Message {
        QString texte;
        IconeMessage icone;
        BoutonsMessage boutons;
        QString titre;
        ReponseMessage parDefaut;  // the button Return presses
    };
    std::deque<ReponseMessage> reponses;
    std::vector<Message> affiches;
    bool entreeSeule = false;

    ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre, std::optional<ReponseMessage> parDefaut) override;
    QString DernierTexte() const { return affiches.empty() ? QString() : affiches.back().texte; }
};

}  // namespace vendrelle
