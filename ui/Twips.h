// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout is given in twips (1/1440 inch); on screen 1440 twips are 96 pixels at the reference resolution.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace vendrelle {

inline constexpr double TwipsParPixel = 15.0;

inline int TwipsVersPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsParPixel)); }
inline double PixelsVersTwips(double pixels) { return pixels * TwipsParPixel; }
inline QRect RectTwips(double x, double y, double largeur, double hauteur) {
    return QRect(TwipsVersPixels(x), TwipsVersPixels(y), TwipsVersPixels(largeur), TwipsVersPixels(hauteur));
}
inline QSize TailleTwips(double largeur, double hauteur) { return QSize(TwipsVersPixels(largeur), TwipsVersPixels(hauteur)); }
inline QPoint PointTwips(double x, double y) { return QPoint(TwipsVersPixels(x), TwipsVersPixels(y)); }

}  // namespace vendrelle
