// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteurdO.h"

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
#include "Ressources.h"
#include "TextesCommuns.h"
#include "Twips.h"

namespace vendrelle {

namespace {
constexpr double LargeurCadreTwips = 3300;
constexpr double LargeurListeTwips = 3600;
constexpr double HauteurListeTwips = 5700;
}  // namespace

// Cree runs first because FixeBordure takes the window's size from the layout Cree builds, and
// MontreFocusDesBarres works on the bars Cree creates.
HauteurdO::HauteurdO(ContexteFenetres& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("HauteurdO"));
    setWindowTitle(QStringLiteral("Calcul de hauteur d'eau"));
    Cree();
    FixeBordure(*this);
    MontreFocusDesBarres(*this);

    // Load step: today's date and the clock's time of day, increment 5 minutes, duration 1 hour.
    EtatApplication& etat = contexte_.etat;
    etat.DateDuJour();
    AffichePort();
    // The clock's time goes into champs_ before the date frame opens, so that ValideScrollHeure,
    // which copies these fields into the three time bars, finds it there.
    const HeureDuJour maintenant = etat.HorlogeCourante().Maintenant();
    champs_.heure = maintenant.heures;
    champs_.minute = maintenant.minutes;
    champs_.seconde = maintenant.secondes;
    // The frame receives the current date; the lambda it is given calls AffichePas, which puts the
    // increment and duration bars back to 1 (5 minutes, 1 hour).
    cadre_->Ouvre(etat.JourCourant, etat.MoisCourant, etat.AnneeCourante, [this] { AffichePas(); });
}

void HauteurdO::Cree() {
    EtatApplication& etat = contexte_.etat;
    // Layout: the port header on top, then a row holding a grid on the left (four frames, then the
    // buttons) and the result list on the right.
    auto* principale = new QVBoxLayout(this);
    Text11 = CreeEntetePort(this);
    principale->addWidget(Text11);

    auto* corps = new QHBoxLayout;
    principale->addLayout(corps);
    auto* gauche = new QGridLayout;
    corps->addLayout(gauche);

    OptionsCadreDate options;
    options.Libelle = QStringLiteral("Sélection de la date d'origine");
    options.TexteDateDessous = true;
    options.PoliceSystemeTexteDate = true;
    cadre_ = new CadreDate(etat, options, this);
    cadre_->setFixedWidth(TwipsVersPixels(LargeurCadreTwips));
    // These hooks add the window's origin time to the date frame's own update, display and bar
    // handling.
    cadre_->Extensions.MiseAJour = [this] { MiseAJourHeure(); };
    cadre_->Extensions.CapteAffichage = [this] { CapteAffichageHeure(); };
    cadre_->Extensions.ValideScroll = [this] { ValideScrollHeure(); };
    gauche->addWidget(cadre_, 0, 0);

    QVBoxLayout* heure = nullptr;
    QFrame* cadreHeure = CreeCadreLibelle("CadreHeure", QStringLiteral("Sélection de l'heure d'origine"), this, heure);
    cadreHeure->setFixedWidth(TwipsVersPixels(LargeurCadreTwips));
    Text6 = CreeTexte("Text6", cadreHeure);
    // Hour bar 0..23 with a page of 3; minute and second bars 0..59 with a page of 10.
    HScroll4 = CreeBarre("HScroll4", Qt::Horizontal, 0, 23, 3, cadreHeure);
    Text7 = CreeTexte("Text7", cadreHeure);
    HScroll5 = CreeBarre("HScroll5", Qt::Horizontal, 0, 59, 10, cadreHeure);
    Text8 = CreeTexte("Text8", cadreHeure);
    HScroll6 = CreeBarre("HScroll6", Qt::Horizontal, 0, 59, 10, cadreHeure);
    Text5 = CreeTexte("Text5", cadreHeure);
    Text5->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 9.75));
    for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(HScroll4), static_cast<QWidget*>(Text7),
                       static_cast<QWidget*>(HScroll5), static_cast<QWidget*>(Text8), static_cast<QWidget*>(HScroll6),
                       static_cast<QWidget*>(Text5)})
        heure->addWidget(w);
    heure->addStretch();
    gauche->addWidget(cadreHeure, 0, 1);

    QVBoxLayout* increment = nullptr;
    QFrame* cadreIncrement = CreeCadreLibelle("CadreIncrement", QStringLiteral("Incrément en minutes"), this, increment);
    Text9 = CreeTexte("Text9", cadreIncrement);
    // Positions 1..24, each worth IncrementParPosition minutes: position 3 shows and requests 15
    // minutes, position 24 gives 120.
    HScroll7 = CreeBarre("HScroll7", Qt::Horizontal, 1, 24, 2, cadreIncrement);
    increment->addWidget(Text9);
    increment->addWidget(HScroll7);
    gauche->addWidget(cadreIncrement, 1, 0);

    QVBoxLayout* duree = nullptr;
    QFrame* cadreDuree = CreeCadreLibelle("CadreDuree", QStringLiteral("Durée du calcul en heures"), this, duree);
    Text10 = CreeTexte("Text10", cadreDuree);
    HScroll8 = CreeBarre("HScroll8", Qt::Horizontal, 1, 48, 6, cadreDuree);
    duree->addWidget(Text10);
    duree->addWidget(HScroll8);
    gauche->addWidget(cadreDuree, 1, 1);

    const BoutonsCalcul boutons = CreeBoutonsCalcul(this);
    // The buttons stand at the bottom, level with the end of the list.
    gauche->setRowStretch(2, 1);
    // Row 3, spanning both columns; row 2 stays empty and takes the spare height through its
    // stretch.
    gauche->addLayout(boutons.disposition, 3, 0, 1, 2);

    List1 = CreeListeResultats("List1", this);
    // The longest line is a port name of 36 characters.
    DimensionneListe(*List1, LargeurListeTwips, HauteurListeTwips, 36);
    corps->addWidget(List1);

    connect(HScroll4, &QScrollBar::valueChanged, this, &HauteurdO::HScroll4_Change);
    connect(HScroll5, &QScrollBar::valueChanged, this, &HauteurdO::HScroll5_Change);
    connect(HScroll6, &QScrollBar::valueChanged, this, &HauteurdO::HScroll6_Change);
    connect(HScroll7, &QScrollBar::valueChanged, this, &HauteurdO::HScroll7_Change);
    connect(HScroll8, &QScrollBar::valueChanged, this, &HauteurdO::HScroll8_Change);
    connect(boutons.appliquer, &QPushButton::clicked, this, &HauteurdO::Command1_Click);
    connect(boutons.impression, &QPushButton::clicked, this, &HauteurdO::Command2_Click);
    connect(boutons.retour, &QPushButton::clicked, this, &HauteurdO::Command3_Click);
    connect(boutons.pdf, &QPushButton::clicked, this, &HauteurdO::Command4_Click);
}

void HauteurdO::AffichePort() { EcritTexte(*Text11, TexteEntetePort(contexte_.etat.PortCourant)); }

void HauteurdO::AffichePas() {
    // The range is set before the value, so setValue is clamped to 1..24 and 1..48 and not to any
    // earlier range.
    HScroll7->setRange(1, 24);
    HScroll7->setValue(1);
    HScroll8->setRange(1, 48);
    HScroll8->setValue(1);
    // The bars may already stand at 1, which Qt does not report as a move: their handlers run anyway.
    HScroll7_Change(HScroll7->value());
    HScroll8_Change(HScroll8->value());
}

// The date kept here feeds Demande and the PDF file name in Command1_Click.
void HauteurdO::MiseAJourHeure() { champs_.origine = cadre_->DateValeur(); }

void HauteurdO::CapteAffichageHeure() {
    // Every text box of the frames is rewritten from champs_ in one pass, through the same
    // TextesDe the bar handlers use.
    const TextesHauteurdO textes = TextesDe(champs_);
    EcritTexte(*Text5, textes.heureEnMots);
    EcritTexte(*Text6, textes.heure);
    EcritTexte(*Text7, textes.minute);
    EcritTexte(*Text8, textes.seconde);
    EcritTexte(*Text9, textes.increment);
    EcritTexte(*Text10, textes.duree);
}

void HauteurdO::ValideScrollHeure() {
    // Each range is restored before its value, and a value that differs from the bar's current one
    // emits valueChanged, which runs the matching HScroll4/5/6 handler.
    HScroll4->setRange(0, 23);
    HScroll4->setValue(champs_.heure);
    HScroll5->setRange(0, 59);
    HScroll5->setValue(champs_.minute);
    HScroll6->setRange(0, 59);
    HScroll6->setValue(champs_.seconde);
}

void HauteurdO::ChangeHeure(int& champ, int position, QLineEdit& boite, std::string TextesHauteurdO::*texte) {
    // While ControleActif equals ControleEntreeDate the bar move changes neither the field nor the
    // texts.
    if (contexte_.etat.ControleActif == ControleEntreeDate) return;
    champ = position;
    // The stored position must precede MiseAJour and TextesDe, which read champs_; the member
    // pointer then picks the single box to rewrite, e.g. minute 7 writes "7" into Text7 and "…
    // heure 07 min … sec" into Text5.
    cadre_->MiseAJour();
    const TextesHauteurdO textes = TextesDe(champs_);
    EcritTexte(*Text5, textes.heureEnMots);
    EcritTexte(boite, textes.*texte);
}

void HauteurdO::HScroll4_Change(int position) {
    ChangeHeure(champs_.heure, position, *Text6, &TextesHauteurdO::heure);
}
void HauteurdO::HScroll5_Change(int position) {
    ChangeHeure(champs_.minute, position, *Text7, &TextesHauteurdO::minute);
}
void HauteurdO::HScroll6_Change(int position) {
    ChangeHeure(champs_.seconde, position, *Text8, &TextesHauteurdO::seconde);
}

void HauteurdO::HScroll7_Change(int position) {
    // Unlike the time bars, increment and duration have no ControleEntreeDate check and no frame
    // update: they only change the step and span of the list.
    champs_.positionIncrement = position;
    EcritTexte(*Text9, TextesDe(champs_).increment);
}

void HauteurdO::HScroll8_Change(int position) {
    champs_.dureeHeures = position;
    EcritTexte(*Text10, TextesDe(champs_).duree);
}

void HauteurdO::Command1_Click() {
    {
        // The hourglass lasts while the list is computed and shown, and ends before the bars are
        // read back.
        CurseurSablier sablier;
        List1->clear();
        // lignes_ and nomPdf_ are kept for Command2_Click and Command4_Click, which print or save
        // exactly the list on screen.
        lignes_ = ListeHauteurs(contexte_.etat.PortCourant, champs_.Demande());
        nomPdf_ = NomFichierPdfListe(SujetPdfHauteurs, lignes_, champs_.origine);
        AfficheLignes(*List1, lignes_);
    }
    // The origin the user chose, as the bars hold it, so a second press gives the same list.
    champs_.seconde = HScroll6->value();
    champs_.minute = HScroll5->value();
    champs_.heure = HScroll4->value();
    cadre_->RelitBarres();
}

// Before any Apply, lignes_ is empty, and ImprimeListe then only shows a message.
void HauteurdO::Command2_Click() { ImprimeListe(contexte_, this, lignes_); }

void HauteurdO::Command3_Click() {
    // The shared state's date is reset by DateDuJour, as on opening, before the dialog closes.
    contexte_.etat.DateDuJour();
    accept();
}

void HauteurdO::Command4_Click() { EnregistreListePdf(contexte_, this, lignes_, nomPdf_); }

void OuvreHauteurdO(ContexteFenetres& contexte, QWidget* parent) {
    // The window lives on the stack: exec blocks until accept, and the window is destroyed on
    // return.
    HauteurdO fenetre(contexte, parent);
    fenetre.exec();
}

}  // namespace vendrelle
