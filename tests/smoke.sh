#!/usr/bin/env bash
# Starts the built game headless, checks that it is still running after two
# seconds (it waits for the player), then ends it.
set -u
exe="$1"
QT_QPA_PLATFORM=offscreen "$exe" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "varnholt ended by itself within two seconds (exit code $?)"
  exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null
echo "varnholt kept running until it was ended"
exit 0
