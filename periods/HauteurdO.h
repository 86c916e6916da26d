// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The water-height window: heights at the current port at regular steps from an origin date and time.
// The list comes from ListeHauteurs; the window only holds the bars and routes their changes.
#include <QDialog>
#include <string>
#include <vector>

#include "HauteurdOChamps.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace vendrelle {

struct ContexteFenetres;
class CadreDate;

class HauteurdO : public QDialog {
    Q_OBJECT
public:
    explicit HauteurdO(ContexteFenetres& contexte, QWidget* parent = nullptr);

    // The lines `List1` shows.
    const std::vector<std::string>& Lignes() const { return lignes_; }

private:
    void Cree();
    void AffichePort();
    void AffichePas();
    // The window's part of the date frame's MiseAJour, CapteAffichage and ValideScroll: the origin time.
    void MiseAJourHeure();
    void CapteAffichageHeure();
    void ValideScrollHeure();

    void HScroll4_Change(int position);
    void HScroll5_Change(int position);
    void HScroll6_Change(int position);
    void ChangeHeure(int& champ, int position, QLineEdit& boite, std::string TextesHauteurdO::*texte);
    void HScroll7_Change(int position);
    void HScroll8_Change(int position);

    void Command1_Click();  // "&Appliquer"
    void Command2_Click();  // "&Impresssion"
    void Command3_Click();  // "&Retour"
    void Command4_Click();  // the same pages in a PDF file

    ContexteFenetres& contexte_;
    ChampsHauteurdO champs_;
    std::vector<std::string> lignes_;
    std::string nomPdf_;  // the file name offered for the list shown

    CadreDate* cadre_ = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QScrollBar* HScroll4 = nullptr;
    QScrollBar* HScroll5 = nullptr;
    QScrollBar* HScroll6 = nullptr;
    QScrollBar* HScroll7 = nullptr;
    QScrollBar* HScroll8 = nullptr;
    QListWidget* List1 = nullptr;
};

// Menu "Calcul de &Hauteur d'eau": the window, modal over its opener.
void OuvreHauteurdO(ContexteFenetres& contexte, QWidget* parent);

}  // namespace vendrelle
