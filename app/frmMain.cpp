// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "ContexteFenetres.h"
#include "EtatApplication.h"
#include "GeometrieCarte.h"
#include "Messagerie.h"
#include "Page_de_garde.h"
#include "PlaceFenetre.h"
#include "Reglages.h"
#include "Ressources.h"
#include "TextesCoquille.h"
#include "Twips.h"

namespace vendrelle {

namespace {
// Size of the port icon, layout units.
constexpr double CoteIconeTwips = 100;

// Converts through std::string on every call; each redraw of the map rebuilds the folder name
// instead of keeping it.
QString DossierImages(const EtatApplication& etat) {
    return QString::fromStdString(etat.CheminImages().string());
}
}  // namespace

namespace {
// The world map's place at the window's design size.
constexpr double MargeCarteTwips = 120, LargeurCarteTwips = 11775, HauteurCarteTwips = 7935;
}  // namespace

frmMain::frmMain(ContexteFenetres& contexte, QWidget* parent) : QMainWindow(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vendrelle"));

    auto* fond = new QWidget(this);
    fond->setObjectName(QStringLiteral("Fond"));
    setCentralWidget(fond);

    Image1 = new QLabel(fond);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Design geometry only: AjusteCarte recomputes the map's rectangle on every resize, keeping
    // the map's proportions.
    Image1->setGeometry(RectTwips(MargeCarteTwips, 0, LargeurCarteTwips, HauteurCarteTwips));
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    // Neither picture reacts to the mouse. (A disabled label would grey its picture out.)
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = new QLabel(fond);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->resize(TailleTwips(CoteIconeTwips, CoteIconeTwips));
    Image2->setScaledContents(true);
    Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icon stays hidden until PlaceIcone finds a finite position for it on the map.
    Image2->hide();

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(TwipsVersPixels(270));
    auto* panneau = new QLabel(QStringLiteral("État"), sbStatusBar);
    panneau->setObjectName(QStringLiteral("Panneau1"));
    sbStatusBar->addWidget(panneau, 1);
    setStatusBar(sbStatusBar);

    ConstruitMenus();

    // Default cover window, run modally over the main window. Charge calls it only after the files
    // have opened, and tests may replace it before then.
    Garde = [](frmMain& principale) {
        Page_de_garde garde(principale.contexte_, &principale);
        garde.exec();
    };
    // exit(0) ends the event loop, so application.exec() in main returns 0.
    TermineProgramme = [] { QCoreApplication::exit(0); };
}

void frmMain::ConstruitMenus() {
    QMenuBar* barre = menuBar();
    // Every action starts disabled and only DefinitOuverture enables it. The slot captures the
    // item, not the opener, so a later DefinitOuverture for the same item takes effect without
    // reconnecting.
    auto ajoute = [this](auto* conteneur, ItemMenu item, const char* nom, const char* texte) {
        QAction* action = conteneur->addAction(QString::fromUtf8(texte));
        action->setObjectName(QString::fromLatin1(nom));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, item] { Ouvre(item); });
        actions_[item] = action;
    };
    ajoute(barre, ItemMenu::Annuaire, "MenuAnnuaire", "&Annuaire des ports");
    ajoute(barre, ItemMenu::Recherche, "MenuRecherche", "&Recherche d'un port");
    ajoute(barre, ItemMenu::Courbe, "MenuCourbe", "Courbe &Journalière");
    QMenu* calculs = barre->addMenu(QStringLiteral("&Calculs de marée"));
    calculs->setObjectName(QStringLiteral("MenuCalculs"));
    ajoute(calculs, ItemMenu::Tables, "MenuTables", "Edition de &Tables de marée");
    ajoute(calculs, ItemMenu::Hauteur, "MenuHauteur", "Calcul de &Hauteur d'eau");
    ajoute(calculs, ItemMenu::Superieure, "MenuSuperieure", "Hauteur d'eau &Supérieure à...");
    ajoute(calculs, ItemMenu::Inferieure, "MenuInferieure", "Hauteur d'eau &Inférieure à...");
    ajoute(barre, ItemMenu::Gestion, "MenuGestion", "&Gestion de l'annuaire");
    // The exit item is not an ItemMenu: it is connected directly and stays enabled from the start.
    QAction* sortie = barre->addAction(QStringLiteral("&Sortie du programme"));
    sortie->setObjectName(QStringLiteral("MenuSortie"));
    connect(sortie, &QAction::triggered, this, &frmMain::SortieDuProgramme);
}

void frmMain::DefinitOuverture(ItemMenu item, OuvertureFenetre ouverture) {
    // The item is enabled only when the function is non-empty, so passing an empty function
    // disables it again. at() cannot fail here: ConstruitMenus adds all eight items to actions_.
    actions_.at(item)->setEnabled(static_cast<bool>(ouverture));
    ouvertures_[item] = std::move(ouverture);
}

QAction* frmMain::Action(ItemMenu item) const {
    return actions_.at(item);
}

void frmMain::Ouvre(ItemMenu item) {
    auto trouve = ouvertures_.find(item);
    // A missing or empty opener does nothing. Its menu item is disabled anyway.
    if (trouve == ouvertures_.end() || !trouve->second) return;
    // Returns once the modal window, and any it opened in turn, has closed.
    trouve->second(contexte_, this);
    // Back from a modal window: the main window is active again and its icon follows the port
    // that window may have chosen. A window that closed the window which opened it (the selection
    // after the daily curve) leaves no window active: the main window takes the focus itself, so
    // its access keys answer at once.
    activateWindow();
    raise();
    setFocus(Qt::ActiveWindowFocusReason);
    ParametreCarte();
}

bool frmMain::Charge(const std::filesystem::path& annuaireDeDepart) {
    // Position is restored before the files are read, so an opening error appears over a window
    // that is already placed.
    RestaurePosition();
    const Statut ouverture = contexte_.etat.OuvreFichiers(annuaireDeDepart);
    if (!ouverture) {
        contexte_.messages.Affiche(this, QString::fromStdString(ouverture.message), IconeMessage::Critique);
        return false;
    }
    // The cover comes after a successful opening and before the repair report, so the warning is
    // read first.
    if (Garde) Garde(*this);
    // What the check of the directory repaired at start, told once (the next start finds it whole).
    if (const std::string& rapport = contexte_.etat.RapportOuverture(); !rapport.empty())
        contexte_.messages.Affiche(this, QString::fromStdString(rapport), IconeMessage::Information);
    return true;
}

void frmMain::RestaurePosition() {
    const int gauche = LitReglageEntier(QString::fromLatin1(CleGauche), GaucheParDefaut);
    const int haut = LitReglageEntier(QString::fromLatin1(CleHaut), HautParDefaut);
    const int largeur = LitReglageEntier(QString::fromLatin1(CleLargeur), LargeurParDefaut);
    const int hauteur = LitReglageEntier(QString::fromLatin1(CleHauteur), HauteurParDefaut);
    // The whole menu bar stays in sight: no item hides behind the extension chevron.
    const int largeurMenus = menuBar()->sizeHint().width() + 2;
    // The same width is passed to PlaceFenetreSurEcran below, together with the saved rectangle,
    // the usable screen area and the default size.
    setMinimumWidth(largeurMenus);
    const QPoint coin = PointTwips(gauche, haut);
    const QSize taille = TailleTwips(largeur, hauteur);
    const QSize tailleDefaut = TailleTwips(LargeurParDefaut, HauteurParDefaut);
    // Screen under the saved top-left corner, else the primary screen. With neither, an empty
    // rectangle is passed on as the usable area.
    QScreen* ecran = QGuiApplication::screenAt(coin);
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    const QRect utile = ecran ? ecran->availableGeometry() : QRect();
    // The caption and borders the window system adds are outside the rectangle Qt sets: room for them.
    const QMargins cadre(0, 30, 0, 0);
    // Example: a usable area of 0,0,1920,1040 becomes 0,30,1920,1010 once 30 pixels are taken off
    // the top.
    const QRect ecranUtile = utile.isValid() ? utile.marginsRemoved(cadre) : QRect();
    const RectangleEcran place = PlaceFenetreSurEcran({coin.x(), coin.y(), taille.width(), taille.height()},
                                                      {ecranUtile.x(), ecranUtile.y(), ecranUtile.width(), ecranUtile.height()},
                                                      largeurMenus, TwipsVersPixels(1500), tailleDefaut.width(),
                                                      tailleDefaut.height());
    move(place.x, place.y);
    resize(place.largeur, place.hauteur);
}

void frmMain::EnregistrePosition() {
    const QPoint coin = pos();
    // Pixels are converted back to twips and rounded to the nearest unit, the form
    // RestaurePosition reads. pos() is the top-left of the frame.
    EcritReglageEntier(QString::fromLatin1(CleGauche), int(std::lround(PixelsVersTwips(coin.x()))));
    EcritReglageEntier(QString::fromLatin1(CleHaut), int(std::lround(PixelsVersTwips(coin.y()))));
    EcritReglageEntier(QString::fromLatin1(CleLargeur), int(std::lround(PixelsVersTwips(width()))));
    EcritReglageEntier(QString::fromLatin1(CleHauteur), int(std::lround(PixelsVersTwips(height()))));
}

void frmMain::ParametreCarte() {
    const EtatApplication& etat = contexte_.etat;
    Image1->setPixmap(ChargeImage(DossierImages(etat), QString::fromUtf8(NomImagePlanisphere)));
    Image2->setPixmap(ChargeImage(DossierImages(etat), QString::fromUtf8(NomImagePoint)));
    PlaceIcone();
}

void frmMain::PlaceIcone() {
    const EtatApplication& etat = contexte_.etat;
    // Read each time, never kept: the file is delivered with the pictures.
    const std::optional<ParametresCarte> planisphere = etat.ParametresCartes().Lit(1);
    if (!planisphere) {
        // Without the planisphere's record there is nowhere to put the icon.
        Image2->hide();
        return;
    }
    GeometrieCarte geometrie;
    geometrie.W = PixelsVersTwips(Image1->width());
    geometrie.H = PixelsVersTwips(Image1->height());
    geometrie.OrigineY = planisphere->OrigineY;
    geometrie.EchelleY = planisphere->EchelleY;
    geometrie.OrigineX = planisphere->OrigineX;
    geometrie.EchelleX = planisphere->EchelleX;
    const float y1 = geometrie.ProjetteY(etat.PortCourant.Latitude);
    const float x1 = geometrie.calculeX1(etat.PortCourant.Longitude);
    // The projection gives the port's position inside the map, in twips. Adding the map's offset
    // and taking off half the icon's side centres the icon on the port. Example: y1 = 3000 with
    // the map at the top gives an icon top of 2950.
    const double hautTwips = double(y1) - CoteIconeTwips / 2 + PixelsVersTwips(Image1->y());
    const double gaucheTwips = double(x1) + PixelsVersTwips(Image1->x()) - CoteIconeTwips / 2;
    // A NaN or infinite coordinate hides the icon instead of moving it to a meaningless place.
    if (!std::isfinite(hautTwips) || !std::isfinite(gaucheTwips)) {
        Image2->hide();
        return;
    }
    Image2->move(PointTwips(gaucheTwips, hautTwips));
    Image2->show();
    Image2->raise();
}

void frmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Shown once the cover is gone: the window takes the focus, which draws the map and the icon.
    ParametreCarte();
    activateWindow();
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    AjusteCarte();
    // Only an icon that PlaceIcone last showed is moved. A hidden icon waits for the next
    // ParametreCarte.
    if (Image2->isVisibleTo(this)) PlaceIcone();
}

void frmMain::AjusteCarte() {
    const QWidget* fond = centralWidget();
    const double rapport = LargeurCarteTwips / HauteurCarteTwips;
    const int gauche = TwipsVersPixels(MargeCarteTwips);
    // std::max keeps both sides at 1 or more, so the ratio below never divides by zero.
    double largeur = std::max(1, fond->width() - gauche);
    double hauteur = std::max(1, fond->height());
    // Example: the ratio is 11775/7935 ≈ 1.484. Room of 992×500 has a ratio of 1.984, which is
    // wider than the map, so the width shrinks to 500 × 1.484 ≈ 742 and the height stays 500.
    if (largeur / hauteur > rapport) largeur = hauteur * rapport;
    else hauteur = largeur / rapport;
    Image1->setGeometry(gauche, 0, static_cast<int>(largeur), static_cast<int>(hauteur));
}

bool frmMain::event(QEvent* e) {
    // Each activation reloads both pictures from disk and moves the icon. A port chosen in a modal
    // window therefore shows as soon as the main window is active again.
    if (e->type() == QEvent::WindowActivate) ParametreCarte();
    return QMainWindow::event(e);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Set by SortieDuProgramme: the window closes at once, without closing the others or saving
    // its position.
    if (sortieImmediate_) {
        e->accept();
        return;
    }
    // The other windows close first, the innermost modal one first.
    while (QWidget* modale = QApplication::activeModalWidget()) {
        if (modale == this) break;
        modale->close();
        if (modale->isVisible()) break;
    }
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre != this && fenetre->isVisible() && fenetre->isWindow()) fenetre->close();
    // A minimised window's geometry is not saved, so the next start restores the last normal one.
    if (!isMinimized()) EnregistrePosition();
    e->accept();
}

void frmMain::SortieDuProgramme() {
    // The flag is set before the program is ended, so a closeEvent that follows accepts at once
    // and saves nothing.
    sortieImmediate_ = true;
    if (TermineProgramme) TermineProgramme();
}

}  // namespace vendrelle
