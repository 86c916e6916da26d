// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Sélection de la date": the day picker of the daily curve. It opens on the shared date and, on
// "&Afficher la courbe", makes the chosen day the shared date.
// (Not named Calendrier.h: that name is the engine's calendar header, found on the same paths.)
#include <QDialog>

class QPushButton;

namespace vendrelle {

struct ContexteFenetres;
class CadreDate;

class Calendrier : public QDialog {
    Q_OBJECT
public:
    Calendrier(ContexteFenetres& contexte, QWidget* parent = nullptr);

    CadreDate& Cadre() const { return *cadre_; }

private:
    void Command1_Click();

    ContexteFenetres& contexte_;
    CadreDate* cadre_ = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace vendrelle
