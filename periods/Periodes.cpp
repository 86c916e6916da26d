// SPDX-License-Identifier: GPL-3.0-or-later
#include "Periodes.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "CadreDate.h"
#include "ContexteFenetres.h"
#include "ControlesPeriodes.h"
#include <QCursor>  // before CurseurSablier.h, which does not include it itself
#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "FocusBarres.h"
#include "ImprimeListe.h"
#include "MiseEnPageListe.h"
#include "TextesCommuns.h"
#include "Twips.h"

namespace vendrelle {

namespace {
// The shared width of the three frames of the left part (date, threshold, duration), so they line
// up in one column; each is converted with TwipsVersPixels when fixed.
constexpr double LargeurCadreTwips = 3300;
// Tall enough for a drag to choose a metre (or 5 cm) without slipping to the next one.
constexpr double HauteurBarreSeuilTwips = 2100;
// Size given to DimensionneListe for `List3`, together with a count of 40 characters for its
// widest lines.
constexpr double LargeurListeTwips = 4200;
constexpr double HauteurListeTwips = 5400;
}  // namespace

// The condition is kept by reference, so it must live as long as the window; `Superieure` and
// `Inferieure` pass the global constants `ConditionSuperieure` and `ConditionInferieure`. Cree
// must run first, since FixeBordure and MontreFocusDesBarres act on the widgets it builds.
FenetrePeriodes::FenetrePeriodes(const ConditionPeriodes& condition, const char* nom, ContexteFenetres& contexte,
                                 QWidget* parent)
    : QDialog(parent), condition_(condition), contexte_(contexte) {
    setObjectName(QString::fromLatin1(nom));
    setWindowTitle(QString::fromUtf8(condition_.Titre));
    Cree();
    FixeBordure(*this);
    MontreFocusDesBarres(*this);

    // Load step: today's date, threshold 0 m 0 cm, one day.
    EtatApplication& etat = contexte_.etat;
    // Must come before `cadre_->Ouvre`, which opens the date frame on the day, month and year this
    // call leaves in the shared state.
    etat.DateDuJour();
    AffichePort();
    cadre_->Ouvre(etat.JourCourant, etat.MoisCourant, etat.AnneeCourante);
}

void FenetrePeriodes::Cree() {
    auto* principale = new QVBoxLayout(this);
    Text11 = CreeEntetePort(this);
    principale->addWidget(Text11);

    auto* corps = new QHBoxLayout;
    principale->addLayout(corps);
    auto* gauche = new QGridLayout;
    corps->addLayout(gauche);

    OptionsCadreDate options;
    options.Libelle = QStringLiteral("Jour de début des calculs");
    options.PoliceSystemeTexteDate = true;
    cadre_ = new CadreDate(contexte_.etat, options, this);
    cadre_->setFixedWidth(TwipsVersPixels(LargeurCadreTwips));
    // Each time the date frame refreshes its display, the window rewrites `Text5`, `Text6` and
    // `Text10` from `champs_`, so these texts follow the same refresh as the frame.
    cadre_->Extensions.CapteAffichage = [this] { CapteAffichageSeuil(); };
    gauche->addWidget(cadre_, 0, 0, 2, 1, Qt::AlignTop);

    QVBoxLayout* seuil = nullptr;
    QFrame* cadreSeuil = CreeCadreLibelle("CadreSeuil", QString::fromUtf8(condition_.Libelle), this, seuil);
    cadreSeuil->setFixedWidth(TwipsVersPixels(LargeurCadreTwips));
    auto* barres = new QHBoxLayout;
    seuil->addLayout(barres);
    // Metres from 0 at the bottom to 15 at the top; the 5-centimetre steps likewise up to 19.
    VScroll1 = CreeBarre("VScroll1", Qt::Vertical, 0, 15, 1, cadreSeuil);
    // With a maximum of 19 steps of 5 cm, the threshold goes up to 95 cm above the metres, which
    // gives the 15 m 95 cm of the longest list line.
    VScroll2 = CreeBarre("VScroll2", Qt::Vertical, 0, 19, 2, cadreSeuil);
    Text5 = CreeTexte("Text5", cadreSeuil);
    Text6 = CreeTexte("Text6", cadreSeuil);
    // Each bar is paired with the text written under it: `VScroll1` with `Text5`, `VScroll2` with
    // `Text6`.
    for (auto [barre, texte] : {std::pair{VScroll1, Text5}, std::pair{VScroll2, Text6}}) {
        MetMaximumEnHaut(*barre);
        barre->setFixedHeight(TwipsVersPixels(HauteurBarreSeuilTwips));
        auto* colonne = new QVBoxLayout;
        colonne->addWidget(barre, 0, Qt::AlignHCenter);
        colonne->addWidget(texte);
        barres->addLayout(colonne);
    }
    gauche->addWidget(cadreSeuil, 0, 1);

    QVBoxLayout* duree = nullptr;
    QFrame* cadreDuree = CreeCadreLibelle("CadreDuree", QStringLiteral("Durée du calcul en Jours"), this, duree);
    cadreDuree->setFixedWidth(TwipsVersPixels(LargeurCadreTwips));
    Text10 = CreeTexte("Text10", cadreDuree);
    // The range 1 to 50 is the one `ChampsPeriodes::nombreJours` keeps, starting from its default
    // of 1.
    HScroll8 = CreeBarre("HScroll8", Qt::Horizontal, 1, 50, 5, cadreDuree);
    duree->addWidget(Text10);
    duree->addWidget(HScroll8);
    gauche->addWidget(cadreDuree, 1, 1);

    const BoutonsCalcul boutons = CreeBoutonsCalcul(this);
    // The buttons stand at the bottom, level with the end of the list.
    gauche->setRowStretch(2, 1);
    gauche->addLayout(boutons.disposition, 3, 0, 1, 2);

    List3 = CreeListeResultats("List3", this);
    // The longest lines: « Hauteur toujours inférieure à 15 m 95 cm », and a port name of 36 characters.
    DimensionneListe(*List3, LargeurListeTwips, HauteurListeTwips, 40);
    corps->addWidget(List3);

    // Moving a bar only updates `champs_` and its text; the list itself changes only on
    // "&Appliquer".
    connect(VScroll1, &QScrollBar::valueChanged, this, &FenetrePeriodes::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &FenetrePeriodes::VScroll2_Change);
    connect(HScroll8, &QScrollBar::valueChanged, this, &FenetrePeriodes::HScroll8_Change);
    connect(boutons.appliquer, &QPushButton::clicked, this, &FenetrePeriodes::Command1_Click);
    connect(boutons.impression, &QPushButton::clicked, this, &FenetrePeriodes::Command2_Click);
    connect(boutons.retour, &QPushButton::clicked, this, &FenetrePeriodes::Command3_Click);
    connect(boutons.pdf, &QPushButton::clicked, this, &FenetrePeriodes::Command4_Click);
}

void FenetrePeriodes::AffichePort() { EcritTexte(*Text11, TexteEntetePort(contexte_.etat.PortCourant)); }

void FenetrePeriodes::CapteAffichageSeuil() {
    const TextesPeriodes textes = TextesDe(champs_);
    EcritTexte(*Text5, textes.seuilMetres);
    EcritTexte(*Text6, textes.seuilCentimetres);
    EcritTexte(*Text10, textes.nombreJours);
}

// The threshold and duration bars are not guarded by ControleActif: they belong to no date.
void FenetrePeriodes::VScroll1_Change(int position) {
    // `lignes_` and `nomPdf_` still describe the last computed threshold until the next click on
    // "&Appliquer".
    champs_.metres = position;
    EcritTexte(*Text5, TextesDe(champs_).seuilMetres);
}

void FenetrePeriodes::VScroll2_Change(int position) {
    champs_.pas5cm = position;
    EcritTexte(*Text6, TextesDe(champs_).seuilCentimetres);
}

void FenetrePeriodes::HScroll8_Change(int position) {
    champs_.nombreJours = position;
    EcritTexte(*Text10, TextesDe(champs_).nombreJours);
}

// The list, the offered PDF name and the date are all taken from the same `champs_` at click time,
// so printing and saving describe exactly what `List3` shows. The hourglass lives only in the
// inner block, so it is gone before RelitBarres runs.
void FenetrePeriodes::Command1_Click() {
    {
        CurseurSablier sablier;
        List3->clear();
        champs_.debut = DateDuCadre(cadre_->Champs);
        lignes_ = ListePeriodes(contexte_.etat.PortCourant, condition_, champs_.Demande());
        nomPdf_ = NomFichierPdfListe(SujetPdfPeriodes(condition_, champs_.metres, champs_.pas5cm), lignes_, champs_.debut);
        AfficheLignes(*List3, lignes_);
    }
    cadre_->RelitBarres();
}

// Before the first "&Appliquer", `lignes_` is empty and ImprimeListe shows its nothing-to-print
// message instead of opening the printer.
void FenetrePeriodes::Command2_Click() { ImprimeListe(contexte_, this, lignes_); }

void FenetrePeriodes::Command3_Click() {
    // The shared state is set back to today's date before the dialog closes, so the next window
    // opened from it starts from today.
    contexte_.etat.DateDuJour();
    accept();
}

void FenetrePeriodes::Command4_Click() {
    // Before any list is computed, `nomPdf_` is empty, but EnregistreListePdf receives an empty
    // list and only says there is nothing to save.
    EnregistreListePdf(contexte_, this, lignes_, nomPdf_);
}

// The two subclasses differ only by the condition constant and the object name they pass.
Superieure::Superieure(ContexteFenetres& contexte, QWidget* parent)
    : FenetrePeriodes(ConditionSuperieure, "Superieure", contexte, parent) {}

Inferieure::Inferieure(ContexteFenetres& contexte, QWidget* parent)
    : FenetrePeriodes(ConditionInferieure, "Inferieure", contexte, parent) {}

void OuvreSuperieure(ContexteFenetres& contexte, QWidget* parent) {
    // The window lives on the stack: exec blocks until it closes, and it is destroyed on return.
    Superieure fenetre(contexte, parent);
    fenetre.exec();
}

void OuvreInferieure(ContexteFenetres& contexte, QWidget* parent) {
    Inferieure fenetre(contexte, parent);
    fenetre.exec();
}

}  // namespace vendrelle
