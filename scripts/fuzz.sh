#!/usr/bin/env bash
# Builds the load road's fuzz target with clang (libFuzzer, ASan, UBSan) in
# build/fuzz and runs it for FUZZ_SECONDS (60; 0 skips the run), seeded with the scenario and
# the test fixtures. An input that breaks the road is kept in
# build/fuzz/crashes/ and the script fails: add the input to tests/play/data/,
# where the play tests load it, and mend the reader.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${FUZZ_SECONDS:-60}" = 0 ]; then
  echo "fuzz: skipped (FUZZ_SECONDS=0)"
  exit 0
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz run is skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNHOLT_SANITIZE=ON \
  -DVARNHOLT_FUZZ=ON -DVARNHOLT_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_load_road -j"${JOBS:-$(nproc)}"
corpus=build/fuzz/corpus
rm -rf "$corpus" build/fuzz/crashes
mkdir -p "$corpus" build/fuzz/crashes
cp data/Poland.sce tests/model/data/*.sce "$corpus"/
find tests/play/data -type f -exec cp {} "$corpus"/ \;
# Up to four fuzzing processes side by side.
workers=$(nproc)
if ((workers > 4)); then workers=4; fi
QT_LOGGING_RULES="*.debug=false;default.warning=false" QT_QPA_PLATFORM=offscreen \
  build/fuzz/game/fuzz_load_road -fork="$workers" -ignore_timeouts=0 -ignore_ooms=0 -max_total_time="${FUZZ_SECONDS:-60}" -timeout=30 -rss_limit_mb=4096 \
  -dict=tests/fuzz/game_file.dict -artifact_prefix=build/fuzz/crashes/ -print_final_stats=1 "$corpus"
echo "fuzz: the load road survived ${FUZZ_SECONDS:-60} s of fuzzing"
