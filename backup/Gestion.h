// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Gestion de l'annuaire des marées": saves the port directory to the root of a removable drive and
// loads a saved one back in place of the program's own.
#include <QDialog>
#include <memory>

#include "Lecteurs.h"
#include "Sauvegarde.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vendrelle {

struct ContexteFenetres;

class Gestion : public QDialog {
    Q_OBJECT
public:
    Gestion(ContexteFenetres& contexte, const FournisseurLecteurs& lecteurs, QWidget* parent = nullptr,
            LectureFichier lecture = {});

    // False when the opening was cancelled on an unusable drive: the window is then not shown.
    bool OuvertureAcceptee() const { return ouvertureAcceptee_; }
    QString LecteurChoisi() const;

private:
    void ChangeLecteur(int index);
    void SelectionneLecteurMemorise();
    void Sauvegarde();
    void Charge();
    void Retour();

    ContexteFenetres& contexte_;
    std::vector<Lecteur> lecteurs_;
    Lecteur memorise_;
    LectureFichier lecture_;
    bool ouverture_ = true;
    bool ouvertureAcceptee_ = true;
    bool selectionParProgramme_ = false;

    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

// The menu's "&Gestion de l'annuaire": the window over `parent`, on the machine's drives.
void OuvreGestion(ContexteFenetres& contexte, QWidget* parent);

}  // namespace vendrelle
