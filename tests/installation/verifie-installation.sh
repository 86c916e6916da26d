#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed Vendrelle keeps the user's data in $XDG_DATA_HOME/Vendrelle (~/.local/share/Vendrelle)
# and never writes beside itself, even when the prefix belongs to the user who runs it.
# Usage: verifie-installation.sh BUILD_FOLDER
set -euo pipefail
construction="$1"
travail="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$travail"' EXIT
prefixe="$travail/prefixe"
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

cmake --install "$construction" --prefix "$prefixe" > "$travail/install.log"
for f in bin/vendrelle bin/maree share/vendrelle/Images/Carte\ 00.BMP "share/vendrelle/Annuaire de depart/ListePort.Dat" \
         share/applications/vendrelle.desktop share/metainfo/fr.vendrelle.Vendrelle.metainfo.xml \
         share/man/fr/man1/maree.1.gz share/bash-completion/completions/maree share/doc/vendrelle/copyright; do
  [ -e "$prefixe/$f" ] || echec "$f n'est pas installé"
done
[ -L "$prefixe/bin/maree" ] && echec "bin/maree est un lien"
grep -q "$prefixe/bin/maree" "$construction/install_manifest.txt" || echec "bin/maree manque au manifeste d'installation"
# The PDF table's module is the only file under the library folder: no data there, no library to share.
module="$(find "$prefixe" -name vendrelle-table.so)"
[ -n "$module" ] || echec "le module vendrelle-table.so n'est pas installé"
[ "$(dirname "$module")" = "$(dirname "$(dirname "$module")")/vendrelle" ] && [[ "$module" == "$prefixe"/lib* ]] ||
  echec "le module n'est pas dans <préfixe>/<lib>/vendrelle : $module"
[ "$(find "$(dirname "$module")" -mindepth 1 | wc -l)" -eq 1 ] || echec "autre chose que le module dans $(dirname "$module")"
[ -x "$module" ] && echec "le module est exécutable"
readelf -d "$prefixe/bin/maree" | grep -q 'NEEDED.*libQt' && echec "maree est lié à Qt"

touch "$travail/repere"
sleep 1
export HOME="$travail/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

"$prefixe/bin/maree" --version | grep -Eq '^maree [0-9]+\.[0-9]+' || echec "maree --version"
"$prefixe/bin/vendrelle" --version | grep -Eq '^vendrelle [0-9]+\.[0-9]+' || echec "vendrelle --version"
"$prefixe/bin/vendrelle" --help | grep -q "Usage : vendrelle" || echec "vendrelle --help"
"$prefixe/bin/maree" jour BREST 2024-03-10 | grep -q "P.M." || echec "maree jour BREST depuis l'installation"
# The table in PDF loads the module from the installed library folder, whatever the library path says.
LD_LIBRARY_PATH="$travail/rien" "$prefixe/bin/maree" table BREST 2026-03 --pdf "$travail/table.pdf" > "$travail/table.log" ||
  echec "maree table BREST --pdf depuis l'installation : $(cat "$travail/table.log")"
[ "$(head -c 5 "$travail/table.pdf" 2>/dev/null)" = "%PDF-" ] || echec "maree table n'a pas écrit de PDF"

# The windowed program seeds the user's folder at its first start, before its cover window.
"$prefixe/bin/vendrelle" > "$travail/vendrelle.log" 2>&1 &
pid=$!
donnees="$HOME/.local/share/Vendrelle"
for _ in $(seq 1 200); do
  [ -s "$donnees/Variables/Demarrage" ] && [ -s "$donnees/Repertoire ports/ListePort.Dat" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$travail/vendrelle.log" >&2; echec "vendrelle s'est arrêté"; }
  sleep 0.1
done
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=

[ -s "$donnees/Repertoire ports/PortPrincipaux.dat" ] || echec "l'annuaire n'est pas dans $donnees"
[ -e "$donnees/Vendrelle" ] && echec "dossier de données doublé ($donnees/Vendrelle)"
ecrits="$(find "$prefixe" -newer "$travail/repere" -print)"
[ -z "$ecrits" ] || echec "écrit dans le dossier d'installation : $ecrits"

# XDG_DATA_HOME is followed when it is set.
export XDG_DATA_HOME="$travail/xdg"
"$prefixe/bin/vendrelle" > /dev/null 2>&1 &
pid=$!
for _ in $(seq 1 200); do [ -s "$XDG_DATA_HOME/Vendrelle/Variables/Demarrage" ] && break; sleep 0.1; done
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
[ -s "$XDG_DATA_HOME/Vendrelle/Repertoire ports/ListePort.Dat" ] || echec "XDG_DATA_HOME n'est pas suivi"
echo "Installation vérifiée : programmes dans bin, données livrées dans share/vendrelle, données de l'utilisateur dans son dossier."
