# shellcheck shell=bash
# Sourced after xserver.sh by the tests that run a program on a Wayland
# compositor of their own: Debian's weston, nested in the test's Xvfb
# through its X11 backend, which gives it a seat (the Xvfb's keyboard and
# pointer, so xdotool on $DISPLAY types into it), or on its headless
# backend, which offers none.
#
# weston_prepare          skips the test (status 77) where weston is missing.
# weston_start [headless] starts weston on the test's Xvfb (xserver_start
#                         first; not for headless), with its own runtime
#                         folder (mode 0700) and socket; sets WESTON_PID and
#                         WAYLAND_SOCKET_NAME. Its one output is the Xvfb's
#                         screen but a 16-pixel strip at the right (so a
#                         1296x1024 Xvfb gives a 1280 x 1024 output, at
#                         $weston_output), its desktop one plain colour
#                         ($weston_bg, "R,G,B" as ImageMagick prints it), no
#                         panel, never locked. Stopped at exit.
# weston_kill             kills the compositor at once.
# on_wayland CMD...       runs CMD as a Wayland client of that weston alone:
#                         WAYLAND_DISPLAY and SDL_VIDEODRIVER=wayland set,
#                         DISPLAY unset.
# desktop_pixels [BAND]   how many pixels of a band of the Xvfb's screen
#                         ("WxH+X+Y", weston's output by default) show the
#                         desktop's colour: none where a window is full screen.
weston_bg="0,128,64"
weston_output=

weston_prepare() {
  command -v weston >/dev/null || { echo "weston missing: skipped"; exit 77; }
}

# shellcheck disable=SC2154  # $work is xvfb_prepare's (xserver.sh, sourced first)
weston_start() {
  local backend=x11-backend.so
  [[ ${1:-} == headless ]] && backend=headless-backend.so
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
  WAYLAND_SOCKET_NAME=embrel-test-$$
  cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff008040
panel-position=none
locking=false
[input-method]
path=/bin/true
INI
  local size=() screen
  if [[ $backend == x11-backend.so ]]; then
    # The output leaves a strip of the Xvfb free at its right, where the
    # pointer waits until weston is up: its X11 backend gives its clients
    # the pointer only from the moment it enters the output's window.
    screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
    weston_output="$((${screen%x*} - 16))x${screen#*x}+0+0"
    size=("--width=$((${screen%x*} - 16))" "--height=${screen#*x}")
    xdotool mousemove "$((${screen%x*} - 8))" 0
  fi
  weston --config="$work/weston.ini" --backend="$backend" --socket="$WAYLAND_SOCKET_NAME" \
    --idle-time=0 "${size[@]}" >"$work/weston.log" 2>&1 &
  WESTON_PID=$!
  _xserver_pids+=("$WESTON_PID")
  # Ready once a client is answered: weston-info's round trip.
  for _ in $(seq 200); do
    if [[ -S $XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME ]] &&
      WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME weston-info >/dev/null 2>&1; then
      # The desktop drawn (its own client) before a test looks at it.
      [[ $backend == headless-backend.so ]] && return 0
      # Into the output, at its corner: the keyboard's focus follows.
      xdotool mousemove "${weston_output%%x*}" 0 mousemove "$((${weston_output%%x*} - 1))" 0
      for _ in $(seq 100); do
        (($(desktop_pixels 64x64+300+300) == 4096)) && return 0
        sleep 0.1
      done
    fi
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: weston did not start:"
  cat "$work/weston.log"
  exit 1
}

weston_kill() {
  kill -KILL "$WESTON_PID" 2>/dev/null
  wait "$WESTON_PID" 2>/dev/null
}

on_wayland() {
  env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SDL_VIDEODRIVER=wayland "$@"
}

desktop_pixels() {
  local band=${1:-$weston_output}
  xwd -root -silent | convert xwd:- -crop "$band" +repage -precision 12 -fill black \
    +opaque "rgb($weston_bg)" -fill white -opaque "rgb($weston_bg)" \
    -format '%[fx:round(mean * w * h)]' info:
}
