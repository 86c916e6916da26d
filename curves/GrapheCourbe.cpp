// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrapheCourbe.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "Ressources.h"

namespace vendrelle {

QColor VersQColor(const CouleurRVB& c) {
    return QColor(c.Rouge, c.Vert, c.Bleu);
}

// Lays the grid out with CalculeCanevas, then paints the background, the rectangles over it and
// the lines last. save/restore leaves the caller's painter as it was. With antialiasing off and a
// pen of width 0, each line is one device dot wide on any device.
Canevas TraceCanevas(QPainter& peintre, int W, int H, double Haut, double Bas, double ZoCm) {
    Canevas c = CalculeCanevas(W, H, Haut, Bas, ZoCm);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing, false);
    peintre.fillRect(QRect(0, 0, W, H), VersQColor(c.Fond));
    for (const RectangleCanevas& r : c.Rectangles)
        peintre.fillRect(QRectF(QPointF(r.X1, r.Y1), QPointF(r.X2, r.Y2)).normalized(), VersQColor(r.Couleur));
    for (const TraitCanevas& t : c.Traits) {
        peintre.setPen(QPen(VersQColor(t.Couleur), 0));
        peintre.drawLine(QPointF(t.X1, t.Y1), QPointF(t.X2, t.Y2));
    }
    peintre.restore();
    return c;
}

GrapheCourbe::GrapheCourbe(int largeur, int hauteur, QWidget* parent)
    : QWidget(parent), largeur_(largeur), hauteur_(hauteur) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(largeur, hauteur);
    // The picture has as many dots as the screen shows: on a screen scaled by 2 the curve and the grid
    // are drawn with its finer dots, not drawn at 1 and doubled. Coordinates stay in the widget's pixels.
    const double rapport = std::max(1.0, devicePixelRatioF());
    // Example: a 600 x 400 widget at ratio 1.5 gets a 900 x 600 picture.
    image_ = QImage(int(std::lround(largeur * rapport)), int(std::lround(hauteur * rapport)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(rapport);
    // paintEvent covers its whole rectangle from the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive with no button held, which the cursor switching in mouseMoveEvent
    // needs.
    setMouseTracking(true);
    image_.fill(VersQColor(CouleursCourbe::Fond));
    // Placeholder scale until the first TraceCanevas replaces it with the canvas's own.
    repere_ = RepereCourbe{largeur, hauteur, 1, 0};
    for (int i = 0; i < NombreEtiquettesMetres; ++i) metres_.push_back(CreeEtiquette(QStringLiteral("Metres"), i));
    for (int i = 0; i < NombreEtiquettesHeures; ++i)
        legendeHeure_.push_back(CreeEtiquette(QStringLiteral("LegendeHeure"), i));
}

QLabel* GrapheCourbe::CreeEtiquette(const QString& nom, int index) {
    auto* etiquette = new QLabel(this);
    etiquette->setObjectName(nom);
    // The "Index" property keeps the label's position in its list, as a control array would.
    etiquette->setProperty("Index", index);
    etiquette->setFont(PoliceEcran(QStringLiteral("Courier New"), 9.75));
    etiquette->setAlignment(Qt::AlignCenter);
    etiquette->setAutoFillBackground(true);
    QPalette palette = etiquette->palette();
    palette.setColor(QPalette::Window, VersQColor(CouleursCourbe::Fond));
    palette.setColor(QPalette::WindowText, Qt::white);
    etiquette->setPalette(palette);
    // The labels let clicks through to the graph, as the read-out expects.
    etiquette->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiquette->hide();
    return etiquette;
}

QLabel* GrapheCourbe::Metres(int index) const {
    // Returns nullptr for an index outside the labels made so far.
    return index >= 0 && index < int(metres_.size()) ? metres_[size_t(index)] : nullptr;
}
QLabel* GrapheCourbe::LegendeHeure(int index) const {
    return index >= 0 && index < int(legendeHeure_.size()) ? legendeHeure_[size_t(index)] : nullptr;
}

const Canevas& GrapheCourbe::TraceCanevas(double Haut, double Bas, double ZoCm) {
    // Every label is hidden first, so one that gets no place in the new grid stays hidden.
    for (QLabel* l : metres_) l->hide();
    for (QLabel* l : legendeHeure_) l->hide();
    {
        QPainter peintre(&image_);
        // The painter lives only in this block, so painting on the picture has ended before the
        // labels are placed and the repaint is asked for.
        canevas_ = vendrelle::TraceCanevas(peintre, W(), H(), Haut, Bas, ZoCm);
    }
    repere_ = canevas_.Repere;
    auto place = [](QLabel* l, const EtiquetteCanevas& e) {
        l->setText(QString::fromStdString(e.Texte));
        l->adjustSize();
        l->move(int(std::lround(e.Gauche)), int(std::lround(e.Haut)));
        l->show();
    };
    for (const EtiquetteCanevas& e : canevas_.Metres) {
        // Height labels are made on demand: with 16 labels and an Index of 17, labels 16 and 17
        // are created. place then shows the one asked for.
        while (int(metres_.size()) <= e.Index)
            metres_.push_back(CreeEtiquette(QStringLiteral("Metres"), int(metres_.size())));
        place(metres_[size_t(e.Index)], e);
    }
    // These labels are not grown, so every LegendeHeure index must be below the count made in the
    // constructor.
    for (const EtiquetteCanevas& e : canevas_.LegendeHeure) place(legendeHeure_[size_t(e.Index)], e);
    update();
    return canevas_;
}

void GrapheCourbe::TracePoint(double x, double y, const CouleurRVB& couleur) {
    // Outside the picture, or an absurd value (NaN, infinite, huge): nothing is drawn.
    if (!(x > -0.5 && x < W() - 0.5 && y > -0.5 && y < H() - 0.5)) return;
    const double rapport = image_.devicePixelRatio();
    if (rapport <= 1.0) {
        // The bounds of -0.5 and W - 0.5 keep the rounded point between 0 and W - 1.
        const long xi = std::lround(x), yi = std::lround(y);
        image_.setPixel(int(xi), int(yi), qRgb(couleur.Rouge, couleur.Vert, couleur.Bleu));
        update(int(xi), int(yi), 1, 1);
        return;
    }
    // One point of the widget is several dots of the screen: the point keeps its size, placed to the dot.
    const int cote = std::max(1, int(std::lround(rapport)));
    const int xd = int(std::lround(x * rapport - (cote - 1) / 2.0)), yd = int(std::lround(y * rapport - (cote - 1) / 2.0));
    const QRgb rgb = qRgb(couleur.Rouge, couleur.Vert, couleur.Bleu);
    // The block is clipped to the picture's dots.
    for (int j = std::max(0, yd); j < std::min(image_.height(), yd + cote); ++j)
        for (int i = std::max(0, xd); i < std::min(image_.width(), xd + cote); ++i) image_.setPixel(i, j, rgb);
    // The 3 x 3 pixel area around floor(x), floor(y) covers the block wherever rounding put it.
    update(int(std::floor(x)) - 1, int(std::floor(y)) - 1, 3, 3);
}

void GrapheCourbe::InverseCroix(double x, double y) {
    {
        QPainter peintre(&image_);
        peintre.setRenderHint(QPainter::Antialiasing, false);
        // With XOR, drawing the same two lines again gives back the dots that were there. The
        // vertical line runs from HautZoneTrace to the bottom, the horizontal one from 0 to the
        // width of the plot zone.
        peintre.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        peintre.setPen(QPen(VersQColor(CouleursCourbe::Croix), 0));
        peintre.drawLine(QPointF(x, HautZoneTrace), QPointF(x, H()));
        peintre.drawLine(QPointF(0, y), QPointF(repere_.LargeurTrace(), y));
    }
    update();
}

void GrapheCourbe::paintEvent(QPaintEvent* e) {
    QPainter peintre(this);
    const double rapport = image_.devicePixelRatio();
    const QRectF zone(e->rect());
    // The dirty rectangle is in widget pixels, so it is scaled into picture dots. Example: (10,
    // 10, 5, 5) at ratio 2 reads (20, 20, 10, 10) of the picture.
    peintre.drawImage(zone, image_,
                      QRectF(zone.x() * rapport, zone.y() * rapport, zone.width() * rapport, zone.height() * rapport));
}

void GrapheCourbe::mousePressEvent(QMouseEvent* e) {
    // Positions are sent as fractional widget pixels, the same units as TracePoint and
    // InverseCroix.
    emit sourisEnfoncee(e->button(), e->position().x(), e->position().y());
}

void GrapheCourbe::mouseReleaseEvent(QMouseEvent* e) {
    emit sourisRelachee(e->button(), e->position().x(), e->position().y());
}

void GrapheCourbe::mouseMoveEvent(QMouseEvent* e) {
    const bool dedans = repere_.DansZoneTrace(e->position().x(), e->position().y());
    // The cross cursor shows only over the plot zone of the current scale.
    setCursor(dedans ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace vendrelle
