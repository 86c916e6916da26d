// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Sélection de l'année et du mois": the month picker of the tide tables. It opens on today's
// month and, on "&Valider", makes the 1st of the chosen month the shared date and opens the
// monthly window over itself; when that closes, the picker closes too.
#include <QDialog>
#include <functional>

class QPushButton;

namespace vendrelle {

struct ContexteFenetres;
class CadreDate;

// Opens the monthly window modally over `proprietaire` (the picker), for the month in DateCourante.
using OuvertureEphemeride = std::function<void(ContexteFenetres& contexte, QWidget* proprietaire)>;

class Selection_Mois : public QDialog {
    Q_OBJECT
public:
    // `ouvreEphemeride` is what "&Valider" opens; empty, the picker only hands the month on.
    Selection_Mois(ContexteFenetres& contexte, OuvertureEphemeride ouvreEphemeride, QWidget* parent = nullptr);

    CadreDate& Cadre() const { return *cadre_; }

private:
    void Command1_Click();

    ContexteFenetres& contexte_;
    OuvertureEphemeride ouvreEphemeride_;
    CadreDate* cadre_ = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

void OuvreEphemeride(ContexteFenetres& contexte, QWidget* proprietaire);  // the monthly window (Ephemeride.h)

// The menu's "Edition de &Tables de marée": the picker modally over `parent`.
void OuvreSelectionMois(ContexteFenetres& contexte, QWidget* parent,
                        OuvertureEphemeride ouvreEphemeride = OuvreEphemeride);

}  // namespace vendrelle
