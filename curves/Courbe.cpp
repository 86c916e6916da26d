// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lune.h"
#include "Courbe.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include "ContexteFenetres.h"
#include "CourbeLignes.h"
#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "FenetreCalendrier.h"
#include "GrapheCourbe.h"
#include "Ressources.h"
#include "Twips.h"

namespace vendrelle {

namespace {
QString VersQString(const std::string& texte) {
    return QString::fromStdString(texte);
}

QLineEdit* CreeAffichage(QWidget* parent, const char* nom, QRect place, Qt::Alignment alignement, bool gras = false) {
    // Each display box is read-only and takes no focus, so keyboard focus never lands on it and
    // its text only changes from code.
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromLatin1(nom));
    boite->setReadOnly(true);
    boite->setFocusPolicy(Qt::NoFocus);
    boite->setAlignment(alignement);
    boite->setGeometry(place);
    if (gras) {
        QFont police = boite->font();
        police.setBold(true);
        boite->setFont(police);
    }
    return boite;
}

QLabel* CreeLibelle(QWidget* parent, const char* nom, const QString& texte, QRect place) {
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(QString::fromLatin1(nom));
    libelle->setGeometry(place);
    return libelle;
}

// The window is 11880 x 8580 twips from edge to edge; the controls are placed in its client area,
// which the caption and the borders make smaller.
constexpr double LargeurClientTwips = 11880 - 120;
// The 120 and 405 twips taken off the window's outer size are what the borders and the caption
// use.
constexpr double HauteurClientTwips = 8580 - 405;
}  // namespace

Courbe::Courbe(ContexteFenetres& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte) {
    setObjectName(QStringLiteral("Courbe"));
    setWindowTitle(QStringLiteral("Courbe journalière"));
    setFixedSize(TailleTwips(LargeurClientTwips, HauteurClientTwips));

    const QRect placeGraphe = RectTwips(0, 368, 8535, 7695);
    // The graph is made at the pixel size of its rectangle; W() and the repere used for every
    // later point and click come from that size.
    Picture1 = new GrapheCourbe(placeGraphe.width(), placeGraphe.height(), this);
    Picture1->move(placeGraphe.topLeft());

    Text1 = CreeAffichage(this, "Text1", RectTwips(120, 0, 8295, 360), Qt::AlignCenter, true);
    Text2 = CreeAffichage(this, "Text2", RectTwips(8400, 0, 3375, 360), Qt::AlignCenter, true);
    Label1 = CreeLibelle(this, "Label1", QStringLiteral("Heure  G.M.T."), RectTwips(8760, 548, 1215, 255));
    Text3 = CreeAffichage(this, "Text3", RectTwips(10000, 500, 1755, 360), Qt::AlignCenter);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(RectTwips(9360, 968, 1815, 1695));
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);

    Text9 = CreeAffichage(this, "Text9", RectTwips(8640, 2768, 3015, 360), Qt::AlignCenter);
    Text10 = CreeAffichage(this, "Text10", RectTwips(8640, 3128, 3015, 360), Qt::AlignLeft | Qt::AlignVCenter);
    Text8 = CreeAffichage(this, "Text8", RectTwips(8640, 3488, 3015, 360), Qt::AlignCenter);
    Label2 =
        CreeLibelle(this, "Label2", QStringLiteral("Fiabilité de la prévision:"), RectTwips(8760, 3923, 1800, 255));
    Text12 = CreeAffichage(this, "Text12", RectTwips(10560, 3900, 735, 360), Qt::AlignCenter, true);

    const char* const nomsExtremes[4] = {"Text4", "Text5", "Text6", "Text7"};
    const double hauts[4] = {4328, 4808, 5288, 5768};
    for (int i = 0; i < 4; ++i)
        TextExtremes[i] = CreeAffichage(this, nomsExtremes[i], RectTwips(8640, hauts[i], 3015, 285), Qt::AlignCenter);
    // Runs after the four boxes exist with their geometry, since it measures the first box and
    // gives the resulting font to all four.
    AjustePoliceExtremes();

    // Which model the curve comes from, small and grey: a reminder, not a control.
    Label3 = CreeLibelle(this, "Label3", QString(), RectTwips(8640, 6090, 3015, 240));
    Label3->setAlignment(Qt::AlignCenter);
    // Disabled, the label is drawn in the style's greyed text colour.
    Label3->setEnabled(false);

    Command1 = new QPushButton(QStringLiteral("&Nouvelle Date"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(RectTwips(9000, 6360, 2295, 495));
    Command2 = new QPushButton(QStringLiteral("Menu &Principal"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(RectTwips(9000, 7080, 2295, 495));

    Text11 = CreeAffichage(this, "Text11", RectTwips(8880, 7800, 2055, 285), Qt::AlignCenter);
    QPalette palette = Text11->palette();
    // The read-out box takes the tooltip colours so it stands apart from the other boxes; it stays
    // hidden until a click reads the curve.
    palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
    Text11->setPalette(palette);
    Text11->hide();

    // The date picker is held as a replaceable hook; the default opens a modal Calendrier on the
    // shared context and returns when it closes.
    OuvreCalendrier = [](Courbe& courbe) {
        Calendrier calendrier(courbe.contexte_, &courbe);
        calendrier.exec();
    };
    connect(Command1, &QPushButton::clicked, this, &Courbe::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Courbe::Command2_Click);
    connect(Picture1, &GrapheCourbe::sourisEnfoncee, this, &Courbe::Picture1_MouseDown);
    connect(Picture1, &GrapheCourbe::sourisRelachee, this, &Courbe::Picture1_MouseUp);

    // Load: the window opens on today, with no cross and no extremes shown.
    contexte_.etat.DateDuJour();
    // xCroix_ equal to the graph width marks "no cross", which EffaceCroix tests; a real cross can
    // never be there, since clicks right of W - 50 are rejected.
    xCroix_ = Picture1->W();
    for (QLineEdit* t : TextExtremes) t->hide();
}

void Courbe::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The day is drawn once, on the first show; later shows keep the drawing, and Command1_Click
    // redraws after a new date.
    if (premiereActivation_) {
        premiereActivation_ = false;
        TraceMaree();
    }
}

void Courbe::TraceMaree() {
    // The hourglass stays up for the whole scan and goes when the function returns.
    CurseurSablier sablier;
    EtatApplication& etat = contexte_.etat;
    const Port& port = etat.PortCourant;
    const Date date = etat.DateCourante;

    // The grid first, then the curve over it, point by point as the scan runs.
    const EchelleHauteurs echelle = CalculeEchelle(port);
    // The grid goes down first so the curve's points are laid on top of it, and it sets the repere
    // that the point callbacks below read.
    Picture1->TraceCanevas(echelle.Haut, echelle.Bas, port.Zo);
    const RepereCourbe& repere = Picture1->Repere();
    // Reset directly rather than through EffaceCroix, which would invert pixels of the new grid at
    // the old cross position.
    xCroix_ = Picture1->W();
    Text11->hide();

    PointsCourbeJour points;
    const CouleurRVB couleurReference = port.EstPrincipal() ? CouleursCourbe::Principal : CouleursCourbe::Reference;
    // The callbacks capture the repere and colour by reference and are called while
    // CalculeCourbeJour runs; secondary-port points are placed by minute and dropped once they
    // reach the label strip.
    points.Reference = [&](double secondes, double hauteur) {
        Picture1->TracePoint(repere.XSecondes(secondes), double(repere.Y(hauteur)), couleurReference);
    };
    points.Rattache = [&](double minute, double hauteur) {
        const double x = repere.XMinutes(minute);
        if (x < repere.LargeurTrace()) Picture1->TracePoint(x, double(repere.Y(hauteur)), CouleursCourbe::Rattache);
    };
    const CourbeJour jour = CalculeCourbeJour(port, date, &points);
    // Kept for later clicks: a secondary port's read-out is interpolated from these bases rather
    // than recomputed.
    bases_ = jour.Bases;

    AfficheNomport(jour);
    ResultatDate(jour);
    AfficheFuseau(jour);
    AfficheLune(jour);
    Text12->setText(VersQString(jour.Text12));
    Text8->setText(VersQString(jour.Text8));
    Label3->setText(VersQString(jour.Modele));
    AfficheExtremes(jour);
}

void Courbe::AfficheNomport(const CourbeJour& jour) {
    Text1->setText(VersQString(jour.Text1));
    Text9->setText(VersQString(jour.Text9));
    // A principal port shows Text9 alone, centred; a secondary port left-aligns it and shows its
    // second line in Text10.
    if (contexte_.etat.PortCourant.EstPrincipal()) {
        Text9->setAlignment(Qt::AlignCenter);
        Text10->hide();
    } else {
        Text9->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Text10->setText(VersQString(jour.Text10));
        Text10->show();
    }
}

void Courbe::ResultatDate(const CourbeJour& jour) {
    Text2->setText(VersQString(jour.Text2));
}

void Courbe::AfficheFuseau(const CourbeJour& jour) {
    Text3->setText(VersQString(jour.Text3));
}

void Courbe::AfficheLune(const CourbeJour& jour) {
    const QString nom = QString::fromStdString(NomImageLune(jour.NumeroPhase));
    const QPixmap image = ChargeImage(QString::fromStdString(contexte_.etat.CheminImages().string()), nom);
    // A missing picture leaves the frame empty rather than the previous day's moon.
    if (image.isNull())
        Image1->clear();
    else
        Image1->setPixmap(image);
}

void Courbe::AjustePoliceExtremes() {
    // The widest line the window can list: two-digit metres below datum and a three-digit coefficient.
    const QString plusLongue =
        VersQString(FormateLigneExtreme("P.M.", 20 * 60 + 8, -12.37, PartieCoef(120)));
    QLineEdit* modele = TextExtremes[0];
    QFont police = modele->font();
    // The room the box leaves its text: the frame and the text margins of the style.
    QStyleOptionFrame option;
    option.initFrom(modele);
    option.lineWidth = modele->hasFrame() ? modele->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, modele) : 0;
    const QRect contenu = modele->style()->subElementRect(QStyle::SE_LineEditContents, &option, modele);
    // The width left for text is the content rectangle less 2 pixels on each side and the box's
    // own text margins.
    const int place = contenu.width() - 2 * 2 - modele->textMargins().left() - modele->textMargins().right();
    // Steps down by quarter points until the sample fits or the size reaches 6; a font whose point
    // size reads negative (set in pixels) is kept as is.
    while (QFontMetrics(police).horizontalAdvance(plusLongue) > place && police.pointSizeF() > 6)
        police.setPointSizeF(police.pointSizeF() - 0.25);
    for (QLineEdit* t : TextExtremes) t->setFont(police);
}

void Courbe::AfficheExtremes(const CourbeJour& jour) {
    // All four boxes are cleared and hidden first, so a day with fewer extremes shows no line left
    // from the previous day; entries past the fourth are not shown.
    for (QLineEdit* t : TextExtremes) {
        t->clear();
        t->hide();
    }
    for (size_t i = 0; i < jour.Extremes.size() && i < 4; ++i) {
        TextExtremes[i]->setText(VersQString(jour.Extremes[i].Ligne));
        TextExtremes[i]->show();
    }
}

void Courbe::Command1_Click() {
    // The redraw runs even when no picker hook is set, on whatever date the state then holds.
    if (OuvreCalendrier) OuvreCalendrier(*this);
    // Back from the picker: the window is active again and draws the day chosen (or the same day).
    TraceMaree();
}

void Courbe::Command2_Click() {
    // The date goes back to today before accept ends the modal loop started in OuvreCourbe.
    contexte_.etat.DateDuJour();
    accept();
}

void Courbe::EffaceCroix() {
    // Inverting the same point twice restores its pixels, so this second inversion removes the
    // cross; with no cross up there is nothing to undo.
    if (xCroix_ == Picture1->W()) return;
    Picture1->InverseCroix(xCroix_, yCroix_);
    Text11->hide();
    xCroix_ = Picture1->W();
}

void Courbe::Picture1_MouseDown(Qt::MouseButton bouton, double x, double y) {
    // The right button neither draws nor erases a cross.
    if (bouton == Qt::RightButton) return;
    // A second button pressed while the cross is up: erase it first, so no stray cross stays drawn.
    EffaceCroix();
    const RepereCourbe& repere = Picture1->Repere();
    // Clicks on the label strip or above the top of the scale show nothing; the cross, if any, has
    // already been erased.
    if (x > repere.LargeurTrace() || y < HautZoneTrace) return;

    const EtatApplication& etat = contexte_.etat;
    std::optional<LectureCourbe> lecture;
    // A principal port is recomputed at the exact second under the pointer; a secondary port reads
    // its stored bases, and with no bases there is no reading.
    if (etat.PortCourant.EstPrincipal())
        lecture = LectureCourbePrincipal(etat.PortCourant, etat.DateCourante, repere.SecondesDeX(x));
    else if (bases_)
        lecture = LectureCourbeRattache(*bases_, repere.MinutesDeX(x));
    // A secondary port's minute that no pair of corrected extremes brackets has no height to show.
    if (!lecture) return;

    xCroix_ = x;
    // The cross sits on the curve at the click's x, at the computed height rather than at the
    // click's own y.
    yCroix_ = double(repere.Y(lecture->Hauteur));
    Picture1->InverseCroix(xCroix_, yCroix_);
    Text11->setText(VersQString(lecture->Texte));
    Text11->show();
}

void Courbe::Picture1_MouseUp(Qt::MouseButton bouton, double, double) {
    // Releasing the button erases the cross and hides the read-out, so a reading shows only while
    // the button is held.
    if (bouton == Qt::RightButton) return;
    EffaceCroix();
}

void OuvreCourbe(ContexteFenetres& contexte, QWidget* parent) {
    // The window lives on the stack and is destroyed when its modal loop ends.
    Courbe courbe(contexte, parent);
    courbe.exec();
}

}  // namespace vendrelle
