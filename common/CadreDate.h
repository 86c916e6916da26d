// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date frame: day, month and year bars, each under the box that shows its value, and the
// date in words. One class for the four windows that choose a date (the day and month pickers,
// the height window and the two threshold windows); each holds an instance and may extend
// MiseAJour, CapteAffichage and ValideScroll with its own fields.
//
// Controls (objectName): `Text1` date in words, `Text2`/`HScroll1` day, `Text3`/`HScroll2` month,
// `Text4`/`HScroll3` year. While the owning window sets its own bars, the shared `ControleActif`
// is "EntreeDate" and every change handler of the bars returns at once; otherwise "MilieuDate".
#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>

#include "DateCadre.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace vendrelle {

class EtatApplication;

inline constexpr const char* ControleEntreeDate = "EntreeDate";
inline constexpr const char* ControleMilieuDate = "MilieuDate";

struct OptionsCadreDate {
    bool AvecJour = true;                 // false in the month picker: no day bar, the day stays 1
    bool AvecTexteDate = true;            // `Text1`, the date in words
    bool TexteDateDessous = false;        // `Text1` below the bars instead of above them
    QString Libelle;                      // underlined label at the top of the frame; none when empty
    bool PoliceSystemeTexteDate = false;  // `Text1` in "MS Sans Serif" 9.75 (the period windows)
};

// What an owning window adds to the frame's operations; each runs after the frame's own part.
struct ExtensionsCadreDate {
    std::function<void()> MiseAJour;
    std::function<void()> CapteAffichage;
    std::function<void()> ValideScroll;
};

class CadreDate : public QFrame {
    Q_OBJECT
public:
    CadreDate(EtatApplication& etat, OptionsCadreDate options = {}, QWidget* parent = nullptr);

    // The frame's day, month and year. A calculation may advance them; RelitBarres brings back
    // the date on the bars.
    DateCadre Champs;
    std::int16_t& Jour() { return Champs.Jour; }
    std::int16_t& Mois() { return Champs.Mois; }
    std::int16_t& Annee() { return Champs.Annee; }
    // The date value composed by the last MiseAJour.
    const Date& DateValeur() const { return dateValeur_; }

    ExtensionsCadreDate Extensions;

    // The load step: ControleActif := "EntreeDate"; day, month, year := the given date (the day
    // is 1 without a day bar); MiseAJour; `avantCapteAffichage` when given (the height window
    // sets its increment there); CapteAffichage; ValideScroll; ControleActif := "MilieuDate".
    void Ouvre(int jour, int mois, int annee, const std::function<void()>& avantCapteAffichage = {});

    void MiseAJour();        // date value from day, month, year
    void CapteAffichage();   // the texts of the boxes
    void ValideScroll();     // ranges and positions of the bars
    void ControleScroll1();  // the day bar's range after a change of month or year; clamps the day
    // Day, month and year := the positions of the bars.
    void RelitBarres();

    QLineEdit* Text1() const { return text1_; }  // nullptr without the date in words
    QLineEdit* Text2() const { return text2_; }  // nullptr without the day bar
    QLineEdit* Text3() const { return text3_; }
    QLineEdit* Text4() const { return text4_; }
    QScrollBar* HScroll1() const { return hScroll1_; }  // nullptr without the day bar
    QScrollBar* HScroll2() const { return hScroll2_; }
    QScrollBar* HScroll3() const { return hScroll3_; }

private:
    void HScroll1_Change(int position);
    void HScroll2_Change(int position);
    void HScroll3_Change(int position);
    // The month or the year has moved: the common part of the two handlers.
    void ChangeMoisOuAnnee();
    bool EnEntree() const;
    void EcritTexteDate();

    EtatApplication& etat_;
    OptionsCadreDate options_;
    Date dateValeur_;
    QLabel* libelle_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    QScrollBar* hScroll2_ = nullptr;
    QScrollBar* hScroll3_ = nullptr;
};

}  // namespace vendrelle
