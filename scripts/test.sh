#!/usr/bin/env bash
# Installs what is missing, builds a debug build with AddressSanitizer and
# UBSan, fuzzes the load road and a loaded game's first impulse for a minute,
# and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=ON
cmake --build build/test -j"${JOBS:-$(nproc)}"
# The fuzz run of the game files (clang, its own build folder; FUZZ_SECONDS=0 skips it).
scripts/fuzz.sh
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
