// SPDX-License-Identifier: GPL-3.0-or-later
#include "Page_de_garde.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ContexteFenetres.h"
#include "EtatApplication.h"
#include "Messagerie.h"
#include "Ressources.h"
#include "TextesCoquille.h"
#include "Twips.h"

namespace vendrelle {

Page_de_garde::Page_de_garde(ContexteFenetres& contexte, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), contexte_(contexte) {
    setObjectName(QStringLiteral("Page_de_garde"));
    setFixedSize(TailleTwips(12000, 9000));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(RectTwips(0, 0, 12000, 9240));
    Image1->setScaledContents(true);
    const QPixmap presentation = ChargeImage(QString::fromStdString(contexte_.etat.CheminImages().string()),
                                             QString::fromUtf8(NomImagePresentation));
    if (!presentation.isNull()) {
        Image1->setPixmap(presentation);
    } else {
        // Without its picture the window still says what it is and what it waits for.
        Image1->setText(QStringLiteral("<p style=\"font-size:36pt; font-weight:bold\">%1</p><p style=\"font-size:14pt\">%2</p>")
                            .arg(QString::fromUtf8(NomProgramme).toHtmlEscaped(),
                                 QString::fromUtf8(InvitationTouche).toHtmlEscaped()));
        Image1->setTextFormat(Qt::RichText);
        Image1->setAlignment(Qt::AlignCenter);
        Image1->setFrameShape(QFrame::Box);
        Image1->setGeometry(RectTwips(0, 0, 12000, 9000));
    }
    // Clicks on the picture reach the window.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The receiver of the keys, out of sight beyond the right edge.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->move(width(), 0);
    Text1->installEventFilter(this);
}

bool Page_de_garde::EstToucheCaractere(const QKeyEvent* e) {
    return !e->text().isEmpty();
}

void Page_de_garde::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Text1->setFocus();
}

bool Page_de_garde::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Text1->setFocus();
    return QDialog::event(e);
}

bool Page_de_garde::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Text1 && evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        if (EstToucheCaractere(touche)) Avertit(false);
        // Nothing typed ever lands in the hidden box, and Escape or Enter never close the window
        // by themselves: only the warning does.
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void Page_de_garde::keyPressEvent(QKeyEvent* e) {
    if (EstToucheCaractere(e)) Avertit(false);
}

void Page_de_garde::mousePressEvent(QMouseEvent*) {
    Avertit(true);
}

void Page_de_garde::Avertit(bool apresClic) {
    // A key held down repeats: one warning is enough.
    if (avertissementAffiche_) return;
    avertissementAffiche_ = true;
    contexte_.messages.Affiche(this, QString::fromUtf8(TexteAvertissement), IconeMessage::Exclamation,
                               BoutonsMessage::Ok);
    if (apresClic) hide();
    accept();
}

}  // namespace vendrelle
