// SPDX-License-Identifier: GPL-3.0-or-later
#include "CadreDate.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "EtatApplication.h"
#include "Ressources.h"

namespace vendrelle {

namespace {
// Read-only and unfocusable, so these boxes only ever show what CapteAffichage and the change
// handlers write into them.
QLineEdit* CreeBoite(const char* nom, QWidget* parent) {
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromLatin1(nom));
    // Display only: the user never types a date, the bars choose it.
    boite->setReadOnly(true);
    boite->setFocusPolicy(Qt::NoFocus);
    boite->setAlignment(Qt::AlignCenter);
    return boite;
}

// pasPage sets how far Page Up or Page Down moves the bar: 7 for the day, 3 for the month and 10
// for the year, as passed by the constructor.
QScrollBar* CreeBarre(const char* nom, int pasPage, QWidget* parent) {
    auto* barre = new QScrollBar(Qt::Horizontal, parent);
    barre->setObjectName(QString::fromLatin1(nom));
    barre->setSingleStep(1);
    barre->setPageStep(pasPage);
    // Dates are chosen from the keyboard too: Tab reaches each bar, the arrows move it.
    barre->setFocusPolicy(Qt::StrongFocus);
    // Right, Up, Page Up and the wheel turned up all raise the value (a scroll bar's default runs the
    // keys the other way, as for scrolling a page).
    barre->setInvertedControls(false);
    return barre;
}

QString VersQString(const std::string& texte) {
    return QString::fromStdString(texte);
}
}  // namespace

// The label and the box frame appear only when Libelle is set. Text1 goes above the bars, or at
// the bottom when TexteDateDessous is set. Without AvecJour, text2_ and hScroll1_ stay null, and
// the later methods check for that.
CadreDate::CadreDate(EtatApplication& etat, OptionsCadreDate options, QWidget* parent)
    : QFrame(parent), etat_(etat), options_(std::move(options)) {
    setObjectName(QStringLiteral("CadreDate"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setSpacing(4);
    if (!options_.Libelle.isEmpty()) {
        setFrameShape(QFrame::Box);
        libelle_ = new QLabel(options_.Libelle, this);
        libelle_->setObjectName(QStringLiteral("LibelleCadre"));
        QFont police = libelle_->font();
        police.setUnderline(true);
        libelle_->setFont(police);
        disposition->addWidget(libelle_);
    }
    if (options_.AvecTexteDate) {
        text1_ = CreeBoite("Text1", this);
        if (options_.PoliceSystemeTexteDate) text1_->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 9.75));
    }
    if (text1_ && !options_.TexteDateDessous) disposition->addWidget(text1_);
    if (options_.AvecJour) {
        text2_ = CreeBoite("Text2", this);
        hScroll1_ = CreeBarre("HScroll1", 7, this);
        disposition->addWidget(text2_);
        disposition->addWidget(hScroll1_);
        connect(hScroll1_, &QScrollBar::valueChanged, this, &CadreDate::HScroll1_Change);
    }
    text3_ = CreeBoite("Text3", this);
    hScroll2_ = CreeBarre("HScroll2", 3, this);
    text4_ = CreeBoite("Text4", this);
    hScroll3_ = CreeBarre("HScroll3", 10, this);
    disposition->addWidget(text3_);
    disposition->addWidget(hScroll2_);
    disposition->addWidget(text4_);
    disposition->addWidget(hScroll3_);
    if (text1_ && options_.TexteDateDessous) disposition->addWidget(text1_);
    connect(hScroll2_, &QScrollBar::valueChanged, this, &CadreDate::HScroll2_Change);
    connect(hScroll3_, &QScrollBar::valueChanged, this, &CadreDate::HScroll3_Change);
}

// True while ControleActif is ControleEntreeDate. Ouvre and ChangeMoisOuAnnee set that state
// around their own setRange and setValue calls, so the valueChanged signals those calls emit are
// ignored by the handlers.
bool CadreDate::EnEntree() const {
    return etat_.ControleActif == ControleEntreeDate;
}

// The guard stays on through ValideScroll, whose setValue calls emit valueChanged, and is lowered
// to ControleMilieuDate only at the end. Without AvecJour the day passed to BorneDateCadre is 1,
// whatever jour is.
void CadreDate::Ouvre(int jour, int mois, int annee, const std::function<void()>& avantCapteAffichage) {
    etat_.ControleActif = ControleEntreeDate;
    Champs = BorneDateCadre(options_.AvecJour ? jour : 1, mois, annee);
    MiseAJour();
    if (avantCapteAffichage) avantCapteAffichage();
    CapteAffichage();
    ValideScroll();
    etat_.ControleActif = ControleMilieuDate;
}

// Every change to Champs passes through here: dateValeur_ is rebuilt from the fields, then the
// optional extension hook runs.
void CadreDate::MiseAJour() {
    dateValeur_ = DateDuCadre(Champs);
    if (Extensions.MiseAJour) Extensions.MiseAJour();
}

void CadreDate::EcritTexteDate() {
    if (text1_) text1_->setText(VersQString(TexteDateCadre(Champs)));
}

void CadreDate::CapteAffichage() {
    EcritTexteDate();
    if (text2_) text2_->setText(VersQString(TexteNombreCadre(Champs.Jour)));
    text3_->setText(VersQString(TexteNombreCadre(Champs.Mois)));
    text4_->setText(VersQString(TexteNombreCadre(Champs.Annee)));
    if (Extensions.CapteAffichage) Extensions.CapteAffichage();
}

// The day's maximum depends on the current month and year, so it is set before setValue; a stale,
// lower maximum would otherwise clamp the day.
void CadreDate::ValideScroll() {
    if (hScroll1_) {
        hScroll1_->setRange(1, JoursDuMoisCadre(Champs));
        hScroll1_->setValue(Champs.Jour);
    }
    hScroll2_->setRange(1, 12);
    hScroll2_->setValue(Champs.Mois);
    hScroll3_->setRange(AnneeMinimumCadre, AnneeMaximumCadre);
    hScroll3_->setValue(Champs.Annee);
    if (Extensions.ValideScroll) Extensions.ValideScroll();
}

// Does nothing when the frame has no day bar.
void CadreDate::ControleScroll1() {
    if (!hScroll1_) return;
    // Lowering the maximum moves the bar onto it; the caller's guard keeps that from counting as
    // a choice of the user, and the stored day is clamped here.
    hScroll1_->setRange(1, JoursDuMoisCadre(Champs));
    // The stored day and its box are rewritten only when BorneJourCadre returns a day different
    // from the current one.
    const DateCadre borne = BorneJourCadre(Champs);
    if (borne.Jour != Champs.Jour) {
        Champs.Jour = borne.Jour;
        text2_->setText(VersQString(TexteNombreCadre(Champs.Jour)));
    }
}

// Copies the bar positions back into Champs; the narrowing casts stay in range because the bars'
// ranges bound every value.
void CadreDate::RelitBarres() {
    if (hScroll1_) Champs.Jour = static_cast<std::int16_t>(hScroll1_->value());
    Champs.Mois = static_cast<std::int16_t>(hScroll2_->value());
    Champs.Annee = static_cast<std::int16_t>(hScroll3_->value());
}

// A day change leaves the other bars' ranges alone, so it needs no guard and no clamp.
void CadreDate::HScroll1_Change(int position) {
    if (EnEntree()) return;
    Champs.Jour = static_cast<std::int16_t>(position);
    MiseAJour();
    EcritTexteDate();
    text2_->setText(VersQString(TexteNombreCadre(Champs.Jour)));
}

// The guard is raised only while the day bar is re-ranged, so its valueChanged does not re-enter
// HScroll1_Change. MiseAJour then runs on the already bounded day.
void CadreDate::ChangeMoisOuAnnee() {
    if (options_.AvecJour) {
        etat_.ControleActif = ControleEntreeDate;
        ControleScroll1();
    }
    etat_.ControleActif = ControleMilieuDate;
    MiseAJour();
    EcritTexteDate();
}

// The month box is written after ChangeMoisOuAnnee, once any clamp of the day has been done.
void CadreDate::HScroll2_Change(int position) {
    if (EnEntree()) return;
    Champs.Mois = static_cast<std::int16_t>(position);
    ChangeMoisOuAnnee();
    text3_->setText(VersQString(TexteNombreCadre(Champs.Mois)));
}

// The year box is written after ChangeMoisOuAnnee, once any clamp of the day has been done.
void CadreDate::HScroll3_Change(int position) {
    if (EnEntree()) return;
    Champs.Annee = static_cast<std::int16_t>(position);
    ChangeMoisOuAnnee();
    text4_->setText(VersQString(TexteNombreCadre(Champs.Annee)));
}

}  // namespace vendrelle
