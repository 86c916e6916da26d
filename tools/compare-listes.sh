#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares, byte for byte, every list (month, day, heights, periods above and below) that two builds
# print for every port of a directory, over several months. Proof that a change of the engine or of
# the list builders prints nothing different.
#
#   tools/compare-listes.sh [options] ANCIEN_BUILD NOUVEAU_BUILD
#
# Each build folder must hold tools/vendrelle-listes (target vendrelle-listes). To compare with an
# older commit: git worktree add /tmp/ancien COMMIT, configure it, build the target there.
#
# Options:
#   --annuaire DOSSIER   the directory read by both builds (default: the starter directory of the
#                        new build, NOUVEAU_BUILD/bin/Annuaire de depart)
#   --mois LISTE         months AAAA-MM separated by commas (default 2026-01,2026-06,2027-03)
#   --jours N            days of each period list, 1 to 50 (default 7)
#   --jours-courbe LISTE days of the month whose daily list is computed (default 1,11,21)
#   --rattaches          secondary ports only
#   --port NOM           this port only (may be repeated)
#   -j N                 processes per build (default 2)
#   --garde DOSSIER      keep the digests there instead of a temporary folder
#   --empreintes-anciennes FICHIER
#                        digests of the old build made earlier with the same options and directory
#                        (ancien.txt of a --garde folder, or vendrelle-listes --tranche 0/1): the old
#                        build is not run again, only for the first differing list
# Exit status: 0 identical, 1 some list differs, 2 bad use.
set -euo pipefail

annuaire="" ; jobs=2 ; garde="" ; empreintes="" ; options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --annuaire) annuaire="$2"; shift 2 ;;
    --mois|--jours|--jours-courbe|--port) options+=("$1" "$2"); shift 2 ;;
    --rattaches) options+=("$1"); shift ;;
    -j) jobs="$2"; shift 2 ;;
    --garde) garde="$2"; shift 2 ;;
    --empreintes-anciennes) empreintes="$2"; shift 2 ;;
    -h|--aide) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "compare-listes : option inconnue $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || { echo "usage : tools/compare-listes.sh [options] ANCIEN_BUILD NOUVEAU_BUILD" >&2; exit 2; }
ancien="$1/tools/vendrelle-listes" ; nouveau="$2/tools/vendrelle-listes"
for p in "$ancien" "$nouveau"; do
  [ -x "$p" ] || { echo "compare-listes : $p manque (cible vendrelle-listes)" >&2; exit 2; }
done
[ -n "$annuaire" ] || annuaire="$2/bin/Annuaire de depart"
[ -f "$annuaire/ListePort.Dat" ] || { echo "compare-listes : pas d'annuaire dans « $annuaire »" >&2; exit 2; }

if [ -n "$garde" ]; then travail="$garde"; mkdir -p "$travail"; else travail=$(mktemp -d); trap 'rm -rf "$travail"' EXIT; fi

# Both builds read the same directory, in slices run side by side; the slices are put back in order.
lance() {
  local programme="$1" nom="$2" k
  local pids=()
  for ((k = 0; k < jobs; k++)); do
    "$programme" --annuaire "$annuaire" "${options[@]}" --tranche "$k/$jobs" > "$travail/$nom.$k" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  cat "$travail/$nom".* > "$travail/$nom.txt"
  rm -f "$travail/$nom".[0-9]*
}
debut=$(date +%s)
if [ -n "$empreintes" ]; then
  [ -f "$empreintes" ] || { echo "compare-listes : pas d'empreintes dans « $empreintes »" >&2; exit 2; }
  cp "$empreintes" "$travail/ancien.txt"
else
  lance "$ancien" ancien
fi
lance "$nouveau" nouveau
fin=$(date +%s)

# One line per list: port, list, parameters, lines, bytes, digest of the bytes.
awk -F'\t' -v A="$travail/ancien.txt" -v N="$travail/nouveau.txt" '
  FILENAME == A { cle = $1 FS $2 FS $3; ancien[cle] = $4 FS $5 FS $6; ordre[++n] = cle; next }
  { cle = $1 FS $2 FS $3; nouveau[cle] = $4 FS $5 FS $6; if (!(cle in ancien)) seulNouveau++ ; octets += $5; lignes += $4 }
  END {
    for (i = 1; i <= n; i++) {
      cle = ordre[i]; ports[substr(cle, 1, index(cle, FS) - 1)] = 1
      if (!(cle in nouveau)) { seulAncien++; continue }
      if (ancien[cle] != nouveau[cle]) { diff++; if (diff <= 10) print "différente : " cle > "/dev/stderr"; premiere = premiere ? premiere : cle }
    }
    np = 0; for (p in ports) np++
    printf "%d listes de %d ports comparées (%d lignes, %d octets du nouveau build)\n", n, np, lignes, octets
    printf "identiques : %d ; différentes : %d ; seulement dans l ancien : %d ; seulement dans le nouveau : %d\n", n - diff - seulAncien, diff, seulAncien, seulNouveau
    if (premiere) print premiere > "'"$travail"'/premiere"
    exit (diff || seulAncien || seulNouveau) ? 1 : 0
  }' "$travail/ancien.txt" "$travail/nouveau.txt" && statut=0 || statut=$?
echo "durée : $((fin - debut)) s pour les deux builds"

# The first differing list in full, both versions.
if [ -f "$travail/premiere" ]; then
  IFS=$'\t' read -r port liste parametres < "$travail/premiere"
  echo "première liste différente : $port, $liste, $parametres"
  "$ancien" --annuaire "$annuaire" "${options[@]}" --port "$port" --texte > "$travail/ancien-texte.txt"
  "$nouveau" --annuaire "$annuaire" "${options[@]}" --port "$port" --texte > "$travail/nouveau-texte.txt"
  diff "$travail/ancien-texte.txt" "$travail/nouveau-texte.txt" | head -40 || true
fi
exit "$statut"
