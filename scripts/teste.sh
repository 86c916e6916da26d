#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test (windows in Qt's offscreen platform).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/scripts/installe.sh"
bash "$racine/scripts/construit.sh"
export QT_QPA_PLATFORM=offscreen
cd "$racine/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
