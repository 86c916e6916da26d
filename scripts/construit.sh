#!/usr/bin/env bash
# Configures and builds Vendrelle in build/ (the program folder is build/bin).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$racine/build" -j "$(nproc)"
