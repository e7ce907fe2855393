#!/usr/bin/env bash
# The about box on a real X display with a window manager: it shows its
# caption, texts and OK button, and each way a user ends a dialog ends it:
# Enter, a click on OK, Escape and the close box (Alt+F4). The frame's about
# command shows it too.
set -u
probe=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1024x768x24
xwm_start

# SDL names its box only through _NET_WM_NAME, which xdotool's search does
# not read: the box is the managed window whose caption ends in "(Embrel)".
find_box() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -q '(Embrel)"$' && { echo $((w)); return; }
  done
}

# Starts the probe in MODE and waits for its box; sets pid and box.
open_box() {
  "$probe" "$1" >"$work/out" 2>"$work/err" &
  pid=$!
  wait_window find_box
  box=$wid
  sleep 0.3  # drawn
}

# The middle of the OK button, from the colour of a button's face.
ok_button_centre() {
  xwd -root -silent | convert xwd:- "$work/box.png"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  convert "$work/box.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    -fill black +opaque '#696663' -fill white -opaque '#696663' -trim \
    -format '%[fx:page.x + w / 2 + '"$X"'] %[fx:page.y + h / 2 + '"$Y"']' info:
}

# case NAME MODE ACTION EXPECTED-LINE
case_() {
  local name=$1 mode=$2 action=$3 want=$4
  open_box "$mode"
  # Under load a key can reach the box before it takes the focus; the
  # action is sent again while the box stays up.
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$box" 2>/dev/null
    case $action in
      enter) xdotool key --window "$box" Return ;;
      escape) xdotool key --window "$box" Escape ;;
      close) xdotool key alt+F4 ;;
      click)
        read -r cx cy < <(ok_button_centre)
        xdotool mousemove --sync "$cx" "$cy" click 1 ;;
    esac
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  if kill -0 "$pid" 2>/dev/null; then
    bad "$name: the box did not close"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return
  fi
  wait "$pid" || { bad "$name: the probe failed"; return; }
  if grep -qxF "$want" "$work/out"; then
    ok "$name"
  else
    bad "$name: said '$(cat "$work/out")', expected '$want'"
  fi
}

# The box itself, once: its texts on the screen.
open_box direct
xwd -root -silent | convert xwd:- "$work/about.png"
cp "$work/about.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
for _ in 1 2 3 4 5; do
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key --window "$box" Return
  for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null || break
done
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

case_ "the about command shows it and Enter ends it" command enter "about box closed"
case_ "Enter gives IDOK" direct enter "about box closed: 1"
case_ "a click on OK gives IDOK" direct click "about box closed: 1"
# SDL's box can report Escape only as a button's id: the one button, OK.
case_ "Escape ends it" direct escape "about box closed: 1"
case_ "the close box gives IDCANCEL" direct close "about box closed: 2"
script_end
