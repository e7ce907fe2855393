#!/bin/bash
# The sdl host on a real (virtual) X server: full screen, the frame's
# colours at the right places with whole-multiple scaling, keys, and the
# screen given back. Usage: sdl_probe.sh PROBE
set -u
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24

inner() {
    set -u
    probe=$1
    dir=$work/probe
    mkdir -p "$dir"
    fail() { echo "FAIL: $*"; exit 1; }
    wait_for() {  # marker, pid
        for _ in $(seq 400); do
            [ -e "$dir/$1" ] && return 0
            kill -0 "$2" 2>/dev/null || return 1
            sleep 0.05
        done
        return 1
    }
    # "#RRGGBB" at each "x,y", from one screenshot.
    screen_colors() {
        xwd -root -silent | convert xwd:- png:"$dir/shot.png"
        for at in "$@"; do
            convert "$dir/shot.png" -crop "1x1+${at%,*}+${at#*,}" -depth 8 txt:- |
                sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
        done | tr '\n' ' '
    }

    # 1. Escape: full screen, colours, keys, release, destroy.
    "$probe" "$dir" escape &
    pid=$!
    wait_for shown $pid || fail "the probe did not show a frame"
    sleep 0.5
    # Scale 2 on 1280 x 960: the white frame is 2 pixels wide, bands follow.
    got=$(screen_colors 0,0 1,1 2,2 160,480 480,480 800,480 1120,480 1277,957 1279,959)
    want="#FFFFFF #FFFFFF #FF0000 #FF0000 #00FF00 #0000FF #FFFF00 #FFFF00 #FFFFFF "
    [ "$got" = "$want" ] || fail "full-screen colours: got '$got', want '$want'"

    # The screen's keys act (a screenshot is saved; the screen goes to a
    # window and back) but never reach the program; 'a' does.
    xdotool key F12 alt+Return alt+Return F11 F11 shift+F12 shift+F12
    xdotool key a
    wait_for saw-a $pid || fail "the probe did not see the 'a' key"
    [ ! -e "$dir/saw-screen-key" ] || fail "a screen key reached the program"
    ls "$XDG_PICTURES_DIR"/Embrel/embrel-*.png >/dev/null 2>&1 || fail "F12 saved no screenshot"
    xdotool keydown Escape
    wait_for released $pid || fail "the probe did not see Escape"
    xdotool keyup Escape
    sleep 0.3
    win=$(xdotool search --name "Embrel probe" | head -1)
    [ -n "$win" ] || fail "the window is gone before DestroyWindow"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$WIDTH" -lt 1280 ] || fail "the window is still full screen after release (${WIDTH}x${HEIGHT})"
    touch "$dir/go"
    wait_for destroyed $pid || fail "the probe did not destroy its window"
    sleep 0.3
    [ -z "$(xdotool search --name "Embrel probe")" ] || fail "the window is still there after DestroyWindow"
    touch "$dir/go2"
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "the probe exited $status"

    # 2. SIGTERM reads as Escape: the probe gives the screen back and ends.
    rm -f "$dir"/*
    "$probe" "$dir" sigterm &
    pid=$!
    wait_for shown $pid || fail "the probe did not show a frame (sigterm run)"
    kill -TERM $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "after SIGTERM the probe exited $status"
    [ -e "$dir/released" ] || fail "after SIGTERM the screen was not released"
    echo "sdl host probe: ok"
}
inner "$1"
