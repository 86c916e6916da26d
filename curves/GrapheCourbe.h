// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graph area of the tide curves (`Picture1` of the daily and monthly windows): a picture that
// keeps what is drawn on it, the 16 `Metres` and 7 `LegendeHeure` labels laid over it, and the
// mouse events of the read-out. The grid itself is drawn by TraceCanevas, which any QPainter
// (screen, printer, picture) can use.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "CanevasCourbe.h"

namespace vendrelle {

QColor VersQColor(const CouleurRVB& c);

// Draws the grid of a W x H pixel graph for the scale Bas..Haut metres and the mean level ZoCm,
// over a cleared background, and returns the description with the places of the labels.
Canevas TraceCanevas(QPainter& peintre, int W, int H, double Haut, double Bas, double ZoCm);

class GrapheCourbe : public QWidget {
    Q_OBJECT
public:
    // `largeur` x `hauteur` pixels, fixed.
    GrapheCourbe(int largeur, int hauteur, QWidget* parent = nullptr);

    // Width and height in the widget's pixels, the unit of every coordinate of the graph.
    int W() const { return largeur_; }
    int H() const { return hauteur_; }
    const RepereCourbe& Repere() const { return repere_; }
    const QImage& Image() const { return image_; }

    // Clears the graph, draws the grid, shows and places the labels that have a place, and
    // keeps the scale for X/Y. Labels above 15 m are made as they are needed.
    const Canevas& TraceCanevas(double Haut, double Bas, double ZoCm);

    // One curve point at (x, y), kept when it falls inside the picture.
    void TracePoint(double x, double y, const CouleurRVB& couleur);
    // The read-out cross in inverting mode: drawn a second time at the same place, it is erased.
    void InverseCroix(double x, double y);

    // Labels, index for index: Metres(0) is " 0 m.", LegendeHeure(0) is " 3 h.".
    QLabel* Metres(int index) const;
    QLabel* LegendeHeure(int index) const;

signals:
    void sourisEnfoncee(Qt::MouseButton bouton, double x, double y);
    void sourisRelachee(Qt::MouseButton bouton, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QLabel* CreeEtiquette(const QString& nom, int index);

    int largeur_ = 0;
    int hauteur_ = 0;
    QImage image_;  // as many dots as the screen has for the widget's pixels
    RepereCourbe repere_;
    Canevas canevas_;
    std::vector<QLabel*> metres_;
    std::vector<QLabel*> legendeHeure_;
};

}  // namespace vendrelle
