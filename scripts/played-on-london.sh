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
. "$(dirname "$0")/xplay-road.sh"
start_program "$game" /tmp/played-on-london.log
load_save "$save"
play_to_allied_janfeb_1940_2 || exit 1
echo "$title"
# The map at its home (Show > Show Map), no unit selected (a right click),
# then the hex 9/14 next to London, New, the placement dialog.
# The first click on the menu bar may only bring the main window forward.
click 57 28; xdotool key Escape; sleep 1; click 57 28; click 98 137; sleep 1
click 506 522 3; click 506 522; click 53 201; sleep 1
import -window root "$out"
