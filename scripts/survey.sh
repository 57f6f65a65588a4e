#!/usr/bin/env bash
# scripts/survey.sh [SEED...]: the computer plays data/Poland.sce against
# itself to the end of the game once per seed (default 1 to 12; JOBS=N games
# side by side, default 4), keeping every automatic save (autoplay
# --keep-saves); then field-survey checks the scenario and every kept save of
# every seed at once and prints one table: for each section and field, its
# range, the lowest and highest value the files held, how many, and a mark
# ("OUTSIDE" a value outside the range, "wide" a range far wider than what
# was seen), then every file the check refused or noted. The ranges are what
# the game holds in play, so a whole game's saves must lie inside them.
#
# BUILD=DIR the build folder (default build/test, the sanitizer build of
# scripts/test.sh, about 175 impulses a game and slow); a Release build is
# much faster: BUILD=build/release (the folder of scripts/run.sh, which the
# script configures with the tests, where the tools are) or any other folder,
# made as a Release build when new. SURVEY_DIR=DIR plays into DIR and keeps
# the games there; otherwise they go to a temporary folder removed at the end.
# Exit 1 when a game failed, a file was refused or a value lay outside its
# range.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then mapfile -t seeds < <(seq 1 12); fi
for seed in "${seeds[@]}"; do
  if ! [[ "$seed" =~ ^[0-9]+$ ]]; then
    echo "survey: not a seed: $seed" >&2
    exit 2
  fi
done
build="${BUILD:-build/test}"
jobs="${JOBS:-4}"

scripts/install-deps.sh
if [ "$build" = build/test ]; then
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=ON >/dev/null
elif [ -f "$build/CMakeCache.txt" ]; then
  # An existing build keeps its type; the tools need the tests.
  cmake -S . -B "$build" -DVARNHOLT_TESTS=ON >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=ON >/dev/null
fi
cmake --build "$build" -j"$jobs" --target autoplay field-survey >/dev/null
game="$(cd "$build/game" && pwd)"
scenario="$PWD/data/Poland.sce"

if [ -n "${SURVEY_DIR:-}" ]; then
  work="$SURVEY_DIR"
  mkdir -p "$work"
  rm -rf "$work"/seed-*
else
  work="$(mktemp -d "${TMPDIR:-/tmp}/survey.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
work="$(cd "$work" && pwd)"

# One whole game with its saves kept: its output and its exit code.
play_one() {
  local dir="$work/seed-$1" rc=0
  mkdir -p "$dir"
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$game/autoplay" "$scenario" --seed "$1" --keep-saves --out "$dir" >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
  echo "$rc" >"$dir/rc.txt"
}
export -f play_one
export work game scenario
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'play_one {}'

failed=0
saves=()
for seed in "${seeds[@]}"; do
  dir="$work/seed-$seed"
  kept=()
  if [ -d "$dir/save/kept" ]; then
    mapfile -t kept < <(cd "$work" && find "seed-$seed/save/kept" -name '*.vhx' | sort)
  fi
  saves+=("${kept[@]}")
  ended=$(grep '^ended: ' "$dir/out.txt" | tail -1 || true)
  if [ "$(cat "$dir/rc.txt")" != 0 ] || [ -z "$ended" ]; then
    echo "seed $seed: FAILED: $(grep -vE '^QStandardPaths' "$dir/err.txt" | head -1) (${#kept[@]} saves kept)"
    failed=1
  else
    echo "seed $seed: $ended (${#kept[@]} saves kept)"
  fi
done
echo

# The scenario and every save at once, so that the table holds them all.
rc=0
(cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$game/field-survey" "$scenario" "${saves[@]}") || rc=$?
if [ "$rc" != 0 ]; then failed=1; fi
exit $failed
