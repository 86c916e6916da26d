// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls shared by the water-height window and the two period windows, made alike so the three
// windows look alike: display-only centred boxes, labelled frames like the date frame's, the result list.
#include <QString>
#include <string>
#include <vector>

class QDialog;
class QFrame;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QVBoxLayout;
class QWidget;

namespace vendrelle {

// A boxed frame with an underlined label at its top; its controls go into `disposition`.
QFrame* CreeCadreLibelle(const char* nom, const QString& libelle, QWidget* parent, QVBoxLayout*& disposition);

// A read-only box that centres its text and never takes the focus.
QLineEdit* CreeTexte(const char* nom, QWidget* parent);
// `Text11`: the port header in "MS Sans Serif" 12 points.
QLineEdit* CreeEntetePort(QWidget* parent);

// A bar that takes the focus from Tab and a click and moves with the arrow, page and Home/End keys.
QScrollBar* CreeBarre(const char* nom, Qt::Orientation orientation, int minimum, int maximum, int pasPage,
                      QWidget* parent);
// A vertical bar with its maximum at the top (Qt puts the minimum there). Every gesture towards the top
// raises the value: arrows, trough, thumb, keys and wheel.
void MetMaximumEnHaut(QScrollBar& barre);

QPushButton* CreeBouton(const char* nom, const char* libelle, QWidget* parent);

// The four buttons of a calculation window, two by two: "&Appliquer", "&Impresssion" above,
// "&Retour", "Enregistrer en &PDF" below.
struct BoutonsCalcul {
    QPushButton* appliquer;    // Command1
    QPushButton* impression;   // Command2
    QPushButton* retour;       // Command3
    QPushButton* pdf;          // Command4
    QGridLayout* disposition;
};
BoutonsCalcul CreeBoutonsCalcul(QWidget* parent);
QListWidget* CreeListeResultats(const char* nom, QWidget* parent);
// Fixes the list's size: at least `largeurTwips` wide, and wide enough for `caracteres` characters of its
// fixed-pitch font beside its vertical bar, so its longest lines need no horizontal bar.
void DimensionneListe(QListWidget& liste, double largeurTwips, double hauteurTwips, int caracteres);

void AfficheLignes(QListWidget& liste, const std::vector<std::string>& lignes);
void EcritTexte(QLineEdit& boite, const std::string& texte);

// Fixed border, caption and close box only; the window takes the size of its layout.
void FixeBordure(QDialog& fenetre);

}  // namespace vendrelle
