#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Vendrelle on its delivered data.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/scripts/installe.sh"
bash "$racine/scripts/construit.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'affichage graphique : Vendrelle est lancé dans un écran virtuel (xvfb-run)."
  exec xvfb-run -a "$racine/build/bin/vendrelle"
fi
exec "$racine/build/bin/vendrelle"
