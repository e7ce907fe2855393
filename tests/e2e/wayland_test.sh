#!/usr/bin/env bash
# The real binary on Wayland, as a user of a Wayland session meets it: a
# weston of its own per case (nested in the case's own Xvfb, which gives it
# a seat; xdotool on that Xvfb types into weston), WAYLAND_DISPLAY set and
# DISPLAY not, SDL's Wayland driver.
#
# usage: wayland_test.sh EMBREL CASE PNG_MATCH
#   CASE: fullscreen  a plain run covers the whole output, the hint below the
#                     picture; a held Escape ends it (status 0)
#         windowed    --windowed is a window, at the size host.ini remembers,
#                     which it keeps; its place is left as it was
#         switch      Alt+Enter and F11 switch to a window and back
#         screenshot  F12 writes an indexed PNG equal to a frame of the run
#                     and of a headless run
#         video       Shift+F12 twice writes a playable video (ffprobe);
#                     skipped while the build has no .mp4 recorder
#         record      --record on screen writes the frames a headless run
#                     writes, file for file
#         monitors    --monitor list names weston's outputs, one and two
#         killed      the compositor killed under --record x.gif: one line
#                     naming the Wayland display, status 1, the GIF finished
#         closed      the window closed by the user (the decoration's close
#                     button): an ordinary end, status 0, nothing said
#         noseat      a compositor without a seat (weston's headless
#                     backend): one line and status 1, --check-display the
#                     same; with DISPLAY set too, X11 instead
#         held        an Escape held down before the start ends the run
#                     within its first frames (the window has the keyboard
#                     only once its first frame is shown), autorepeat off
#         both        DISPLAY and WAYLAND_DISPLAY both set: SDL's default (X11)
#                     stays, SDL_VIDEODRIVER=wayland picks Wayland (--stats)
set -u
embrel=$1 case=$2 png_match=$3
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$here/../support/xserver.sh"
# shellcheck source=SCRIPTDIR/../support/weston.sh
source "$here/../support/weston.sh"
xvfb_prepare convert xwd xdpyinfo
weston_prepare
ini=$XDG_CONFIG_HOME/Embrel/host.ini
shots=$XDG_PICTURES_DIR/Embrel
pid=
full=$((1280 * 1024))

# start [ARGS...]: the program on weston in the background, stderr to
# $work/err, until its first picture covers a part of the desktop (a
# 640 x 480 window's worth at least).
start() {
  on_wayland "$embrel" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  wait_covered $((full - 640 * 480)) "the program's window"
}

# wait_covered PIXELS WHAT: until at most PIXELS of the desktop show
# (twenty seconds).
wait_covered() {
  local shown=
  for _ in $(seq 100); do
    shown=$(desktop_pixels)
    ((shown <= $1)) && return 0
    [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null && fail "$2: the program ended"
    sleep 0.2
  done
  fail "$2: $shown pixels of the desktop still show, more than $1"
}

# wait_shown LEAST WHAT: until at least LEAST pixels of the desktop show.
wait_shown() {
  local shown=
  for _ in $(seq 100); do
    shown=$(desktop_pixels)
    ((shown >= $1)) && return 0
    sleep 0.2
  done
  fail "$2: only $shown pixels of the desktop show, not $1"
}

# close_button: a click on the close button at the right end of the
# window's title bar (drawn by libdecor's plugin). What is not the desktop
# is the window, its title bar and their shadow, 18 pixels wide all round
# where the output shows it (and the pointer, at the output's top right
# corner, painted over).
close_button() {
  local w h x y
  read -r w h x y < <(xwd -root -silent | convert xwd:- -crop "$weston_output" +repage \
    -fill "rgb($weston_bg)" -draw "rectangle 1240,0 1280,40" -fill black +opaque "rgb($weston_bg)" \
    -fill white -opaque "rgb($weston_bg)" -negate -trim -format '%w %h %X %Y' info:)
  # Weston may place the window so that its shadow leaves the output on one
  # side: the window (640 x 480 and a title bar of 24) is then measured from
  # the other.
  local right=$((x + w - 18)) top=$((y + h - 18 - 24 - 480))
  ((x + w >= 1280)) && right=$((x + 18 + 640))
  ((y + h >= 1024)) && top=$((y + 18))
  bx=$((right - 16)) by=$((top + 12))
  # Out of the output and into it again first: weston's X11 backend gives
  # the pointer to its clients from its entry into the output's window.
  xdotool mousemove 1288 "$by" sleep 0.1 mousemove "$bx" "$by" sleep 0.1 \
    mousemove "$((bx + 1))" "$by" sleep 0.1 click 1
}

# white BAND: how many white pixels a band of the screen has.
white() {
  xwd -root -silent | convert xwd:- -crop "$1" +repage -fx 'r==1 && g==1 && b==1 ? 1 : 0' \
    -format '%[fx:round(mean * w * h)]' info:
}

case $case in
  fullscreen)
    xserver_start 1296x1024x24
    weston_start
    start
    # Nothing of the desktop: the picture and its black border over all of it.
    wait_covered 0 "full screen"
    # The hint, in the border below the picture (2x: 1280 x 960 from y 32).
    lit=$(white 1280x32+0+992)
    ((lit > 200)) || fail "no hint in the border below the picture ($lit white pixels)"
    escape_ends_run
    grep -qF "Escape" "$work/err" && fail "the hint went to stderr without a terminal"
    [[ ! -s $work/err ]] || fail "stderr is not empty"
    echo "ok: full screen over the whole output, the hint below the picture, Escape held ends it"
    ;;

  held)
    xserver_start 1296x1024x24
    weston_start
    xset r off
    mkdir -p "$work/rec"
    xdotool keydown Escape
    # A bound of its own: a run that never sees the key ends anyway.
    on_wayland "$embrel" --frames 300 --record "$work/rec/f-%05d.png" >"$work/out" 2>"$work/err"
    status=$?
    xdotool keyup Escape
    ((status == 0)) || fail "exit status $status"
    frames=$(ls "$work/rec" | wc -l)
    ((frames < 300)) || fail "the held Escape never read as down: $frames frames"
    echo "ok: an Escape held before the start ends the run after $frames frames"
    ;;

  windowed)
    xserver_start 1296x1024x24
    weston_start
    mkdir -p "${ini%/*}"
    printf '[Window]\nX=100\nY=50\nWidth=800\nHeight=600\n' >"$ini"
    start --windowed --stats
    # A window of 800 x 600 (and its decoration): most of the desktop shows.
    wait_covered $((full - 800 * 600)) "a window at the remembered size"
    shown=$(desktop_pixels)
    ((shown >= full - 800 * 600 - 120000)) || fail "$((full - shown)) pixels covered: more than an 800 x 600 window"
    escape_ends_run
    grep -qF "video driver: wayland on the Wayland display $WAYLAND_SOCKET_NAME" "$work/err" ||
      fail "--stats does not name Wayland's driver"
    for want in X=100 Y=50 Width=800 Height=600; do
      grep -qx "$want" "$ini" || fail "host.ini lost $want: $(cat "$ini")"
    done
    echo "ok: --windowed opens at the remembered 800 x 600, keeps it, and leaves the place as it was"
    ;;

  switch)
    xserver_start 1296x1024x24
    weston_start
    start
    wait_covered 0 "at the start"
    for k in alt+Return F11; do
      xdotool key "$k"
      wait_shown $((full - 640 * 480 - 120000)) "a window after $k"
      xdotool key "$k"
      wait_covered 0 "full screen after $k again"
    done
    escape_ends_run
    echo "ok: Alt+Enter and F11 switch to a window and back to full screen"
    ;;

  screenshot)
    xserver_start 1296x1024x24
    weston_start
    mkdir -p "$work/rec"
    start --max-fps 30 --record "$work/rec/f-%05d.png"
    sleep 1
    xdotool key F12
    wait_line "embrel: saved the screenshot "
    escape_ends_run
    shot=$(sed -n 's/^embrel: saved the screenshot //p' "$work/err")
    [[ -f $shot && ${shot%/*} == "$shots" ]] || fail "no screenshot at '$shot'"
    frame=$("$png_match" "$shot" "$work/rec"/f-*.png) || fail "the screenshot: $frame"
    n=$((10#$(basename "$frame" .png | tr -dc 0-9)))
    headless_frame_is "$shot" "$n"
    echo "ok: F12 wrote $shot, frame $n of the run and of a headless run, value for value"
    ;;

  video)
    xserver_start 1296x1024x24
    weston_start
    start --max-fps 30
    sleep 1
    xdotool key shift+F12
    for _ in $(seq 100); do grep -qE 'recording a video to|not available' "$work/err" && break; sleep 0.1; done
    if grep -qF "video recording is not available in this build" "$work/err"; then
      escape_ends_run
      echo "skipped: this build has no .mp4 recorder"
      exit 77
    fi
    command -v ffprobe >/dev/null || { escape_ends_run; echo "ffprobe missing: skipped"; exit 77; }
    wait_line "embrel: recording a video to "
    path=$(sed -n 's/^embrel: recording a video to \(.*\); Shift+F12 stops it$/\1/p' "$work/err")
    sleep 2
    xdotool key shift+F12
    wait_line "embrel: saved the video $path"
    escape_ends_run
    probe=$(ffprobe -v error -select_streams v:0 -count_frames \
      -show_entries stream=width,height,nb_read_frames -of default=nw=1 "$path") ||
      fail "ffprobe cannot read $path"
    grep -qx width=640 <<<"$probe" && grep -qx height=480 <<<"$probe" || fail "not 640 x 480: $probe"
    frames=$(sed -n 's/^nb_read_frames=//p' <<<"$probe")
    ((frames >= 30)) || fail "$frames frames in about two seconds at 30 a second"
    echo "ok: Shift+F12 twice wrote ${path##*/}: $(tr '\n' ' ' <<<"$probe")"
    ;;

  record)
    xserver_start 1296x1024x24
    weston_start
    mkdir -p "$work/screen" "$work/headless"
    on_wayland "$embrel" --frames 120 --record "$work/screen/%05d.png" >"$work/out" 2>"$work/err" ||
      fail "the run on Wayland ended with status $?"
    "$embrel" --headless --frames 120 --record "$work/headless/%05d.png" 2>"$work/headless.err" ||
      fail "the headless run: $(cat "$work/headless.err")"
    n=$(ls "$work/screen" | wc -l)
    ((n == 120)) || fail "$n frames recorded on screen, not 120"
    for f in "$work/headless"/*.png; do
      cmp -s "$f" "$work/screen/${f##*/}" || fail "frame ${f##*/} differs from the headless run's"
    done
    echo "ok: the 120 frames recorded on Wayland are the headless run's, byte for byte"
    ;;

  monitors)
    xserver_start 1296x1024x24
    weston_start
    list=$(on_wayland "$embrel" --monitor list 2>"$work/err") || fail "--monitor list failed"
    [[ $list == "1: "*"1280 x 1024 at 0,0"*"(primary)" ]] || fail "--monitor list printed '$list'"
    # Two outputs: weston's X11 backend makes a window for each.
    weston_kill
    WAYLAND_SOCKET_NAME=$WAYLAND_SOCKET_NAME-2
    weston --config="$work/weston.ini" --backend=x11-backend.so --socket="$WAYLAND_SOCKET_NAME" \
      --output-count=2 --width=640 --height=480 >"$work/weston2.log" 2>&1 &
    _xserver_pids+=($!)
    for _ in $(seq 200); do
      WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME weston-info >/dev/null 2>&1 && break
      sleep 0.05
    done
    list=$(on_wayland "$embrel" --monitor list 2>"$work/err") || fail "--monitor list failed"
    (($(grep -c '640 x 480' <<<"$list") == 2)) || fail "two outputs listed as '$list'"
    echo "ok: --monitor list names one output, then two: $(tr '\n' ';' <<<"$list")"
    ;;

  killed | closed)
    xserver_start 1296x1024x24
    weston_start
    args=(--record "$work/run.gif")
    [[ $case == closed ]] && args+=(--windowed)
    start "${args[@]}"
    for _ in $(seq 200); do
      [[ -n $(find "$work" -maxdepth 1 -name '.run.gif.*' -size +1k) ]] && break
      sleep 0.1
    done
    sleep 1
    if [[ $case == killed ]]; then
      weston_kill
    else
      close_button
    fi
    for i in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      # Again now and then, the window looked for anew: its decoration may
      # have been drawn after the first look, or the click gone before the
      # pointer had entered it.
      [[ $case == closed ]] && ((i % 10 == 0)) && close_button
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running 20 s on${bx:+ (the last click at $bx,$by)}"
    wait "$pid"; status=$?
    if [[ $case == killed ]]; then
      want_status=1 want="embrel: the connection to the Wayland display $WAYLAND_SOCKET_NAME was lost"
    else
      want_status=0 want=
    fi
    [[ $status == "$want_status" ]] || fail "exit status $status, expected $want_status"
    [[ $(cat "$work/err") == "$want" ]] || fail "stderr is not the one expected line '$want'"
    frames=$(gif_frames "$work/run.gif") || fail "the GIF was not finished (no trailer, or no frame decodes)"
    [[ -z $(find "$work" -maxdepth 1 -name '.run.gif.*') ]] || fail "a temporary file is left"
    echo "ok: $case: status $status, stderr as expected, a finished GIF of $frames frames"
    ;;

  noseat)
    weston_start headless
    want="embrel: the Wayland display $WAYLAND_SOCKET_NAME offers no seat (no keyboard or pointer), which SDL's Wayland driver needs; to run without a display use --headless (and --record PATH to keep the frames)"
    for args in "--frames 10" "--check-display"; do
      # shellcheck disable=SC2086
      on_wayland "$embrel" $args >"$work/out" 2>"$work/err"; status=$?
      [[ $status == 1 ]] || fail "$args: exit status $status, not 1"
      [[ $(head -n1 "$work/err") == "$want" ]] || fail "$args: the first line is not '$want'"
      [[ $args == --check-display ]] && { [[ $(cat "$work/err") == "$want" ]] || fail "--check-display said more"; }
    done
    # With an X display as well, that one is used.
    xserver_start 640x480x24
    WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME SDL_VIDEODRIVER=wayland "$embrel" --frames 10 --stats \
      >"$work/out" 2>"$work/err" || fail "with DISPLAY set too: exit status $?"
    grep -qF "video driver: x11 on the display $DISPLAY" "$work/err" || fail "X11 was not used"
    grep -qF "offers no seat" "$work/err" || fail "the missing seat was not said"
    echo "ok: no seat: one line and status 1 (--check-display too); X11 where DISPLAY is set as well"
    ;;

  both)
    xserver_start 640x480x24
    weston_start
    WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME "$embrel" --frames 10 --stats >"$work/out" 2>"$work/err" ||
      fail "both set: exit status $?"
    grep -qF "video driver: x11 on the display $DISPLAY" "$work/err" || fail "both set: not X11"
    WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME SDL_VIDEODRIVER=wayland "$embrel" --frames 10 --stats \
      >"$work/out" 2>"$work/err" || fail "SDL_VIDEODRIVER=wayland: exit status $?"
    grep -qF "video driver: wayland on the Wayland display $WAYLAND_SOCKET_NAME" "$work/err" ||
      fail "SDL_VIDEODRIVER=wayland: not Wayland"
    echo "ok: both displays set: X11 by default, Wayland when SDL_VIDEODRIVER asks"
    ;;

  *)
    echo "no such case: $case"
    exit 2
    ;;
esac
