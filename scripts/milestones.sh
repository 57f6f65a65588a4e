#!/usr/bin/env bash
# scripts/milestones.sh [--played DIR] SEED...: the computer plays Poland.sce
# against itself to the end of the game once per seed (a Release build, JOBS=N
# games side by side) and prints, per seed, the date of each milestone of the
# war: Poland falls, France falls (and whether Vichy was installed), Norway
# falls, the Low Countries fall, Russia and the USA are at war, Italy
# surrenders, Germany's high-water mark (the turn it controlled the most land
# hexes, and how many), the end of the game and its victory level; then how
# many seeds kept each date of the war's timetable and how the games ended.
#
# --played DIR reads games already played instead (DIR/seed-N/out.txt and
# DIR/seed-N/runtime/autoplay.log, the layout scripts/soak.sh leaves in
# build/soak). MILESTONES_TABLE=FILE also writes the table there (Markdown).
set -euo pipefail
cd "$(dirname "$0")/.."
played=""
if [ "${1:-}" = "--played" ]; then
  played="${2:-}"
  [ -n "$played" ] || { echo "usage: scripts/milestones.sh [--played DIR] SEED..." >&2; exit 2; }
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: scripts/milestones.sh [--played DIR] SEED..." >&2
  exit 2
fi
for seed in "$@"; do
  if ! [[ "$seed" =~ ^[0-9]+$ ]]; then
    echo "milestones: not a seed: $seed" >&2
    exit 2
  fi
done

if [ -z "$played" ]; then
  scripts/install-deps.sh
  cmake -S . -B build/milestones -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=ON >/dev/null
  cmake --build build/milestones -j"${JOBS:-$(nproc)}" --target autoplay scenario art >/dev/null
  game="$PWD/build/milestones/game"
  played="$PWD/build/milestones/games"
  rm -rf "$played"
  mkdir -p "$played"
  play_one() {
    local dir="$played/seed-$1"
    mkdir -p "$dir"
    (cd "$game" && QT_QPA_PLATFORM=offscreen ./autoplay Poland.sce --seed "$1" --out "$dir") \
      >"$dir/out.txt" 2>"$dir/err.txt" || echo "milestones: seed $1: $(head -1 "$dir/err.txt")" >&2
  }
  export -f play_one
  export played game
  printf '%s\n' "$@" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'play_one {}'
fi

# One seed's row: the turn log gives the alliances and the hexes of each turn,
# the end line of the output the end and its level.
row() {
  local seed=$1 dir="$played/seed-$1"
  local log="$dir/runtime/autoplay.log"
  if [ ! -f "$log" ]; then
    echo "$seed|no game|-|-|-|-|-|-|-|-|-|-"
    return
  fi
  local ended
  ended=$(grep '^ended: ' "$dir/out.txt" 2>/dev/null | tail -1 || true)
  tr -d '\r' <"$log" | awk -F'|' -v seed="$seed" -v ended="$ended" '
    function state(name,   i, parts) {
      for (i = 1; i <= n_nations; ++i) {
        split(nation_field[i], parts, " ")
        if (parts[1] == name) return parts[2]
      }
      return ""
    }
    function first(key, date) { if (!(key in when)) when[key] = date }
    {
      date = $1
      split($2, h, " ")                       # hexes Germany N Axis N Allied N
      if (h[3] + 0 > peak) { peak = h[3] + 0; peak_date = date }
      n_nations = split($3, nation_field, ",")
      if (state("Poland") == "conquered") first("poland", date)
      if (state("France") == "conquered") {
        first("france", date)
        if (!("vichy" in when) && state("Vichy") == "neutral") when["vichy"] = date
      }
      if (state("Norway") == "conquered") first("norway", date)
      if (state("Benelux") == "conquered") first("benelux", date)
      if (state("Russia") == "allied" || state("Russia") == "axis") first("russia", date)
      if (state("USA") == "allied" || state("USA") == "axis") first("usa", date)
      if (state("Italy") == "conquered" || state("Italy") == "allied") first("italy", date)
      if (state("Germany") == "conquered") first("germany", date)
    }
    END {
      france = ("france" in when) ? when["france"] ("vichy" in when ? " (Vichy)" : "") : "-"
      end_date = "-"; level = "-"
      if (ended != "") {
        end_date = ended; sub(/^ended: /, "", end_date); sub(/ level .*/, "", end_date)
        level = ended; sub(/.* level /, "", level); sub(/ after .*/, "", level)
      }
      printf "%s|%s|%s|%s|%s|%s|%s|%s|%s (%i)|%s|%s|%s\n", seed,
        ("poland" in when) ? when["poland"] : "-", france,
        ("norway" in when) ? when["norway"] : "-", ("benelux" in when) ? when["benelux"] : "-",
        ("russia" in when) ? when["russia"] : "-", ("usa" in when) ? when["usa"] : "-",
        ("italy" in when) ? when["italy"] : "-", peak_date, peak, end_date, level,
        ("germany" in when) ? when["germany"] : "-"
    }'
}

rows=""
for seed in "$@"; do rows+="$(row "$seed")"$'\n'; done

level_name() {
  case "$1" in
    0) echo "0 Axis has won" ;; 1) echo "1 Axis dictates" ;; 2) echo "2 agreed end" ;;
    3) echo "3 Allies have won" ;; 4) echo "4 Allies dictate" ;; 5) echo "5 not ended" ;; *) echo "$1" ;;
  esac
}

table="| seed | Poland falls | France falls | Norway falls | Low Countries fall | Russia at war | USA at war | Italy surrenders | Germany's peak (hexes) | end | victory level |
|---:|---|---|---|---|---|---|---|---|---|---|"
while IFS='|' read -r seed poland france norway benelux russia usa italy peak end level _germany; do
  [ -n "$seed" ] || continue
  table+="
| $seed | $poland | $france | $norway | $benelux | $russia | $usa | $italy | $peak | $end | $(level_name "$level") |"
done <<<"$rows"

# The goals of the war's timetable: how many seeds reached each.
summary=$(awk -F'|' '
  function year(d) { return match(d, /[0-9][0-9][0-9][0-9]/) ? substr(d, RSTART, 4) + 0 : 9999 }
  function order(d,   m) { m = index("Jan/FebMar/AprMay/JunJul/AugSep/OctNov/Dec", substr(d, 1, 7)); return year(d) * 100 + m }
  $1 != "" {
    ++seeds
    if ($2 == "no game") next
    if (year($2) == 1939) ++poland
    if (year($3) == 1940) ++france
    if (year($3) == 1940 && order($3) <= order("Jul/Aug 1940")) ++france_early
    if (year($4) <= 1940) ++norway
    if (year($6) == 1941 || year($6) == 1942) ++russia
    if ($7 == "-" || order($7) >= order("Sep/Oct 1941")) ++usa_late
    if (year($7) <= 1942) ++usa
    if ($8 == "-" || year($8) >= 1942) ++italy
    if (year($10) >= 1944 && year($10) != 9999) ++long
    if ($11 == 0 || $11 == 1) ++axis
    if ($11 == 2) ++agreed
    if ($11 == 3 || $11 == 4) ++allied
    if ($11 != "-") ++level[$11]
  }
  END {
    printf "Of %i seeds: Poland fell in 1939 in %i; France in 1940 in %i, by Jul/Aug 1940 in %i; Norway by the end of 1940 in %i; ", seeds, poland, france, france_early, norway
    printf "Russia went to war in 1941-1942 in %i; the USA was not at war before Sep/Oct 1941 in %i and at war by the end of 1942 in %i; ", russia, usa_late, usa
    printf "Italy did not surrender before 1942 in %i; the game lasted into 1944 or later in %i; the Axis won %i, the Allies %i, %i ended agreed (", italy, long, axis, allied, agreed
    sep = ""
    for (l = 0; l <= 5; ++l) if (level[l] > 0) { printf "%slevel %i: %i", sep, l, level[l]; sep = ", " }
    printf ").\n"
  }' <<<"$rows")

echo "$table"
echo
echo "$summary"
if [ -n "${MILESTONES_TABLE:-}" ]; then
  printf '%s\n\n%s\n' "$table" "$summary" >"$MILESTONES_TABLE"
fi
