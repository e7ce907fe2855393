#!/usr/bin/env bash
# The real binary on a real X display (Xvfb) with the SDL host: it takes the
# screen, shows the flame, ends on Escape with status 0 and leaves no window.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24

"$embrel" >"$work/out" 2>"$work/err" &
pid=$!
wait_window
sleep 2  # let the flames rise
xwd -root -silent | convert xwd:- "$work/shot.png" || fail "no screenshot"
cp "$work/shot.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
read -r w h < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { split($2, a, "x"); print a[1], a[2] }')
[[ $w == 1280 && $h == 960 ]] || fail "the window is ${w}x${h}, not the whole 1280x960 screen"
# The bottom band (the seed row and the flames above it) is red to yellow.
read -r r g b < <(convert "$work/shot.png" -crop 1280x40+0+910 +repage \
  -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:)
awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r > 0.3 && r > g && r > b) }' \
  || fail "the bottom of the screen is not flame-coloured (mean r=$r g=$g b=$b)"
escape_ends_run
[[ -z $(embrel_window) ]] || fail "a window is left behind"
echo "ok: took the screen, showed flames, ended on Escape, left nothing"
