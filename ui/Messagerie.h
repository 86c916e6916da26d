#pragma once
// Every message box of the program goes through here: the beep, then the box. Windows never call
// QMessageBox themselves, so tests can script the answers and read the texts.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace vendrelle {

enum class IconeMessage { Aucune, Exclamation, Question, Information, Critique };
enum class BoutonsMessage { Ok, OkAnnuler, RecommencerAnnuler, OuiNon, OuiNonAnnuler };
enum class ReponseMessage { Ok, Annuler, Recommencer, Oui, Non };

class Messagerie {
public:
    virtual ~Messagerie() = default;
    virtual ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone = IconeMessage::Exclamation,
                                   BoutonsMessage boutons = BoutonsMessage::Ok, const QString& titre = QString()) = 0;
};

// The real boxes: QApplication::beep, then a modal QMessageBox.
class MessagerieQt : public Messagerie {
public:
    ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override;
};

// For tests: records every box and answers from a queue (or with the first button when the queue is empty).
class MessagerieScriptee : public Messagerie {
public:
    struct Message {
        QString texte;
        IconeMessage icone;
        BoutonsMessage boutons;
        QString titre;
    };
    std::deque<ReponseMessage> reponses;
    std::vector<Message> affiches;

    ReponseMessage Affiche(QWidget* parent, const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override;
    QString DernierTexte() const { return affiches.empty() ? QString() : affiches.back().texte; }
};

}  // namespace vendrelle
