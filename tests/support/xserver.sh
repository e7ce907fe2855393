# Sourced by the tests that run a program on an X server of their own.
#
# xvfb_prepare            skips the test (status 77) where Xvfb is missing;
#                         gives it a private folder ($work, removed at exit),
#                         configuration and pictures folder (what F12 writes).
# xserver_start [WxHxD] [Xvfb args...]
#                         starts a private Xvfb and exports DISPLAY for it.
#                         Xvfb picks a free display itself (-displayfd), so
#                         tests can start servers side by side without racing
#                         for a number. Sets XSERVER_PID. Stopped at exit.
# xserver_kill            kills the server at once (a display that is lost).
# xwm_start               starts a window manager (openbox) on $DISPLAY;
#                         skips the test where there is none. Sets XWM_PID.
#
# Each test runs its own server, so nothing here is shared between tests.
xvfb_prepare() {
  command -v Xvfb >/dev/null || { echo "Xvfb missing: skipped"; exit 77; }
  work=$(mktemp -d)
  _xserver_pids=()
  trap _xserver_cleanup EXIT
  export XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work/pictures
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# At exit nothing the test started may outlive it: a program still running
# (a test that failed half-way) goes first, then the servers.
_xserver_cleanup() {
  local pid
  for pid in $(jobs -p); do
    [[ " ${_xserver_pids[*]} " == *" $pid "* ]] || kill -KILL "$pid" 2>/dev/null
  done
  for pid in "${_xserver_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}

xserver_start() {
  local screen=${1:-1280x960x24}
  shift || true
  local ready=$work/xserver-ready.$RANDOM
  : >"$ready"
  # -displayfd writes the display number once the server accepts clients.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$ready" \
    >"$work/xserver.log" 2>&1 &
  XSERVER_PID=$!
  _xserver_pids+=("$XSERVER_PID")
  local number=
  for _ in $(seq 400); do
    number=$(tr -dc 0-9 <"$ready")
    [[ -n $number && $(wc -l <"$ready") -ge 1 ]] && break
    kill -0 "$XSERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z $number ]]; then
    echo "FAIL: Xvfb did not start:"
    cat "$work/xserver.log"
    exit 1
  fi
  export DISPLAY=:$number
}

xserver_kill() {
  kill -KILL "$XSERVER_PID" 2>/dev/null
  wait "$XSERVER_PID" 2>/dev/null
}

xwm_start() {
  command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  XWM_PID=$!
  _xserver_pids+=("$XWM_PID")
  # Ready once it owns the screen's window-manager selection.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "FAIL: openbox did not start:"
  cat "$work/wm.log"
  exit 1
}
