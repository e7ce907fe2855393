#!/usr/bin/env bash
# The screen going away under a recording run on its own X server: the
# server killed, the window destroyed by another client (xdotool
# windowclose), or closed through the window manager (openbox, asked by
# wmctrl, sends WM_DELETE_WINDOW as for its close button).
# The run must end by itself within a generous bound, with the status and
# the one line the case expects, bounded output and a valid recording.
#
# usage: lost_display_test.sh EMBREL CASE
#   CASE: killed-fullscreen killed-windowed destroyed-fullscreen
#         destroyed-windowed wmclose-fullscreen wmclose-windowed
set -u
embrel=$1 case=$2
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare identify wmctrl

how=${case%-*} mode=${case#*-}
args=()
[[ $mode == windowed ]] && args+=(--windowed)
xserver_start 1280x960x24
# A window manager where one takes part: the close goes through it, and a
# destroyed window is then a managed one.
[[ $how == wmclose || $case == destroyed-windowed ]] && xwm_start

"$embrel" "${args[@]}" --record "$work/run.gif" >"$work/out" 2>"$work/err" &
pid=$!
wait_window
# Once frames are being recorded the screen is set up: SDL may make the
# window anew for its renderer before that, and the old one would be the
# one destroyed.
for _ in $(seq 200); do
  [[ -n $(find "$work" -maxdepth 1 -name '.run.gif.*' -size +1k) ]] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before recording"
  sleep 0.1
done
sleep 1  # some frames into the recording
wid=$(embrel_window)
[[ -n $wid ]] || fail "the window titled '無題 - Embrel' went away"

case $how in
  killed) event="the server was killed" ;;
  destroyed) event="the window was destroyed" ;;
  wmclose) event="the window manager closed the window" ;;
esac
start=$(date +%s%N)
case $how in
  killed) xserver_kill ;;
  destroyed) xdotool windowclose "$wid" ;;
  wmclose) wmctrl -i -c "$wid" ;;
esac
for i in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  # A window the manager has not taken on yet ignores the request: ask again.
  if [[ $how == wmclose ]] && ((i % 20 == 0)); then
    wid=$(embrel_window)
    [[ -n $wid ]] && wmctrl -i -c "$wid" 2>/dev/null
  fi
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 20 s after $event (stderr: $(wc -c <"$work/err") bytes)"
wait "$pid"; status=$?
echo "ended $(( ($(date +%s%N) - start) / 1000000 )) ms after $event"

display=$DISPLAY
case $how in
  killed) want_status=1 want="embrel: the connection to the display $display was lost" ;;
  destroyed) want_status=1 want="embrel: the window on the display $display was destroyed by another program" ;;
  wmclose) want_status=0 want= ;;
esac
[[ $status == "$want_status" ]] || fail "exit status $status, expected $want_status"
[[ $(cat "$work/err") == "$want" ]] || fail "stderr is not the one expected line '$want'"
frames=$(gif_frames "$work/run.gif") || fail "the GIF was not finished (no trailer, or no frame decodes)"
[[ -z $(find "$work" -maxdepth 1 -name '.run.gif.*') ]] || fail "a temporary file is left"
echo "ok: $case: status $status, stderr as expected, a valid GIF of $frames frames"
