#!/usr/bin/env bash
# The exit order on the real sdl host: the screen is the DirectDraw
# object's until theDisplay releases it, after theApp's destructor. The
# probe (exit_order_probe.cpp) waits just before that last release, until
# SIGUSR1; there the screen must still be the program's, full screen with its last
# picture, though the frame window and theApp are gone. Then it goes on,
# gives the screen back and ends with status 0.
#
# usage: exit_order_screen_test.sh PROBE x11|wayland
set -u
probe=$1 display=$2
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$here/../support/xserver.sh"
# shellcheck source=SCRIPTDIR/../support/weston.sh
source "$here/../support/weston.sh"
xvfb_prepare convert compare xwd xwininfo
[[ $display == wayland ]] && weston_prepare
case=$display

# differing: how many pixels of the picture on the screen (2x, from y 32 on
# a 1280 x 1024 screen) differ from the frame PNG names.
differing() {
  xwd -root -silent | convert xwd:- -crop 1280x960+0+32 +repage -sample 50% "$work/shown.png"
  compare -metric AE "$work/shown.png" "$1" null: 2>&1 | cut -d' ' -f1
}

if [[ $display == x11 ]]; then
  xserver_start 1280x1024x24
  run=(env)
else
  xserver_start 1296x1024x24
  weston_start
  run=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SDL_VIDEODRIVER=wayland)
fi
EMBREL_EXIT_ORDER_WAIT=1 "${run[@]}" "$probe" --frames 90 >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 400); do
  grep -qF "exit order: waiting before the last release" "$work/err" && break
  kill -0 "$pid" 2>/dev/null || fail "the probe ended without waiting before the last release"
  sleep 0.05
done
grep -qF "waiting before the last release, the application object already destroyed" "$work/err" ||
  fail "theApp was not destroyed before the last release"
sleep 1  # what the host asked of its display before the wait has been done
if [[ $display == x11 ]]; then
  wid=$(embrel_window)
  [[ -n $wid ]] || fail "the screen's window went before theDisplay gave the screen back"
  geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  [[ $geometry == "0 0 1280 1024" ]] || fail "the window left full screen before the release: $geometry"
else
  shown=$(desktop_pixels)
  ((shown == 0)) || fail "$shown pixels of the desktop show before the release: the screen went back"
fi
# The last picture: the last frame of a headless run as long.
"$probe" --headless --frames 90 --record "$work/frame-%d.png" 2>"$work/headless.err" ||
  fail "the headless run: $(cat "$work/headless.err")"
off=$(differing "$work/frame-90.png")
((off == 0)) || fail "the screen does not show the last frame before the release ($off pixels differ)"
kill -USR1 "$pid"
status=0
wait "$pid" || status=$?
[[ $status == 0 ]] || fail "exit status $status"
grep -qF "exit order: the screen was given back with the application object already destroyed" \
  "$work/err" || fail "no word of the last release"
if [[ $display == x11 ]]; then
  [[ -z $(embrel_window) ]] || fail "the window is still there after the end"
else
  # All of it but the pointer, which weston draws over it.
  for _ in $(seq 100); do (($(desktop_pixels) >= 1280 * 1024 - 2000)) && break; sleep 0.1; done
  (($(desktop_pixels) >= 1280 * 1024 - 2000)) || fail "the desktop is not back after the end"
fi
echo "ok: $display: full screen with the last picture after theApp was destroyed, given back at the last release"
