# shellcheck shell=bash
# Sourced after xserver.sh by the tests that run a program on sway, a
# tiling Wayland compositor (wlroots), of their own. sway refuses to run as
# root, so as root it runs as nobody (uid 65534), else as the test's user.
# Nested in the test's Xvfb through wlroots' X11 backend it has a seat with
# the Xvfb's keyboard and pointer (xdotool on $DISPLAY types into its
# focused window); headless its seat has no device at all (no keyboard nor
# pointer), and keys come from wtype's virtual keyboard instead.
#
# sway_prepare [TOOL...]  skips the test (status 77) where sway, swaymsg, jq
#                         or grim, or a TOOL it names, is missing (wtype, for
#                         the keys of a headless one).
# sway_start [headless]   starts sway on the test's Xvfb (xserver_start
#                         first; not for headless), with its own runtime
#                         folder (mode 0700, its user's) and config; sets
#                         SWAY_PID and WAYLAND_SOCKET_NAME, and exports
#                         SWAYSOCK (for swaymsg) and XDG_RUNTIME_DIR. Its one
#                         output is the Xvfb's screen but a 16-pixel strip at
#                         the right, as weston.sh's (headless: 1280 x 1024),
#                         at $sway_output, its desktop one plain colour
#                         ($sway_bg, "R,G,B" as ImageMagick prints it), no
#                         bar, no Xwayland. Windows are tiled as sway does
#                         unless they ask for a fixed size. Stopped at exit.
# sway_kill               kills the compositor at once.
# on_wayland CMD...       runs CMD as a Wayland client of that sway alone:
#                         WAYLAND_DISPLAY and SDL_VIDEODRIVER=wayland set,
#                         DISPLAY unset (as weston.sh's).
# sway_window             the program's window (app_id embrel), as sway lays
#                         it out: "LAYOUT MODE WxH", LAYOUT tiled or
#                         floating, MODE fullscreen or window, WxH what its
#                         client draws in. Nothing while there is none.
# sway_wait_window PATTERN WHAT
#                         until sway_window matches the glob PATTERN (20 s at
#                         most): sets $window; fails saying WHAT.
# sway_key KEY...         each KEY pressed and let go, in xdotool's words
#                         ("alt+Return", "F11"): by xdotool when nested, by
#                         wtype when headless, after a pause in which the
#                         client binds wtype's new keyboard (without it the
#                         keys come before the keyboard has entered the window,
#                         and are lost).
# sway_escape_ends_run [STATUS]
#                         Escape until the program ($pid) has ended, which
#                         must be with STATUS (0 by default): held down when
#                         nested (escape_ends_run), pressed every few seconds
#                         when headless.
# sway_shot FILE [BAND]   a screenshot of the output (grim), or of a band of
#                         it ("WxH+X+Y"), into the PNG FILE.
# sway_desktop_pixels [BAND]
#                         how many pixels of a band of the output (the whole
#                         output by default) show the desktop's colour: none
#                         where a window is full screen.
sway_bg="0,128,64"
sway_output=
_sway_headless=

sway_prepare() {
  local tool
  for tool in sway swaymsg jq grim "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
  done
  # The compositor's own folders, out of the test's (which only the test's
  # user may enter); removed at exit, after the compositor has gone.
  _sway_folders=$(mktemp -d)
  chmod 0755 "$_sway_folders"
  at_exit _sway_cleanup
}

_sway_cleanup() { rm -rf "$_sway_folders"; }

# shellcheck disable=SC2154  # $_xserver_pids is xserver.sh's (sourced first)
sway_start() {
  local as=() backend=() size=1280x1024 screen
  ((EUID == 0)) && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  _sway_headless=
  if [[ ${1:-} == headless ]]; then
    _sway_headless=1
    backend=(WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1)
  else
    screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
    size="$((${screen%x*} - 16))x${screen#*x}"
    backend=(WLR_BACKENDS=x11 "DISPLAY=$DISPLAY")
  fi
  sway_output="$size+0+0"
  local run
  run=$(mktemp -d "$_sway_folders/run.XXXXXX")
  ((EUID == 0)) && chown 65534:65534 "$run"
  chmod 0700 "$run"
  cat >"$_sway_folders/config.${run##*.}" <<CONFIG
output HEADLESS-1 mode $size
output X11-1 mode $size
output * bg #008040 solid_color
xwayland disable
CONFIG
  "${as[@]}" env -i "PATH=$PATH" "HOME=$run" "XDG_RUNTIME_DIR=$run" WLR_RENDERER=pixman \
    "${backend[@]}" sway -c "$_sway_folders/config.${run##*.}" >"$work/sway.log" 2>&1 &
  SWAY_PID=$!
  _xserver_pids+=("$SWAY_PID")
  export XDG_RUNTIME_DIR=$run
  local socket
  # Ready once it answers on both sockets and its desktop is drawn (by
  # swaybg, a client of its own).
  for _ in $(seq 400); do
    socket=$(find "$run" -maxdepth 1 -name 'wayland-*' -type s | head -n1)
    SWAYSOCK=$(find "$run" -maxdepth 1 -name 'sway-ipc.*.sock' -type s | head -n1)
    export SWAYSOCK
    if [[ -n $socket && -n $SWAYSOCK ]] && swaymsg -t get_outputs >/dev/null 2>&1; then
      WAYLAND_SOCKET_NAME=${socket##*/}
      (($(sway_desktop_pixels 64x64+300+300 2>/dev/null || echo 0) == 4096)) && return 0
    fi
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: sway did not start:"
  cat "$work/sway.log"
  exit 1
}

sway_kill() {
  kill -KILL "$SWAY_PID" 2>/dev/null
  wait "$SWAY_PID" 2>/dev/null
}

on_wayland() {
  env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SDL_VIDEODRIVER=wayland "$@"
}

sway_window() {
  WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME swaymsg -t get_tree 2>/dev/null | jq -r \
    'first(.. | objects | select(.app_id? == "embrel")) |
     "\(if .type == "floating_con" then "floating" else "tiled" end) \(if .fullscreen_mode == 0 then "window" else "fullscreen" end) \(.window_rect.width)x\(.window_rect.height)"'
}

sway_wait_window() {
  window=
  for _ in $(seq 200); do
    window=$(sway_window)
    # shellcheck disable=SC2053  # a glob, as said above
    [[ -n $window && $window == $1 ]] && return 0
    sleep 0.1
  done
  fail "$2: sway lays the window out as '$window', not '$1'"
}

sway_key() {
  local key
  for key in "$@"; do
    if [[ -z $_sway_headless ]]; then
      xdotool key "$key"
      continue
    fi
    local words=() mod
    IFS=+ read -ra words <<<"$key"
    local args=(-s 500)
    for mod in "${words[@]:0:${#words[@]}-1}"; do args+=(-M "$mod"); done
    args+=(-k "${words[-1]}")
    for mod in "${words[@]:0:${#words[@]}-1}"; do args+=(-m "$mod"); done
    WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME wtype "${args[@]}"
  done
}

# shellcheck disable=SC2154  # $pid is the test's, as said above
sway_escape_ends_run() {
  if [[ -z $_sway_headless ]]; then
    escape_ends_run "$@"
    return
  fi
  local i
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    ((i % 30 == 1)) && sway_key Escape
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 20 s after Escape"
  local status=0
  wait "$pid" || status=$?
  pid=
  [[ $status == "${1:-0}" ]] || fail "exit status $status after Escape"
}

sway_shot() {
  local band=() w h x y
  if [[ -n ${2:-} ]]; then
    IFS='x+' read -r w h x y <<<"$2"
    band=(-g "$x,$y ${w}x$h")
  fi
  WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME grim "${band[@]}" "$1"
}

sway_desktop_pixels() {
  local shot
  shot=$(mktemp "$work/sway-shot.XXXXXX")
  sway_shot "$shot" "${1:-$sway_output}" || { rm -f "$shot"; return 1; }
  convert "png:$shot" -precision 12 -fill black +opaque "rgb($sway_bg)" -fill white \
    -opaque "rgb($sway_bg)" -format '%[fx:round(mean * w * h)]' info:
  rm -f "$shot"
}
