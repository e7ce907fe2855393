#!/usr/bin/env bash
# Escape as GetAsyncKeyState reads it on a real X display: at two frames a
# second the program asks twice a second whether Escape is down; a tap that
# starts and ends between two of those questions is not "down" when asked,
# so the run goes on. A held key ends it.
set -u
embrel=$1
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1024x768x24

"$embrel" --windowed --max-fps 2 >"$work/out" 2>"$work/err" &
pid=$!
wait_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
# Press and release back to back: both land between two queries.
for _ in 1 2 3; do
  xdotool keydown --delay 0 Escape keyup --delay 0 Escape
  sleep 0.7
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "a tap between two queries ended the run"
escape_ends_run
echo "ok: taps between two queries left the run going; a held Escape ended it"
