// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon: a rounded tile of sea with the tide curve and a crescent moon. The same drawing
// gives the installed desktop icons and the icon of every window.
#include <QIcon>
#include <QImage>

namespace vendrelle {

QImage DessineIconeProgramme(int cote);
// Every usual size, for the window system to choose from.
QIcon IconeProgramme();

}  // namespace vendrelle
