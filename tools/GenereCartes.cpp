// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the delivered maps and writes their parameters:
//   vendrelle-cartes <land-10m.json> <dossier gshhg> <ports.csv> <dossier Images>
// writes "Carte 00.BMP" (the planisphere) to "Carte 15.BMP" and "Parametres carte" into the folder.
// The planisphere is drawn from Natural Earth's land at 1:10 million; the regional maps from the GSHHG
// land masks and rivers extracted into data/cartes/gshhg by tools/extrait-gshhg.sh. The starter ports are
// read only to keep the labels and the title box off their icons.
//
// Every point goes through the factors of the map's own record, and latitudes through the program's
// `Integrale`, so a port drawn at its (Latitude, Longitude) lands where the windows put its icon.
#include <QDir>
#include <QTextStream>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "Selection_PortLogique.h"
#include "DefinitionCartes.h"
#include "PaletteCartes.h"
#include "TableIntegrale.h"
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

// ---- GSHHG extracts ----

// A land mask on a grid of longitude (east positive) and latitude, one cell per pixel, cells centred.
struct Masque {
    QImage Cellules;  // Grayscale8: 0 water, anything else land
    double Ouest = 0, Est = 0, Sud = 0, Nord = 0;
};

struct Riviere {
    int Niveau = 1;  // GSHHG's: 1 and 2 major rivers, 3 additional rivers, 4 minor rivers
    std::vector<PointGeo> Points;
};

struct DonneesGshhg {
    std::map<int, Masque> Masques;                    // by map number
    std::map<int, std::vector<Riviere>> Rivieres;     // by map number
};

bool LitGshhg(const QDir& dossier, DonneesGshhg& donnees, QString& erreur) {
    QFile emprises(dossier.filePath("emprises.txt"));
    if (!emprises.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erreur = "impossible de lire " + emprises.fileName();
        return false;
    }
    QTextStream flux(&emprises);
    while (!flux.atEnd()) {
        const QStringList champs = flux.readLine().split(' ', Qt::SkipEmptyParts);
        if (champs.size() != 7) continue;
        const int numero = champs[0].toInt();
        const QString nn = QString("%1").arg(numero - 1, 2, 10, QChar('0'));
        Masque m;
        m.Ouest = champs[1].toDouble();
        m.Est = champs[2].toDouble();
        m.Sud = champs[3].toDouble();
        m.Nord = champs[4].toDouble();
        m.Cellules = QImage(dossier.filePath("terres-" + nn + ".png")).convertToFormat(QImage::Format_Grayscale8);
        if (m.Cellules.width() != champs[5].toInt() || m.Cellules.height() != champs[6].toInt()) {
            erreur = "masque illisible ou de taille inattendue : terres-" + nn + ".png";
            return false;
        }
        donnees.Masques[numero] = m;
        QFile fichier(dossier.filePath("rivieres-" + nn + ".txt"));
        if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text)) {
            erreur = "impossible de lire " + fichier.fileName();
            return false;
        }
        auto& rivieres = donnees.Rivieres[numero];
        QTextStream lignes(&fichier);
        while (!lignes.atEnd()) {
            const QString ligne = lignes.readLine();
            if (ligne.startsWith('>')) {
                rivieres.push_back({std::max(1, ligne.mid(1).trimmed().toInt()), {}});
                continue;
            }
            const QStringList xy = ligne.split(' ', Qt::SkipEmptyParts);
            if (xy.size() == 2 && !rivieres.empty()) rivieres.back().Points.push_back({xy[0].toDouble(), xy[1].toDouble()});
        }
    }
    return true;
}

// Whether the extract covers the map: a map moved or enlarged needs tools/extrait-gshhg.sh again.
bool MasqueCouvre(const Masque& m, const CarteCalculee& carte) {
    const DefinitionCarte& d = carte.Definition;
    return m.Ouest <= -d.LongitudeGauche && m.Est >= -d.LongitudeDroite && m.Sud <= carte.LatitudeBas &&
           m.Nord >= d.LatitudeHaut;
}

// Land and sea from the mask, four by four samples a pixel for smooth coasts, each sample placed with the
// map's own factors; the coastline darkens the pixels where the share of land changes.
QImage DessineTerresMasque(const CarteCalculee& carte, const Masque& m) {
    const int w = carte.LargeurPixels, h = carte.HauteurPixels;
    constexpr int S = 4;
    const ParametresCarte& p = carte.Parametres;
    const int colonnes = m.Cellules.width(), lignes = m.Cellules.height();
    std::vector<int> colonne(std::size_t(w) * S), ligne(std::size_t(h) * S);
    for (int i = 0; i < w * S; ++i) {
        const double x = (i + 0.5) / S;
        const double longitudeOuest = (x / w - double(p.OrigineX)) / double(p.EchelleX);
        const int c = int(std::floor((-longitudeOuest - m.Ouest) / (m.Est - m.Ouest) * colonnes));
        colonne[std::size_t(i)] = c >= 0 && c < colonnes ? c : -1;
    }
    for (int j = 0; j < h * S; ++j) {
        const double y = (j + 0.5) / S;
        const double latitude = Table().LatitudeLissee((y / h - double(p.OrigineY)) / double(p.EchelleY));
        const int r = int(std::floor((m.Nord - latitude) / (m.Nord - m.Sud) * lignes));
        ligne[std::size_t(j)] = r >= 0 && r < lignes ? r : -1;
    }
    std::vector<float> part(std::size_t(w) * std::size_t(h));
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            int terre = 0;
            for (int sj = 0; sj < S; ++sj) {
                const int r = ligne[std::size_t(py * S + sj)];
                if (r < 0) continue;
                const uchar* cellules = m.Cellules.constScanLine(r);
                for (int si = 0; si < S; ++si) {
                    const int c = colonne[std::size_t(px * S + si)];
                    if (c >= 0 && cellules[c]) ++terre;
                }
            }
            part[std::size_t(py) * std::size_t(w) + std::size_t(px)] = float(terre) / (S * S);
        }
    }
    QImage image(w, h, QImage::Format_RGB32);
    auto melange = [](Couleur a, Couleur b, double t) {
        return qRgb(int(std::lround(a.Rouge + (b.Rouge - a.Rouge) * t)), int(std::lround(a.Vert + (b.Vert - a.Vert) * t)),
                    int(std::lround(a.Bleu + (b.Bleu - a.Bleu) * t)));
    };
    for (int py = 0; py < h; ++py) {
        QRgb* sortie = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < w; ++px) {
            const float t = part[std::size_t(py) * std::size_t(w) + std::size_t(px)];
            float saut = 0;
            // The next pixel across and down only: a line one pixel wide, which leaves narrow waters open.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
                const int qx = px + dx, qy = py + dy;
                if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                saut = std::max(saut, std::fabs(t - part[std::size_t(qy) * std::size_t(w) + std::size_t(qx)]));
            }
            const QRgb fond = melange(CouleurMer, CouleurTerre, t);
            const double cote = std::min(1.0, 1.2 * saut);
            sortie[px] = cote > 0 ? melange({qRed(fond), qGreen(fond), qBlue(fond)}, CouleurCote, cote) : fond;
        }
    }
    return image;
}

// Rivers, as a channel of water between two thin banks; the minor ones narrower, drawn first.
void DessineRivieres(QPainter& p, const CarteCalculee& carte, const std::vector<Riviere>& rivieres) {
    p.setBrush(Qt::NoBrush);
    for (const bool majeures : {false, true}) {
        std::vector<QPolygonF> traits;
        for (const Riviere& riviere : rivieres) {
            if ((riviere.Niveau <= 2) != majeures) continue;
            // Longitudes taken into the map's own turn (east positive, from its left edge), and a river cut where
            // the source goes round the 180° meridian.
            const double gaucheEst = -carte.Definition.LongitudeGauche - 1;
            QPolygonF trait;
            double precedente = 0;
            for (const PointGeo& g : riviere.Points) {
                double longitude = g.Longitude;
                while (longitude < gaucheEst) longitude += 360;
                while (longitude >= gaucheEst + 360) longitude -= 360;
                if (!trait.isEmpty() && std::fabs(longitude - precedente) > 180) {
                    if (trait.size() >= 2) traits.push_back(trait);
                    trait.clear();
                }
                precedente = longitude;
                trait.append(QPointF(carte.XPixel(-longitude), carte.YPixel(g.Latitude)));
            }
            if (trait.size() >= 2) traits.push_back(trait);
        }
        const double berges = majeures ? 4.2 : 3.0, eau = majeures ? 2.4 : 1.4;
        for (const auto& [couleur, largeur] : {std::pair{CouleurCote, berges}, {CouleurMer, eau}}) {
            QPen stylo(EnQColor(couleur));
            stylo.setWidthF(largeur);
            stylo.setCapStyle(Qt::RoundCap);
            stylo.setJoinStyle(Qt::RoundJoin);
            p.setPen(stylo);
            for (const QPolygonF& trait : traits) p.drawPolyline(trait);
        }
    }
}

// ---- Starter ports, to keep labels off their icons ----

// One line of CSV, quoted fields allowed.
QStringList ChampsCsv(const QString& ligne) {
    QStringList champs;
    QString champ;
    bool guillemets = false;
    for (int i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        if (guillemets) {
            if (c == '"' && i + 1 < ligne.size() && ligne[i + 1] == '"') champ += c, ++i;
            else if (c == '"') guillemets = false;
            else champ += c;
        } else if (c == '"') {
            guillemets = true;
        } else if (c == ',') {
            champs.push_back(champ);
            champ.clear();
        } else {
            champ += c;
        }
    }
    champs.push_back(champ);
    return champs;
}

// Latitude north positive and longitude WEST positive of every port of the CSV, as the directory stores them.
std::vector<std::pair<float, float>> LitPositionsPorts(const QString& chemin, QString& erreur) {
    std::vector<std::pair<float, float>> ports;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erreur = "impossible de lire " + chemin;
        return ports;
    }
    QTextStream flux(&fichier);
    const QStringList entete = ChampsCsv(flux.readLine());
    const qsizetype iLat = entete.indexOf("latitude_degres"), iLon = entete.indexOf("longitude_degres");
    if (iLat < 0 || iLon < 0) {
        erreur = "colonnes de position absentes de " + chemin;
        return ports;
    }
    while (!flux.atEnd()) {
        const QStringList c = ChampsCsv(flux.readLine());
        if (c.size() <= iLon + 2) continue;
        const float latitude = (c[iLat].toFloat() + c[iLat + 1].toFloat() / 60) * (c[iLat + 2] == "S" ? -1 : 1);
        const float longitude = (c[iLon].toFloat() + c[iLon + 1].toFloat() / 60) * (c[iLon + 2] == "E" ? -1 : 1);
        ports.push_back({latitude, longitude});
    }
    return ports;
}

// What a label or the title box must not cover: the icons of the ports and what is already written; and,
// counted rather than forbidden, land.
class Encombrement {
public:
    Encombrement(const QImage& terresEtMer, const CarteCalculee& carte, const std::vector<std::pair<float, float>>& ports)
        : w_(terresEtMer.width()), h_(terresEtMer.height()), somme_(std::size_t(w_ + 1) * std::size_t(h_ + 1), 0) {
        const QRgb mer = EnQColor(CouleurMer).rgb();
        for (int y = 0; y < h_; ++y) {
            long ligne = 0;
            for (int x = 0; x < w_; ++x) {
                ligne += terresEtMer.pixel(x, y) != mer;
                somme_[Index(x + 1, y + 1)] = somme_[Index(x + 1, y)] + ligne;
            }
        }
        // The icon is 100 layout units wide, seen at half the picture's size: about 13 pixels here.
        const double demiIcone = 100.0 / 15.0;
        for (const auto& [latitude, longitude] : ports) {
            const double x = carte.XPixelPort(longitude);
            const ParametresCarte& p = carte.Parametres;
            const double y = (double(p.OrigineY) + double(p.EchelleY) * Table().Integrale(latitude)) * carte.HauteurPixels;
            const QRectF icone(x - demiIcone - 2, y - demiIcone - 2, 2 * demiIcone + 4, 2 * demiIcone + 4);
            if (icone.intersects(QRectF(0, 0, w_, h_))) occupes_.push_back(icone);
        }
    }

    long Terre(const QRectF& r) const {
        const QRect c = r.toAlignedRect().intersected(QRect(0, 0, w_, h_));
        if (c.isEmpty()) return 0;
        return somme_[Index(c.right() + 1, c.bottom() + 1)] - somme_[Index(c.left(), c.bottom() + 1)] -
               somme_[Index(c.right() + 1, c.top())] + somme_[Index(c.left(), c.top())];
    }
    bool Libre(const QRectF& r) const {
        if (r.left() < 6 || r.top() < 6 || r.right() > w_ - 6 || r.bottom() > h_ - 6) return false;
        return std::none_of(occupes_.begin(), occupes_.end(), [&](const QRectF& o) { return o.intersects(r); });
    }
    void Occupe(const QRectF& r) { occupes_.push_back(r.adjusted(-4, -4, 4, 4)); }

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(w_ + 1) + std::size_t(x); }
    int w_, h_;
    std::vector<long> somme_;
    std::vector<QRectF> occupes_;
};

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

QSizeF TailleEtiquette(const QFont& police, const QString& texte) {
    const QFontMetricsF m(police);
    return QSizeF(m.horizontalAdvance(texte) + 8, m.height() + 2);
}

// A label on a pale ground, so it reads over land, sea and lines alike.
void EcritEtiquette(QPainter& p, const QPointF& coinHautGauche, const QString& texte) {
    const QRectF cadre(coinHautGauche, TailleEtiquette(p.font(), texte));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 185));
    p.drawRoundedRect(cadre, 4, 4);
    p.setPen(EnQColor(CouleurGraticule));
    p.drawText(cadre, Qt::AlignCenter, texte);
}

// The first place along a line, from its ends inward, where a label covers no icon, no other label and the
// least land (none if possible); nothing when the whole line is taken.
std::optional<QRectF> PlaceEtiquette(const Encombrement& encombrement, const std::vector<QRectF>& candidats) {
    std::optional<QRectF> meilleur;
    long moinsDeTerre = 0;
    for (const QRectF& r : candidats) {
        if (!encombrement.Libre(r)) continue;
        const long terre = encombrement.Terre(r);
        if (!meilleur || terre < moinsDeTerre) {
            meilleur = r;
            moinsDeTerre = terre;
            if (terre == 0) break;
        }
    }
    if (meilleur && moinsDeTerre > 0) return std::nullopt;  // a label over land hides the coast a port is on
    return meilleur;
}

void TraceGraticule(QPainter& p, const CarteCalculee& carte, Encombrement* encombrement) {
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
    if (encombrement) {
        // A regional map: each label goes where it hides nothing, along its own line, nearest an edge.
        for (double lambda = std::ceil(d.LongitudeDroite / pas) * pas; lambda <= d.LongitudeGauche; lambda += pas) {
            const double x = (double(carte.Parametres.OrigineX) + double(carte.Parametres.EchelleX) * lambda) * w;
            double affiche = lambda;
            if (affiche > 180) affiche -= 360;
            if (affiche < -180) affiche += 360;
            const QString texte = TexteAngle(affiche, 'W', 'E');
            const QSizeF taille = TailleEtiquette(police, texte);
            std::vector<QRectF> candidats;
            for (double y = 8; y + taille.height() < h - 8; y += 12) {
                candidats.push_back(QRectF(QPointF(x + 3, y), taille));
                candidats.push_back(QRectF(QPointF(x + 3, h - 8 - taille.height() - (y - 8)), taille));
            }
            if (const auto place = PlaceEtiquette(*encombrement, candidats)) {
                EcritEtiquette(p, place->topLeft(), texte);
                encombrement->Occupe(*place);
            }
        }
        for (double phi = std::ceil(carte.LatitudeBas / pas) * pas; phi <= d.LatitudeHaut; phi += pas) {
            const double y = carte.YPixel(phi);
            const QString texte = TexteAngle(phi, 'N', 'S');
            const QSizeF taille = TailleEtiquette(police, texte);
            std::vector<QRectF> candidats;
            for (double x = 8; x + taille.width() < w - 8; x += 12) {
                candidats.push_back(QRectF(QPointF(x, y - taille.height() - 3), taille));
                candidats.push_back(QRectF(QPointF(w - 8 - taille.width() - (x - 8), y - taille.height() - 3), taille));
            }
            if (const auto place = PlaceEtiquette(*encombrement, candidats)) {
                EcritEtiquette(p, place->topLeft(), texte);
                encombrement->Occupe(*place);
            }
        }
        return;
    }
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

// The title, in a box where it hides no port and the least land (ports lie on coasts, and a title over open
// sea hides none of them), nearest a corner.
QRectF PlaceCartouche(const Encombrement& encombrement, const CarteCalculee& carte, QSizeF taille) {
    const double w = carte.LargeurPixels, h = carte.HauteurPixels;
    QRectF meilleur;
    double meilleurCout = -1;
    for (double y = 10; y + taille.height() <= h - 10; y += 8) {
        for (double x = 10; x + taille.width() <= w - 10; x += 8) {
            const QRectF r(QPointF(x, y), taille);
            if (!encombrement.Libre(r)) continue;
            const double coin = std::min(x, w - x - taille.width()) + std::min(y, h - y - taille.height());
            // Land weighs far more than the distance to a corner.
            const double cout = double(encombrement.Terre(r)) * 1000.0 + coin;
            if (meilleurCout < 0 || cout < meilleurCout) {
                meilleurCout = cout;
                meilleur = r;
            }
        }
    }
    return meilleur;
}

void TraceCartoucheLibre(QPainter& p, Encombrement& encombrement, const CarteCalculee& carte) {
    QFont police("Liberation Serif");
    police.setPixelSize(24);
    police.setBold(true);
    p.setFont(police);
    const QString titre = QString::fromStdString(carte.Definition.TitreCarte);
    const QFontMetricsF m(police);
    const QSizeF taille(m.horizontalAdvance(titre) + 28, m.height() + 16);
    const QRectF place = PlaceCartouche(encombrement, carte, taille);
    if (place.isEmpty()) return;
    encombrement.Occupe(place);
    p.setPen(QPen(EnQColor(CouleurGraticule), 2));
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRect(place);
    p.drawText(place, Qt::AlignCenter, titre);
}

QImage DessinePlanisphere(const CarteCalculee& carte, const std::vector<Polygone>& terres) {
    QImage image(carte.LargeurPixels, carte.HauteurPixels, QImage::Format_RGB32);
    image.fill(EnQColor(CouleurMer));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const Trace trace = TraceTerres(carte, terres);
    p.fillPath(trace.Terres, EnQColor(CouleurTerre));
    QPen cote(EnQColor(CouleurCote));
    cote.setWidthF(1.0);
    cote.setJoinStyle(Qt::RoundJoin);
    p.setPen(cote);
    p.setBrush(Qt::NoBrush);
    for (const QPolygonF& trait : trace.Cotes) p.drawPolyline(trait);
    TraceGraticule(p, carte, nullptr);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(EnQColor(CouleurGraticule), 4));
    p.drawRect(QRectF(2, 2, carte.LargeurPixels - 4, carte.HauteurPixels - 4));
    p.end();
    return image;
}

QImage DessineCarte(const CarteCalculee& carte, const Masque& masque, const std::vector<Riviere>& rivieres,
                    const std::vector<std::pair<float, float>>& ports) {
    QImage image = DessineTerresMasque(carte, masque);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DessineRivieres(p, carte, rivieres);
    p.end();
    // Land is whatever is not the sea's own colour: coasts and river banks count as land for the labels.
    Encombrement encombrement(image, carte, ports);

    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    TraceCartoucheLibre(p, encombrement, carte);
    TraceGraticule(p, carte, &encombrement);

    // The frame of a chart.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(EnQColor(CouleurGraticule), 4));
    p.drawRect(QRectF(2, 2, carte.LargeurPixels - 4, carte.HauteurPixels - 4));
    p.end();
    return image;
}

}  // namespace

// For tools/extrait-gshhg.sh: the part of the world each regional map needs from the shorelines, east-positive
// longitudes, with a margin, and the size of the land mask that gives two cells a pixel of the picture at
// the map's highest latitude:  numero ouest est sud nord colonnes lignes
int EcritEmprises() {
    for (const DefinitionCarte& definition : DefinitionsCartes()) {
        if (definition.NumeroCarte == 1) continue;
        const CarteCalculee carte = CalculeCarte(definition);
        const double marge = 0.05;
        const double ouest = -definition.LongitudeGauche - marge, est = -definition.LongitudeDroite + marge;
        const double sud = carte.LatitudeBas - marge, nord = definition.LatitudeHaut + marge;
        const int colonnes = int(std::ceil(2.0 * carte.LargeurPixels * (est - ouest) / (est - ouest - 2 * marge)));
        const double pasLongitude = (est - ouest) / colonnes;
        const double latitudeMax = std::max(std::fabs(sud), std::fabs(nord));
        const int lignes = int(std::ceil((nord - sud) / (pasLongitude * std::cos(latitudeMax * M_PI / 180))));
        std::printf("%d %.4f %.4f %.4f %.4f %d %d\n", definition.NumeroCarte, ouest, est, sud, nord, colonnes, lignes);
    }
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == "--emprises") return EcritEmprises();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage : vendrelle-cartes <land-10m.json> <dossier gshhg> <ports.csv> <dossier Images>\n");
        return 2;
    }
    QString erreur;
    const std::vector<Polygone> terres = LitTerres(QString::fromLocal8Bit(argv[1]), "land", erreur);
    if (terres.empty()) {
        std::fprintf(stderr, "vendrelle-cartes : %s\n", qPrintable(erreur));
        return 1;
    }
    DonneesGshhg gshhg;
    if (!LitGshhg(QDir(QString::fromLocal8Bit(argv[2])), gshhg, erreur)) {
        std::fprintf(stderr, "vendrelle-cartes : %s\n", qPrintable(erreur));
        return 1;
    }
    const auto ports = LitPositionsPorts(QString::fromLocal8Bit(argv[3]), erreur);
    if (ports.empty()) {
        std::fprintf(stderr, "vendrelle-cartes : %s\n", qPrintable(erreur));
        return 1;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[4]));
    if (!QDir().mkpath(dossier.path())) {
        std::fprintf(stderr, "vendrelle-cartes : impossible de créer %s\n", qPrintable(dossier.path()));
        return 1;
    }

    QByteArray parametres;
    for (const DefinitionCarte& definition : DefinitionsCartes()) {
        const CarteCalculee carte = CalculeCarte(definition);
        const QString nom = dossier.filePath(QString::fromStdString(NomImageCarte(definition.NumeroCarte)));
        QImage image;
        if (definition.NumeroCarte == 1) {
            image = DessinePlanisphere(carte, terres);
        } else {
            const auto masque = gshhg.Masques.find(definition.NumeroCarte);
            if (masque == gshhg.Masques.end() || !MasqueCouvre(masque->second, carte)) {
                std::fprintf(stderr, "vendrelle-cartes : l'extrait GSHHG ne couvre pas la carte %d (tools/extrait-gshhg.sh)\n",
                             definition.NumeroCarte);
                return 1;
            }
            image = DessineCarte(carte, masque->second, gshhg.Rivieres[definition.NumeroCarte], ports);
        }
        if (!image.save(nom, "BMP")) {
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
