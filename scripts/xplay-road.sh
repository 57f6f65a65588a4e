# xplay-road.sh: what the scripts that play the game on a real (virtual) X server with openbox share, sourced by
# them: the server, the window manager and the program started, clicks, the windows shown, the pointer's shape, the
# look of a main window's button, a File > Load, and the road of "Impulse" pressed with the dialogs of the sequence
# answered until the Allies' Jan/Feb 1940 impulse .2.
# Needs Xvfb, openbox, xdotool, xwininfo and imagemagick (as ../shared/tools/xplay installs them).

# Starts Xvfb on a free display, openbox and the program of GAME_DIR, its output to LOG; all end with the script.
start_program() {
  local game=$1 log=$2
  road_tmp=$(mktemp -d)
  local d=80; while xdpyinfo -display :$d >/dev/null 2>&1; do d=$((d+1)); done
  Xvfb :$d -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
  export DISPLAY=:$d
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 & wpid=$!
  sleep 0.5
  unset QT_QPA_PLATFORM
  ( cd "$game" && exec ./varnholt ) >"$log" 2>&1 & ppid=$!
  trap 'kill $ppid $wpid $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$road_tmp"' EXIT
  sleep 3
}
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
# "lit" when the darkest pixel of the caption of the main window's button at X,Y is black, "grey" when it is
# the grey of a disabled one; of the screen now, or of the shot FILE.
button_state() {
  local f=${3:-}
  [ -n "$f" ] || { f=$road_tmp/button.png; import -window root "$f"; }
  local m; m=$(convert "$f" -crop 40x14+$(($1 - 20))+$(($2 - 7)) -colorspace Gray -format '%[fx:minima]' info:)
  awk -v m="$m" 'BEGIN { print (m < 0.25 ? "lit" : "grey") }'
}
# File > Load of the save at PATH.
load_save() {
  click 20 28; click 50 70; sleep 1
  xdotool key ctrl+a; xdotool type --delay 20 "$1"; xdotool key Return; sleep 6
}
# "Impulse" pressed, and the dialogs of the sequence answered, until the Allies' Jan/Feb 1940 impulse .2; the main
# window's title is then in $title. Fails, saying so, when the dice gave the Allies no such impulse. TRACE=1 prints
# the windows shown at each step.
play_to_allied_janfeb_1940_2() {
  local now at x y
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
      echo "the dice gave the Allies no impulse .2 in Jan/Feb 1940; run it again"; return 1
    elif echo "$title" | grep -q '^"   ALLIED' || [ "$(button_state 53 100)" = lit ]; then
      click 53 100; sleep 1                # Impulse: the Allies' impulse ends, or the computer's begins
    else
      sleep 2                              # the computer plays
    fi
  done
}
