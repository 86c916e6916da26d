// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the world map with the current port's icon, the menu bar from which every
// other window opens modally, and the status bar. It restores its position at load and saves it
// when the window system closes it (not when minimised, not on "&Sortie du programme").
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QStatusBar;

namespace vendrelle {

struct ContexteFenetres;

// The menu items that open a window.
enum class ItemMenu { Annuaire, Recherche, Courbe, Tables, Hauteur, Superieure, Inferieure, Gestion };

// Opens a window modally over `proprietaire` (the main window).
using OuvertureFenetre = std::function<void(ContexteFenetres& contexte, QWidget* proprietaire)>;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(ContexteFenetres& contexte, QWidget* parent = nullptr);

    // The load step: position and size from the settings store, the seven files (the starter
    // directory is copied on a first start), the start-up record into PortCourant, then Garde.
    // False when the files cannot be opened; the message has then been shown.
    bool Charge(const std::filesystem::path& annuaireDeDepart);

    // Connects a menu item to the window it opens and enables it. Items left unconnected stay
    // visible and disabled.
    void DefinitOuverture(ItemMenu item, OuvertureFenetre ouverture);
    QAction* Action(ItemMenu item) const;

    // The cover window, modally over this one; replaceable by tests.
    std::function<void(frmMain&)> Garde;
    // "&Sortie du programme": ends the program at once, saving nothing.
    std::function<void()> TermineProgramme;

    // Redraws the world map and moves the icon onto PortCourant (each time the window is active again).
    void ParametreCarte();
    void PlaceIcone();
    QLabel* Icone() const { return Image2; }
    QLabel* Carte() const { return Image1; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The world map at the largest size the window holds, in its own proportions, so it is whole at any size.
    void AjusteCarte();

    void ConstruitMenus();
    void Ouvre(ItemMenu item);
    void RestaurePosition();
    void EnregistrePosition();
    void SortieDuProgramme();

    ContexteFenetres& contexte_;
    std::map<ItemMenu, QAction*> actions_;
    std::map<ItemMenu, OuvertureFenetre> ouvertures_;
    bool sortieImmediate_ = false;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QStatusBar* sbStatusBar = nullptr;
};

}  // namespace vendrelle
