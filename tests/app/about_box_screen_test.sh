#!/usr/bin/env bash
# The about box on a real X display: it appears with its caption and texts,
# and Enter closes it.
set -u
probe=$1
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1024x768x24
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
"$probe" >"$work/out" 2>"$work/err" &
pid=$!
# SDL's box names itself only through _NET_WM_NAME, which xdotool's name
# search does not read; it is the one small window beside the frame.
find_box() {
  local w size
  for w in $(xdotool search --classname '.*' 2>/dev/null); do
    size=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ { print $2 }')
    [[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || continue
    ((BASH_REMATCH[1] < 400 && BASH_REMATCH[2] < 300 && BASH_REMATCH[1] > 50)) && { echo "$w"; return; }
  done
}
for _ in $(seq 100); do
  wid=$(find_box)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n ${wid:-} ]] || fail "no about box appeared"
sleep 0.5
xwd -root -silent | convert xwd:- "$work/about.png" || fail "no screenshot"
cp "$work/about.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --window "$wid" Return
xdotool key Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the box did not close on Enter"
wait "$pid" || fail "the probe failed: $(cat "$work/err")"
grep -q "about box closed" "$work/out" || fail "the box did not return"
echo "ok: the about box showed and closed on Enter"
