// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerresTopoJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace vendrelle::outils {

namespace {

// Arcs are quantized and delta-encoded: each position adds to the previous one, then the transform
// scales and translates the integers into degrees.
std::vector<Anneau> DecodeArcs(const QJsonArray& arcs, const QJsonObject& transformation) {
    // Positions are treated as quantized only when both scale and translate hold two numbers;
    // otherwise they are absolute degrees with no transform.
    const QJsonArray echelle = transformation.value("scale").toArray();
    const QJsonArray translation = transformation.value("translate").toArray();
    const bool quantifie = echelle.size() == 2 && translation.size() == 2;
    const double sx = quantifie ? echelle[0].toDouble() : 1, sy = quantifie ? echelle[1].toDouble() : 1;
    const double tx = quantifie ? translation[0].toDouble() : 0, ty = quantifie ? translation[1].toDouble() : 0;
    std::vector<Anneau> resultat;
    resultat.reserve(std::size_t(arcs.size()));
    for (const QJsonValue& arc : arcs) {
        Anneau points;
        // The running sums restart at zero for each arc, because the deltas accumulate within one
        // arc only.
        double x = 0, y = 0;
        for (const QJsonValue& position : arc.toArray()) {
            const QJsonArray p = position.toArray();
            if (quantifie) {
                // For example, with scale (0.1, 0.1), translate (-180, -90) and positions [1800,
                // 900], [5, -3], the sums are (1800, 900) and (1805, 897), which give (0, 0) and
                // (0.5, -0.3) in degrees.
                x += p[0].toDouble();
                y += p[1].toDouble();
            } else {
                x = p[0].toDouble();
                y = p[1].toDouble();
            }
            points.push_back({x * sx + tx, y * sy + ty});
        }
        resultat.push_back(std::move(points));
    }
    return resultat;
}

// A ring is a list of arc indices; ~i stands for arc i run backwards. Consecutive arcs share their
// junction point, kept once.
Anneau AssembleAnneau(const QJsonArray& indices, const std::vector<Anneau>& arcs) {
    Anneau anneau;
    for (const QJsonValue& valeur : indices) {
        const int i = valeur.toInt();
        const bool inverse = i < 0;
        // A negative index is the bitwise complement of the arc number, so -1 is arc 0 reversed
        // and -3 is arc 2 reversed. Out-of-range indices are skipped.
        const std::size_t n = std::size_t(inverse ? ~i : i);
        if (n >= arcs.size()) continue;
        Anneau arc = arcs[n];
        if (inverse) std::reverse(arc.begin(), arc.end());
        // Every arc after the first drops its first point, since it repeats the previous arc's
        // last point. The min at the insert keeps an empty arc from indexing past its end.
        const std::size_t debut = anneau.empty() ? 0 : 1;
        anneau.insert(anneau.end(), arc.begin() + std::ptrdiff_t(std::min(debut, arc.size())), arc.end());
    }
    return anneau;
}

// Natural Earth's rings may cross the 180° meridian, jumping from 179.9 to -179.9: make their longitudes
// continuous (beyond 180 where needed) so a ring is one shape, drawn again 360° away by the maps that
// need it. A ring that goes round a pole (Antarctica) is closed along that pole.
void DerouleLongitudes(Anneau& anneau) {
    // Each jump of more than 180° between neighbours shifts the rest of the ring by a whole turn.
    // For example, 179.9 followed by -179.9 is a jump of -359.8, so the following points gain 360
    // and that point becomes 180.1.
    for (std::size_t i = 1; i < anneau.size(); ++i) {
        const double saut = anneau[i].Longitude - anneau[i - 1].Longitude;
        if (saut > 180) {
            for (std::size_t j = i; j < anneau.size(); ++j) anneau[j].Longitude -= 360;
        } else if (saut < -180) {
            for (std::size_t j = i; j < anneau.size(); ++j) anneau[j].Longitude += 360;
        }
    }
    // Unwrapping follows the first point: bring the ring back so its middle lies within -180..180.
    double minimum = 1e9, maximum = -1e9;
    for (const PointGeo& p : anneau) {
        minimum = std::min(minimum, p.Longitude);
        maximum = std::max(maximum, p.Longitude);
    }
    // The shift is a whole number of turns. For example, longitudes 170..370 have a midpoint of
    // 270, 270/360 rounds to 1, so the ring moves by -360 to -190..10.
    const double decalage = -360.0 * std::round((minimum + maximum) / 2 / 360.0);
    if (decalage != 0) {
        for (PointGeo& p : anneau) p.Longitude += decalage;
    }
    const PointGeo premier = anneau.front(), dernier = anneau.back();
    // If the ends are still over 180° apart, the ring went round a pole. It is closed by two
    // points at that pole, chosen by the sign of the summed latitudes, followed by the first point
    // again.
    if (std::fabs(dernier.Longitude - premier.Longitude) > 180) {
        double latitudeMoyenne = 0;
        for (const PointGeo& p : anneau) latitudeMoyenne += p.Latitude;
        const double pole = latitudeMoyenne < 0 ? -90.0 : 90.0;
        anneau.push_back({dernier.Longitude, pole});
        anneau.push_back({premier.Longitude, pole});
        anneau.push_back(premier);
    }
}

void AjoutePolygone(const QJsonArray& anneaux, const std::vector<Anneau>& arcs, std::vector<Polygone>& sortie) {
    Polygone polygone;
    for (const QJsonValue& anneau : anneaux) {
        Anneau a = AssembleAnneau(anneau.toArray(), arcs);
        // Rings that assemble to fewer than three points are dropped before unwrapping.
        if (a.size() < 3) continue;
        DerouleLongitudes(a);
        polygone.Anneaux.push_back(std::move(a));
    }
    // A polygon whose rings were all dropped is not added.
    if (polygone.Anneaux.empty()) return;
    polygone.LongitudeMin = polygone.LatitudeMin = 1e9;
    polygone.LongitudeMax = polygone.LatitudeMax = -1e9;
    // The bounds come from the first ring, the outline, only.
    for (const PointGeo& p : polygone.Anneaux.front()) {
        polygone.LongitudeMin = std::min(polygone.LongitudeMin, p.Longitude);
        polygone.LongitudeMax = std::max(polygone.LongitudeMax, p.Longitude);
        polygone.LatitudeMin = std::min(polygone.LatitudeMin, p.Latitude);
        polygone.LatitudeMax = std::max(polygone.LatitudeMax, p.Latitude);
    }
    sortie.push_back(std::move(polygone));
}

}  // namespace

std::vector<Polygone> LitTerres(const QString& fichier, const QString& objet, QString& erreur) {
    QFile f(fichier);
    // Every failure sets `erreur` and returns no polygon.
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = QStringLiteral("impossible de lire %1").arg(fichier);
        return {};
    }
    QJsonParseError analyse;
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &analyse);
    if (analyse.error != QJsonParseError::NoError || !document.isObject()) {
        erreur = QStringLiteral("%1 : JSON illisible (%2)").arg(fichier, analyse.errorString());
        return {};
    }
    const QJsonObject topologie = document.object();
    // The arcs are decoded once and shared by every geometry of the object.
    const std::vector<Anneau> arcs = DecodeArcs(topologie.value("arcs").toArray(), topologie.value("transform").toObject());
    const QJsonObject collection = topologie.value("objects").toObject().value(objet).toObject();
    if (collection.isEmpty()) {
        erreur = QStringLiteral("%1 : pas d'objet « %2 »").arg(fichier, objet);
        return {};
    }
    std::vector<Polygone> polygones;
    QJsonArray geometries = collection.value("geometries").toArray();
    // An object that is itself a single geometry, with arcs but no geometries list, is read as a
    // collection of one.
    if (geometries.isEmpty() && collection.contains("arcs")) geometries.append(collection);
    for (const QJsonValue& g : geometries) {
        const QJsonObject geometrie = g.toObject();
        const QString type = geometrie.value("type").toString();
        const QJsonArray contenu = geometrie.value("arcs").toArray();
        // A Polygon's arcs are a list of rings, and a MultiPolygon's are a list of such lists;
        // other geometry types are ignored.
        if (type == "Polygon") {
            AjoutePolygone(contenu, arcs, polygones);
        } else if (type == "MultiPolygon") {
            for (const QJsonValue& p : contenu) AjoutePolygone(p.toArray(), arcs, polygones);
        }
    }
    // Finding no polygon also sets `erreur`, while still returning the empty vector.
    if (polygones.empty()) erreur = QStringLiteral("%1 : aucun polygone dans « %2 »").arg(fichier, objet);
    return polygones;
}

}  // namespace vendrelle::outils
