#!/usr/bin/env bash
# scripts/milestones.sh --played reads the turn logs of finished games: the
# first turn each milestone holds, Vichy only when it was installed, the turn
# of Germany's most hexes, the end line, a seed without a game; and counts the
# seeds that kept each date of the timetable and the ends by victory level.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# turn DATE GERMAN_HEXES NATION=ALLIANCE...: one line of a turn log, every
# nation not named neutral.
turn() {
  local date=$1 hexes=$2
  shift 2
  local line="$date|hexes Germany $hexes Axis $hexes Allied 400|" first=1
  for n in Russia Germany Britain USA Italy France Poland Norway Benelux Vichy; do
    local code=neutral
    for kv in "$@"; do [ "${kv%%=*}" = "$n" ] && code=${kv#*=}; done
    [ $first = 1 ] || line+=","
    line+="$n $code"
    first=0
  done
  printf '%s|land Axis 300 Allied 400|purse Russia 1 Germany 2 Britain 3 USA 4 Italy 5\r\n' "$line"
}

mkdir -p "$dir/seed-1/runtime" "$dir/seed-3/runtime"
{
  turn "Jul/Aug 1939" 100 Germany=axis Poland=allied France=allied Russia=allied-friendly
  turn "Sep/Oct 1939" 130 Germany=axis Poland=conquered France=allied Russia=allied-friendly
  turn "May/Jun 1940" 150 Germany=axis Poland=conquered France=conquered Vichy=neutral Benelux=conquered
  turn "Sep/Oct 1941" 300 Germany=axis Poland=conquered France=conquered Vichy=neutral Russia=allied USA=allied
  turn "Jul/Aug 1943" 290 Germany=axis Poland=conquered France=conquered Russia=allied Italy=conquered USA=allied
} >"$dir/seed-1/runtime/autoplay.log"
echo "ended: Nov/Dec 1945 level 2 after 170 impulses" >"$dir/seed-1/out.txt"
{
  turn "Jul/Aug 1939" 100 Germany=axis Poland=allied France=allied
  turn "Jan/Feb 1940" 120 Germany=axis Poland=conquered France=allied
  turn "Mar/Apr 1941" 220 Germany=axis Poland=conquered France=conquered Vichy=conquered Norway=conquered
  turn "Nov/Dec 1942" 210 Germany=axis Poland=conquered France=conquered Vichy=conquered Russia=axis USA=allied
} >"$dir/seed-3/runtime/autoplay.log"
echo "ended: Sep/Oct 1944 level 3 after 140 impulses" >"$dir/seed-3/out.txt"

out=$(MILESTONES_TABLE="$dir/table.md" "$root/scripts/milestones.sh" --played "$dir" 1 2 3)
expect=(
  "| 1 | Sep/Oct 1939 | May/Jun 1940 (Vichy) | - | May/Jun 1940 | Sep/Oct 1941 | Sep/Oct 1941 | Jul/Aug 1943 | Sep/Oct 1941 (300) | Nov/Dec 1945 | 2 agreed end |"
  "| 2 | no game | - | - | - | - | - | - | - | - | - |"
  "| 3 | Jan/Feb 1940 | Mar/Apr 1941 | Mar/Apr 1941 | - | Nov/Dec 1942 | Nov/Dec 1942 | - | Mar/Apr 1941 (220) | Sep/Oct 1944 | 3 Allies have won |"
  "Of 3 seeds: Poland fell in 1939 in 1; France in 1940 in 1, by Jul/Aug 1940 in 1; Norway by the end of 1940 in 0; Russia went to war in 1941-1942 in 2; the USA was not at war before Sep/Oct 1941 in 2 and at war by the end of 1942 in 2; Italy did not surrender before 1942 in 2; the game lasted into 1944 or later in 2; the Axis won 0, the Allies 1, 1 ended agreed (level 2: 1, level 3: 1)."
)
failed=0
for line in "${expect[@]}"; do
  if ! grep -qxF -- "$line" <<<"$out"; then
    echo "missing: $line"
    failed=1
  fi
done
if ! cmp -s <(printf '%s\n' "$out") "$dir/table.md"; then
  echo "the table file differs from what was printed"
  failed=1
fi
if [ $failed = 1 ]; then
  echo "--- printed:"
  echo "$out"
  exit 1
fi
echo "milestones read as expected"
