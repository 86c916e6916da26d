#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start of the windowed program, as a user sees it, with the full starter directory:
#   - from the launch to the cover window on screen (folders, files, directory and current port loaded);
#   - from the click that dismisses the cover to the main window on screen;
#   - the memory of the process (peak resident set) once the main window shows.
# The starts run in one fresh program folder (the executable, its pictures and the starter directory); the
# first start of a folder copies the starter directory, the following ones find it in place, so both are
# measured. Needs an X display: without DISPLAY, an Xvfb server is started for the measure.
#
#   bench/mesure-demarrage.sh [BUILD] [STARTS]     (default: build, 5)
set -euo pipefail
build="${1:-build}"
fois="${2:-5}"
programme="$build/bin/vendrelle"
[ -x "$programme" ] || { echo "mesure-demarrage : $programme manque" >&2; exit 2; }
for outil in xdotool xwininfo; do
  command -v "$outil" > /dev/null || { echo "mesure-demarrage : $outil manque (paquet xdotool, x11-utils)" >&2; exit 2; }
done

travail=$(mktemp -d)
serveur=""
nettoie() {
  [ -n "$serveur" ] && kill "$serveur" 2> /dev/null || true
  rm -rf "$travail"
}
trap nettoie EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb > /dev/null || { echo "mesure-demarrage : ni DISPLAY ni Xvfb" >&2; exit 2; }
  export DISPLAY=:$((90 + RANDOM % 9))
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 > /dev/null 2>&1 &
  serveur=$!
  sleep 1
fi
export XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/donnees"

dossier="$travail/programme"
mkdir -p "$dossier"
cp "$programme" "$dossier/"
ln -s "$(cd "$build/bin" && pwd)/Images" "$dossier/Images"
cp -r "$build/bin/Annuaire de depart" "$dossier/"
chmod -R u+w "$dossier/Annuaire de depart"

maintenant() { date +%s.%N; }
# The first visible window of the process whose name matches, other than the one given, polled every few
# milliseconds.
attend_fenetre() {
  local pid="$1" nom="$2" sauf="${3:-}" f
  for _ in $(seq 1 4000); do
    f=$(xdotool search --onlyvisible --pid "$pid" --name "$nom" 2> /dev/null | grep -vx "${sauf:-aucune}" | head -1 || true)
    [ -n "$f" ] && { echo "$f"; return 0; }
    sleep 0.005
  done
  return 1
}

printf "%-10s %12s %14s %12s\n" "démarrage" "couverture" "fenêtre princ." "mémoire"
for ((n = 1; n <= fois; n++)); do
  debut=$(maintenant)
  "$dossier/vendrelle" > /dev/null 2>&1 &
  pid=$!
  garde=$(attend_fenetre "$pid" ".") || { echo "pas de fenêtre" >&2; kill "$pid"; exit 1; }
  couverture=$(maintenant)
  eval "$(xdotool getwindowgeometry --shell "$garde")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  clic=$(maintenant)
  attend_fenetre "$pid" "^Vendrelle$" "$garde" > /dev/null || { echo "pas de fenêtre principale" >&2; kill "$pid"; exit 1; }
  principale=$(maintenant)
  memoire=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2> /dev/null || true
  printf "%-10s %10.0f ms %12.0f ms %9.1f Mo\n" "$([ "$n" -eq 1 ] && echo premier || echo "n° $n")" \
    "$(echo "($couverture - $debut) * 1000" | bc)" "$(echo "($principale - $clic) * 1000" | bc)" \
    "$(echo "$memoire / 1024" | bc -l)"
done
