// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The style draws no focus mark on a scroll bar, yet the date and threshold bars are moved from the
// keyboard: a focus frame follows whichever bar of the window has the focus.
class QWidget;

namespace vendrelle {

void MontreFocusDesBarres(QWidget& fenetre);

}  // namespace vendrelle
