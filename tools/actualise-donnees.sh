#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes the open data that the generators read, from their npm packages at pinned versions:
#   data/cartes/land-10m.json (+ its licence)   from world-atlas
#   data/ports/ports-depart.csv, composantes-depart.csv, RAPPORT.md
#                                                from @neaps/tide-database, through convertit-stations.mjs
#                                                (with @neaps/tide-predictor for the reference stations' heights)
# Needs node and npm; the build itself needs neither (the results are committed).
set -euo pipefail

WORLD_ATLAS=2.0.2
TIDE_DATABASE=0.10.20260924
TIDE_PREDICTOR=0.11.0

racine="$(cd "$(dirname "$0")/.." && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

cd "$travail"
npm pack --silent "world-atlas@$WORLD_ATLAS" >/dev/null
mkdir world-atlas
tar xzf "world-atlas-$WORLD_ATLAS.tgz" -C world-atlas
cp world-atlas/package/land-10m.json "$racine/data/cartes/land-10m.json"
cp world-atlas/package/LICENSE "$racine/data/cartes/LICENSE-world-atlas"

mkdir base
cd base
npm init -y >/dev/null
npm install --silent --no-audit --no-fund "@neaps/tide-database@$TIDE_DATABASE" "@neaps/tide-predictor@$TIDE_PREDICTOR"
node "$racine/tools/convertit-stations.mjs" node_modules/@neaps/tide-database \
  "$racine/data/cartes/land-10m.json" "$racine/data/ports/ports-depart.csv" "$racine/data/ports/RAPPORT.md" \
  "$racine/data/ports/composantes-depart.csv"

echo "Données rafraîchies ; relire data/ports/RAPPORT.md, puis reconstruire et passer les tests de tests/tools."
