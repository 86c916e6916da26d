// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reglages.h"

#include <QSettings>

namespace vendrelle {


// The stored text is trimmed before parsing, so " 12 " gives 12. Text such as "12.5" or "abc"
// fails toInt and gives the default.
int LitReglageEntier(const QString& cle, int defaut) {
    QSettings reglages(QStringLiteral("Vendrelle"), QStringLiteral("Vendrelle"));
    reglages.beginGroup(QStringLiteral("Settings"));
    const QVariant valeur = reglages.value(cle);
    if (!valeur.isValid()) return defaut;
    bool ok = false;
    const int nombre = valeur.toString().trimmed().toInt(&ok);
    return ok ? nombre : defaut;
}

// Written as text with QString::number, the same form the reader parses back.
void EcritReglageEntier(const QString& cle, int valeur) {
    QSettings reglages(QStringLiteral("Vendrelle"), QStringLiteral("Vendrelle"));
    reglages.beginGroup(QStringLiteral("Settings"));
    reglages.setValue(cle, QString::number(valeur));
}

}  // namespace vendrelle
