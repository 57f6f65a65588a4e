#!/usr/bin/env bash
# scripts/sweep.sh [SAVE]: the damage sweep of the load road, run by hand (it
# takes some ten minutes with JOBS=4 on eight cores; it is not part of CTest
# or .ci). It builds nothing: the tools `damage-sweep`, `gamefile-roundtrip` and
# `autoplay` come from BUILD/game (BUILD default build/test, the sanitizer
# build of scripts/test.sh; `cmake --build build/test --target
# damage-sweep gamefile-roundtrip autoplay` makes them).
#
# SAVE (default: a 1940 save made here, the newest automatic save of
# `autoplay data/Poland.sce --seed 5 --max-impulses SAVE_IMPULSES`, default
# 20, which is Jan/Feb 1940) is damaged some 800 ways by `damage-sweep` (cut,
# sections removed, emptied, doubled or unclosed, one value or all values of
# a section changed, whole-file oddities; its top comment names them). Each
# variant, JOBS (default 4) at a time, is loaded and saved headless
# (`gamefile-roundtrip VARIANT OUT`); one that loads is played on
# (`autoplay VARIANT --seed 5 --max-impulses IMPULSES`, default 20) and its
# save OUT is loaded and saved again (OUT2). Every run has TIMEOUT seconds
# (default 120). A variant's outcome is one of:
#   refused             the load refused it (exit 1, one reason line)
#   loaded-and-played   it loaded, played on, and its save reloads the same
#   FAILED              a sanitizer report, a non-zero exit that is no
#                       refusal (autoplay: a tripped loop guard, an
#                       exception, a stopped impulse), the timeout, a save
#                       that does not load again, or an unstable round trip
# The round trip is stable when OUT2 is OUT with the records of the lists read
# at the head (NATIONS BASES UNITS TECHS EFFECTS EVENTS) in reverse order:
# each load reverses them, so two saves in a row differ in that order and in
# nothing else (the saves hold no clock or dice values).
#
# Printed: the counts per outcome, every FAILED variant with the first lines
# of its report (the sanitizer's top frame in the game's code), then the
# failures grouped by place. SWEEP_DIR (default BUILD/sweep) keeps the
# variants, outcomes.tsv (variant, outcome, stage, place, detail; the
# refusals with their reasons) and, for each FAILED variant, its runs'
# output in runs/NAME/. ONLY=REGEX runs only the variants whose names match
# it (grep -E), to see again what a mend changed. Exit 1 when any variant
# FAILED, 2 for a wrong call.
set -euo pipefail
if [ $# -gt 1 ]; then
  echo "usage: scripts/sweep.sh [SAVE]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  if [ ! -f "$1" ]; then
    echo "sweep: no file $1" >&2
    exit 2
  fi
  set -- "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
fi
# BUILD as given from here, else from the repository.
build=${BUILD:-build/test}
if [ -d "$build" ]; then build=$(cd "$build" && pwd); fi
cd "$(dirname "$0")/.."
root=$PWD
game=$(cd "$build/game" 2>/dev/null && pwd) || {
  echo "sweep: no $build/game; build the tools first" >&2
  exit 2
}
for tool in damage-sweep gamefile-roundtrip autoplay; do
  if [ ! -x "$game/$tool" ]; then
    echo "sweep: $game/$tool is missing; build it first" >&2
    exit 2
  fi
done
work=${SWEEP_DIR:-$build/sweep}
mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/variants" "$work/runs" "$work/base" "$work/outcomes.tsv"
mkdir -p "$work/variants" "$work/runs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
export SWEEP_TIMEOUT=${TIMEOUT:-120} SWEEP_IMPULSES=${IMPULSES:-20}
export root game work

start=$(date +%s)
if [ $# -eq 1 ]; then
  save=$1
else
  # The newest automatic save of a game played into 1940 (GDATA's year 1).
  "$game/autoplay" data/Poland.sce --seed 5 --max-impulses "${SAVE_IMPULSES:-20}" --out "$work/base" >/dev/null
  save=$(ls -t "$work"/base/save/Imp*.vhx | head -1)
  year=$(awk 'found { print $3; exit } /^GDATA\r?$/ { found = 1 }' "$save")
  if [ "$year" != 1 ]; then
    echo "sweep: $save is not of 1940 (GDATA year $year); set SAVE_IMPULSES" >&2
    exit 2
  fi
fi
"$game/damage-sweep" "$save" "$work/variants"

# The sanitizer's report in a run's standard error, as "place<TAB>what": the
# place is the file:line in the game's code of the report's top frame.
sanitizer_report() {
  local err=$1 line place what frames via
  # The frames in the game's code, as file:line, top first.
  frames=$(grep -a -E '^ *#[0-9]+ 0x[0-9a-f]+ in ' "$err" | awk -v root="$root/" \
    'index($NF, root) == 1 { split(substr($NF, length(root) + 1), a, ":"); print a[1] ":" a[2] }' || true)
  line=$(grep -m1 -a ': runtime error: ' "$err" || true)
  if [ -n "$line" ]; then
    place=${line%%: runtime error: *}
    place=${place#"$root/"}
    place=$(sed -E 's/^([^:]+:[0-9]+).*/\1/' <<<"$place")
    what=${line#*: runtime error: }
  else
    line=$(grep -m1 -a -E 'ERROR: (AddressSanitizer|LeakSanitizer)' "$err" || true)
    [ -n "$line" ] || return 1
    what=$(sed -E 's/.*ERROR: //; s/ on (unknown )?address 0x[0-9a-f]+.*//; s/ \(pc 0x[0-9a-f]+.*//' <<<"$line")
    place=$(head -1 <<<"$frames")
  fi
  # The caller: the first frame below the place in another line of code.
  via=$(grep -v -x -F -- "${place:-none}" <<<"$frames" | head -1 || true)
  printf '%s\t%s%s\n' "${place:-unknown place}" "$what" "${via:+ (from $via)}"
}

# The records of the lists read at the head, reversed, as the next load and
# save of a save puts them.
reverse_lists() {
  awk 'BEGIN { n = split("NATIONS BASES UNITS TECHS EFFECTS EVENTS", k, " "); for (i = 1; i <= n; ++i) list[k[i]] = 1 }
    { key = $0; sub(/\r$/, "", key) }
    open != "" && key == "END" open { for (i = count; i >= 1; --i) print held[i]; count = 0; open = "" }
    open != "" { held[++count] = $0; next }
    { print }
    key in list && !(key in done) { open = key; done[key] = 1 }
    END { for (i = 1; i <= count; ++i) print held[i] }' "$1"
}

# The section a line of a game file stands in: the last keyword line before it.
section_of() {
  awk -v at="$2" 'NR > at { exit } { key = $0; sub(/\r$/, "", key) } key ~ /^[A-Z][A-Z_]+$/ && key !~ /^END/ { s = key }
    END { print s }' "$1"
}

# One variant: its outcome lines into runs/NAME/outcome.tsv.
sweep_one() {
  local variant=$1 name dir rc report reason t=$SWEEP_TIMEOUT
  name=$(basename "$variant")
  name=${name%.*}
  dir=$work/runs/$name
  mkdir -p "$dir"
  local out=$dir/outcome.tsv failed=0
  : >"$out"
  fail() { # stage place detail
    printf '%s\tFAILED\t%s\t%s\t%s\n' "$name" "$1" "$2" "$3" >>"$out"
    failed=1
  }
  # A run's exit and standard error judged: 0 passed, 1 refused, 2 failed.
  judge() { # stage rc errfile tool
    local stage=$1 rc=$2 err=$3 tool=$4 last
    if report=$(sanitizer_report "$err"); then
      fail "$stage" "${report%%$'\t'*}" "${report#*$'\t'}"
      return 2
    fi
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
      fail "$stage" "timeout" "no end within $t seconds"
      return 2
    fi
    [ "$rc" = 0 ] && return 0
    last=$(grep -a "^$tool: " "$err" | tail -1 || true)
    last=${last#"$tool: "}
    if [ "$rc" = 1 ] && [ "$tool" = gamefile-roundtrip ] && [ -n "$last" ] &&
      ! [[ "$last" =~ ^could\ not\ (create|write) ]]; then
      reason=${last//$variant/FILE}
      return 1
    fi
    if [[ "$last" == LOOP:* ]]; then
      fail "$stage" "loop guard" "$last"
    else
      fail "$stage" "exit $rc" "${last:-$(tail -1 "$err")}"
    fi
    return 2
  }

  rc=0
  timeout -k 10 "$t" "$game/gamefile-roundtrip" "$variant" "$dir/out.vhx" >/dev/null 2>"$dir/load.err" || rc=$?
  local verdict=0
  judge load "$rc" "$dir/load.err" gamefile-roundtrip || verdict=$?
  if [ "$verdict" = 1 ]; then
    printf '%s\trefused\tload\t\t%s\n' "$name" "$reason" >>"$out"
    rm -rf "$dir"/*.vhx
    mv "$out" "$dir.tsv" && rm -rf "$dir"
    return 0
  fi
  if [ "$verdict" = 0 ]; then
    rc=0
    timeout -k 10 "$t" "$game/autoplay" "$variant" --seed 5 --max-impulses "$SWEEP_IMPULSES" --out "$dir/play" \
      >"$dir/play.out" 2>"$dir/play.err" || rc=$?
    judge play "$rc" "$dir/play.err" autoplay || true
    rc=0
    timeout -k 10 "$t" "$game/gamefile-roundtrip" "$dir/out.vhx" "$dir/out2.vhx" >/dev/null 2>"$dir/reload.err" || rc=$?
    local again=0
    judge reload "$rc" "$dir/reload.err" gamefile-roundtrip || again=$?
    if [ "$again" = 1 ]; then
      fail reload "save refused" "its save does not load again: $reason"
    elif [ "$again" = 0 ]; then
      reverse_lists "$dir/out.vhx" >"$dir/out.reversed"
      if ! cmp -s "$dir/out.reversed" "$dir/out2.vhx"; then
        local at
        at=$(cmp "$dir/out.reversed" "$dir/out2.vhx" 2>/dev/null | sed -E 's/.* line ([0-9]+).*/\1/' || true)
        [[ "$at" =~ ^[0-9]+$ ]] || at=$(($(wc -l <"$dir/out2.vhx") + 1))
        fail stability "round trip not stable" \
          "the second save differs at line $at ($(section_of "$dir/out2.vhx" "$at")): '$(sed -n "${at}p" \
            "$dir/out.reversed" | tr -d '\r' | cut -c1-60)' then '$(sed -n "${at}p" "$dir/out2.vhx" | tr -d '\r' |
            cut -c1-60)'"
      fi
    fi
  fi
  if [ "$failed" = 0 ]; then
    printf '%s\tloaded-and-played\t\t\t\n' "$name" >>"$out"
    mv "$out" "$dir.tsv" && rm -rf "$dir"
  else
    # The saves and the played game's files are not needed to read the report.
    rm -rf "$dir/play/save" "$dir"/*.reversed
    cp "$out" "$dir.tsv"
  fi
}
export -f sweep_one sanitizer_report reverse_lists section_of

find "$work/variants" -type f | sort | grep -E -- "${ONLY:-.}" | xargs -P "${JOBS:-4}" -I{} bash -c 'sweep_one "$1"' _ {}
find "$work/runs" -maxdepth 1 -name "*.tsv" | sort | xargs -r cat >"$work/outcomes.tsv"
find "$work/runs" -maxdepth 1 -name "*.tsv" -delete

total=$(cut -f1 "$work/outcomes.tsv" | sort -u | wc -l)
refused=$(awk -F'\t' '$2 == "refused"' "$work/outcomes.tsv" | wc -l)
played=$(awk -F'\t' '$2 == "loaded-and-played"' "$work/outcomes.tsv" | wc -l)
failed=$(awk -F'\t' '$2 == "FAILED" { print $1 }' "$work/outcomes.tsv" | sort -u | wc -l)
echo
echo "sweep of $save: $total variants in $(($(date +%s) - start)) s"
echo "  refused            $refused"
echo "  loaded-and-played  $played"
echo "  FAILED             $failed"
if [ "$failed" -gt 0 ]; then
  echo
  echo "FAILED variants (stage: place: report):"
  awk -F'\t' '$2 == "FAILED" { printf "  %s\n      %s: %s: %s\n", $1, $3, $4, $5 }' "$work/outcomes.tsv"
  echo
  echo "FAILED by place (count, place, the first report there, the variants with their stage):"
  awk -F'\t' '$2 == "FAILED" { n[$4]++; v[$4] = v[$4] " " $1 "(" $3 ")"; if (!($4 in w)) w[$4] = $5 }
    END { for (k in n) printf "%i\t%s\t%s\t%s\n", n[k], k, w[k], v[k] }' "$work/outcomes.tsv" |
    sort -t$'\t' -k1,1nr -k2,2 | awk -F'\t' '{ printf "%4i  %s\n        %s\n       %s\n", $1, $2, $3, $4 }'
fi
echo
echo "outcomes: $work/outcomes.tsv"
[ "$failed" -eq 0 ]
