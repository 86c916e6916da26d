// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures and fonts of the program.
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace vendrelle {

// The file of that name in the folder, whatever the case of either (the delivered pictures come from
// systems whose file names ignore case); the exact path if nothing matches.
QString TrouveFichierSansCasse(const QString& dossier, const QString& nom);

// Loads a picture from the Images folder; a null pixmap when it is missing or unreadable.
QPixmap ChargeImage(const QString& dossierImages, const QString& nom);

// Maps the fonts the layouts name ("MS Sans Serif", "Courier New") to close ones this system has.
void InstallePolicesDeSubstitution();

// Qt's own texts (file dialogs, standard buttons, context menus) in French, whatever the system's
// language: the whole program speaks French. False when the translations are not installed.
bool InstalleTraductionsQt();

QFont PoliceEcran(const QString& famille, double points, bool gras = false);

}  // namespace vendrelle
