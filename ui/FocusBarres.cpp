// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusBarres.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPointer>
#include <QScrollBar>

namespace vendrelle {

namespace {
// A focus frame parented to the window that attaches to whichever of that window's scroll bars
// takes the focus.
class CadreFocusBarres : public QFocusFrame {
public:
    explicit CadreFocusBarres(QWidget& fenetre) : QFocusFrame(&fenetre), fenetre_(&fenetre) {
        setObjectName(QStringLiteral("CadreFocus"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nouveau) { Suit(nouveau); });
    }

private:
    void Suit(QWidget* nouveau) {
        auto* barre = qobject_cast<QScrollBar*>(nouveau);
        // Focus moving to anything else, or to another window, detaches the frame. The QPointer
        // becomes null once the window is destroyed.
        setWidget(barre && fenetre_ && barre->window() == fenetre_ ? barre : nullptr);
    }
    QPointer<QWidget> fenetre_;
};
}  // namespace

// The frame is owned by its window through the Qt parent, so the pointer needs no keeping.
void MontreFocusDesBarres(QWidget& fenetre) { new CadreFocusBarres(fenetre); }

}  // namespace vendrelle
