// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: organisation and application "Vendrelle", group "Settings", text values.
#include <QString>

namespace vendrelle {

// A stored value that is missing or not a whole number gives the default.
int LitReglageEntier(const QString& cle, int defaut);
void EcritReglageEntier(const QString& cle, int valeur);

}  // namespace vendrelle
