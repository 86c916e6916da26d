// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconeProgramme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vendrelle {

QImage DessineIconeProgramme(int cote) {
    // The picture is drawn on a 256-unit grid scaled to `cote`, so every size shows the same
    // drawing, transparent outside the tile.
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(cote / 256.0, cote / 256.0);
    QLinearGradient fond(0, 0, 0, 256);
    fond.setColorAt(0, QColor(30, 74, 130));
    fond.setColorAt(1, QColor(8, 36, 72));
    QPainterPath tuile;
    tuile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    p.fillPath(tuile, fond);
    // Clipping to the tile keeps the water and the thick stroke inside the rounded corners.
    p.setClipPath(tuile);
    // The water, under the curve.
    QPainterPath courbe;
    courbe.moveTo(8, 150);
    // A cosine of period 160 and amplitude 46 around y = 150, sampled every 2 units. Since y grows
    // downward, x = 40 gives the crest at y 104 and x = 120 the trough at y 196.
    for (double x = 8; x <= 248; x += 2) courbe.lineTo(x, 150 - 46 * std::cos(2 * 3.14159265358979323846 * (x - 40) / 160.0));
    QPainterPath eau = courbe;
    eau.lineTo(248, 248);
    eau.lineTo(8, 248);
    eau.closeSubpath();
    QLinearGradient bleu(0, 100, 0, 248);
    bleu.setColorAt(0, QColor(86, 170, 226));
    bleu.setColorAt(1, QColor(28, 100, 170));
    p.fillPath(eau, bleu);
    p.setPen(QPen(QColor(255, 214, 120), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(courbe);
    // The crescent: a disc less the disc that hides it.
    QPainterPath disque, cache;
    disque.addEllipse(QPointF(186, 62), 30, 30);
    // The hiding disc is offset up and to the right, which leaves a crescent open on that side.
    cache.addEllipse(QPointF(200, 54), 27, 27);
    p.fillPath(disque.subtracted(cache), QColor(250, 244, 222));
    p.end();
    return image;
}

QIcon IconeProgramme() {
    QIcon icone;
    // Each size is drawn separately rather than scaled from one image.
    for (int cote : {16, 24, 32, 48, 64, 128, 256}) icone.addPixmap(QPixmap::fromImage(DessineIconeProgramme(cote)));
    return icone;
}

}  // namespace vendrelle
