#!/usr/bin/env bash
# played-on-london.sh: the picture of the placement by London in a game played on, on a real (virtual) X server
# with openbox. Loads a save of the Allies against the computer's Axis, ends the Allies' impulses and answers the
# dialogs of the sequence until the Allies' Jan/Feb 1940 impulse .2, then right clicks, clicks a hex next to
# London, "New" and shoots the placement dialog.
#
# usage: scripts/played-on-london.sh GAME_DIR SAVE OUT.png      (GAME_DIR: build/release/game)
# Needs Xvfb, openbox, xdotool, xwininfo and imagemagick (as ../shared/tools/xplay installs them).
set -u
[ $# -eq 3 ] || { sed -n '2,9p' "$0"; exit 2; }
game=$(readlink -f "$1"); save=$(readlink -f "$2"); out=$3
d=80; while xdpyinfo -display :$d >/dev/null 2>&1; do d=$((d+1)); done
Xvfb :$d -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
export DISPLAY=:$d
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wpid=$!
sleep 0.5
unset QT_QPA_PLATFORM
( cd "$game" && exec ./varnholt ) >/tmp/played-on-london.log 2>&1 & ppid=$!
trap 'kill $ppid $wpid $xpid 2>/dev/null; wait 2>/dev/null' EXIT
# A click at X,Y (button 1, or the third argument), then a second's pause.
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 1; }
# The windows shown now, a line each: "name" WIDTHxHEIGHT.
shown() {
  xwininfo -root -tree | grep -oE '^\s+0x[0-9a-f]+ "[^"]*"' | while read -r id name; do
    info=$(xwininfo -id "$id" 2>/dev/null)
    echo "$info" | grep -q 'IsViewable' || continue
    echo "$name $(echo "$info" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
  done
}
sleep 3
click 20 28; click 50 70; sleep 1
xdotool key ctrl+a; xdotool type --delay 20 "$save"; xdotool key Return; sleep 6
for _ in $(seq 150); do
  now=$(shown)
  title=$(echo "$now" | grep -m1 'Impulse \.' || true)
  [ -n "${TRACE:-}" ] && echo "$now" | tr '\n' '|' && echo
  if echo "$now" | grep -q '" 443x138$'; then
    # The message window: Continue of a question, or Close of a report (between Continue and Stop).
    click 348 299; click 457 299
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
  elif echo "$title" | grep -q 'Mar/Apr 1940'; then
    echo "the dice gave the Allies no impulse .2 in Jan/Feb 1940; run it again"; exit 1
  elif echo "$title" | grep -q '^"   ALLIED'; then
    click 53 100; sleep 1                # Impulse: the Allies' impulse ends
  else
    sleep 2                              # the computer plays
  fi
done
echo "$title"
# The map at its home (Show > Show Map), no unit selected (a right click),
# then the hex 9/14 next to London, New, the placement dialog.
# The first click on the menu bar may only bring the main window forward.
click 57 28; xdotool key Escape; sleep 1; click 57 28; click 98 137; sleep 1
click 506 522 3; click 506 522; click 53 201; sleep 1
import -window root "$out"
