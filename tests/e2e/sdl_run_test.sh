#!/usr/bin/env bash
# The real binary on a real X display (Xvfb) with the SDL host: it takes the
# screen, names its window in both of X11's name properties, shows the
# flame, ends on Escape with status 0 and leaves no window.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24

"$embrel" >"$work/out" 2>"$work/err" &
pid=$!
wait_window
# WM_NAME as compound text (never UTF-8 labelled as Latin-1), for whatever
# reads that one; _NET_WM_NAME as UTF-8.
want=$'WM_NAME(COMPOUND_TEXT) = "無題 - Embrel"\n_NET_WM_NAME(UTF8_STRING) = "無題 - Embrel"'
for _ in $(seq 50); do
  names=$(title_names "$wid")
  [[ $names == "$want" ]] && break
  sleep 0.1
done
[[ $names == "$want" ]] || fail "the window's names: $names"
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
echo "ok: took the screen, named its window in both properties, showed flames, ended on Escape, left nothing"
