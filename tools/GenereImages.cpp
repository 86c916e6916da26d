// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures that are not maps:
//   vendrelle-images <dossier Images> <dossier des icônes>
// writes into the first folder the 29 moon phases "Lune00.bmp" to "Lune28.bmp", the port marker
// "Point.bmp" and the cover "Présentation Marée.bmp"; into the second the application icon
// "vendrelle.png" at the usual sizes of a desktop's menus (one sub-folder per size, NxN/vendrelle.png).
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "IconeProgramme.h"
#include "Lune.h"
#include <cstdio>

namespace {

constexpr double Pi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------------------
// Moon phases. Number n of 0..28 is the moon's elongation from the sun in 28ths of a turn: 0 and 28 new moon,
// 7 first quarter, 14 full, 21 last quarter. Seen from the northern hemisphere the waxing moon is lit on
// its right (west) side, the waning moon on its left.

// The daily curve shows the picture in 1815 x 1695 twips (121 x 113 pixels): drawn at twice that size.
constexpr int LargeurLune = 242;
constexpr int HauteurLune = 226;

struct Rvb {
    double r, g, b;
};

Rvb Melange(Rvb a, Rvb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Lit surface at (x, y) of the unit disc: pale with the dark seas a sailor recognises, darker at the limb.
Rvb SurfaceEclairee(double x, double y) {
    struct Mer {
        double x, y, rx, ry, force;
    };
    // The seas of the near side, north up, as an observer in the northern hemisphere sees them.
    static const Mer mers[] = {
        {-0.30, -0.42, 0.30, 0.22, 0.75},  // Mare Imbrium
        {0.14, -0.42, 0.19, 0.17, 0.75},   // Mare Serenitatis
        {0.32, -0.10, 0.22, 0.17, 0.70},   // Mare Tranquillitatis
        {0.68, -0.28, 0.12, 0.11, 0.75},   // Mare Crisium
        {-0.62, -0.02, 0.24, 0.44, 0.60},  // Oceanus Procellarum
        {0.58, 0.14, 0.13, 0.17, 0.60},    // Mare Fecunditatis
        {0.34, 0.32, 0.10, 0.09, 0.60},    // Mare Nectaris
        {-0.14, 0.36, 0.17, 0.13, 0.55},   // Mare Nubium
        {-0.46, 0.46, 0.10, 0.09, 0.60},   // Mare Humorum
        {0.00, -0.70, 0.40, 0.05, 0.45},   // Mare Frigoris
    };
    double assombrissement = 0;
    for (const Mer& m : mers) {
        const double dx = (x - m.x) / m.rx, dy = (y - m.y) / m.ry;
        const double d2 = dx * dx + dy * dy;
        assombrissement += m.force * std::exp(-d2 * d2);  // flat floors, soft shores
    }
    assombrissement = std::min(assombrissement, 0.8);
    const double limbe = 0.78 + 0.22 * std::sqrt(std::max(0.0, 1 - x * x - y * y));
    const Rvb clair{250, 246, 226}, mer{176, 174, 166};
    const Rvb c = Melange(clair, mer, assombrissement);
    return {c.r * limbe, c.g * limbe, c.b * limbe};
}

QImage DessineLune(int numero) {
    const Rvb ciel{10, 16, 38}, ombre{44, 50, 68};
    const double angle = 2 * Pi * numero / 28.0;
    const double c = std::cos(angle);
    const bool croissante = numero < 14;
    const double cx = LargeurLune / 2.0, cy = HauteurLune / 2.0;
    const double rayon = std::min(LargeurLune, HauteurLune) / 2.0 - 8;
    QImage image(LargeurLune, HauteurLune, QImage::Format_RGB32);
    constexpr int sur = 4;  // sub-samples per side, for smooth edges
    for (int py = 0; py < HauteurLune; ++py) {
        for (int px = 0; px < LargeurLune; ++px) {
            Rvb somme{0, 0, 0};
            for (int sy = 0; sy < sur; ++sy) {
                for (int sx = 0; sx < sur; ++sx) {
                    const double x = (px + (sx + 0.5) / sur - cx) / rayon;
                    const double y = (py + (sy + 0.5) / sur - cy) / rayon;
                    Rvb couleur = ciel;
                    if (x * x + y * y <= 1) {
                        // The terminator is the half ellipse x = cos(angle) * sqrt(1 - y^2): lit beyond it.
                        const double terminateur = c * std::sqrt(1 - y * y);
                        const bool eclaire = croissante ? x > terminateur : x < -terminateur;
                        couleur = eclaire && numero != 0 && numero != 28 ? SurfaceEclairee(x, y) : ombre;
                    }
                    somme.r += couleur.r;
                    somme.g += couleur.g;
                    somme.b += couleur.b;
                }
            }
            const double n = sur * sur;
            image.setPixel(px, py, qRgb(int(somme.r / n), int(somme.g / n), int(somme.b / n)));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------------------
// The port marker: shown stretched in a square of 100 twips (about 7 pixels) over every map, sea blue and
// sand alike. A picture has no transparency, so the whole square is the marker: a red disc ringed with
// white, inside a dark frame, readable on both colours.

QImage DessinePoint() {
    constexpr int cote = 32;
    QImage image(cote, cote, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 16, 30));
    p.drawEllipse(QRectF(5, 5, cote - 10, cote - 10));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(13, 13, cote - 26, cote - 26));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 30, 60), 3));
    p.drawRect(QRectF(1.5, 1.5, cote - 3, cote - 3));
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------------------
// Compass rose: sixteen points, the four cardinal ones long, with "N" at the top.

void DessineRoseDesVents(QPainter& p, QPointF centre, double rayon, const QColor& clair, const QColor& fonce) {
    p.save();
    p.translate(centre);
    p.setPen(QPen(fonce, rayon * 0.012));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), rayon * 0.78, rayon * 0.78);
    p.drawEllipse(QPointF(0, 0), rayon * 0.72, rayon * 0.72);
    for (int i = 0; i < 72; ++i) {
        p.save();
        p.rotate(i * 5.0);
        p.drawLine(QPointF(0, -rayon * 0.72), QPointF(0, -rayon * (i % 2 ? 0.69 : 0.66)));
        p.restore();
    }
    // One point of the rose: a light half and a dark half, as if lit from the left.
    auto tracePointe = [&](int i, double longueur, double largeur) {
        p.save();
        p.rotate(i * 22.5);
        QPainterPath gauche, droite;
        gauche.moveTo(0, -longueur);
        gauche.lineTo(-largeur, -largeur);
        gauche.lineTo(0, 0);
        gauche.closeSubpath();
        droite.moveTo(0, -longueur);
        droite.lineTo(largeur, -largeur);
        droite.lineTo(0, 0);
        droite.closeSubpath();
        p.setPen(QPen(fonce, rayon * 0.008));
        p.setBrush(clair);
        p.drawPath(gauche);
        p.setBrush(fonce);
        p.drawPath(droite);
        p.restore();
    };
    for (int i = 15; i >= 0; --i) {
        const bool cardinal = i % 4 == 0, intercardinal = i % 2 == 0;
        if (cardinal) continue;  // drawn last, over the others
        tracePointe(i, rayon * (intercardinal ? 0.68 : 0.48), rayon * (intercardinal ? 0.10 : 0.07));
    }
    for (int i = 0; i < 16; i += 4) tracePointe(i, rayon, rayon * 0.13);
    p.setBrush(clair);
    p.drawEllipse(QPointF(0, 0), rayon * 0.035, rayon * 0.035);
    QFont police("Liberation Serif");
    police.setPixelSize(int(rayon * 0.2));
    police.setBold(true);
    p.setFont(police);
    p.setPen(clair);
    const QRectF nord(-rayon * 0.2, -rayon * 1.27, rayon * 0.4, rayon * 0.24);
    p.drawText(nord, Qt::AlignCenter, "N");
    p.restore();
}

// ---------------------------------------------------------------------------------------------------------
// The cover: 12000 x 9240 twips, drawn at twice the size (1600 x 1232). Evening sky over the sea, the
// tide curve of two days traced across it like a chart's, a compass rose, the name and what it does.
// The cover window is only 9000 twips high: the picture's last 240 twips (32 pixels here) are never
// seen, so the drawing and its frame keep to the first 1200 pixels.

constexpr int LargeurCouverture = 1600;
constexpr int HauteurCouverture = 1232;
constexpr int HauteurVisibleCouverture = 1200;

double Maree(double heures) {
    // A semi-diurnal tide whose range grows towards spring tides across the picture.
    const double amplitude = 1.0 + 0.35 * std::sin(2 * Pi * heures / 60.0);
    return amplitude * std::cos(2 * Pi * heures / 12.42) + 0.08 * std::cos(2 * Pi * heures / 6.21 + 1.0);
}

QImage DessineCouverture() {
    const double w = LargeurCouverture, h = HauteurVisibleCouverture;
    QImage image(LargeurCouverture, HauteurCouverture, QImage::Format_RGB32);
    image.fill(QColor(8, 22, 48));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double horizon = h * 0.56;
    QLinearGradient ciel(0, 0, 0, horizon);
    ciel.setColorAt(0.0, QColor(12, 28, 66));
    ciel.setColorAt(0.55, QColor(34, 74, 124));
    ciel.setColorAt(0.85, QColor(196, 132, 96));
    ciel.setColorAt(1.0, QColor(240, 190, 120));
    p.fillRect(QRectF(0, 0, w, horizon), ciel);

    // The moon that drives the tide, low in the evening sky.
    QRadialGradient halo(QPointF(w * 0.17, h * 0.2), h * 0.12);
    halo.setColorAt(0, QColor(255, 250, 230, 120));
    halo.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(QRectF(0, 0, w * 0.4, h * 0.45), halo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 226));
    p.drawEllipse(QPointF(w * 0.17, h * 0.2), h * 0.045, h * 0.045);

    QLinearGradient mer(0, horizon, 0, h);
    mer.setColorAt(0.0, QColor(40, 92, 128));
    mer.setColorAt(0.4, QColor(18, 62, 100));
    mer.setColorAt(1.0, QColor(6, 30, 58));
    p.fillRect(QRectF(0, horizon, w, h - horizon), mer);
    // Swell lines, closer together towards the horizon as seen from a deck.
    for (int i = 0; i < 26; ++i) {
        const double t = i / 25.0;
        const double y = horizon + (h - horizon) * t * t + 6;
        QPainterPath houle;
        const double longueur = 40 + 160 * t;
        houle.moveTo(0, y);
        for (double x = 0; x <= w; x += 8) houle.lineTo(x, y + (2 + 6 * t) * std::sin(2 * Pi * x / longueur + i * 1.7));
        p.setPen(QPen(QColor(150, 200, 230, int(30 + 60 * t)), 1 + 2 * t));
        p.setBrush(Qt::NoBrush);
        p.drawPath(houle);
    }
    // The moon's glitter on the water.
    for (int i = 0; i < 40; ++i) {
        const double t = i / 39.0;
        const double y = horizon + 8 + (h * 0.33) * t * t;
        const double demi = 6 + 60 * t;
        p.setPen(QPen(QColor(255, 240, 200, int(140 - 100 * t)), 2 + 2 * t));
        p.drawLine(QPointF(w * 0.17 - demi * (0.5 + 0.5 * std::sin(i * 2.3)), y), QPointF(w * 0.17 + demi * (0.5 + 0.5 * std::cos(i * 1.9)), y));
    }

    // The chart frame of the tide curve: hours along the bottom, heights on the left.
    const QRectF courbe(w * 0.08, h * 0.60, w * 0.84, h * 0.27);
    p.setPen(QPen(QColor(220, 235, 245, 90), 1));
    for (int k = 0; k <= 12; ++k) {
        const double x = courbe.left() + courbe.width() * k / 12.0;
        p.drawLine(QPointF(x, courbe.top()), QPointF(x, courbe.bottom()));
    }
    for (int k = 0; k <= 4; ++k) {
        const double y = courbe.top() + courbe.height() * k / 4.0;
        p.drawLine(QPointF(courbe.left(), y), QPointF(courbe.right(), y));
    }
    const double heures = 48;
    auto point = [&](double t) {
        return QPointF(courbe.left() + courbe.width() * t / heures, courbe.center().y() - courbe.height() * 0.36 * Maree(t));
    };
    QPainterPath trace;
    trace.moveTo(point(0));
    for (double t = 0.1; t <= heures; t += 0.1) trace.lineTo(point(t));
    QPainterPath remplissage = trace;
    remplissage.lineTo(courbe.bottomRight());
    remplissage.lineTo(courbe.bottomLeft());
    remplissage.closeSubpath();
    QLinearGradient eau(0, courbe.top(), 0, courbe.bottom());
    eau.setColorAt(0, QColor(120, 190, 230, 110));
    eau.setColorAt(1, QColor(120, 190, 230, 20));
    p.fillPath(remplissage, eau);
    p.setPen(QPen(QColor(255, 214, 120), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trace);
    // High and low waters marked as the daily curve marks them.
    QFont petite("Liberation Sans");
    petite.setPixelSize(22);
    petite.setBold(true);
    p.setFont(petite);
    for (double t = 0.05; t < heures - 0.1; t += 0.05) {
        const double avant = Maree(t - 0.05), ici = Maree(t), apres = Maree(t + 0.05);
        const bool haute = ici > avant && ici >= apres, basse = ici < avant && ici <= apres;
        if (!haute && !basse) continue;
        const QPointF q = point(t);
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.setBrush(QColor(255, 214, 120));
        p.drawEllipse(q, 7, 7);
        p.setPen(QColor(240, 248, 255));
        p.drawText(QRectF(q.x() - 40, haute ? q.y() - 40 : q.y() + 10, 80, 30), Qt::AlignCenter, haute ? "P.M." : "B.M.");
    }

    DessineRoseDesVents(p, QPointF(w * 0.83, h * 0.25), h * 0.17, QColor(246, 236, 210), QColor(150, 110, 60));

    // The name and the purpose.
    QFont titre("Liberation Serif");
    titre.setPixelSize(150);
    titre.setBold(true);
    titre.setLetterSpacing(QFont::PercentageSpacing, 106);
    p.setFont(titre);
    const QRectF zoneTitre(0, h * 0.24, w, 180);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(zoneTitre.translated(4, 5), Qt::AlignCenter, "Vendrelle");
    p.setPen(QColor(250, 244, 226));
    p.drawText(zoneTitre, Qt::AlignCenter, "Vendrelle");
    QFont sousTitre("Liberation Serif");
    sousTitre.setPixelSize(58);
    sousTitre.setItalic(true);
    p.setFont(sousTitre);
    const QRectF zoneSousTitre(0, h * 0.24 + 175, w, 80);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(zoneSousTitre.translated(3, 3), Qt::AlignCenter, "Prédiction des marées");
    p.setPen(QColor(255, 222, 150));
    p.drawText(zoneSousTitre, Qt::AlignCenter, "Prédiction des marées");
    QFont consigne("Liberation Sans");
    consigne.setPixelSize(26);
    p.setFont(consigne);
    p.setPen(QColor(210, 226, 240));
    p.drawText(QRectF(0, h - 80, w, 40), Qt::AlignCenter, "Appuyez sur une touche ou cliquez pour continuer");

    // A chart's border, on a plain margin.
    QPainterPath marge;
    marge.addRect(QRectF(0, 0, w, h));
    marge.addRect(QRectF(17, 17, w - 34, h - 34));
    p.fillPath(marge, QColor(8, 22, 48));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(246, 236, 210), 6));
    p.drawRect(QRectF(14, 14, w - 28, h - 28));
    p.setPen(QPen(QColor(246, 236, 210), 2));
    p.drawRect(QRectF(26, 26, w - 52, h - 52));
    p.end();
    return image;
}

bool Enregistre(const QImage& image, const QString& chemin, const char* format) {
    if (image.save(chemin, format)) return true;
    std::fprintf(stderr, "vendrelle-images : impossible d'écrire %s\n", qPrintable(chemin));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage : vendrelle-images <dossier Images> <dossier des icônes>\n");
        return 2;
    }
    const QDir images(QString::fromLocal8Bit(argv[1])), icones(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(images.path()) || !QDir().mkpath(icones.path())) {
        std::fprintf(stderr, "vendrelle-images : impossible de créer les dossiers\n");
        return 1;
    }
    for (int n = 0; n <= 28; ++n) {
        if (!Enregistre(DessineLune(n), images.filePath(QString::fromStdString(vendrelle::NomImageLune(n))), "BMP")) return 1;
    }
    if (!Enregistre(DessinePoint(), images.filePath("Point.bmp"), "BMP")) return 1;
    for (const int cote : {16, 32, 48, 64, 128, 256}) {
        const QString dossier = icones.filePath(QString("%1x%1").arg(cote));
        if (!QDir().mkpath(dossier) || !Enregistre(vendrelle::DessineIconeProgramme(cote), QDir(dossier).filePath("vendrelle.png"), "PNG")) return 1;
    }
    // Written last: the build takes the cover as the sign that every picture is there.
    if (!Enregistre(DessineCouverture(), images.filePath(QString::fromUtf8("Présentation Marée.bmp")), "BMP")) return 1;
    return 0;
}
