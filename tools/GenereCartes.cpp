// Draws the delivered maps and writes their parameters:
//   vendrelle-cartes <land-10m.json> <dossier Images>
// writes "Carte 00.BMP" (the planisphere) to "Carte 15.BMP" and "Parametres carte" into the folder.
//
// Every point goes through the factors of the map's own record, and latitudes through the program's
// `Integrale`, so a port drawn at its (Latitude, Longitude) lands where the windows put its icon.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

#include "Selection_PortLogique.h"
#include "DefinitionCartes.h"
#include "PaletteCartes.h"
#include "TerresTopoJson.h"

using namespace vendrelle;
using namespace vendrelle::outils;

namespace {

QColor EnQColor(Couleur c, int alpha = 255) { return QColor(c.Rouge, c.Vert, c.Bleu, alpha); }

// Coastline vertices closer than this on the picture add nothing but time.
constexpr double PasMinimalPixels = 0.35;
// Mercator's ordinate grows without bound at the poles; the land file stops at 85.2° S anyway.
constexpr double LatitudeLimite = 85.0;

struct Trace {
    QPainterPath Terres;  // filled
    std::vector<QPolygonF> Cotes;  // stroked: the rings without their cuts along the 180° meridian
};

// A segment along the meridian where the source cut a polygon in two: not a coast.
bool SurLeMeridien180(const PointGeo& a, const PointGeo& b) {
    return std::fabs(std::fabs(a.Longitude) - 180) < 1e-3 && std::fabs(std::fabs(b.Longitude) - 180) < 1e-3;
}

void AjouteAnneau(const CarteCalculee& carte, const Anneau& anneau, double decalage, Trace& trace) {
    QPolygonF contour;
    contour.reserve(qsizetype(anneau.size()));
    const PointGeo* precedent = nullptr;
    QPolygonF trait;
    for (std::size_t i = 0; i < anneau.size(); ++i) {
        const PointGeo& g = anneau[i];
        const double latitude = std::clamp(g.Latitude, -LatitudeLimite, LatitudeLimite);
        // West-positive longitude of the drawn copy: the data are east positive.
        const QPointF p(carte.XPixel(-(g.Longitude + decalage)), carte.YPixel(latitude));
        const bool dernier = i + 1 == anneau.size();
        if (!contour.isEmpty() && !dernier) {
            const QPointF d = p - contour.back();
            if (std::fabs(d.x()) + std::fabs(d.y()) < PasMinimalPixels) continue;
        }
        contour.append(p);
        if (precedent && SurLeMeridien180(*precedent, g)) {
            if (trait.size() >= 2) trace.Cotes.push_back(trait);
            trait.clear();
        }
        trait.append(p);
        precedent = &g;
    }
    if (trait.size() >= 2) trace.Cotes.push_back(trait);
    if (contour.size() >= 3) trace.Terres.addPolygon(contour);
}

Trace TraceTerres(const CarteCalculee& carte, const std::vector<Polygone>& terres) {
    Trace trace;
    trace.Terres.setFillRule(Qt::OddEvenFill);
    const DefinitionCarte& d = carte.Definition;
    // The map's longitudes, east positive, as an interval that may run past -180 (maps across 180°).
    const double estGauche = -d.LongitudeGauche, estDroite = -d.LongitudeDroite;
    const double marge = 0.5;
    for (const Polygone& polygone : terres) {
        if (polygone.LatitudeMax < carte.LatitudeBas - marge || polygone.LatitudeMin > d.LatitudeHaut + marge) continue;
        for (const double decalage : {-360.0, 0.0, 360.0}) {
            if (polygone.LongitudeMax + decalage < estGauche - marge || polygone.LongitudeMin + decalage > estDroite + marge) continue;
            for (const Anneau& anneau : polygone.Anneaux) AjouteAnneau(carte, anneau, decalage, trace);
        }
    }
    return trace;
}

// A step that gives a few lines across the map, in degrees.
double PasGraticule(double etendueDegres) {
    for (const double pas : {0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0}) {
        if (etendueDegres / pas <= 9) return pas;
    }
    return 30.0;
}

QString TexteAngle(double valeur, QChar positif, QChar negatif) {
    const long minutesTotales = std::lround(std::fabs(valeur) * 60);
    QString texte = QString::number(minutesTotales / 60) + QChar(0x00B0);
    if (minutesTotales % 60) texte += QString("%1'").arg(minutesTotales % 60, 2, 10, QChar('0'));
    if (minutesTotales != 0 && minutesTotales != 180 * 60) texte += valeur > 0 ? positif : negatif;
    return texte;
}

// A label on a pale ground, so it reads over land, sea and lines alike.
void EcritEtiquette(QPainter& p, const QPointF& coinHautGauche, const QString& texte) {
    const QFontMetricsF m(p.font());
    const QRectF cadre(coinHautGauche, QSizeF(m.horizontalAdvance(texte) + 8, m.height() + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 185));
    p.drawRoundedRect(cadre, 4, 4);
    p.setPen(EnQColor(CouleurGraticule));
    p.drawText(cadre, Qt::AlignCenter, texte);
}

void TraceGraticule(QPainter& p, const CarteCalculee& carte) {
    const DefinitionCarte& d = carte.Definition;
    const double w = carte.LargeurPixels, h = carte.HauteurPixels;
    const bool planisphere = d.NumeroCarte == 1;
    const double pasLongitude = planisphere ? 30.0 : PasGraticule(d.LongitudeGauche - d.LongitudeDroite);
    const double pasLatitude = planisphere ? 30.0 : PasGraticule(d.LatitudeHaut - carte.LatitudeBas);
    const double pas = std::max(pasLongitude, pasLatitude);

    QPen trait(EnQColor(CouleurGraticule, 120));
    trait.setWidthF(planisphere ? 1.0 : 1.2);
    p.setPen(trait);
    for (double lambda = std::ceil(d.LongitudeDroite / pas) * pas; lambda <= d.LongitudeGauche; lambda += pas) {
        const double x = (double(carte.Parametres.OrigineX) + double(carte.Parametres.EchelleX) * lambda) * w;
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (double phi = std::ceil(carte.LatitudeBas / pas) * pas; phi <= d.LatitudeHaut; phi += pas) {
        const double y = carte.YPixel(phi);
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }

    QFont police("Liberation Sans");
    // Readable once the selection window shrinks the picture to 569 pixels (the planisphere to 36 %).
    police.setPixelSize(planisphere ? 25 : 22);
    p.setFont(police);
    const QFontMetricsF m(police);
    for (double lambda = std::ceil(d.LongitudeDroite / pas) * pas; lambda <= d.LongitudeGauche; lambda += pas) {
        const double x = (double(carte.Parametres.OrigineX) + double(carte.Parametres.EchelleX) * lambda) * w;
        double affiche = lambda;
        if (affiche > 180) affiche -= 360;
        if (affiche < -180) affiche += 360;
        const QString texte = TexteAngle(affiche, 'W', 'E');
        if (x + m.horizontalAdvance(texte) + 14 > w || x < 4) continue;
        EcritEtiquette(p, QPointF(x + 3, 5), texte);
    }
    for (double phi = std::ceil(carte.LatitudeBas / pas) * pas; phi <= d.LatitudeHaut; phi += pas) {
        const double y = carte.YPixel(phi);
        if (y - m.height() - 6 < 0 || y > h - 4) continue;
        EcritEtiquette(p, QPointF(5, y - m.height() - 4), TexteAngle(phi, 'N', 'S'));
    }
}

// The title, in a box in the corner that hides the least land: ports lie on coasts, and a title over open
// sea hides none of them. The top corners sit below the row of longitude labels.
void TraceCartouche(QPainter& p, const QImage& terresEtMer, const CarteCalculee& carte) {
    QFont police("Liberation Serif");
    police.setPixelSize(24);
    police.setBold(true);
    p.setFont(police);
    const QString titre = QString::fromStdString(carte.Definition.TitreCarte);
    const QFontMetricsF m(police);
    const QSizeF taille(m.horizontalAdvance(titre) + 28, m.height() + 16);
    const double w = carte.LargeurPixels, h = carte.HauteurPixels, marge = 14, bandeau = 44;
    const QRectF coins[] = {
        {QPointF(w - taille.width() - marge, h - taille.height() - marge), taille},  // bottom right first
        {QPointF(marge, h - taille.height() - marge), taille},
        {QPointF(w - taille.width() - marge, bandeau), taille},
        {QPointF(marge + 90, bandeau), taille},  // clear of the latitude labels
    };
    const QRgb mer = EnQColor(CouleurMer).rgb();
    QRectF meilleur = coins[0];
    long moinsDeTerre = -1;
    for (const QRectF& coin : coins) {
        long terre = 0;
        const QRect r = coin.toAlignedRect().intersected(terresEtMer.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) terre += terresEtMer.pixel(x, y) != mer;
        }
        if (moinsDeTerre < 0 || terre < moinsDeTerre) {
            moinsDeTerre = terre;
            meilleur = coin;
        }
    }
    p.setPen(QPen(EnQColor(CouleurGraticule), 2));
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRect(meilleur);
    p.drawText(meilleur, Qt::AlignCenter, titre);
}

QImage DessineCarte(const CarteCalculee& carte, const std::vector<Polygone>& terres) {
    QImage image(carte.LargeurPixels, carte.HauteurPixels, QImage::Format_RGB32);
    image.fill(EnQColor(CouleurMer));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const Trace trace = TraceTerres(carte, terres);
    p.fillPath(trace.Terres, EnQColor(CouleurTerre));
    QPen cote(EnQColor(CouleurCote));
    cote.setWidthF(carte.Definition.NumeroCarte == 1 ? 1.0 : 1.6);
    cote.setJoinStyle(Qt::RoundJoin);
    p.setPen(cote);
    p.setBrush(Qt::NoBrush);
    for (const QPolygonF& trait : trace.Cotes) p.drawPolyline(trait);
    p.end();
    const QImage terresEtMer = image.copy();

    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    TraceGraticule(p, carte);
    if (carte.Definition.NumeroCarte != 1) TraceCartouche(p, terresEtMer, carte);

    // The frame of a chart.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(EnQColor(CouleurGraticule), 4));
    p.drawRect(QRectF(2, 2, carte.LargeurPixels - 4, carte.HauteurPixels - 4));
    p.end();
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage : vendrelle-cartes <land-10m.json> <dossier Images>\n");
        return 2;
    }
    QString erreur;
    const std::vector<Polygone> terres = LitTerres(QString::fromLocal8Bit(argv[1]), "land", erreur);
    if (terres.empty()) {
        std::fprintf(stderr, "vendrelle-cartes : %s\n", qPrintable(erreur));
        return 1;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(dossier.path())) {
        std::fprintf(stderr, "vendrelle-cartes : impossible de créer %s\n", qPrintable(dossier.path()));
        return 1;
    }

    QByteArray parametres;
    for (const DefinitionCarte& definition : DefinitionsCartes()) {
        const CarteCalculee carte = CalculeCarte(definition);
        const QString nom = dossier.filePath(QString::fromStdString(NomImageCarte(definition.NumeroCarte)));
        if (!DessineCarte(carte, terres).save(nom, "BMP")) {
            std::fprintf(stderr, "vendrelle-cartes : impossible d'écrire %s\n", qPrintable(nom));
            return 1;
        }
        const auto octets = carte.Parametres.Encode();
        parametres.append(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
    }

    // Written last and whole: the build takes this file as the sign that every map is there.
    QFile fichier(dossier.filePath("Parametres carte"));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichier.write(parametres) != parametres.size()) {
        std::fprintf(stderr, "vendrelle-cartes : impossible d'écrire %s\n", qPrintable(fichier.fileName()));
        return 1;
    }
    return 0;
}
