#!/usr/bin/env bash
# played-on-new.sh: the player's road to the placement by London and Paris in a game started with File > New in a
# program that was used before, on a real (virtual) X server with openbox. Starts the program; optionally loads a
# save and opens Info > Status (a power's statistics) and Info > Weather; then File > New (Poland), the Game Menu's
# AXIS computer and ALLIED human, and "Impulse" pressed with the dialogs of the sequence answered until the Allies'
# Jan/Feb 1940 impulse .2. There it clicks the free hexes 9/14 and 8/16 by London and 9/20, 10/21, 5/21 and 6/19 in
# France, says for each whether "New" is lit, shoots the screen after each click, saves the game, loads that save
# in the same program and clicks the hexes again ("reloaded: hex ...").
#
# usage: scripts/played-on-new.sh GAME_DIR OUT_DIR [SAVE_TO_LOAD_FIRST]     (GAME_DIR: a folder with varnholt,
#        Poland.sce and bmp/, as build/release/game)
# Prints "hex C/R: New lit" or "hex C/R: New grey" a line each; OUT_DIR gets the shots, the program's output, the
# game's runtime/ai_log.log and the save played-on.vhx.
# Needs Xvfb, openbox, xdotool, xwininfo and imagemagick (as ../shared/tools/xplay installs them).
set -u
[ $# -ge 2 ] || { sed -n '2,14p' "$0"; exit 2; }
game=$(readlink -f "$1"); out=$(readlink -f "$2"); first=${3:+$(readlink -f "$3")}
mkdir -p "$out"
. "$(dirname "$0")/xplay-road.sh"
rm -f "$game/runtime/ai_log.log"
start_program "$game" "$out/program.log"
n=0
shot() { n=$((n+1)); import -window root "$(printf '%s/%02d-%s.png' "$out" "$n" "$1")"; }
if [ -n "$first" ]; then
  load_save "$first"                                     # File > Load
  click 53 372                                           # Info
  click 190 120 1 2                                      # Status: the production overview
  click 249 413 1 2                                      # Axis: the power's statistics
  shot status; shown > "$out/windows-status.txt"
  # The power's statistics, then the overview, by their close boxes.
  close_window "$(shown | grep -m1 -oE '^"[^"]* - Stats"' | tr -d '"')"
  close_window Production
  click 279 184 1 2                                      # Weather
  shot weather
  xdotool key Escape; sleep 1
  click 234 252                                          # the information window: Close
fi
click 20 28; click 50 50; sleep 8                        # File > New (Poland)
click 53 66 1 2                                          # Menu: the game menu
click 90 216; click 90 252; shot game-menu               # AXIS computer, ALLIED human
click 90 72                                              # GAME: Continue
play_to_allied_janfeb_1940_2 || { shot missed; exit 1; }
# The hex's middle on the screen at the map's home.
hex_x() { echo $((146 + 40 * $1 + 20 * ($2 % 2))); }
hex_y() { echo $((40 * $2 - 38)); }
# Clicks each hex and says whether "New" is lit; TAG begins the shots' names.
click_hexes() {
  local tag=$1 first_click=1 hex c r x y f
  for hex in 9/14 8/16 9/20 10/21 5/21 6/19; do
    c=${hex%/*}; r=${hex#*/}
    x=$(hex_x "$c" "$r"); y=$(hex_y "$c" "$r")
    [ $first_click = 1 ] && { click "$x" "$y" 3; first_click=0; }
    click "$x" "$y"
    n=$((n+1)); f=$(printf '%s/%02d-%shex-%s-%s.png' "$out" "$n" "$tag" "$c" "$r"); import -window root "$f"
    echo "${tag:+$tag: }hex $hex: New $(button_state 53 201 "$f")"
    # The information panel's description of the clicked hex, beside the shot.
    convert "$f" -crop 210x100+244+1050 "${f%.png}-panel.png"
    if [ "$(button_state 53 201 "$f")" = grey ]; then
      click 53 201 1 2                    # "New" pressed all the same: a grey button opens nothing
      n=$((n+1)); import -window root "$(printf '%s/%02d-%snew-pressed-%s-%s.png' "$out" "$n" "$tag" "$c" "$r")"
      xdotool key Escape; sleep 1
    fi
  done
}
echo "$title"
# EARLY=1: the hexes clicked first at once, while the computer may still be playing (the clicks the game drops).
[ -n "${EARLY:-}" ] && { for _ in 1 2; do click 524 1082; sleep 1; done; click_hexes "early"; }
wait_for_arrow
# The map at its home, centred on 19/14 by a click on that hex of the information panel's minimap (3 x 2
# pixels a hex from its corner at 466,1053; the first click may only bring the panel forward), no unit
# selected (a right click on the first hex), then each hex.
for _ in 1 2; do click 524 1082; sleep 1; done
shot map-at-home
click_hexes ""
cp "$game/runtime/ai_log.log" "$out/" 2>/dev/null
# File > Save as played-on.vhx in the save folder.
click 20 28; click 50 90; sleep 1
xdotool key ctrl+a; xdotool type --delay 20 "$out/played-on.vhx"; xdotool key Return; sleep 3
shot saved
# File > Load of that save in the same program, then the hexes again.
load_save "$out/played-on.vhx"
wait_for_arrow
for _ in 1 2; do click 524 1082; sleep 1; done
click_hexes "reloaded"
