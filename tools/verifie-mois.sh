#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Predicts one month for every port of a directory with `maree mois`, and lists the ports that fail
# (an error, or a month without a single high water). For the starter directory after a refresh:
#   tools/verifie-mois.sh build/bin/maree build/tools/annuaire-import 2026-03
set -euo pipefail
maree="$1"; dossier="$2"; mois="${3:-2026-03}"
export maree dossier mois
"$maree" ports --dossier "$dossier" | cut -f1 | tr '\n' '\0' |
  xargs -0 -P 2 -I{} bash -c '
    sortie="$("$maree" mois "$1" "$mois" --dossier "$dossier" 2>&1)" || { echo "ÉCHEC $1 : $sortie"; exit 0; }
    grep -q "P\.M\." <<<"$sortie" || echo "SANS PLEINE MER $1"' _ {} > "${TMPDIR:-/tmp}/verifie-mois.$$"
ports=$("$maree" ports --dossier "$dossier" | wc -l)
echos=$(wc -l < "${TMPDIR:-/tmp}/verifie-mois.$$")
cat "${TMPDIR:-/tmp}/verifie-mois.$$"; rm -f "${TMPDIR:-/tmp}/verifie-mois.$$"
echo "$ports ports, $echos en échec, mois $mois"
[ "$echos" -eq 0 ]
