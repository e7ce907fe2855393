# shellcheck shell=bash
# Sourced by the tests that run a program on an X server of their own; it
# sources script.sh (ok, bad, fail, check, script_end, at_exit) for them.
#
# xvfb_prepare [TOOL...]  skips the test (status 77) where Xvfb, or a TOOL it
#                         names, is missing; gives it script.sh's private
#                         folder ($work, removed at exit) and configuration,
#                         pictures and videos folders of its own (what F12
#                         and Shift+F12 write), never the home's, and no
#                         D-Bus session.
# xserver_start [WxHxD] [Xvfb args...]
#                         starts a private Xvfb and exports DISPLAY for it.
#                         Xvfb picks a free display itself (-displayfd), so
#                         tests can start servers side by side without racing
#                         for a number. Sets XSERVER_PID. Stopped at exit.
# xvnc_start [WxH]        the same with TigerVNC's X server (24 bits, no VNC
#                         port), whose RandR changes the screen's size among
#                         its modes and switches its output off, where
#                         Xvfb's has one mode; skips the test without it.
# xserver_kill            kills the server at once (a display that is lost).
# xwm_start               starts a window manager (openbox) on $DISPLAY;
#                         skips the test where there is none. Sets XWM_PID.
# embrel_window           the id of the program's window ('無題 - Embrel'),
#                         looked up anew: SDL may make it again for its
#                         renderer. Nothing when there is none.
# title_names WID         the title in WID's two name properties, WM_NAME
#                         and _NET_WM_NAME, as xprop reads them in a UTF-8
#                         locale, one line each.
# wait_window [FIND...]   until the program ($pid) shows its window, which
#                         FIND prints (embrel_window by default): sets $wid.
#                         Fails after 20 s, or when the program has ended.
# hold_escape UNTIL...    holds Escape down until the command UNTIL succeeds
#                         (20 s at most), then lets it go; fails (status 1)
#                         when UNTIL never did. A person's press, held for a
#                         while; that an instant tap ends a run too is
#                         sdl_escape_test.sh's to show.
# escape_ends_run [STATUS [AFTER]]
#                         Escape on the program's window, held until the
#                         program ($pid) has ended, which must be with STATUS
#                         (0 by default; AFTER says what came before it).
#                         (On Wayland, where the X server holds no window of
#                         the program's, it goes to the window that has the
#                         focus: weston's.)
# wait_line TEXT          until a line of stderr ($work/err) holds TEXT (20 s
#                         at most, less when the program $pid ends); fails
#                         when none does.
# count TEXT              how many lines of stderr hold TEXT.
# headless_frame_is SHOT N
#                         SHOT (a PNG) is frame N of a headless run of
#                         $embrel, value for value, as $png_match compares;
#                         fails when it is not.
# gif_frames FILE         the frames of FILE, a GIF that was finished (its
#                         trailer there, its frames decoding); fails (status
#                         1, nothing printed) when it was not.
#
# At exit nothing the test started outlives it, so a test that fails
# half-way need not stop its programs itself. Each test runs its own
# server, so nothing here is shared between tests.

# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "${BASH_SOURCE[0]}")/script.sh"

xvfb_prepare() {
  script_prepare Xvfb "$@"
  _xserver_pids=()
  at_exit _xserver_cleanup
  export XDG_PICTURES_DIR=$work/pictures XDG_VIDEOS_DIR=$work/videos
  # No session bus, the user's or a new one: where dbus-x11 is installed,
  # SDL's first call would start one for the test's display and note it
  # in the home (~/.dbus/session-bus).
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
}

# At exit nothing the test started may outlive it: a program still running
# (a test that failed half-way) goes first, then the servers, before
# script.sh removes the test's folder.
_xserver_cleanup() {
  local pid
  for pid in $(jobs -p); do
    [[ " ${_xserver_pids[*]} " == *" $pid "* ]] || kill -KILL "$pid" 2>/dev/null
  done
  # A stopped one (a frozen window manager) goes on to see the signal.
  for pid in "${_xserver_pids[@]}"; do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null; done
  wait 2>/dev/null
}

xserver_start() {
  local screen=${1:-1280x960x24}
  shift || true
  _xserver_run Xvfb -screen 0 "$screen" -noreset "$@"
}

xvnc_start() {
  command -v Xtigervnc >/dev/null || { echo "Xtigervnc (tigervnc-standalone-server) missing: skipped"; exit 77; }
  # No VNC port: nothing but the test's clients reach it.
  _xserver_run Xtigervnc -geometry "${1:-1280x1024}" -depth 24 -SecurityTypes None -rfbport -1 -noreset
}

# _xserver_run SERVER ARGS...: the server, on a display it picks itself.
_xserver_run() {
  local ready=$work/xserver-ready.$RANDOM
  : >"$ready"
  # -displayfd writes the display number once the server accepts clients.
  "$@" -displayfd 3 -nolisten tcp 3>"$ready" >"$work/xserver.log" 2>&1 &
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
    echo "FAIL: $1 did not start:"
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

embrel_window() {
  xdotool search --name ' - Embrel$' 2>/dev/null | head -n1
}

title_names() {
  LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME _NET_WM_NAME
}

wait_window() {
  local what="no window titled '無題 - Embrel' appeared"
  if (($# == 0)); then set -- embrel_window; else what="$* found no window"; fi
  wid=
  for _ in $(seq 200); do
    wid=$("$@")
    [[ -n $wid ]] && return 0
    kill -0 "$pid" 2>/dev/null || fail "$what: the program ended"
    sleep 0.1
  done
  fail "$what within 20 s"
}

hold_escape() {
  local held=1
  xdotool keydown Escape
  for _ in $(seq 200); do
    "$@" && { held=0; break; }
    sleep 0.1
  done
  xdotool keyup Escape
  return "$held"
}

_exited() { ! kill -0 "$1" 2>/dev/null; }

escape_ends_run() {
  wid=$(embrel_window)
  [[ -n $wid ]] && xdotool windowfocus --sync "$wid" 2>/dev/null
  hold_escape _exited "$pid" || fail "still running 20 s after Escape went down"
  local status=0
  wait "$pid" || status=$?
  pid=
  [[ $status == "${1:-0}" ]] || fail "exit status $status after ${2:-Escape}"
}

wait_line() {
  for _ in $(seq 200); do
    grep -qF -- "$1" "$work/err" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no line '$1' on stderr"
}

count() { grep -cF -- "$1" "$work/err"; }

# shellcheck disable=SC2154  # $embrel and $png_match are the test's own, as said above
headless_frame_is() {
  rm -rf "$work/headless"
  mkdir -p "$work/headless"
  "$embrel" --headless --frames "$2" --record "$work/headless/f-%05d.png" 2>"$work/headless.err" ||
    fail "the headless run: $(cat "$work/headless.err")"
  "$png_match" "$1" "$(printf '%s/headless/f-%05d.png' "$work" "$2")" >/dev/null ||
    fail "$1 is not the headless run's frame $2"
}

gif_frames() {
  local frames
  [[ $(tail -c 1 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ') == 3b ]] || return 1
  frames=$(identify -regard-warnings -format '%n\n' "$1" 2>/dev/null | head -n1)
  ((${frames:-0} >= 1)) || return 1
  echo "$frames"
}
