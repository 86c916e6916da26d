// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ephemeride.h"

#include <QApplication>
#include <QCursor>  // before CurseurSablier.h, which does not include it itself
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "BaseDeTemps.h"
#include "ContexteFenetres.h"
#include "CourbeLignes.h"
#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "GrapheCourbe.h"
#include "Ressources.h"
#include "TableMaree.h"
#include "TextesCommuns.h"
#include "Twips.h"

namespace vendrelle {

namespace {

QString VersQString(const std::string& texte) {
    return QString::fromStdString(texte);
}

QLineEdit* CreeTitre(QWidget* parent, const char* nom, QRect place) {
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromLatin1(nom));
    boite->setReadOnly(true);
    boite->setFocusPolicy(Qt::NoFocus);
    boite->setAlignment(Qt::AlignCenter);
    boite->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 9.75, true));
    boite->setGeometry(place);
    return boite;
}

QPushButton* CreeBouton(QWidget* parent, const char* nom, const QString& texte, QRect place) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setGeometry(place);
    bouton->setAutoDefault(false);
    return bouton;
}

// The window is 11880 x 8580 twips from edge to edge; the controls are placed in its client area,
// which the caption and the borders make smaller.
constexpr double LargeurClientTwips = 11880 - 120;
constexpr double HauteurClientTwips = 8580 - 405;

}  // namespace

namespace fenetres {

Ephemeride::Ephemeride(ContexteFenetres& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte) {
    setObjectName(QStringLiteral("Ephemeride"));
    setWindowTitle(QStringLiteral("Courbe mensuelle"));
    setFixedSize(TailleTwips(LargeurClientTwips, HauteurClientTwips));

    Text1 = CreeTitre(this, "Text1", RectTwips(120, 0, 8535, 360));
    Text2 = CreeTitre(this, "Text2", RectTwips(8760, 0, 3015, 360));

    const QRect placeGraphe = RectTwips(120, 360, 8175, 7695);
    Picture1 = new GrapheCourbe(placeGraphe.width(), placeGraphe.height(), this);
    Picture1->move(placeGraphe.topLeft());

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(RectTwips(8400, 480, 3375, 6300));
    List1->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 9.75));
    // A month is a few hundred short lines: let the list lay them out at once rather than item by item.
    List1->setUniformItemSizes(true);

    // Which model the month comes from, small and grey: a reminder, not a control.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(RectTwips(8400, 6800, 3375, 240));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setEnabled(false);

    Command3 = CreeBouton(this, "Command3", QStringLiteral("Enregistrer en &PDF"), RectTwips(8520, 7080, 3135, 375));
    Command1 = CreeBouton(this, "Command1", QStringLiteral("&Imprimer"), RectTwips(8520, 7560, 1455, 375));
    Command2 = CreeBouton(this, "Command2", QStringLiteral("&Menu Principal"), RectTwips(10200, 7560, 1455, 375));

    connect(Command1, &QPushButton::clicked, this, &Ephemeride::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Ephemeride::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Ephemeride::Command3_Click);
}

void Ephemeride::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!dejaActivee_) {
        dejaActivee_ = true;
        Activation();
    }
}

bool Ephemeride::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) {
        // Switching to another program is not a return to this window; only our own windows count.
        const QWidget* active = QApplication::activeWindow();
        quitteePourUneAutreFenetre_ = active != nullptr && active != this;
    } else if (e->type() == QEvent::WindowActivate && quitteePourUneAutreFenetre_) {
        quitteePourUneAutreFenetre_ = false;
        Activation();
    }
    return QDialog::event(e);
}

void Ephemeride::Activation() {
    EtatApplication& etat = contexte_.etat;
    etat.DecomposeDateCourante();
    CurseurSablier sablier;
    // CalculeNombreJours
    etat.NombreJoursMois = NombreJoursDuMois(etat.AnneeCourante, etat.MoisCourant);
    TraceMaree();
    AfficheResultats();
}

void Ephemeride::TraceMaree() {
    AfficheNomport();
    AfficheFuseau();
    TraceCanevas();
    TraceCourbe();
}

void Ephemeride::AfficheNomport() {
    const EtatApplication& etat = contexte_.etat;
    Text1->setText(VersQString(TitreMois(etat.PortCourant, etat.AnneeCourante, etat.MoisCourant)));
}

void Ephemeride::AfficheFuseau() {
    Text2->setText(VersQString(TexteFuseauGMT(contexte_.etat.PortCourant.FuseauLegal)));
    Label1->setText(VersQString(TexteModele(contexte_.etat.PortCourant)));
}

void Ephemeride::TraceCanevas() {
    const Port& port = contexte_.etat.PortCourant;
    const EchelleHauteurs echelle = CalculeEchelle(port);
    Picture1->TraceCanevas(echelle.Haut, echelle.Bas, port.Zo);
}

void Ephemeride::TraceCourbe() {
    EtatApplication& etat = contexte_.etat;
    const Port& port = etat.PortCourant;
    const RepereCourbe& repere = Picture1->Repere();
    const CouleurRVB couleurEchantillons = port.EstPrincipal() ? CouleursCourbe::Principal : CouleursCourbe::Reference;

    // Every day over the same 24 hours: only the time of day places a point.
    PointsCourbeMois points;
    points.Echantillon = [&](int, double secondesDuJour, double hauteur) {
        Picture1->TracePoint(repere.XSecondes(secondesDuJour), double(repere.Y(hauteur)), couleurEchantillons);
    };
    points.Rattache = [&](int, double minuteDuJour, double hauteur) {
        Picture1->TracePoint(repere.XMinutes(minuteDuJour), double(repere.Y(hauteur)), CouleursCourbe::Rattache);
    };
    // Some hundred thousand points: one repaint once they are all in, not one per point.
    Picture1->setUpdatesEnabled(false);
    mois_ = CalculeEphemeride(port, etat.AnneeCourante, etat.MoisCourant, &points);
    Picture1->setUpdatesEnabled(true);
    Picture1->update();
}

void Ephemeride::AfficheResultats() {
    QStringList lignes;
    lignes.reserve(int(mois_.Lignes.size()));
    for (const std::string& l : mois_.Lignes) lignes.append(VersQString(l));
    List1->clear();
    List1->addItems(lignes);
    // The listing counts the days in the shared day, which ends on the month's last day.
    contexte_.etat.JourCourant = static_cast<std::int16_t>(mois_.NombreJoursMois);
}

void Ephemeride::Command1_Click() {
    ImprimeTableMaree(contexte_, this, mois_);
}

void Ephemeride::Command2_Click() {
    contexte_.etat.DateDuJour();
    accept();
}

void Ephemeride::Command3_Click() {
    EnregistreTableMareePdf(contexte_, this, mois_);
}

}  // namespace fenetres

void OuvreEphemeride(ContexteFenetres& contexte, QWidget* proprietaire) {
    fenetres::Ephemeride fenetre(contexte, proprietaire);
    fenetre.exec();
}

}  // namespace vendrelle
