#!/usr/bin/env bash
# scripts/soak.sh SEED...: the computer plays Poland.sce against itself to the
# end of the game once per seed, in the AddressSanitizer and UBSan build, and
# prints a table per seed: the final date, the victory level, the impulses
# played, the seconds taken and whether the run passed. A run fails on a
# sanitizer report, an exception, a tripped loop cap or a dialog nobody could
# answer; the script then exits 1. SOAK_TABLE=FILE also writes the table there
# (as Markdown); JOBS=N runs N games side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  echo "usage: scripts/soak.sh SEED..." >&2
  exit 2
fi
for seed in "$@"; do
  if ! [[ "$seed" =~ ^[0-9]+$ ]]; then
    echo "soak: not a seed: $seed" >&2
    exit 2
  fi
done
scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=ON >/dev/null
cmake --build build/test -j"${JOBS:-$(nproc)}" --target autoplay scenario art >/dev/null
game="$PWD/build/test/game"
work="$PWD/build/soak"
rm -rf "$work"
mkdir -p "$work"

# One game: its program folder, its output, its time and exit code.
play_one() {
  local seed=$1 dir="$work/seed-$1"
  mkdir -p "$dir"
  local start end rc=0
  start=$(date +%s%N)
  (cd "$game" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./autoplay Poland.sce --seed "$seed" --out "$dir") >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
  end=$(date +%s%N)
  echo "$rc $(((end - start) / 1000000000))" >"$dir/result.txt"
}
export -f play_one
export work game
printf '%s\n' "$@" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'play_one {}'

failed=0
table="| seed | final date | victory level | impulses | seconds | result |
|---:|---|---:|---:|---:|---|"
for seed in "$@"; do
  dir="$work/seed-$seed"
  read -r rc secs <"$dir/result.txt"
  ended=$(grep '^ended: ' "$dir/out.txt" | tail -1 || true)
  # "ended: <date> <year> level <level> after <n> impulses"
  date=$(sed -E 's/^ended: (.*) level .*/\1/' <<<"$ended")
  level=$(sed -E 's/.* level ([0-9-]+) after .*/\1/' <<<"$ended")
  impulses=$(sed -E 's/.* after ([0-9]+) impulses/\1/' <<<"$ended")
  case "$level" in
    0) level="0 Axis has won" ;; 1) level="1 Axis dictates" ;; 2) level="2 agreed end" ;;
    3) level="3 Allies have won" ;; 4) level="4 Allies dictate" ;;
  esac
  result=passed
  if [ "$rc" != 0 ] || [ -z "$ended" ] || grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$dir/err.txt"; then
    result="FAILED: $(grep -vE '^QStandardPaths' "$dir/err.txt" | head -1)"
    failed=1
  fi
  table+="
| $seed | ${date:--} | ${level:--} | ${impulses:--} | $secs | $result |"
done
echo "$table"
if [ -n "${SOAK_TABLE:-}" ]; then
  echo "$table" >"$SOAK_TABLE"
fi
exit $failed
