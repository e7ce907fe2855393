#!/bin/bash
# The sdl host on a real (virtual) X server: full screen, the frame's
# colours at the right places with whole-multiple scaling, keys (one held
# before the start among them), and the screen given back; drawing into
# another program's window as it changes size.
# Usage: sdl_probe.sh PROBE LEND_WINDOW
set -u
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24

inner() {
    set -u
    probe=$1 lend=$2
    dir=$work/probe
    mkdir -p "$dir"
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
    hold_escape test -e "$dir/released" || fail "the probe did not see Escape"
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

    # 2. SIGTERM reads as Escape: the probe gives the screen back and ends,
    # with its own status (the executable would then end by the signal).
    rm -f "$dir"/*
    "$probe" "$dir" sigterm &
    pid=$!
    wait_for shown $pid || fail "the probe did not show a frame (sigterm run)"
    kill -TERM $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "after SIGTERM the probe exited $status"
    [ -e "$dir/released" ] || fail "after SIGTERM the screen was not released"

    # 3. A key already down at the start, where the server's autorepeat is
    # off (so SDL never hears of it): down from the first query, up once it
    # is let go.
    rm -f "$dir"/*
    xset r off
    xdotool keydown a
    "$probe" "$dir" held &
    pid=$!
    wait_for a-down-at-once $pid || { xdotool keyup a; fail "a key held before the start did not read as down"; }
    xdotool keyup a
    wait_for a-up $pid || fail "a key held before the start still reads as down once let go"
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "the probe with a key held exited $status"
    xset r on

    # 4. Another program's window (at the screen's top-left corner, so its
    # points are the screen's): the picture follows its size, by whole
    # multiples where they fit, its shape kept; smaller, by nearest
    # neighbour, so a row holds only the picture's own colours, never a
    # blend of two bands.
    rm -f "$dir"/*
    "$lend" 1280x960 >"$dir/wid" &
    lender=$!
    for _ in $(seq 200); do [ -s "$dir/wid" ] && break; sleep 0.05; done
    wid=$(cat "$dir/wid")
    [ -n "$wid" ] || fail "the test window did not appear"
    "$probe" "$dir" lent "$wid" &
    pid=$!
    wait_for shown $pid || fail "the probe did not show a frame in the lent window"
    # size | points | colours there
    while IFS='|' read -r size points want; do
        [ "$size" = 1280x960 ] || xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
        for _ in $(seq 100); do
            # shellcheck disable=SC2086
            got=$(screen_colors $points)
            [ "$got" = "$want" ] && break
            sleep 0.1
        done
        [ "$got" = "$want" ] || fail "lent window at $size: got '$got', want '$want'"
    done <<'CASES'
1280x960|0,0 2,2 480,480 800,480 1120,480 1279,959|#FFFFFF #FF0000 #00FF00 #0000FF #FFFF00 #FFFFFF 
800x600|79,300 80,60 81,61 300,300 500,300 700,300 719,539 720,540|#000000 #FFFFFF #FF0000 #00FF00 #0000FF #FFFF00 #FFFFFF #000000 
300x225|40,112 110,112 190,112 260,112|#FF0000 #00FF00 #0000FF #FFFF00 
CASES
    foreign=$(convert "$dir/shot.png" -crop 300x1+0+112 +repage -unique-colors txt:- |
        sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | grep -vxE '#(000000|FFFFFF|FF0000|00FF00|0000FF|FFFF00)' |
        tr '\n' ' ')
    [ -z "$foreign" ] || fail "the shrunk picture's row has colours of its own: $foreign"
    kill -TERM $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "after SIGTERM the probe in the lent window exited $status"
    geometry=$(xwininfo -id "$wid" | awk '/Width:|Height:|Map State:/ { printf "%s ", $NF }')
    [ "$geometry" = "300 225 IsViewable " ] ||
        fail "the lent window is not as its owner left it: $geometry"
    kill $lender
    echo "sdl host probe: ok"
}
inner "$1" "$2"
