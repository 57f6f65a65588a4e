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
d=80; while xdpyinfo -display :$d >/dev/null 2>&1; do d=$((d+1)); done
Xvfb :$d -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
export DISPLAY=:$d
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wpid=$!
sleep 0.5
unset QT_QPA_PLATFORM
rm -f "$game/runtime/ai_log.log"
( cd "$game" && exec ./varnholt ) >"$out/program.log" 2>&1 & ppid=$!
trap 'kill $ppid $wpid $xpid 2>/dev/null; wait 2>/dev/null' EXIT
n=0
shot() { n=$((n+1)); import -window root "$(printf '%s/%02d-%s.png' "$out" "$n" "$1")"; }
# A click at X,Y (button 1, or the third argument), then a second's pause.
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep "${4:-1}"; }
# The windows shown now, a line each: "name" WIDTHxHEIGHT+LEFT+TOP (the client area on the screen).
shown() {
  xwininfo -root -tree | grep -oE '^\s+0x[0-9a-f]+ "[^"]*"' | while read -r id name; do
    info=$(xwininfo -id "$id" 2>/dev/null)
    echo "$info" | grep -q 'IsViewable' || continue
    echo "$name $(echo "$info" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                                      /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}')"
  done
}
# Closes the shown window of the name by the close box of its title bar (openbox: at the right end, above the client).
close_window() {
  local g; g=$(shown | grep -m1 "^\"$1\" " | awk '{print $NF}') || return
  [ -n "$g" ] || { echo "no window \"$1\" to close"; return; }
  local w=${g%%x*} rest=${g#*x}; local x=${rest#*+}; x=${x%+*}; local y=${rest##*+}
  click $((x + w - 10)) $((y - 11))
}
# The name of the pointer's shape now: "left_ptr" for the arrow; the hourglass the game shows while it works has no
# name of its own.
pointer_shape() {
  python3 - <<'PY'
import ctypes, ctypes.util
x11 = ctypes.CDLL(ctypes.util.find_library("X11")); xf = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
class Image(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("w", ctypes.c_ushort), ("h", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort), ("serial", ctypes.c_ulong),
                ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]
x11.XOpenDisplay.restype = ctypes.c_void_p
xf.XFixesGetCursorImage.restype = ctypes.POINTER(Image); xf.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
d = x11.XOpenDisplay(None)
print((xf.XFixesGetCursorImage(d).contents.name or b"").decode() if d else "")
PY
}
# Waits until the game has done its work (the arrow three seconds running, at most ten minutes): at the start of the
# Allies' impulse the computer plays its Russia first, and the game takes no click on the map meanwhile.
wait_for_arrow() {
  local n=0 t=0
  xdotool mousemove 960 600
  while [ $n -lt 3 ] && [ $t -lt 600 ]; do
    if [ "$(pointer_shape)" = left_ptr ]; then n=$((n+1)); else n=0; fi
    sleep 1; t=$((t+1))
  done
}
sleep 3
if [ -n "$first" ]; then
  click 20 28; click 50 70; sleep 1                      # File > Load
  xdotool key ctrl+a; xdotool type --delay 20 "$first"; xdotool key Return; sleep 6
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
# "lit" when the darkest pixel of the caption of the main window's button at X,Y is black, "grey" when it is
# the grey of a disabled one.
button_state() {
  local f=${3:-}
  [ -n "$f" ] || { f=$out/.button.png; import -window root "$f"; }
  local m; m=$(convert "$f" -crop 40x14+$(($1 - 20))+$(($2 - 7)) -colorspace Gray -format '%[fx:minima]' info:)
  awk -v m="$m" 'BEGIN { print (m < 0.25 ? "lit" : "grey") }'
}
title=""
for _ in $(seq 600); do
  now=$(shown)
  title=$(echo "$now" | grep -m1 'Impulse \.' || true)
  [ -n "${TRACE:-}" ] && echo "$now" | tr '\n' '|' && echo
  if at=$(echo "$now" | grep -m1 -oE '" 443x138\+[0-9]+\+[0-9]+$'); then
    # The message window: Continue of a question, or Close of a report (between Continue and Stop).
    x=${at#*+}; x=${x%+*}; y=${at##*+}
    click $((x + 116)) $((y + 123)); click $((x + 225)) $((y + 123))
  elif at=$(echo "$now" | grep -m1 -oE '" 183x184\+[0-9]+\+[0-9]+$'); then
    x=${at#*+}; x=${x%+*}; y=${at##*+}
    click $((x + 133)) $((y + 140))      # the combat results window: Close
  elif echo "$now" | grep -q 'technological breakthrough!" '; then
    click 644 428                        # a development's page: Close
  elif echo "$now" | grep -q '^"Buy Units Form" '; then
    click 571 394                        # the purchase at the turn's start: Close, nothing bought
  elif echo "$now" | grep -q '^"Convoys" '; then
    click 579 334                        # the convoys at the turn's start: Close
  elif echo "$now" | grep -q '^"Bombing Results" '; then
    click 561 472                        # the bombing results: Close
  elif echo "$now" | grep -q '^"Join '; then
    click 725 504                        # a side's orders in a naval battle: Close, as they stand
  elif echo "$now" | grep -q 'Naval Battle'; then
    click 553 539; sleep 2               # the naval battle: Battle, round by round, then Exit
  elif echo "$now" | grep -q '^"Impulse" '; then
    click 61 131; sleep 1; click 142 131   # the impulse dialog: Roll, Close
  elif echo "$title" | grep -q '^"   ALLIED.*Jan/Feb 1940 *Impulse \.2"'; then
    break
  elif echo "$title" | grep -qE 'Mar/Apr 1940|Jan/Feb 1940 *Impulse \.[3-9]'; then
    echo "the dice gave the Allies no impulse .2 in Jan/Feb 1940; run it again"; shot missed; exit 1
  elif echo "$title" | grep -q '^"   ALLIED' || [ "$(button_state 53 100)" = lit ]; then
    click 53 100; sleep 1                # Impulse: the Allies' impulse ends, or the computer's begins
  else
    sleep 2                              # the computer plays
  fi
done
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
click 20 28; click 50 70; sleep 1
xdotool key ctrl+a; xdotool type --delay 20 "$out/played-on.vhx"; xdotool key Return; sleep 6
wait_for_arrow
for _ in 1 2; do click 524 1082; sleep 1; done
click_hexes "reloaded"
