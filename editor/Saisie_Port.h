// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Annuaire des Ports": the port directory editor. The window lays out its fields, keeps the
// focus in a field whose entry is refused, and routes its buttons to SaisiePortOperations,
// which holds every check, question and write.
#include <QDialog>
#include <array>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "SaisiePortChamps.h"
#include "SaisiePortOperations.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendrelle {

struct ContexteFenetres;

class Saisie_Port : public QDialog {
    Q_OBJECT
public:
    Saisie_Port(ContexteFenetres& contexte, QWidget* parent = nullptr);
    ~Saisie_Port() override;

    // Shows the daily curve of the new current port modally over the editor, on "&Retour"
    // after a change. The daily curve belongs to another family of windows: its opener comes from
    // the shell (or from a test); without one, "&Retour" only closes the editor.
    std::function<void(ContexteFenetres&, QWidget*)> AfficheCourbe;

    const SaisiePortOperations& Operations() const { return *operations_; }

    // The fields as the window shows them.
    ChampsSaisie LitChamps() const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    class Voix;

    void ConstruitControles();
    void RelieEvenements();
    void Charge();
    void MessageOuverture();

    // Display procedures.
    void InitialiseChamps();
    void RestaureParametresAffichage();
    void AdapteAffichage();
    void MiseAJourCombo();
    void EcritChamps(const ChampsSaisie& champs);
    void PoseTexte(QLineEdit* boite, const std::string& texte);
    void PoseTexteNom(QComboBox* liste, const std::string& texte);
    void EditionPort();
    void TraiteSuite(const Suite& suite, const ChampsSaisie& champs);
    void DonneFocus(QWidget* champ);
    void SelectionneTout(QWidget* champ);

    // Field checks: on leaving a field, and before any button acts.
    bool ControleSortie(QWidget* champ);
    bool ValideChampCourant();
    QWidget* ChampControle(QWidget* widget) const;

    // Events.
    void MarqueChangement();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    ContexteFenetres& contexte_;
    std::unique_ptr<Voix> voix_;
    std::unique_ptr<SaisiePortOperations> operations_;
    bool premiereActivation_ = true;
    bool controleEnCours_ = false;   // a check, or a move of the focus made by the window itself
    QWidget* champEnEchec_ = nullptr;  // the field whose entry was refused, until it is typed in again
    QWidget* selectionApresClic_ = nullptr;  // the field a click has just entered: its text is selected on release
    std::map<QLineEdit*, QString> texteDuProgramme_;  // the text each box last received from the program

    QGroupBox* FrameIdentite = nullptr;
    QGroupBox* FrameGenre = nullptr;
    QGroupBox* FrameConstantes = nullptr;
    QGroupBox* FrameCorrections = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo6 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QLineEdit*, 43> Text{};  // Text[n] is `Textn`; no box for 0, 24, 27, 28, 29
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
};

// The main menu's "&Annuaire des ports": the editor modally over `parent`; "&Retour" after a
// change shows the daily curve through `afficheCourbe`.
void OuvreSaisiePort(ContexteFenetres& contexte, QWidget* parent,
                     std::function<void(ContexteFenetres&, QWidget*)> afficheCourbe);

}  // namespace vendrelle
