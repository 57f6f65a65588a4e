#!/usr/bin/env bash
# scripts/mutate.sh [options] [TABLE...]: puts the one-line faults of the
# tables into the source tree one at a time, builds the test programs the
# fault can reach incrementally, runs their tests (within timeouts, so that a
# hang fails like any other test) and says whether a test caught the fault;
# the tree is restored after each fault, also when the run is interrupted.
# Ends with the share of faults caught.
#
# A table (default scripts/mutations.txt) holds one fault a line:
#   file => exact text => replacement [=> test program ...]
# "#" starts a comment line. The text must stand exactly once in the file (a
# row whose text stands there never or twice is refused); a replacement of ""
# deletes the text, and "{nl}" in either stands for a line end (a fault that
# swaps two lines). Without test programs a fault runs the tests of its
# file's layer and of the rule layers above it: model/ tests_model
# tests_warfare tests_economy tests_ai tests_sequence, warfare/ tests_warfare
# tests_ai tests_sequence, economy/ tests_economy tests_ai tests_sequence,
# ai/ tests_ai tests_sequence (sequence/ tests_sequence tests_play, play/
# tests_play, ui/ tests_ui). An entry "re:REGEX" among the programs
# narrows their tests to those CTest's -R selects.
#
# The tests run in one of two ways:
#   by program (the default): each test program runs whole, once, within a
#     timeout of its own (-T); when it crashes, hits a sanitizer or its
#     timeout, its tests run again under CTest to name the tests that did;
#   under CTest (-c, and for a fault whose tests carry "re:"): one process
#     a test, each within its CTest timeout (slower by some five times).
# Either way a hang fails within a timeout and is reported as a hang.
#
# Options:
#   -b DIR    the build folder (default build/test; configured as
#             scripts/test.sh configures it when it is missing)
#   -j N      parallel jobs of the build and of the tests (default 4)
#   -t LIST   the test programs of every fault, in place of the table's and
#             the layer's (a quoted list: -t "tests_ai tests_play")
#   -m REGEX  only the faults whose table line matches REGEX (grep -E)
#   -c        run the tests under CTest
#   -T SECS   the timeout of a whole test program run by program (default 900)
#   -f        stop a fault's tests at the first failure: faster, but a crash
#             or hang in the tests left out goes unseen
#   -s        skip the check that the tests pass without a fault
#   -k        keep each fault's build and test output in DIR/mutate/
#   -n        only check that every row's text stands once in its file
#
# Each fault is reported as "caught" (a test failed cleanly), "CRASH" (caught,
# but a test crashed, hit a sanitizer or its timeout), "MISSED" (every test
# passed), "no build" (the fault does not compile; left out of the share) or
# "refused". The exit status is 0 when every fault was caught cleanly (none
# missed, crashing, refused or failing to build).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

build="build/test"
jobs=4
forced_tests=""
match=""
fast=0
baseline=1
keep=0
under_ctest=0
program_timeout=900
check_only=0
usage() {
  sed -n '2,/^set -uo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
}
while getopts "b:j:t:m:cT:fsknh" opt; do
  case "$opt" in
  b) build="$OPTARG" ;;
  j) jobs="$OPTARG" ;;
  t) forced_tests="$OPTARG" ;;
  m) match="$OPTARG" ;;
  c) under_ctest=1 ;;
  T) program_timeout="$OPTARG" ;;
  f) fast=1 ;;
  s) baseline=0 ;;
  k) keep=1 ;;
  n) check_only=1 ;;
  *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "mutate: -j takes a number" >&2; exit 2; }
[[ "$program_timeout" =~ ^[1-9][0-9]*$ ]] || { echo "mutate: -T takes a number of seconds" >&2; exit 2; }
tables=("$@")
[ ${#tables[@]} -gt 0 ] || tables=(scripts/mutations.txt)
for t in "${tables[@]}"; do
  [ -f "$t" ] || { echo "mutate: no table $t" >&2; exit 2; }
done
command -v perl >/dev/null || { echo "mutate: needs perl" >&2; exit 2; }

# --- the build folder, its lock and the restore --------------------------------

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "mutate: configuring $build"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=ON >/dev/null ||
    { echo "mutate: cmake failed" >&2; exit 2; }
fi
build="$(cd "$build" && pwd)"
work="$build/mutate"
mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || { echo "mutate: another run uses $build" >&2; exit 2; }

# The file under a fault and its original: kept in the build folder, so that
# a run that was killed outright is mended by the next one.
saved_path="$work/saved-path"
saved_copy="$work/saved-copy"
restore() {
  [ -f "$saved_path" ] || return 0
  local path
  path="$(cat "$saved_path")"
  cp "$saved_copy" "$root/$path" && touch "$root/$path" && rm -f "$saved_path" "$saved_copy"
}
if [ -f "$saved_path" ]; then
  echo "mutate: restoring $(cat "$saved_path"), left under a fault by an earlier run"
  restore
fi

# Builds and test runs go in a process group of their own, so that an
# interrupt stops them before the tree is restored.
child=""
run_child() {
  setsid "$@" &
  child=$!
  wait "$child"
  local rc=$?
  child=""
  return $rc
}
stop() {
  trap - INT TERM
  if [ -n "$child" ]; then
    kill -TERM -- "-$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  restore
  echo >&2
  echo "mutate: interrupted; the tree is restored" >&2
  exit 130
}
trap stop INT TERM
trap restore EXIT

# --- the table -------------------------------------------------------------------

trim() {
  local s="$1"
  s="${s#"${s%%[![:space:]]*}"}"
  s="${s%"${s##*[![:space:]]}"}"
  printf '%s' "$s"
}

layer_tests() {
  case "$1" in
  model/*) echo "tests_model tests_warfare tests_economy tests_ai tests_sequence" ;;
  warfare/*) echo "tests_warfare tests_ai tests_sequence" ;;
  economy/*) echo "tests_economy tests_ai tests_sequence" ;;
  ai/*) echo "tests_ai tests_sequence" ;;
  sequence/*) echo "tests_sequence tests_play" ;;
  play/*) echo "tests_play" ;;
  ui/*) echo "tests_ui" ;;
  *) echo "" ;;
  esac
}

rows_file=()
rows_text=()
rows_repl=()
rows_tests=()
rows_line=()
for t in "${tables[@]}"; do
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line%$'\r'}"
    case "$(trim "$line")" in "" | "#"*) continue ;; esac
    [ -z "$match" ] || grep -qE -- "$match" <<<"$line" || continue
    rest="$line"
    fields=()
    while [[ "$rest" == *" => "* ]]; do
      fields+=("$(trim "${rest%%" => "*}")")
      rest="${rest#*" => "}"
    done
    fields+=("$(trim "$rest")")
    if [ ${#fields[@]} -lt 3 ] || [ ${#fields[@]} -gt 4 ]; then
      echo "mutate: $t: not a row: $line" >&2
      exit 2
    fi
    repl="${fields[2]}"
    [ "$repl" != '""' ] || repl=""
    tests="${fields[3]:-}"
    [ -z "$forced_tests" ] || tests="$forced_tests"
    [ -n "$tests" ] || tests="$(layer_tests "${fields[0]}")"
    rows_file+=("${fields[0]}")
    rows_text+=("${fields[1]}")
    rows_repl+=("$repl")
    rows_tests+=("$tests")
    rows_line+=("$line")
  done <"$t"
done
total=${#rows_file[@]}
[ "$total" -gt 0 ] || { echo "mutate: no faults to put in" >&2; exit 2; }

occurrences() {
  T="$2" perl -0777 -ne '(my $t = $ENV{T}) =~ s/\{nl\}/\n/g; my $n = () = /\Q$t\E/g; print $n' "$1"
}

if [ "$check_only" -eq 1 ]; then
  bad=0
  for ((i = 0; i < total; ++i)); do
    n=0
    [ ! -f "${rows_file[$i]}" ] || n="$(occurrences "${rows_file[$i]}" "${rows_text[$i]}")"
    if [ "$n" != "1" ]; then
      echo "refused: ${rows_line[$i]} (the text stands $n times)"
      bad=$((bad + 1))
    fi
  done
  echo "mutate: $((total - bad)) of $total row(s) stand once in their files"
  [ "$bad" -eq 0 ]
  exit
fi

# The programs of a test list, the CTest arguments that select their tests.
programs_of() {
  local p out=""
  for p in $1; do [[ "$p" == re:* ]] || out+="$p "; done
  echo "$out"
}
# The build targets of a test list: its programs, and the pictures the
# window tests read beside the game.
targets_of() {
  local out
  out="$(programs_of "$1")"
  [[ " $out" != *" tests_play "* && " $out" != *" tests_ui "* ]] || out+="art "
  echo "$out"
}
ctest_args_of() {
  local p labels="" regex=""
  for p in $1; do
    if [[ "$p" == re:* ]]; then regex="${p#re:}"; else labels+="${labels:+|}$p"; fi
  done
  printf '%s\n' -L "^($labels)\$"
  [ -z "$regex" ] || printf '%s\n' -R "$regex"
}


# Every failed test of a CTest log with "clean" or "crash" before it: a crash
# is a signal, a timeout or a sanitizer's report in the test's output.
ctest_failures() {
  awk '
    function flush() { if (name != "") print (bad ? "crash" : "clean"), name; name = "" }
    /Test +#[0-9]+: / {
      flush()
      if ($0 ~ /Passed|Not Run|Disabled/ && $0 !~ /\*\*\*/) next
      line = $0; sub(/.*Test +#[0-9]+: /, "", line); sub(/ .*/, "", line)
      name = line
      bad = ($0 ~ /\*\*\*(Exception|Timeout)|Subprocess aborted|Child aborted/)
      next
    }
    name != "" && /AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|Segmentation fault/ { bad = 1 }
    END { flush() }
  ' "$1"
}

# The tests of a list under CTest; the log gets CTest's output.
run_ctest() {
  local tests="$1" log="$2"
  local -a args
  mapfile -t args < <(ctest_args_of "$tests")
  local extra=()
  [ "$fast" -eq 0 ] || extra+=(--stop-on-failure)
  run_child env QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j "$jobs" "${args[@]}" --no-tests=error \
    --output-on-failure "${extra[@]}" >"$log" 2>&1
}

# The environment and folder of the tests, as tests/CMakeLists.txt gives them.
test_env=(QT_QPA_PLATFORM=offscreen "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
declare -A program_path
program_of() {
  if [ -z "${program_path[$1]:-}" ]; then
    program_path[$1]="$(find "$build" -name "$1" -type f -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1)"
  fi
  printf '%s' "${program_path[$1]}"
}

# One test program run whole; `outcome` becomes "pass", "clean" (tests
# failed, the program ended normally) or "crash" (a signal, a sanitizer, the
# timeout, no end).
outcome=""
run_program() {
  local prog="$1" log="$2" bin
  bin="$(program_of "$prog")"
  if [ -z "$bin" ]; then
    echo "no program $prog" >"$log"
    outcome=crash
    return
  fi
  local extra=(--gtest_brief=1 --gtest_filter=-WholeGame.*)
  [ "$fast" -eq 0 ] || extra+=(--gtest_fail_fast)
  run_child timeout -k 10 "$program_timeout" env -C "$build/tests" "${test_env[@]}" "$bin" "${extra[@]}" \
    >"$log" 2>&1
  local rc=$?
  if grep -qE 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$log" ||
    ! grep -q '^\[==========\] .* ran\.' "$log"; then
    outcome=crash
  elif [ "$rc" -eq 0 ]; then
    outcome=pass
  elif [ "$rc" -eq 1 ] && grep -q '^\[  FAILED  \] ' "$log"; then
    outcome=clean
  else
    outcome=crash
  fi
}

# Runs the tests of a list; writes one line "clean NAME" or "crash NAME" per
# failed test to LOG.failures, none when all passed; the other logs go to
# LOG.*.
run_tests() {
  local tests="$1" log="$2"
  local out="$log.failures"
  : >"$out"
  if [ "$under_ctest" -eq 1 ] || [[ " $tests" == *" re:"* ]]; then
    run_ctest "$tests" "$log.ctest"
    ctest_failures "$log.ctest" >>"$out"
    if [ ! -s "$out" ] && ! grep -q "tests passed" "$log.ctest"; then
      echo "crash ctest:$(tail -n 1 "$log.ctest" | tr ' ' '_')" >>"$out"
    fi
    return
  fi
  local prog
  for prog in $(programs_of "$tests"); do
    run_program "$prog" "$log.$prog"
    case "$outcome" in
    pass) ;;
    clean)
      sed -n 's/^\[  FAILED  \] \([^ ,]*\).*(.*$/clean \1/p' "$log.$prog" | sort -u >>"$out"
      [ "$fast" -eq 0 ] || return 0
      ;;
    crash)
      # Again under CTest, to name the tests that crashed or hung.
      run_ctest "$prog" "$log.$prog.ctest"
      local before
      before="$(wc -l <"$out")"
      ctest_failures "$log.$prog.ctest" >>"$out"
      [ "$(wc -l <"$out")" -gt "$before" ] || echo "crash $prog" >>"$out"
      [ "$fast" -eq 0 ] || return 0
      ;;
    esac
  done
}

all_tests=""
for ((i = 0; i < total; ++i)); do
  for p in ${rows_tests[$i]}; do
    [[ " $all_tests " == *" $p "* ]] || all_tests+="$p "
  done
done
[ -n "$(programs_of "$all_tests")" ] || { echo "mutate: no test programs" >&2; exit 2; }

# --- without a fault ----------------------------------------------------------------

echo "mutate: $total fault(s) from ${tables[*]}; build $build, $jobs job(s)"
echo "mutate: building $(programs_of "$all_tests")"
if ! run_child cmake --build "$build" -j "$jobs" --target $(targets_of "$all_tests") >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  echo "mutate: the tree does not build without a fault" >&2
  exit 2
fi
if [ "$baseline" -eq 1 ]; then
  echo "mutate: the tests without a fault"
  saved_fast=$fast
  fast=0
  rm -f "$work"/baseline.log*
  run_tests "$all_tests" "$work/baseline.log"
  failing="$(cat "$work/baseline.log.failures")"
  fast=$saved_fast
  if [ -n "$failing" ]; then
    sed 's/^/  failing: /' <<<"$failing" >&2
    echo "mutate: the tests fail without a fault (see $work/baseline.log.*); nothing is measured" >&2
    exit 2
  fi
fi

# --- the faults ---------------------------------------------------------------------

caught=0
missed=0
crashed=0
unbuilt=0
refused=0
missed_list=()
crash_list=()
for ((i = 0; i < total; ++i)); do
  file="${rows_file[$i]}"
  text="${rows_text[$i]}"
  repl="${rows_repl[$i]}"
  tests="${rows_tests[$i]}"
  tag="$(printf '[%*d/%d]' ${#total} $((i + 1)) "$total")"
  what="$file: $text  ->  ${repl:-(deleted)}"
  if [ ! -f "$file" ]; then
    echo "$tag refused  $what (no such file)"
    refused=$((refused + 1))
    continue
  fi
  n="$(occurrences "$file" "$text")"
  if [ "$n" != "1" ]; then
    echo "$tag refused  $what (the text stands $n times)"
    refused=$((refused + 1))
    continue
  fi
  cp "$file" "$saved_copy"
  printf '%s\n' "$file" >"$saved_path"
  T="$text" R="$repl" perl -0777 -pi -e \
    'BEGIN { ($t = $ENV{T}) =~ s/\{nl\}/\n/g; ($r = $ENV{R}) =~ s/\{nl\}/\n/g } s/\Q$t\E/$r/' "$file"
  log="$work/fault-$((i + 1)).log"
  if ! run_child cmake --build "$build" -j "$jobs" --target $(targets_of "$tests") >"$log" 2>&1; then
    restore
    echo "$tag no build $what"
    unbuilt=$((unbuilt + 1))
    [ "$keep" -eq 1 ] || rm -f "$log"
    continue
  fi
  run_tests "$tests" "$log.tests"
  restore
  failures="$(cat "$log.tests.failures")"
  if [ -z "$failures" ]; then
    echo "$tag MISSED   $what"
    missed=$((missed + 1))
    missed_list+=("$what")
  else
    count="$(wc -l <<<"$failures")"
    names="$(awk '{print $2}' <<<"$failures" | head -n 3 | paste -sd, -)"
    [ "$count" -le 3 ] || names+=",..."
    bad="$(awk '$1 == "crash" {print $2}' <<<"$failures" | paste -sd, -)"
    if [ -n "$bad" ]; then
      echo "$tag CRASH    $what (crashed or hung: $bad)"
      crashed=$((crashed + 1))
      crash_list+=("$what: $bad")
    else
      echo "$tag caught   $what ($count failed: $names)"
    fi
    caught=$((caught + 1))
  fi
  if [ "$keep" -eq 0 ]; then rm -f "$log" "$log".tests*; fi
done

# The last fault's objects are rebuilt from the restored file by the next build.
measured=$((caught + missed))
echo
if [ "$measured" -gt 0 ]; then
  echo "mutate: caught $caught of $measured fault(s) ($((100 * caught / measured)) %)," \
    "$crashed with a crash or hang; $unbuilt did not build, $refused refused"
else
  echo "mutate: no fault measured; $unbuilt did not build, $refused refused"
fi
for m in "${missed_list[@]}"; do echo "  missed: $m"; done
for c in "${crash_list[@]}"; do echo "  crash:  $c"; done
[ "$missed" -eq 0 ] && [ "$crashed" -eq 0 ] && [ "$refused" -eq 0 ] && [ "$unbuilt" -eq 0 ]
