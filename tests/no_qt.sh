#!/bin/sh
# Fails when the program links a Qt library: the model, the rules, the
# headless game and their tests stand without the window system.
set -u
libs=$(ldd "$1") || exit 2
if printf '%s\n' "$libs" | grep -i 'libqt'; then
  echo "$1 links Qt"
  exit 1
fi
exit 0
