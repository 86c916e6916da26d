#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts, once, what the regional maps need from GSHHG (the shorelines of Debian's gmt-gshhg-full, with
# its rivers) into data/cartes/gshhg/, so that the build needs neither GMT nor the 100 MB of shorelines:
#   terres-NN.png   for map NN (2 to 16), a land mask on a grid of longitude and latitude: one bit a cell,
#                   1 land (islands in lakes included), 0 water (sea, lakes, the wide rivers of the shoreline
#                   data), cells centred on the grid;
#   rivieres-NN.txt the rivers of the map as polylines, each after a line "> level" (GSHHG's: 1 permanent
#                   major rivers, 2 additional major rivers, 3 additional rivers, 4 minor rivers), then
#                   "longitude latitude" in degrees east and north, points closer than half a pixel of the
#                   picture dropped;
#   emprises.txt    for each map: numero ouest est sud nord colonnes lignes (degrees east and north).
# The grids give two cells a pixel of the picture; the map generator reads them at build time.
#
# Needs gmt, gmt-gshhg-full (GSHHG 2.3.7, LGPL) and the map generator built:
#   tools/extrait-gshhg.sh <build>/tools/vendrelle-cartes [--rivieres-seulement]
# (the land masks take a few minutes a map; the rivers alone, seconds).
set -euo pipefail

generateur="$1"
rivieresSeulement="${2:-}"
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="$racine/data/cartes/gshhg"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
mkdir -p "$sortie"

[ "$rivieresSeulement" = --rivieres-seulement ] || "$generateur" --emprises > "$sortie/emprises.txt"
while read -r numero ouest est sud nord colonnes lignes; do
  nn=$(printf "%02d" $((numero - 1)))
  region="-R$ouest/$est/$sud/$nord"
  if [ "$rivieresSeulement" != --rivieres-seulement ]; then
    gmt grdlandmask "$region" -I"$colonnes+n/$lignes+n" -r -Df -N0/1/0/1/0 -G"$travail/terres.nc"
    gmt grd2xyz "$travail/terres.nc" -ZTLc > "$travail/terres.brut"
    python3 "$racine/tools/png1bit.py" "$travail/terres.brut" "$colonnes" "$lignes" "$sortie/terres-$nn.png"
  fi
  # Rivers of levels 1 to 4: the minor ones carry the tidal reaches of many ports.
  # Half a pixel of the picture between points, and the decimals that keep a tenth of one.
  tolerance=$(awk -v o="$ouest" -v e="$est" -v c="$colonnes" 'BEGIN { printf "%.6f", (e - o) / c }')
  gmt coast "$region" -Df -M -I1 -I2 -I3 -I4 | awk -v t="$tolerance" '
    function vide() { if (n + (dernier != "") > 1) printf "%s%s", ligne, dernier }
    /^>/ { vide(); ligne = "> " $NF "\n"; n = 0; dernier = ""; next }
    {
      p = sprintf(t > 0.01 ? "%.3f %.3f\n" : "%.4f %.4f\n", $1, $2)
      if (n > 0 && ($1 - x) * ($1 - x) + ($2 - y) * ($2 - y) < t * t) { dernier = p; next }
      ligne = ligne p; x = $1; y = $2; n++; dernier = ""
    }
    END { vide() }' > "$sortie/rivieres-$nn.txt"
  echo "carte $numero : $(stat -c %s "$sortie/terres-$nn.png") + $(stat -c %s "$sortie/rivieres-$nn.txt") octets"
done < "$sortie/emprises.txt"
