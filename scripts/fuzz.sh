#!/usr/bin/env bash
# Builds the fuzz targets of the game files with clang (libFuzzer, ASan, UBSan)
# in build/fuzz and runs them side by side for FUZZ_SECONDS (60; 0 skips the run):
#   load_road  any bytes through the load, save and close roads;
#   play       any bytes through the Load command's road; a file the check
#              accepts is played on for the start of the impulse and one
#              computer impulse of the side to move (a tripped loop cap of the
#              computer counts as a fault, as does an input over 30 s). Its
#              mutants are made until the check accepts them, half of them by
#              changing one number of the file.
# Both start from the scenario and the saves of tests/fuzz/corpus/ (automatic
# saves of one headless game: autoplay data/Poland.sce --seed 3 --max-impulses
# 32, 63, 101 and 142, save/autoplay.vhx), the load road also from the test
# fixtures. Of the workers (at most 4, at most JOBS) one fuzzes the load road
# and the others play; with a single worker each target has half the time.
# FUZZ_TARGETS names the targets to run (default "load_road play").
#
# An input that breaks a target is kept in build/fuzz/crashes/ as
# <target>-crash-<sha1> (or -timeout-, -leak-, -oom-), the worker that met it stops and
# the script fails; build/fuzz/<target>.log has the whole report, and
# `build/fuzz/game/fuzz_<target> FILE` runs the input again. A file that
# breaks the load road belongs in tests/play/data/, where the play tests load
# it; one that breaks the rules after a load shows a number the check let
# through. FUZZ_KEEP_GOING=1 goes on after every fault until the time is up,
# so that a longer run collects them all, and fails at the end if it kept any.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
if [ "$seconds" = 0 ]; then
  echo "fuzz: skipped (FUZZ_SECONDS=0)"
  exit 0
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz run is skipped"
  exit 0
fi
read -r -a targets <<<"${FUZZ_TARGETS:-load_road play}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNHOLT_SANITIZE=ON \
  -DVARNHOLT_FUZZ=ON -DVARNHOLT_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "${targets[@]/#/fuzz_}" -j"${JOBS:-$(nproc)}"
# The inputs an earlier run kept go to build/fuzz/crashes.before/; this run's
# folder holds only its own.
rm -rf build/fuzz/corpus build/fuzz/crashes.before
if [ -d build/fuzz/crashes ]; then mv build/fuzz/crashes build/fuzz/crashes.before; fi
mkdir -p build/fuzz/crashes
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target"
  cp data/Poland.sce tests/fuzz/corpus/* "build/fuzz/corpus/$target"/
  # The hostile fixtures only for the load road: the play target mutates
  # files the check accepts.
  if [ "$target" = load_road ]; then
    cp tests/model/data/*.sce "build/fuzz/corpus/$target"/
    find tests/play/data -type f -exec cp {} "build/fuzz/corpus/$target"/ \;
  fi
done
rm -f build/fuzz/play.stats

workers=$(nproc)
if ((workers > 4)); then workers=4; fi
if [ -n "${JOBS:-}" ] && ((workers > JOBS)); then workers=$JOBS; fi
keep_going=0
if [ "${FUZZ_KEEP_GOING:-0}" = 1 ]; then keep_going=1; fi

# fuzz TARGET WORKERS SECONDS: the fuzzing of one target, its output in
# build/fuzz/TARGET.log. The workers are processes of their own that share
# the corpus folder, each stopped by its first fault; to go on after faults,
# libFuzzer's fork mode runs them as jobs instead (slower to start: each job
# runs some of the corpus first).
fuzz() {
  local target=$1 workers=$2 time=$3 worker status=0
  local run=("build/fuzz/game/fuzz_$target" -max_total_time="$time" -timeout=30 -rss_limit_mb=4096 -max_len=131072
    -dict=tests/fuzz/game_file.dict -artifact_prefix="build/fuzz/crashes/$target-" -print_final_stats=1
    "build/fuzz/corpus/$target")
  export FUZZ_PLAY_STATS=build/fuzz/play.stats QT_LOGGING_RULES="*.debug=false;default.warning=false"
  export QT_QPA_PLATFORM=offscreen
  if ((keep_going)); then
    "${run[@]}" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 >"build/fuzz/$target.log" 2>&1
    return
  fi
  local pids=()
  for ((worker = 1; worker <= workers; ++worker)); do
    "${run[@]}" >"build/fuzz/$target.$worker.log" 2>&1 &
    pids+=($!)
  done
  for worker in "${pids[@]}"; do
    wait "$worker" || status=$?
  done
  cat "build/fuzz/$target".[0-9]*.log >"build/fuzz/$target.log"
  rm -f "build/fuzz/$target".[0-9]*.log
  return "$status"
}

declare -A status
if ((${#targets[@]} == 1)); then
  fuzz "${targets[0]}" "$workers" "$seconds" && status[${targets[0]}]=0 || status[${targets[0]}]=$?
elif ((workers < 2)); then
  for target in "${targets[@]}"; do
    fuzz "$target" 1 $(((seconds + 1) / 2)) && status[$target]=0 || status[$target]=$?
  done
else
  declare -A target_pids
  for target in "${targets[@]}"; do
    forks=$((workers - ${#targets[@]} + 1))
    if [ "$target" = load_road ]; then forks=1; fi
    fuzz "$target" "$forks" "$seconds" &
    target_pids[$target]=$!
  done
  for target in "${targets[@]}"; do
    wait "${target_pids[$target]}" && status[$target]=0 || status[$target]=$?
  done
fi

failed=0
for target in "${targets[@]}"; do
  log=build/fuzz/$target.log
  echo "=== fuzz_$target ($log, here without its lines of new coverage and its dictionary)"
  sed '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' "$log" |
    grep -v -E '^\s+NEW_FUNC|^#[0-9]+\s+(NEW|REDUCE|pulse|RELOAD) ' || true
  # The workers' final counts, or the fork mode's last progress line
  # ("#<inputs>: cov: ... time: <seconds>s ...").
  runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$log")
  time=$seconds
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  if [ -n "$last" ]; then
    runs=${last%%:*}
    runs=${runs#\#}
    time=$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$last")
  fi
  echo "fuzz: $target ran $runs inputs in $time s ($((runs / (time > 0 ? time : 1))) a second)"
  # The play target's processes add "<played> <inputs>" each as they end.
  if [ "$target" = play ] && [ -s build/fuzz/play.stats ]; then
    awk '{ p += $1; n += $2 } END { printf "fuzz: play: of the %d inputs of the processes that ended, %d loaded and played\n", n, p }' \
      build/fuzz/play.stats
  fi
  kept=$(find build/fuzz/crashes -name "$target-*" | sort)
  if [ "${status[$target]}" != 0 ] || [ -n "$kept" ]; then
    failed=1
    echo "fuzz: $target FAILED (exit ${status[$target]}); the inputs kept:"
    echo "${kept:-  (none)}"
    echo "fuzz: run one again with build/fuzz/game/fuzz_$target FILE"
  fi
done
if ((failed)); then exit 1; fi
echo "fuzz: ${targets[*]} survived $seconds s of fuzzing"
