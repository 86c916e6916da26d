// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The land polygons of a TopoJSON topology (Natural Earth's land at 1:10 million, as world-atlas ships it).
// Longitudes EAST positive here, as in the source file; a ring that crosses the 180° meridian keeps
// continuous longitudes and so runs beyond -180..180. Latitudes north positive.
#include <QString>
#include <vector>

namespace vendrelle::outils {

struct PointGeo {
    double Longitude = 0;  // degrees east
    double Latitude = 0;   // degrees north
};

// A ring is closed (its last point equals its first). The first ring of a polygon is its outline, the
// others its holes.
using Anneau = std::vector<PointGeo>;

struct Polygone {
    std::vector<Anneau> Anneaux;
    double LongitudeMin = 0, LongitudeMax = 0, LatitudeMin = 0, LatitudeMax = 0;
};

// Reads the object named `objet` (a GeometryCollection of Polygon and MultiPolygon geometries). On a
// missing or malformed file, returns no polygon and sets `erreur`.
std::vector<Polygone> LitTerres(const QString& fichier, const QString& objet, QString& erreur);

}  // namespace vendrelle::outils
