// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two period windows, `Superieure` and `Inferieure`: for 1 to 50 days, the periods of each day
// during which the water stays above, or below, a chosen height. One window class; the condition and
// its texts are its parameters. The list comes from ListePeriodes.
#include <QDialog>
#include <string>
#include <vector>

#include "PeriodesChamps.h"

class QLineEdit;
class QListWidget;
class QScrollBar;

namespace vendrelle {

struct ContexteFenetres;
class CadreDate;

class FenetrePeriodes : public QDialog {
    Q_OBJECT
public:
    // The lines `List3` shows.
    const std::vector<std::string>& Lignes() const { return lignes_; }

protected:
    FenetrePeriodes(const ConditionPeriodes& condition, const char* nom, ContexteFenetres& contexte,
                    QWidget* parent);

private:
    void Cree();
    void AffichePort();
    void CapteAffichageSeuil();  // the window's part of the date frame's CapteAffichage

    void VScroll1_Change(int position);
    void VScroll2_Change(int position);
    void HScroll8_Change(int position);

    void Command1_Click();  // "&Appliquer"
    void Command2_Click();  // "&Impresssion"
    void Command3_Click();  // "&Retour"
    void Command4_Click();  // the same pages in a PDF file

    const ConditionPeriodes& condition_;
    ContexteFenetres& contexte_;
    ChampsPeriodes champs_;
    std::vector<std::string> lignes_;
    std::string nomPdf_;  // the file name offered for the list shown

    CadreDate* cadre_ = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QScrollBar* HScroll8 = nullptr;
    QListWidget* List3 = nullptr;
};

// Periods when the height is above the threshold.
class Superieure final : public FenetrePeriodes {
public:
    explicit Superieure(ContexteFenetres& contexte, QWidget* parent = nullptr);
};

// Periods when the height is below the threshold.
class Inferieure final : public FenetrePeriodes {
public:
    explicit Inferieure(ContexteFenetres& contexte, QWidget* parent = nullptr);
};

// Menu "Hauteur d'eau &Supérieure à..." and "Hauteur d'eau &Inférieure à...": the window, modal over its opener.
void OuvreSuperieure(ContexteFenetres& contexte, QWidget* parent);
void OuvreInferieure(ContexteFenetres& contexte, QWidget* parent);

}  // namespace vendrelle
