#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Vendrelle in build-paquet/ and checks it with lintian.
#   bash scripts/paquet.sh               the package (and its -dbgsym), then lintian
#   bash scripts/paquet.sh --essai       the same, then installs it, starts both programs as a
#                                        temporary user's HOME, and purges it (root only)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$racine/build-paquet"

bash "$racine/scripts/installe.sh"
paquets=(dpkg-dev fakeroot file lintian appstream)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DVENDRELLE_TESTS=OFF -DVENDRELLE_BENCH=OFF
cmake --build "$construction" -j "$(nproc)"
rm -f "$construction"/vendrelle_*.deb "$construction"/vendrelle-dbgsym_*.ddeb
(cd "$construction" && cpack -G DEB)
paquet="$(ls "$construction"/vendrelle_*.deb)"
echo "Paquet : $paquet"
appstreamcli validate --no-net "$racine/packaging/fr.vendrelle.Vendrelle.metainfo.xml"
# Errors fail the script; warnings are shown.
lintian --fail-on error "$paquet"

if [ "${1:-}" = "--essai" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "--essai installe le paquet : à lancer en root." >&2; exit 2; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paquet"
  essai="$(mktemp -d)"
  HOME="$essai" maree jour BREST 2024-03-10 > /dev/null
  HOME="$essai" maree table BREST 2026-03 --pdf "$essai/table.pdf" > /dev/null
  [ "$(head -c 5 "$essai/table.pdf")" = "%PDF-" ] || { echo "maree table n'a pas écrit de PDF." >&2; exit 1; }
  HOME="$essai" vendrelle --version
  dpkg --purge vendrelle
  restes=(/usr/share/vendrelle /usr/bin/maree /usr/lib/*/vendrelle)
  for f in "${restes[@]}"; do [ ! -e "$f" ] || { echo "Des fichiers restent après la purge : $f" >&2; exit 1; }; done
  rm -rf "$essai"
  echo "Paquet installé puis purgé proprement."
fi
