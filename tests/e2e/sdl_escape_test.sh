#!/usr/bin/env bash
# Escape as GetAsyncKeyState reads it on a real X display: an instant tap
# (xdotool key: the press and the release back to back, as on-screen
# keyboards, remote desktops and automation tools send them) ends the run,
# whether the program asks sixty times a second or twice, where the tap
# starts and ends between two of its questions. Four tries of each, each a
# run of its own, and every one must end with status 0.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1024x768x24

runs=(
  "|sixty frames a second, full screen"
  "--windowed --max-fps 2|two frames a second, in a window"
)
for run in "${runs[@]}"; do
  IFS='|' read -r args what <<<"$run"
  case=$what
  for try in 1 2 3 4; do
    # shellcheck disable=SC2086
    "$embrel" $args >"$work/out" 2>"$work/err" &
    pid=$!
    wait_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 1  # well into its frames
    xdotool key Escape
    for _ in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "try $try: still running 20 s after a tap of Escape"
    status=0
    wait "$pid" || status=$?
    pid=
    [[ $status == 0 ]] || fail "try $try: exit status $status after a tap of Escape"
  done
  echo "ok: $what: a tap of Escape ended four runs out of four"
done
