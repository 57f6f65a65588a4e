#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF
cmake --build build/release -j"${JOBS:-$(nproc)}"
exec build/release/game/varnholt "$@"
