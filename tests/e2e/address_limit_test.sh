#!/usr/bin/env bash
# A run under an address-space limit (ulimit -v), where OpenGL's software
# driver cannot run: on X11 the picture goes into the window's own surface
# (no OpenGL renderer, no OpenGL window), in a window of ours, full screen
# or a lent window, and the run ends as any other (on a 16-bit screen,
# whose surface the host's rows do not write, SDL's software renderer draws
# into it); on Wayland, which has no such surface, one line says why and
# the run ends with status 1.
# usage: address_limit_test.sh EMBREL CASE
#   CASE: windowed fullscreen root windowed-16bit wayland
set -u
embrel=$1 case=$2
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare xwd convert
limit=1000000  # KiB: far below what llvmpipe reserves, far above what the run needs

depth=24
[[ $case == *-16bit ]] && depth=16
xserver_start 1280x960x$depth

# Whether the bottom of the picture (W x H at X,Y in a picture) is the
# flame's red to yellow.
flame_at() {  # picture W H X Y
  local r g b
  read -r r g b < <(convert "$1" -crop "$2x$(($3 / 12))+$4+$(($5 + $3 - $3 / 12))" +repage \
    -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:)
  awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r > 0.3 && r > g && r > b) }'
}
# Waits until what `shoot` shows has the flame at W x H+X+Y.
shows_flame() {  # W H X Y SHOOT...
  local w=$1 h=$2 x=$3 y=$4
  shift 4
  for _ in $(seq 100); do
    "$@" 2>/dev/null | convert xwd:- "$work/shot.png" 2>/dev/null &&
      flame_at "$work/shot.png" "$w" "$h" "$x" "$y" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

if [[ $case == wayland ]]; then
  command -v weston >/dev/null || { echo "weston missing: skipped"; exit 77; }
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  socket=embrel-limit-$$
  weston --backend=x11-backend.so --socket="$socket" --idle-time=0 --width=1024 --height=768 \
    >"$work/weston.log" 2>&1 &
  _xserver_pids+=($!)
  for _ in $(seq 200); do [[ -S $XDG_RUNTIME_DIR/$socket ]] && break; sleep 0.1; done
  [[ -S $XDG_RUNTIME_DIR/$socket ]] || { cat "$work/weston.log"; fail "weston did not start"; }
  (ulimit -v "$limit" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland \
    timeout -s KILL 60 "$embrel" --frames 60) >"$work/out" 2>"$work/err"
  status=$?
  want="embrel: the address space is limited (ulimit -v), where OpenGL cannot run, and without"
  want+=" OpenGL SDL's wayland driver gives no window surface the host can draw into; run"
  want+=" without the limit"
  [[ $status == 1 ]] || fail "exit status $status under ulimit -v $limit on Wayland"
  [[ $(cat "$work/err") == "$want" ]] || fail "stderr is not the one line '$want'"
  echo "ok: $case: under ulimit -v $limit on Wayland, one line and status 1"
  exit 0
fi

report="scan-out: software, the host's"
case $case in
  windowed) args=(--windowed) ;;
  windowed-16bit) args=(--windowed) report="scan-out: texture, scaled by the renderer software" ;;
  fullscreen) args=() ;;
  root) args=(--root) ;;
  *) fail "no case $case" ;;
esac
# Long enough to be looked at, short enough to end by itself.
(ulimit -v "$limit" && exec "$embrel" "${args[@]}" --frames 600 --stats) >"$work/out" 2>"$work/err" &
pid=$!
if [[ $case == root ]]; then
  shows_flame 1280 960 0 0 xwd -root -silent || fail "no flame on the root window"
else
  wait_window
  read -r w h < <(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  # The picture fills the window's height or width, centred.
  if ((w * 480 <= h * 640)); then pw=$w ph=$((w * 480 / 640)); else ph=$h pw=$((h * 640 / 480)); fi
  shows_flame "$pw" "$ph" $(((w - pw) / 2)) $(((h - ph) / 2)) xwd -id "$wid" -silent ||
    fail "no flame in the ${w}x$h window"
fi
cp "$work/shot.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
vm=$(awk '/^VmPeak:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 60 s after it started"
wait "$pid"
status=$?
[[ $status == 0 ]] || fail "exit status $status under ulimit -v $limit"
grep -v '^  \|frames/s' "$work/err" | grep . && fail "said more than its statistics"
grep -qF "$report" "$work/err" && grep -qF "as the address space is limited" "$work/err" ||
  fail "--stats does not say '$report', chosen for the limit"
echo "ok: $case: under ulimit -v $limit the flame in the window's own surface (peak ${vm:-?} KiB), status 0"
