// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlesPeriodes.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "Ressources.h"
#include "Twips.h"

namespace vendrelle {

QFrame* CreeCadreLibelle(const char* nom, const QString& libelle, QWidget* parent, QVBoxLayout*& disposition) {
    auto* cadre = new QFrame(parent);
    cadre->setObjectName(QString::fromLatin1(nom));
    cadre->setFrameShape(QFrame::Box);
    disposition = new QVBoxLayout(cadre);
    disposition->setSpacing(4);
    auto* etiquette = new QLabel(libelle, cadre);
    QFont police = etiquette->font();
    police.setUnderline(true);
    etiquette->setFont(police);
    disposition->addWidget(etiquette);
    return cadre;
}

QLineEdit* CreeTexte(const char* nom, QWidget* parent) {
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromLatin1(nom));
    // The bars choose every value; the boxes only show them.
    boite->setReadOnly(true);
    boite->setFocusPolicy(Qt::NoFocus);
    boite->setAlignment(Qt::AlignCenter);
    return boite;
}

QLineEdit* CreeEntetePort(QWidget* parent) {
    QLineEdit* entete = CreeTexte("Text11", parent);
    entete->setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 12));
    return entete;
}

QScrollBar* CreeBarre(const char* nom, Qt::Orientation orientation, int minimum, int maximum, int pasPage,
                      QWidget* parent) {
    auto* barre = new QScrollBar(orientation, parent);
    barre->setObjectName(QString::fromLatin1(nom));
    barre->setRange(minimum, maximum);
    barre->setSingleStep(1);
    barre->setPageStep(pasPage);
    // Tab reaches the bar and the arrow keys move it, as the mouse does.
    barre->setFocusPolicy(Qt::StrongFocus);
    // Right, Up, Page Up and the wheel turned up all raise the value (a scroll bar's default runs the
    // keys the other way, as for scrolling a page).
    barre->setInvertedControls(false);
    return barre;
}

namespace {

// Qt drawing the bar upside down still lets its upper arrow and trough step towards the minimum, which
// now lies at the bottom; while the mouse is down on the bar, those steps are turned round. Keys and wheel
// follow the drawing once the controls are not inverted. The step is turned round from the value it
// starts from, not from where Qt put the thumb: at an end Qt has already clamped that position, and a
// press on the arrow leading away from the end would do nothing.
class SensVersLeHaut : public QObject {
public:
    explicit SensVersLeHaut(QScrollBar& barre) : QObject(&barre), barre_(barre) {
        barre.setInvertedAppearance(true);
        barre.setInvertedControls(false);
        barre.installEventFilter(this);
        connect(&barre, &QAbstractSlider::actionTriggered, this, &SensVersLeHaut::Retourne);
    }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonDblClick)
            sourisEnfoncee_ = true;
        else if (evenement->type() == QEvent::MouseButtonRelease)
            sourisEnfoncee_ = false;
        return false;
    }

private:
    void Retourne(int action) {
        if (!sourisEnfoncee_) return;
        if (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderSingleStepSub ||
            action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub) {
            // The value is still the one before the step.
            const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
            const bool ajout = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
            const int pas = page ? barre_.pageStep() : barre_.singleStep();
            const int retournee = ajout ? barre_.value() - pas : barre_.value() + pas;
            barre_.setSliderPosition(std::clamp(retournee, barre_.minimum(), barre_.maximum()));
        }
    }

    QScrollBar& barre_;
    bool sourisEnfoncee_ = false;
};

}  // namespace

void MetMaximumEnHaut(QScrollBar& barre) { new SensVersLeHaut(barre); }

QPushButton* CreeBouton(const char* nom, const char* libelle, QWidget* parent) {
    auto* bouton = new QPushButton(QString::fromUtf8(libelle), parent);
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setAutoDefault(false);
    return bouton;
}

BoutonsCalcul CreeBoutonsCalcul(QWidget* parent) {
    BoutonsCalcul b{CreeBouton("Command1", "&Appliquer", parent), CreeBouton("Command2", "&Impresssion", parent),
                    CreeBouton("Command3", "&Retour", parent), CreeBouton("Command4", "Enregistrer en &PDF", parent),
                    new QGridLayout};
    b.disposition->addWidget(b.appliquer, 0, 0);
    b.disposition->addWidget(b.impression, 0, 1);
    b.disposition->addWidget(b.retour, 1, 0);
    b.disposition->addWidget(b.pdf, 1, 1);
    return b;
}

QListWidget* CreeListeResultats(const char* nom, QWidget* parent) {
    auto* liste = new QListWidget(parent);
    liste->setObjectName(QString::fromLatin1(nom));
    // The lines align their columns with blanks, which only a fixed-pitch font keeps straight.
    liste->setFont(PoliceEcran(QStringLiteral("Courier New"), 9));
    return liste;
}

void DimensionneListe(QListWidget& liste, double largeurTwips, double hauteurTwips, int caracteres) {
    const QFontMetrics mesure(liste.font());
    const int texte = mesure.horizontalAdvance(QString(caracteres, QLatin1Char('M')));
    const int barre = liste.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &liste);
    // Frame, the item's own margins and the bar.
    const int besoin = texte + 2 * liste.frameWidth() + 4 * liste.spacing() + 8 + barre;
    liste.setFixedSize(std::max(TwipsVersPixels(largeurTwips), besoin), TwipsVersPixels(hauteurTwips));
}

void AfficheLignes(QListWidget& liste, const std::vector<std::string>& lignes) {
    liste.clear();
    QStringList textes;
    textes.reserve(static_cast<qsizetype>(lignes.size()));
    for (const std::string& ligne : lignes) textes.append(QString::fromStdString(ligne));
    liste.addItems(textes);
}

void EcritTexte(QLineEdit& boite, const std::string& texte) { boite.setText(QString::fromStdString(texte)); }

void FixeBordure(QDialog& fenetre) {
    fenetre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    if (fenetre.layout()) fenetre.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vendrelle
