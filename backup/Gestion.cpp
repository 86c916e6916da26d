// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gestion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ContexteFenetres.h"
#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "Messagerie.h"
#include "Ressources.h"
#include "Twips.h"

namespace vendrelle {

namespace {
// Converts a drive root taken from the list into a filesystem path through toStdString, which
// gives UTF-8. Every root chosen in the window passes through here before it reaches the backup
// functions.
std::filesystem::path VersChemin(const QString& racine) { return std::filesystem::path(racine.toStdString()); }
}  // namespace

// The drive list and the drive to come back to are copied from the provider once. `lecture` is
// handed on to the check and to the load, and an empty one means the default reader. The opening
// can be refused before the window is ever shown: see OuvertureAcceptee.
Gestion::Gestion(ContexteFenetres& contexte, const FournisseurLecteurs& lecteurs, QWidget* parent,
                 LectureFichier lecture)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte),
      lecteurs_(lecteurs.Lecteurs()),
      memorise_(lecteurs.LecteurCourant()),
      lecture_(std::move(lecture)) {
    setWindowTitle(QStringLiteral("Gestion de l'annuaire des marées"));
    // A change of the directory left unfinished earlier in this run is completed before it is saved.
    if (Statut s = contexte_.etat.Repertoire().Retablit(); !s)
        contexte_.messages.Affiche(this, QString::fromStdString(s.message), IconeMessage::Exclamation, BoutonsMessage::Ok);
    setObjectName(QStringLiteral("Gestion"));

    Label1 = new QLabel(QStringLiteral("Périphérique source ou de destination:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 9.75, true));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The drive to come back to is added when the provider did not list it. Without it, findData
    // in SelectionneLecteurMemorise would find nothing and the window would have no drive to fall
    // back on.
    bool memorisePresent = false;
    for (const Lecteur& l : lecteurs_) memorisePresent = memorisePresent || l.racine == memorise_.racine;
    if (!memorisePresent) lecteurs_.push_back(memorise_);
    // Each item carries the drive's root as its data, and LecteurChoisi reads that root back
    // rather than the designation shown.
    for (const Lecteur& l : lecteurs_) Drive1->addItem(l.designation, l.racine);

    Command1 = new QPushButton(QStringLiteral("&Sauvegarder"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Charger"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Retour"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    boutons->addWidget(Command3);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Label1);
    colonne->addWidget(Drive1);
    colonne->addLayout(boutons);
    // The size is given in twips and converted by TailleTwips. Together with the fixed-size hint,
    // it keeps the window from being resized.
    setFixedSize(TailleTwips(5400, 2100));

    // These signals are connected only after the list is filled. The first addItem makes item 0
    // current, and that selection never reaches ChangeLecteur.
    connect(Drive1, qOverload<int>(&QComboBox::currentIndexChanged), this, &Gestion::ChangeLecteur);
    connect(Command1, &QPushButton::clicked, this, &Gestion::Sauvegarde);
    connect(Command2, &QPushButton::clicked, this, &Gestion::Charge);
    connect(Command3, &QPushButton::clicked, this, &Gestion::Retour);

    // Opens on the first removable drive; a machine without one stays on the current drive, silently.
    int defaut = -1;
    for (int i = 0; i < int(lecteurs_.size()); ++i)
        if (lecteurs_[i].amovible) { defaut = i; break; }
    // The drive to come back to is selected without the usability check, because ChangeLecteur
    // returns early while the flag is set.
    selectionParProgramme_ = true;
    SelectionneLecteurMemorise();
    selectionParProgramme_ = false;
    // Choosing the removable drive goes through ChangeLecteur, which does check it. On an
    // unreadable key with Annuler, ouverture_ is still true, so only OuvertureAcceptee turns false
    // and OuvreGestion never shows the window.
    if (defaut >= 0 && defaut != Drive1->currentIndex()) Drive1->setCurrentIndex(defaut);
    // From here on, Annuler on an unusable drive closes the window with reject instead of refusing
    // the opening.
    ouverture_ = false;
}

QString Gestion::LecteurChoisi() const { return Drive1->currentData().toString(); }

// The flag is saved and restored rather than simply cleared. This lets the call nest inside the
// constructor's guarded block without ending that guard early. The currentIndexChanged raised by
// setCurrentIndex is then ignored by ChangeLecteur. When the root is not in the list, the
// selection stays as it was.
void Gestion::SelectionneLecteurMemorise() {
    const bool avant = selectionParProgramme_;
    selectionParProgramme_ = true;
    const int index = Drive1->findData(memorise_.racine);
    if (index >= 0) Drive1->setCurrentIndex(index);
    selectionParProgramme_ = avant;
}

// An index of -1 means there is no current item. A usable drive is accepted without a word.
// Otherwise the selection returns to the drive to come back to whichever button is pressed, so
// Recommencer simply lets the user pick again.
void Gestion::ChangeLecteur(int index) {
    if (selectionParProgramme_ || index < 0) return;
    if (LecteurUtilisable(VersChemin(Drive1->itemData(index).toString()))) return;
    const ReponseMessage reponse = contexte_.messages.Affiche(this, QString::fromUtf8(MessageLecteurInvalide),
                                                              IconeMessage::Exclamation,
                                                              BoutonsMessage::RecommencerAnnuler);
    SelectionneLecteurMemorise();
    if (reponse == ReponseMessage::Annuler) {
        if (ouverture_) ouvertureAcceptee_ = false;
        else reject();
    }
}

// The hourglass lives in its own block so that it is gone before any message appears. A failure
// keeps the window open on the same drive, and a success closes it with accept.
void Gestion::Sauvegarde() {
    Statut s;
    {
        CurseurSablier sablier;
        s = SauvegardeAnnuaire(contexte_.etat.CheminRepertoire(), VersChemin(LecteurChoisi()));
    }
    if (!s) {
        contexte_.messages.Affiche(this, QString::fromStdString(s.message), IconeMessage::Exclamation,
                                   BoutonsMessage::Ok);
        return;
    }
    accept();
}

// The load runs in three steps: check the drive, ask the question whose default is Non, then load.
// After a failed check, Recommencer keeps the window open on the chosen drive, while Annuler
// returns to the drive to come back to and closes the window.
void Gestion::Charge() {
    ComptesSauvegarde comptes;
    Statut verification;
    {
        CurseurSablier sablier;
        verification = VerifieSauvegarde(VersChemin(LecteurChoisi()), comptes, lecture_, contexte_.etat.Repertoire().Systeme());
    }
    if (!verification) {
        const ReponseMessage reponse = contexte_.messages.Affiche(
            this, QString::fromStdString(verification.message), IconeMessage::Exclamation,
            BoutonsMessage::RecommencerAnnuler);
        if (reponse == ReponseMessage::Annuler) {
            SelectionneLecteurMemorise();
            reject();
        }
        return;
    }
    // The program's own directory is about to be replaced: only a deliberate Yes does it.
    const std::string question = QuestionChargement(comptes, contexte_.etat.Repertoire().NombrePorts());
    if (contexte_.messages.Affiche(this, QString::fromStdString(question), IconeMessage::Question,
                                   BoutonsMessage::OuiNon, QString(), ReponseMessage::Non) != ReponseMessage::Oui)
        return;
    Statut resultat;
    {
        CurseurSablier sablier;
        // ChargeAnnuaire checks the drive again itself before it writes anything. A drive changed
        // while the question was open is therefore still checked.
        resultat = ChargeAnnuaire(contexte_.etat, VersChemin(LecteurChoisi()), lecture_);
    }
    if (!resultat) {
        contexte_.messages.Affiche(this, QString::fromStdString(resultat.message), IconeMessage::Exclamation,
                                   BoutonsMessage::Ok);
        return;
    }
    SelectionneLecteurMemorise();
    accept();
}

void Gestion::Retour() {
    SelectionneLecteurMemorise();
    reject();
}

// The window is modal and lives on the stack. When the opening was refused in the constructor, it
// is never shown.
void OuvreGestion(ContexteFenetres& contexte, QWidget* parent) {
    const LecteursSysteme lecteurs;
    Gestion fenetre(contexte, lecteurs, parent);
    if (!fenetre.OuvertureAcceptee()) return;
    fenetre.exec();
}

}  // namespace vendrelle
