// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port selection window "Sélection du port et de l'heure": the planisphere and the regional
// maps, the ports of the displayed map, the ports within a radius, the legal time, and the
// confirmation that makes the chosen port current and opens the daily curve.
//
// Every number and text comes from Selection_PortLogique.h and Selection_PortHeure.h; this class lays
// out the controls, draws the map and routes the events, through the shared `ControleActif`.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include "ContexteFenetres.h"
#include "Selection_PortHeure.h"
#include "Selection_PortLogique.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vendrelle {

class EtatApplication;
class ZoneCarte;

// Opens the daily curve modally over `parent`, once a port has been confirmed.
using OuvertureCourbe = std::function<void(ContexteFenetres&, QWidget* parent)>;

// The main menu's "&Recherche d'un port": the window, modal over `parent`. The shell gives the
// opener of the daily curve, which belongs to another family of windows.
void OuvreSelectionPort(ContexteFenetres& contexte, QWidget* parent, OuvertureCourbe ouvreCourbe);

class Selection_Port : public QDialog {
    Q_OBJECT
public:
    // Loads the window (lists, map, selected port, time) at once; exec() then shows it.
    Selection_Port(ContexteFenetres& contexte, QWidget* parent = nullptr,
                   OuvertureCourbe ouvreCourbe = {});
    ~Selection_Port() override;

    // "Général" or "Détail".
    const std::string& ModeCarte() const { return modeCarte_; }
    float FuseauChoisi() const { return fuseauChoisi_; }
    // The displayed map's factors and size, for tests that aim a click at a place.
    const GeometrieCarte& CarteAffichee() const { return carte_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void ConstruitControles();
    void Charge();

    // Maps and lists.
    void ChangeCarte(int numeroCarte);
    void AfficheCarte(int numeroCarte);
    void AfficheListe3();
    void List2Rafraichir();
    void SelectionnePortCarte(int numeroCarte);
    void PlaceIcone2();
    void PlaceIcone1();
    void ChoisitPort(const QString& nom, bool depuisList1 = false);
    void AffichePlanisphere();
    void Text3Change();
    void Text3Entree();
    void PlaceIconeSurPort(const QString& nom, bool rameneDansCarte);
    void CacheCadres();
    void DessineContour(int numeroCarte);
    void CarteClique(double x1, double y1);
    void PortClique(double x1, double y1);
    void AffichePortsProches();
    void VideList1();

    // Events of the maps and the lists.
    void Image1Relache(double x1, double y1);
    void List3Click();
    void List3Entree();
    void Command2Click();
    void Command1Click();
    void List2Click();
    void List2DoubleClic();
    void List2Echap();
    void List2Validation();
    void List2Focus();
    void Text2Validation();
    void AfficheMessageRayon();
    void List1Click();
    void List1DoubleClic();
    void List1Entree();
    void List1Validation();
    void Text1Change();

    // Legal time.
    void AfficheHeure();
    void ChercheFuseauDuPort();
    void ValideFuseau(bool depuisCombo5 = false);
    void Option1Click();
    void Option2Click();
    void Option3Click(bool parUtilisateur = true);
    void Command3Click();

    // Selections made by the program raise the same handlers as the user's.
    void SelectionneLigne(QListWidget* liste, int ligne);
    void SelectionneCombo5(int index);
    void SelectionneOption(OptionHeure option);
    QRadioButton* BoutonOption(OptionHeure option) const;

    int NumeroCarte() const;
    void DefinitNumeroCarte(int numeroCarte);
    bool ControleActifEst(const char* valeur) const;
    void DefinitControleActif(const char* valeur);
    std::optional<FuseauxPort> FuseauxDuPortSelectionne() const;
    QString CheminImages() const;

    ContexteFenetres& contexte_;
    EtatApplication& etat_;
    OuvertureCourbe ouvreCourbe_;

    std::string modeCarte_;
    int nombreCartes_ = 0;
    // The map displayed. The current port learns it only when a port is confirmed: a cancelled visit
    // leaves the map stored with it as it was.
    int numeroCarte_ = 1;
    // Set while the program fills or re-highlights the lists, so that their moves are not taken
    // for the user's choice of another port.
    bool miseAJourListes_ = false;
    bool choixDepuisList1_ = false;
    GeometrieCarte carte_;             // the displayed map
    std::vector<PortListe> liste_;     // "Liste", with each port's position
    float fuseauChoisi_ = 0;
    bool messageRayonEnAttente_ = false;
    QPixmap icone_;

    ZoneCarte* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QFrame* Image3 = nullptr;
    QFrame* Image4 = nullptr;
    QListWidget* List3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text3 = nullptr;  // search by name among the ports of the planisphere
    QLabel* Label3 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label51 = nullptr;
    QComboBox* Combo5 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
};

}  // namespace vendrelle
