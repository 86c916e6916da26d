#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Vendrelle in build/ (the program folder is build/bin).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
# A compiler cache, where the machine has one, makes rebuilds of another checkout nearly free.
lanceur=()
command -v ccache > /dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanceur[@]}" "$@"
cmake --build "$racine/build" -j "$(nproc)"
