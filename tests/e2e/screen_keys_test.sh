#!/usr/bin/env bash
# What the screen does for the user, on the real binary under an X server
# of its own (one a case): its keys, the hint, the window it remembers, the
# monitors and vsync.
#
# usage: screen_keys_test.sh EMBREL CASE PNG_MATCH [WM]
#   CASE: switch         Alt+Enter and F11 switch to a window and back (with
#                        and without a window manager), the title in WM_NAME
#                        as compound text throughout
#         screenshot     F12 writes indexed PNGs equal to frames of the run,
#                        full screen and in a window
#         video          Shift+F12 twice writes a video (ffprobe) whose frames
#                        are the run's, without the mark, in the videos
#                        folder; skipped while the build has no .mp4 recorder
#         folders        where F12 and Shift+F12 write as xdg-user-dir finds
#                        the folders: a private user-dirs.dirs, the
#                        variables, and the home's Pictures and Videos
#         realtime       a recording keeps real time: a --record GIF and a
#                        Shift+F12 video without a frame limit play about as
#                        long as they ran, and a run stopped for a while
#                        (SIGSTOP) shows the pause as a second
#         video-busy     Shift+F12 during a --record says so once on stderr,
#                        each time on the screen
#         video-clash    two instances that start a video in the same second:
#                        the second to finish takes the next free name and
#                        says so, both videos kept; two presses within one
#                        frame record nothing and say so
#         video-fails    a Shift+F12 video onto a disk that fills up stops
#                        with its line, said on the screen too; the run goes
#                        on, and its status says it (root only: a tmpfs)
#         said           what F12 and Shift+F12 did, said in the border for a
#                        few seconds, the recording mark while a video runs,
#                        a screenshot that cannot be written
#         remembered     the window's size and place come back for a run in a
#                        window; a plain run takes the whole screen whatever
#                        the last one did
#         hint-terminal  on a terminal: one line there, and the hint on the
#                        screen as well (the window hides the terminal)
#         hint-menu      no terminal: the hint on the screen for a while, no
#                        line
#         monitors       --monitor list and --monitor N on one display and
#                        on two X screens
#         monitors-randr --monitor on two monitors made by xrandr --setmonitor
#         vsync          --stats reports vsync off, or not available (Xvfb)
#         lent           drawing on the root window (a screensaver): no hint,
#                        no keys and nothing said of them, nothing remembered
#         black          black from the first grab of the window to its frames,
#                        full screen, in a window and after Alt+Enter and F11
#         shown          the screen shows a frame of the run, each pixel a
#                        2 x 2 block, the border black; --stats names the path
#         shallow        on 15- and 16-bit screens, whatever EMBREL_SCANOUT
#                        asks: the flame in the window, and --stats names the
#                        renderer that drew it
#         resized        the screen's size changed by xrandr during full screen
#                        (on TigerVNC's server): the window and the picture
#                        follow it, with and without a window manager
#         held           an Escape held down before the start ends the run
#                        before its first frame, where the server's autorepeat
#                        is off and where it is on (with and without a window
#                        manager)
#         locked         another run holds host.ini's lock: Escape gives the
#                        screen back at once, the settings are saved after
#                        the lock's wait (with and without a window manager)
#         no-monitor     every output of the server switched off (xrandr, on
#                        TigerVNC's server): the run and --check-display say
#                        so in one line, status 1
#         palette        an 8-bit screen of a palette: one line says so before
#                        the program's own failure boxes (shown, and answered)
#         unshown        a window manager that never shows the window (one
#                        that ignores the map requests: WM, a program of the
#                        test's own; openbox stopped): one line and status 1
#                        after 10 seconds, no box; a quit signal meanwhile
#                        ends the run at once
# EMBREL_SCANOUT=texture runs them through the renderer's texture.
set -u
embrel=$1 case=$2 png_match=$3 wm=${4:-}
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare convert
ini=$XDG_CONFIG_HOME/Embrel/host.ini
shots=$XDG_PICTURES_DIR/Embrel
videos=$XDG_VIDEOS_DIR/Embrel
pid=

# start [ARGS...]: the program in the background, stderr to $work/err,
# and its window.
start() {
  "$embrel" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  wait_window
}

# "X Y W H" of the window's inside on the screen, the window looked up anew.
geometry() {
  wid=$(embrel_window)
  [[ -n $wid ]] || return
  xwininfo -id "$wid" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# wait_geometry WANT WHAT: until the window is at WANT (ten seconds).
wait_geometry() {
  local got=
  for _ in $(seq 100); do
    got=$(geometry)
    [[ $got == "$1" ]] && return 0
    sleep 0.1
  done
  fail "$2: the window is at '$got', not '$1'"
}

key() {
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key "$@"
}

# After a Shift+F12: until the program says whether a video started; fails
# (status 1) where this build records none.
video_answer() {
  for _ in $(seq 100); do grep -qE 'recording a video to|video recording is not available' "$work/err" && break; sleep 0.1; done
  ! grep -qF "embrel: video recording is not available in this build" "$work/err"
}

# video_or_skip: Shift+F12 starts a video, which goes to $path; where this
# build records none, the run ends and the test is skipped.
video_or_skip() {
  key shift+F12
  if ! video_answer; then
    escape_ends_run
    echo "skipped: this build has no .mp4 recorder"
    exit 77
  fi
  wait_line "embrel: recording a video to "
  path=$(video_path)
}

# video_path [ERR]: where the last video said to start goes (on $work/err,
# or on the stderr kept in ERR).
video_path() { sed -n 's/^embrel: recording a video to \(.*\); Shift+F12 stops it$/\1/p' "${1:-$work/err}" | tail -n1; }

# white ROWS: how many white pixels a band of the screen has ("WxH+X+Y").
white() {
  xwd -root -silent | convert xwd:- -crop "$1" +repage -fx 'r==1 && g==1 && b==1 ? 1 : 0' \
    -format '%[fx:round(mean * w * h)]' info:
}

# red ROWS: how many pixels of the recording mark's red a band has.
red() {
  xwd -root -silent | convert xwd:- -crop "$1" +repage -fill black +opaque '#E8202A' \
    -fill white -opaque '#E8202A' -format '%[fx:round(mean * w * h)]' info:
}

# The border below the picture, full screen on 1280 x 1024: where the hint
# and what a key did are said.
border=1280x32+0+992

# wait_dark WHAT: until nothing is said in the border (twenty seconds).
wait_dark() {
  local lit=
  for _ in $(seq 100); do
    lit=$(white "$border")
    ((lit == 0)) && return 0
    sleep 0.2
  done
  fail "$1: still $lit white pixels in the border below the picture"
}

# said_now WHAT: something is said in the border now (the grab kept as
# $work/said-N.png, to be looked at where it fails).
said_now() {
  local lit
  lit=$(white "$border")
  ((lit > 200)) || fail "$1: nothing said in the border below the picture ($lit white pixels)"
}

full=
case $case in
  switch)
    # Without a window manager first, then with one.
    xserver_start 1280x1024x24
    for manager in none openbox; do
      [[ $manager == openbox ]] && xwm_start
      rm -rf "$XDG_CONFIG_HOME"
      start
      full="0 0 1280 1024" window="320 272 640 480"
      wait_geometry "$full" "$manager: at the start"
      for k in alt+Return F11; do
        key "$k"
        wait_geometry "$window" "$manager: after $k"
        key "$k"
        wait_geometry "$full" "$manager: after $k again"
        key "$k"
        wait_geometry "$window" "$manager: back in the window after $k"
        key "$k"
        wait_geometry "$full" "$manager: full screen again after $k"
      done
      names=$(title_names "$wid")
      [[ $names == *'WM_NAME(COMPOUND_TEXT) = "無題 - Embrel"'* ]] || fail "$manager: the window's names: $names"
      escape_ends_run
      echo "ok: $manager: Alt+Enter and F11 switch to the same window and back, its WM_NAME compound text"
    done
    ;;

  screenshot)
    xserver_start 1280x1024x24
    # Full screen, then in a window, where what F12 said lies over the
    # picture along its bottom edge when the second F12 comes: neither it nor
    # the hint may be in the picture saved.
    for mode in "full screen" "--windowed"; do
      args=()
      [[ $mode == --windowed ]] && args=(--windowed)
      rm -rf "$work/rec" "$shots"
      mkdir -p "$work/rec"
      start "${args[@]}" --max-fps 30 --record "$work/rec/f-%05d.png"
      sleep 1
      key F12
      wait_line "embrel: saved the screenshot "
      key F12
      for _ in $(seq 100); do (($(count "embrel: saved the screenshot ") == 2)) && break; sleep 0.1; done
      escape_ends_run
      mapfile -t named < <(sed -n 's/^embrel: saved the screenshot //p' "$work/err")
      ((${#named[@]} == 2)) || fail "$mode: saved ${#named[@]} screenshots, not 2"
      mapfile -t files < <(ls -A "$shots")
      ((${#files[@]} == 2)) || fail "$mode: the folder holds ${files[*]}, not the two screenshots alone"
      for shot in "${named[@]}"; do
        [[ -f $shot && ${shot%/*} == "$shots" ]] || fail "no screenshot at $shot"
        [[ ${shot##*/} =~ ^embrel-[0-9]{4}(-[0-9]{2}){5}(-2)?\.png$ ]] || fail "a name not of the date and time: $shot"
        frame=$("$png_match" "$shot" "$work/rec"/f-*.png) || fail "$mode: the screenshot: $frame"
        # The same frame of a headless run, where nothing but the program
        # draws: so neither the hint nor anything else went into the memory.
        n=$((10#$(basename "$frame" .png | tr -dc 0-9)))
        headless_frame_is "$shot" "$n"
        echo "ok: $mode: $shot is indexed and equals frame $n of the run and of a headless run, value for value"
      done
      [[ ${named[0]} != "${named[1]}" ]] || fail "$mode: both screenshots under one name"
    done
    ;;

  video)
    # A '%' in the videos folder, as a user's may have: the video's name
    # is a file, never a pattern of --record's.
    export XDG_VIDEOS_DIR=$work/100%done
    videos=$XDG_VIDEOS_DIR/Embrel
    xserver_start 1280x1024x24
    # In a window, where the recording mark lies over the picture along its
    # bottom edge: none of it may be in the video.
    start --windowed --max-fps 30
    sleep 1
    key shift+F12
    if ! video_answer; then
      key shift+F12
      for _ in $(seq 50); do (($(count "not available in this build") == 2)) && break; sleep 0.1; done
      escape_ends_run
      (($(count "not available in this build") == 2)) || fail "a second press was not answered"
      [[ ! -e $videos || -z $(ls -A "$videos") ]] || fail "files were left in $videos: $(ls -A "$videos")"
      echo "skipped: this build has no .mp4 recorder yet (Shift+F12 says so at each press, and writes nothing)"
      exit 77
    fi
    command -v ffprobe >/dev/null || { escape_ends_run; echo "ffprobe missing: skipped"; exit 77; }
    # playable PATH HOW: 640 x 480, a second's frames at least.
    playable() {
      local probe frames
      probe=$(ffprobe -v error -select_streams v:0 -count_frames \
        -show_entries stream=codec_name,width,height,pix_fmt,nb_read_frames -of default=nw=1 "$1") ||
        fail "ffprobe cannot read $1"
      grep -qx "width=640" <<<"$probe" && grep -qx "height=480" <<<"$probe" || fail "not 640 x 480: $probe"
      frames=$(sed -n 's/^nb_read_frames=//p' <<<"$probe")
      ((frames >= 30)) || fail "$frames frames in about two seconds at 30 a second"
      echo "ok: $2 wrote ${1##*/}: $(tr '\n' ' ' <<<"$probe")"
    }
    wait_line "embrel: recording a video to "
    path=$(video_path)
    [[ $path == "$videos"/embrel-*.mp4 ]] || fail "the video goes to '$path', not under $videos"
    sleep 2
    key shift+F12
    wait_line "embrel: saved the video $path"
    # A second one, ended by Escape: finished with the run.
    key shift+F12
    for _ in $(seq 100); do (($(count "recording a video to") == 2)) && break; sleep 0.1; done
    second=$(video_path)
    [[ -n $second && $second != "$path" ]] || fail "the second video goes to '$second'"
    sleep 2
    escape_ends_run
    (($(count "embrel: saved the video $second") == 1)) || fail "the video running at Escape was not finished"
    playable "$path" "Shift+F12 twice"
    playable "$second" "Shift+F12, then Escape,"
    [[ ! -e $shots ]] || fail "the videos made $shots: $(ls -A "$shots")"
    # Each frame of the video is a frame of the run (a headless run's, one
    # after another, where now and then one may be left out: a frame that
    # came too soon after the last is beyond the video's rate), as near as
    # the encoding comes, in its bottom rows too, where the mark was on the
    # screen. Each is decoded once, however long it is held.
    command -v ffmpeg >/dev/null || { echo "ffmpeg missing: the frames are not compared"; exit 0; }
    mkdir -p "$work/video" "$work/run"
    ffmpeg -v error -i "$path" -fps_mode passthrough "$work/video/%04d.png" ||
      fail "ffmpeg cannot decode $path"
    "$embrel" --headless --frames 400 --record "$work/run/%05d.png" 2>"$work/headless.err" ||
      fail "the headless run: $(cat "$work/headless.err")"
    psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
    at_least() { awk -v got="$1" -v least="$2" 'BEGIN { exit !(got + 0 >= least) }'; }
    bottom() { convert "$1" -crop 640x24+0+456 +repage "$2"; }
    start_at=
    for n in $(seq 1 400); do
      at_least "$(psnr "$work/video/0001.png" "$(printf '%s/run/%05d.png' "$work" "$n")")" 27 &&
        { start_at=$n; break; }
    done
    [[ -n $start_at ]] || fail "the video's first frame is no frame of the run"
    frames=$(ls "$work/video" | wc -l)
    n=$((start_at - 1)) left_out=0
    for k in $(seq 1 "$frames"); do
      shot=$(printf '%s/video/%04d.png' "$work" "$k")
      # The run's next frame, or the one after it.
      for skip in 0 1; do
        n=$((n + 1))
        ((n <= 400)) || break 2
        want=$(printf '%s/run/%05d.png' "$work" "$n")
        whole=$(psnr "$shot" "$want")
        bottom "$shot" "$work/a.png"
        bottom "$want" "$work/b.png"
        rows=$(psnr "$work/a.png" "$work/b.png")
        at_least "$whole" 24 && at_least "$rows" 16 && break
        ((skip == 0 && k > 1)) && continue
        fail "the video's frame $k is not the run's frame $n: $whole dB, its bottom rows $rows dB"
      done
      left_out=$((left_out + skip))
    done
    ((left_out <= frames / 10)) || fail "$left_out of the run's frames left out of $frames"
    echo "ok: the video's $frames frames are the run's frames $start_at on ($left_out left out), the bottom rows as well: no mark"
    ;;

  video-fails)
    ((EUID == 0)) || { echo "not root: cannot mount a small file system to fill; skipped"; exit 77; }
    mkdir -p "$videos"
    mount -t tmpfs -o size=1m tmpfs "$videos" || { echo "cannot mount a tmpfs here: skipped"; exit 77; }
    unmount_videos() { umount "$videos"; }
    at_exit unmount_videos
    head -c 700k /dev/zero >"$videos/filler"
    xserver_start 1280x1024x24
    start --max-fps 30
    wait_dark "the hint's time"
    video_or_skip
    want="embrel: cannot write $path: No space left on device; the recording is incomplete and was removed"
    for _ in $(seq 300); do grep -qF "cannot write" "$work/err" && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    grep -qxF -- "$want" "$work/err" || fail "no line '$want'"
    said_now "a video that cannot be written"
    # The run goes on: frames still come, the screen's keys still answer.
    sleep 2
    kill -0 "$pid" 2>/dev/null || fail "the run ended with the video"
    xwd -root -silent | convert xwd:- -crop 640x480+320+272 +repage "$work/on-1.png"
    sleep 1
    xwd -root -silent | convert xwd:- -crop 640x480+320+272 +repage "$work/on-2.png"
    moved=$(compare -metric AE "$work/on-1.png" "$work/on-2.png" null: 2>&1)
    ((moved > 0)) || fail "the flame stopped with the video"
    [[ $(ls -A "$videos") == filler ]] || fail "the video left files: $(ls -A "$videos")"
    escape_ends_run 1 "a video that could not be written"
    (($(count "cannot write") == 1)) || fail "the failure was said more than once"
    echo "ok: a video that cannot be written stops with its line, said on the screen; the run goes on and ends with status 1"
    ;;

  video-clash)
    command -v ffprobe >/dev/null || { echo "ffprobe missing: skipped"; exit 77; }
    xserver_start 1280x1024x24
    start --windowed --max-fps 30
    first=$wid first_pid=$pid
    "$embrel" --windowed --max-fps 30 >"$work/out2" 2>"$work/err2" &
    second_pid=$!
    other_window() { xdotool search --name ' - Embrel$' 2>/dev/null | grep -vx "$first" | head -n1; }
    wait_window other_window
    second=$wid
    # press WINDOW KEYS...: the keys on that instance's window.
    press() { xdotool windowfocus --sync "$1" 2>/dev/null; shift; xdotool key "$@"; }
    # lines FILE TEXT: how many lines of FILE hold TEXT.
    lines() { grep -cF -- "$2" "$1"; }
    # until FILE has N lines holding TEXT (twenty seconds).
    until_lines() {
      for _ in $(seq 200); do (($(lines "$1" "$3") >= $2)) && return 0; sleep 0.1; done
      fail "no ${2}th line '$3' in $1"
    }
    press "$first" shift+F12
    if ! video_answer; then
      echo "skipped: this build has no .mp4 recorder"
      exit 77
    fi
    press "$first" shift+F12
    until_lines "$work/err" 1 "embrel: saved the video "
    rm -f "$videos"/*
    # Both start one after the other; where the presses fell in two seconds
    # the names differ, and it is tried again.
    clash=
    for attempt in 2 3 4 5 6 7; do
      press "$first" shift+F12
      press "$second" shift+F12
      until_lines "$work/err" "$attempt" "embrel: recording a video to "
      until_lines "$work/err2" $((attempt - 1)) "embrel: recording a video to "
      one=$(video_path) two=$(video_path "$work/err2")
      sleep 2
      press "$first" shift+F12
      until_lines "$work/err" "$attempt" "embrel: saved the video "
      press "$second" shift+F12
      until_lines "$work/err2" $((attempt - 1)) "embrel: saved the video "
      [[ $one == "$two" ]] && { clash=$one; break; }
    done
    [[ -n $clash ]] || fail "the two instances never started a video in the same second"
    saved_first=$(grep -F "embrel: saved the video " "$work/err" | tail -n1)
    saved_second=$(grep -F "embrel: saved the video " "$work/err2" | tail -n1)
    next=${clash%.mp4}-2.mp4
    [[ $saved_first == "embrel: saved the video $clash" ]] || fail "the first to finish said '$saved_first'"
    [[ $saved_second == "embrel: saved the video $next ($clash was taken meanwhile)" ]] ||
      fail "the second to finish said '$saved_second', not that it took $next"
    for video in "$clash" "$next"; do
      frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames \
        -of default=nw=1:nk=1 "$video" 2>/dev/null)
      ((${frames:-0} >= 15)) || fail "$video: ${frames:-no} frames in about two seconds at 30 a second"
    done
    echo "ok: two videos started in the same second: $(basename "$clash") and $(basename "$next"), each whole, the second said"

    # Two presses that reach the program at once (it is stopped while they
    # are sent, so that one reading of its queue takes both): started and
    # stopped with no frame between, so nothing is made, and that is said.
    before=$(ls -A "$videos" | wc -l)
    xdotool windowfocus --sync "$first" 2>/dev/null
    kill -STOP "$first_pid"
    xdotool key shift+F12 shift+F12
    kill -CONT "$first_pid"
    until_lines "$work/err" 1 "embrel: nothing was recorded: the video stopped before a frame reached it"
    (($(ls -A "$videos" | wc -l) == before)) || fail "two presses within one frame left a file: $(ls -A "$videos")"
    [[ -z $(find "$videos" -name '.*') ]] || fail "a temporary is left in $videos"
    echo "ok: two presses within one frame record nothing, and say so"

    for ending in "$first $first_pid" "$second $second_pid"; do
      read -r window process <<<"$ending"
      xdotool windowfocus --sync "$window" 2>/dev/null
      hold_escape _exited "$process" || fail "an instance still runs 20 s after Escape"
      wait "$process" || fail "an instance ended with status $?"
    done
    pid=
    ;;

  realtime)
    command -v ffprobe >/dev/null || { echo "ffprobe missing: skipped"; exit 77; }
    xserver_start 1280x1024x24
    now() { date +%s%N; }
    seconds() { awk -v ns="$1" 'BEGIN { printf "%.2f", ns / 1e9 }'; }
    # about PLAYED RAN WHAT: PLAYED seconds within 40% of RAN, never a
    # tight timing (frames stamped at 60 a second would play many times it).
    about() {
      awk -v p="$1" -v r="$2" 'BEGIN { exit !(p >= 0.6 * r && p <= 1.4 * r) }' ||
        fail "$3 plays $1 s, for a run of $2 s"
      echo "ok: $3 plays $1 s, for a run of $2 s"
    }
    rm -f "$work/run.gif"
    start --windowed --max-fps 0 --record "$work/run.gif"
    began=$(now)
    sleep 3
    escape_ends_run
    ran=$(seconds $(($(now) - began)))
    # ffprobe sums the GIF's delays.
    played=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/run.gif")
    about "$played" "$ran" "a --max-fps 0 --record GIF"
    gif_frames "$work/run.gif" >/dev/null || fail "the GIF was not finished"

    start --windowed --max-fps 0
    wait_dark "the hint's time"
    video_or_skip
    began=$(now)
    sleep 3
    key shift+F12
    wait_line "embrel: saved the video $path"
    ran=$(seconds $(($(now) - began)))
    escape_ends_run
    played=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$path")
    about "$played" "$ran" "a --max-fps 0 Shift+F12 video"

    # Stopped for 5 s of an 8 s run: the video holds the frame a second,
    # then goes on, about 4 s in all.
    start --windowed --record "$work/run.mp4"
    began=$(now)
    sleep 2
    kill -STOP "$pid"
    sleep 5
    kill -CONT "$pid"
    sleep 1
    escape_ends_run
    ran=$(seconds $(($(now) - began - 4000000000)))
    played=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/run.mp4")
    about "$played" "$ran" "a video of a run stopped for 5 s, less 4 s,"
    ;;

  video-busy)
    xserver_start 1280x1024x24
    start --max-fps 30 --record "$work/run.gif"
    wait_dark "the hint's time"
    key shift+F12
    wait_line "embrel: a recording is already running (--record $work/run.gif); Shift+F12 starts no other"
    said_now "Shift+F12 during --record"
    wait_dark "what Shift+F12 said"
    key shift+F12
    sleep 0.5
    said_now "Shift+F12 again during --record"
    sleep 1
    escape_ends_run
    (($(count "a recording is already running") == 1)) || fail "not said once: $(count "a recording is already running") times"
    [[ ! -e $videos || -z $(ls -A "$videos") ]] || fail "a second recording was started: $(ls -A "$videos")"
    frames=$(identify "$work/run.gif" | wc -l)
    ((frames > 0)) || fail "the --record GIF is broken"
    echo "ok: Shift+F12 during --record says once on stderr, and on the screen each time, that a recording runs; the GIF has $frames frames"
    ;;

  folders)
    # The folders as xdg-user-dir finds them: with no variable set, its
    # answer from the private user-dirs.dirs is where each key writes. A
    # variable wins over the file, as for the other programs of a session
    # that exports them; without either, the home's Pictures and Videos (a
    # home of the test's own). Nothing goes anywhere else.
    command -v xdg-user-dir >/dev/null || { echo "xdg-user-dir missing: skipped"; exit 77; }
    xserver_start 1280x1024x24
    # The caches (fontconfig's, Mesa's) out of the home, where nothing but
    # the two files may come.
    export HOME=$work/home XDG_CACHE_HOME=$work/cache
    dirs=$XDG_CONFIG_HOME/user-dirs.dirs
    own=$work/own
    # user-dirs.dirs | XDG_PICTURES_DIR | XDG_VIDEOS_DIR | the pictures folder | the videos folder
    runs=(
      "none|||$HOME/Pictures|$HOME/Videos"
      "file|||$HOME/Bilder|$HOME/Filme Videos"
      "file||$own/clips 100%|$HOME/Bilder|$own/clips 100%"
      "file|$own/shots|relative/videos|$own/shots|$HOME/Filme Videos"
    )
    for run in "${runs[@]}"; do
      IFS='|' read -r file pictures_env videos_env pictures videos_want <<<"$run"
      what="$file, XDG_PICTURES_DIR=${pictures_env:-unset}, XDG_VIDEOS_DIR=${videos_env:-unset}"
      rm -rf "$HOME" "$own" "$XDG_CONFIG_HOME"
      mkdir -p "$HOME" "$XDG_CONFIG_HOME"
      unset XDG_PICTURES_DIR XDG_VIDEOS_DIR
      if [[ $file == file ]]; then
        # As xdg-user-dirs-update writes it, a desktop in another language.
        printf '%s\n' '# This file is written by xdg-user-dirs-update' 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"' \
          'XDG_PICTURES_DIR="$HOME/Bilder"' 'XDG_VIDEOS_DIR="$HOME/Filme Videos"' >"$dirs"
        [[ $(xdg-user-dir PICTURES) == "$HOME/Bilder" && $(xdg-user-dir VIDEOS) == "$HOME/Filme Videos" ]] ||
          fail "xdg-user-dir reads the file as $(xdg-user-dir PICTURES) and $(xdg-user-dir VIDEOS)"
      fi
      [[ -n $pictures_env ]] && export XDG_PICTURES_DIR=$pictures_env
      [[ -n $videos_env ]] && export XDG_VIDEOS_DIR=$videos_env
      start --max-fps 30
      sleep 1
      key F12
      wait_line "embrel: saved the screenshot "
      video_or_skip
      sleep 1
      key shift+F12
      wait_line "embrel: saved the video $path"
      escape_ends_run
      shot=$(sed -n 's/^embrel: saved the screenshot //p' "$work/err")
      [[ ${shot%/*} == "$pictures/Embrel" && -f $shot ]] ||
        fail "$what: the screenshot went to '$shot', not $pictures/Embrel"
      [[ ${path%/*} == "$videos_want/Embrel" && -f $path ]] ||
        fail "$what: the video went to '$path', not $videos_want/Embrel"
      written=$(find "$HOME" "$own" -type f 2>/dev/null | LC_ALL=C sort)
      [[ $written == "$(printf '%s\n' "$shot" "$path" | LC_ALL=C sort)" ]] ||
        fail "$what: files besides the two: $written"
      echo "ok: $what: the screenshot in $pictures/Embrel, the video in $videos_want/Embrel"
    done
    ;;

  remembered)
    xserver_start 1280x1024x24
    xwm_start
    full="0 0 1280 1024"
    start
    wait_geometry "$full" "a first run"
    key F11
    wait_geometry "320 272 640 480" "the first window"
    xdotool windowsize "$wid" 800 600
    xdotool windowmove "$wid" 100 150
    for _ in $(seq 100); do
      read -r x y w h < <(geometry)
      [[ $w == 800 && $h == 600 && $x != 320 ]] && break
      sleep 0.1
    done
    sleep 0.5
    moved=$(geometry)
    [[ $moved == *" 800 600" ]] || fail "the window could not be moved and sized: $moved"
    escape_ends_run
    read -r x y w h <<<"$moved"
    grep -qx "Width=$w" "$ini" && grep -qx "Height=$h" "$ini" || fail "the window is not kept: $(cat "$ini")"
    ! grep -qi "FullScreen" "$ini" || fail "the file keeps the mode: $(cat "$ini")"

    # Each run: its options, where it must open. The mode is never
    # remembered; the window is, for a run in one.
    runs=(
      "|$full|after a run that ended in a window, a plain run takes the whole screen"
      "--fullscreen|$full|--fullscreen takes the screen"
      "--windowed|$moved|--windowed brings the remembered window back"
    )
    for run in "${runs[@]}"; do
      IFS='|' read -r args want what <<<"$run"
      # shellcheck disable=SC2086
      start $args
      wait_geometry "$want" "$what"
      sleep 0.5
      escape_ends_run
      echo "ok: $what ($want)"
    done
    start
    wait_geometry "$full" "a plain run"
    key F11
    wait_geometry "$moved" "F11 in a plain run"
    escape_ends_run
    start
    wait_geometry "$full" "the run after one that F11 ended in a window"
    escape_ends_run
    echo "ok: F11 opens the remembered window, for that run only"

    # An older version's file, which kept the mode: read without a word,
    # the mode line means nothing and goes, the window stays.
    printf '[Screen]\nFullScreen=0\n[Window]\nX=%s\nY=%s\nWidth=%s\nHeight=%s\n' $x $y $w $h >"$ini"
    start
    wait_geometry "$full" "an older file that says the last run ended in a window"
    escape_ends_run
    [[ ! -s $work/err ]] || fail "the older file was complained of: $(cat "$work/err")"
    ! grep -qi "FullScreen" "$ini" || fail "the older file's mode line was kept: $(cat "$ini")"
    grep -qx "Width=$w" "$ini" || fail "the older file's window was lost: $(cat "$ini")"
    start --windowed
    wait_geometry "$moved" "--windowed after the older file"
    escape_ends_run
    echo "ok: an older file's mode line is passed over and dropped; its window is kept"

    printf '[Window]\nX=3000\nY=100\nWidth=800\nHeight=600\n' >"$ini"
    start --windowed
    wait_geometry "240 212 800 600" "a place on no monitor"
    escape_ends_run
    echo "ok: a place that fits no monitor gives its size, centred on the primary"

    # Smaller than 160 x 120 (a window dragged down to nothing) is not
    # brought back: the default size, centred.
    for size in "1 1" "159 600" "800 119"; do
      read -r sw sh <<<"$size"
      printf '[Window]\nX=500\nY=300\nWidth=%s\nHeight=%s\n' "$sw" "$sh" >"$ini"
      start --windowed
      wait_geometry "320 272 640 480" "a remembered window of $sw x $sh"
      escape_ends_run
    done
    echo "ok: a remembered window under 160 x 120 opens at the default size, centred"

    printf '[Window]\nX=1\nY=2\nWidth=wide\nHeight=480\n' >"$ini"
    start
    wait_geometry "$full" "a broken settings file"
    escape_ends_run
    (($(count "embrel: the screen settings in $ini are ignored: line 4: Width is not a size: 'wide'") == 1)) ||
      fail "a broken file was not said once"
    ! grep -q "wide" "$ini" || fail "the broken file was not put right: $(cat "$ini")"
    start
    escape_ends_run
    (($(count "ignored") == 0)) || fail "the file put right is still complained of: $(cat "$work/err")"
    echo "ok: a broken file is ignored with one line and written anew"

    # What is not the host's stays, through a run that moves the window.
    printf 'garbage\n[Tools]\nEditor=vi\n[Window]\nTheme=dark\nX=100\nY=150\nWidth=800\nHeight=600\n' >"$ini"
    start --windowed
    wait_geometry "100 150 800 600" "a file with lines of others"
    xdotool windowsize "$wid" 700 500
    wait_geometry "100 150 700 500" "the window resized"
    sleep 0.5
    escape_ends_run
    (($(count "ignored") == 0)) || fail "lines of others were complained of: $(cat "$work/err")"
    want=$'garbage\n[Tools]\nEditor=vi\n[Window]\nTheme=dark\nX=100\nY=150\nWidth=700\nHeight=500'
    [[ $(cat "$ini") == "$want" ]] || fail "lines of others were not kept: $(cat "$ini")"
    echo "ok: a save keeps the lines and sections that are not the host's"

    rm -f "$ini"
    mkdir "$ini"
    start
    escape_ends_run
    (($(count "embrel: the screen settings in $ini are ignored: it is not a regular file") == 1)) ||
      fail "an unreadable file was not said once"
    [[ -d $ini ]] || fail "what stood in the file's place was replaced"
    echo "ok: an unreadable one is ignored with one line and left alone"
    ;;

  said)
    xserver_start 1280x1024x24
    start --max-fps 30
    wait_dark "the hint's time"
    key F12
    wait_line "embrel: saved the screenshot "
    said_now "after F12"
    xwd -root -silent | convert xwd:- -crop "$border" +repage "$work/said-f12.png"
    wait_dark "what F12 said"
    echo "ok: F12 is said in the border for a few seconds"
    key shift+F12
    if ! video_answer; then
      said_now "Shift+F12 in a build without video"
      wait_dark "what Shift+F12 said"
      echo "ok: Shift+F12 says on the screen that this build has no video"
    else
      wait_line "embrel: recording a video to "
      sleep 1.5
      marked=$(red "$border")
      ((marked > 20)) || fail "no recording mark in the border ($marked red pixels)"
      xwd -root -silent | convert xwd:- -crop "$border" +repage "$work/mark-1.png"
      sleep 1.5
      xwd -root -silent | convert xwd:- -crop "$border" +repage "$work/mark-2.png"
      ran=$(compare -metric AE "$work/mark-1.png" "$work/mark-2.png" null: 2>&1)
      ((ran > 0)) || fail "the recording mark's time does not run"
      key shift+F12
      wait_line "embrel: saved the video "
      said_now "where the video went"
      marked=$(red "$border")
      ((marked == 0)) || fail "the recording mark is still there once the video is saved"
      wait_dark "what the end of the video said"
      echo "ok: a video's mark runs in the border while it records, and where it went is said after"
    fi
    escape_ends_run

    # A picture that cannot be written: said on the screen as well, and the
    # run's status says it.
    : >"$work/file"
    pictures=$XDG_PICTURES_DIR
    export XDG_PICTURES_DIR=$work/file
    start --max-fps 30
    export XDG_PICTURES_DIR=$pictures
    wait_dark "the hint's time"
    key F12
    wait_line "embrel: cannot save a screenshot: cannot make $work/file/Embrel: Not a directory"
    said_now "a screenshot that cannot be written"
    escape_ends_run 1 "a screenshot that could not be written"
    echo "ok: a screenshot that cannot be written is said on the screen, and the run ends with status 1"
    ;;

  hint-terminal)
    command -v script >/dev/null || { echo "script (util-linux) missing: skipped"; exit 77; }
    xserver_start 1280x1024x24
    # On a terminal of its own: script gives the program one.
    script -qefc "$embrel --max-fps 30 --frames 150" "$work/typescript" >/dev/null 2>&1 &
    pid=$!
    wait_window
    sleep 1.5
    lit=$(white 1280x32+0+992)
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    wait "$pid" || fail "exit status $? on a terminal"
    pid=
    hint="embrel: Escape: quit; Alt+Enter or F11: window or full screen; F12: screenshot; Shift+F12: video"
    (($(tr -d '\r' <"$work/typescript" | grep -cxF "$hint") == 1)) ||
      fail "the terminal did not get the hint once: $(cat "$work/typescript")"
    ((lit > 500)) || fail "with a terminal, no hint in the border below the picture ($lit white pixels)"
    echo "ok: on a terminal, one line names the keys, and the screen shows them too ($lit white pixels)"
    ;;

  hint-menu)
    xserver_start 1280x1024x24
    start --max-fps 30
    sleep 1.5
    below=$(white 1280x32+0+992) above=$(white 1280x32+0+0)
    ((below > 500 && above == 0)) || fail "no hint in the border below the picture ($below white pixels; above $above)"
    sleep 8
    gone=$(white 1280x32+0+992)
    ((gone == 0)) || fail "the hint is still there after eight seconds ($gone white pixels)"
    escape_ends_run
    (($(count "Escape: quit") == 0)) || fail "the hint went to stderr, which is no terminal"
    echo "ok: without a terminal the hint is in the border for a few seconds ($below white pixels), then gone"
    # A window has no border: the hint goes along the picture's bottom edge.
    start --windowed --max-fps 30
    wait_geometry "320 272 640 480" "the window"
    sleep 1.5
    edge=$(white 640x20+320+732)
    escape_ends_run
    ((edge > 200)) || fail "no hint along the window's bottom edge ($edge white pixels)"
    echo "ok: in a window it runs along the bottom edge ($edge white pixels)"
    ;;

  monitors)
    xserver_start 1280x1024x24
    "$embrel" --monitor list >"$work/out" 2>"$work/err" || fail "--monitor list: exit status $?"
    [[ $(cat "$work/out") == "1: screen, 1280 x 1024 at 0,0 (primary)" ]] || fail "--monitor list: $(cat "$work/out")"
    runs=(
      "--monitor 1|0 0 1280 1024|"
      "--monitor 2|0 0 1280 1024|embrel: there is no monitor 2 (1 here, see --monitor list); the screen goes on the primary"
      "--monitor=1 --windowed|320 272 640 480|"
    )
    for run in "${runs[@]}"; do
      IFS='|' read -r args want line <<<"$run"
      rm -rf "$XDG_CONFIG_HOME"
      # shellcheck disable=SC2086
      start $args
      wait_geometry "$want" "$args"
      escape_ends_run
      if [[ -n $line ]]; then
        (($(count "$line") == 1)) || fail "$args: not said once: $line"
      else
        (($(count "monitor") == 0)) || fail "$args: $(cat "$work/err")"
      fi
      echo "ok: $args lands at $want"
    done
    DISPLAY='' WAYLAND_DISPLAY='' "$embrel" --monitor list >"$work/out" 2>"$work/err" && fail "--monitor list without a display succeeded"
    grep -qF "no display is set" "$work/err" || fail "--monitor list without a display: $(cat "$work/err")"
    # Two X screens: SDL lists one monitor for each, each at 0,0 of its own.
    xserver_start 1280x1024x24 -screen 1 1024x768x24
    "$embrel" --monitor list >"$work/out" 2>"$work/err" || fail "--monitor list on two screens: $?"
    [[ $(cat "$work/out") == $'1: screen, 1280 x 1024 at 0,0 (primary)\n2: screen, 1024 x 768 at 0,0' ]] ||
      fail "--monitor list on two screens: $(cat "$work/out")"
    echo "ok: --monitor list numbers the monitors SDL sees, on one display and on two screens"
    ;;

  monitors-randr)
    command -v xrandr >/dev/null || { echo "xrandr missing: skipped"; exit 77; }
    xserver_start 2560x1024x24
    xrandr --setmonitor left 1280/339x1024/271+0+0 screen >/dev/null 2>&1
    xrandr --setmonitor right 1280/339x1024/271+1280+0 none >/dev/null 2>&1
    listed=$(xrandr --listmonitors 2>&1)
    if [[ $listed != *right* ]]; then
      echo "skipped: xrandr --setmonitor made no monitors here (xrandr --listmonitors:" \
        "$(tr '\n' ' ' <<<"$listed"))"
      exit 77
    fi
    "$embrel" --monitor list >"$work/out" 2>"$work/err"
    if (($(wc -l <"$work/out") < 2)); then
      # SDL 2 makes its displays of RandR's outputs (and X screens), not of
      # the monitors --setmonitor adds: it lists the one output, "screen".
      echo "skipped: SDL sees only $(cat "$work/out") where xrandr lists" \
        "$(tr '\n' ' ' <<<"$listed")"
      exit 77
    fi
    start --monitor 2
    wait_geometry "1280 0 1280 1024" "--monitor 2"
    escape_ends_run
    echo "ok: --monitor 2 is full screen on the right-hand monitor"
    ;;

  vsync)
    xserver_start 1280x1024x24
    runs=(
      "|  vsync: off|"
      "--vsync|  vsync: not available on this display (frames paced by the host)|embrel: vsync is not available on this display; frames are paced as without --vsync"
    )
    for run in "${runs[@]}"; do
      IFS='|' read -r args report line <<<"$run"
      # shellcheck disable=SC2086
      "$embrel" $args --stats --frames 60 >"$work/out" 2>"$work/err" || fail "$args: exit status $?"
      (($(grep -cxF -- "$report" "$work/err") == 1)) || fail "${args:-no option}: no '$report' in the statistics"
      if [[ -n $line ]]; then
        (($(grep -cxF -- "$line" "$work/err") == 1)) || fail "$args: not said once: $line"
      fi
      echo "ok: ${args:-without --vsync}: --stats says '${report# }'"
    done
    ;;

  black)
    # The window is black from the moment it is visible: its inside,
    # grabbed every 20 ms or so from before it is mapped until the frames
    # run, shows black, the colours of the run's palette and the hint's
    # ink, nothing else (a window no one has drawn into shows what the
    # server leaves there: white, or what was on the screen).
    xserver_start 1024x768x24
    xwm_start
    "$embrel" --headless --frames 1 --record "$work/palette-%d.png" 2>"$work/err" || fail "a headless frame"
    identify -verbose "$work/palette-1.png" | sed -n '/^  Colormap:/,/^  [A-Z]/p' |
      grep -o '#[0-9A-F]\{6\}' | sort -u >"$work/palette"
    (($(wc -l <"$work/palette") == 256)) || fail "the run's palette: $(wc -l <"$work/palette") colours"
    # grabs N: N grabs of the window's inside into $work/grabs, the first as
    # soon as the window is there.
    grabs() {
      local n=0 at=
      rm -rf "$work/grabs"
      mkdir -p "$work/grabs"
      for _ in $(seq 1000); do
        # Only a mapped one: an unmapped window of the same name (one SDL
        # made anew, say) cannot be grabbed and would be asked for again.
        [[ -n $at ]] || at=$(xdotool search --onlyvisible --name ' - Embrel$' 2>/dev/null | head -n1)
        if [[ -n $at ]] && xwd -id "$at" -silent >"$work/grabs/$n.xwd" 2>/dev/null; then
          n=$((n + 1))
        else
          at=  # not mapped yet, or made anew
        fi
        ((n < $1)) || return 0
        sleep 0.02
      done
      fail "$what: $n grabs of the window in 20 s"
    }
    # only_black WHAT: each grab holds only black, the palette's colours
    # and the hint's white ink, no more of it than a line of text (a window
    # no one drew into is white all over). Where there is no border below
    # the picture, the hint's rows along its bottom edge, which darken the
    # picture, are left out.
    only_black() {
      local f w h scale ph rows foreign white
      for f in "$work"/grabs/*.xwd; do
        read -r w h < <(identify -format '%w %h' "xwd:$f")
        scale=$((w / 640 < h / 480 ? w / 640 : h / 480))
        ((scale >= 1)) && ph=$((480 * scale)) || ph=$((w * 480 / 640 < h ? w * 480 / 640 : h))
        rows=$h
        (((h - ph) / 2 >= 19)) || rows=$((h - 32))
        convert "xwd:$f" -crop "${w}x${rows}+0+0" +repage "$work/inside.png"
        foreign=$(convert "$work/inside.png" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' |
          sort -u | comm -23 - "$work/palette" | grep -vx '#FFFFFF')
        white=$(convert "$work/inside.png" -fill black +opaque '#FFFFFF' -format '%[fx:round(mean * w * h)]' info:)
        if [[ -n $foreign ]] || ((white * 100 > w * rows)); then
          cp "$work/inside.png" "$work/grab-${f##*/}.png"
          fail "$1: grab ${f##*/} (${w} x ${h}): $white white pixels, and colours of no frame: $(head -n 5 <<<"$foreign" | tr '\n' ' ')"
        fi
      done
      echo "ok: $1: $(ls "$work/grabs" | wc -l) grabs, each black but for the run's colours and the hint"
    }
    what="full screen"
    "$embrel" >"$work/out" 2>"$work/err" &
    pid=$!
    grabs 30
    only_black "$what"
    escape_ends_run
    # A window remembered larger than the screen's 640 x 480: it grows
    # before its first frame.
    what="a window (--windowed) of 800 x 600"
    mkdir -p "${ini%/*}"
    printf '[Window]\nX=100\nY=80\nWidth=800\nHeight=600\n' >"$ini"
    "$embrel" --windowed >"$work/out" 2>"$work/err" &
    pid=$!
    grabs 30
    only_black "$what"
    wait_window
    # From the window to full screen and back, each grabbed while it changes.
    for k in F11 alt+Return; do
      what="full screen after $k"
      key "$k"
      grabs 15
      only_black "$what"
      what="a window again after $k"
      key "$k"
      grabs 15
      only_black "$what"
    done
    escape_ends_run
    ;;

  shown)
    xserver_start 1920x1080x24
    mkdir -p "$work/rec"
    # Two frames a second, so that a frame stays up while it is looked at;
    # the hint's few seconds over first.
    start --max-fps 2 --stats --record "$work/rec/f-%05d.png"
    sleep 8
    matched=
    for _ in $(seq 10); do
      xwd -root -silent | convert xwd:- "$work/grab.png"
      convert "$work/grab.png" -crop 1280x960+320+60 +repage "$work/picture.png"
      for frame in $(ls "$work/rec" | tail -n 3); do
        convert "$work/rec/$frame" -sample 200% "$work/big.png"
        differ=$(compare -metric AE "$work/picture.png" "$work/big.png" null: 2>&1)
        [[ $differ == 0 ]] && { matched=$frame; break 2; }
      done
      sleep 0.2
    done
    [[ -n $matched ]] || fail "the picture on the screen is no frame of the run scaled by 2 (last: $differ pixels differ)"
    border=$(convert "$work/grab.png" -fill black -draw 'rectangle 320,60 1599,1019' -format '%[max]' info:)
    [[ $border == 0 ]] || fail "the border round the picture is not black (brightest value $border)"
    escape_ends_run
    want=software
    [[ ${EMBREL_SCANOUT:-} == texture ]] && want=texture
    (($(count "  scan-out: $want, ") == 1)) || fail "--stats does not say 'scan-out: $want': $(grep 'scan-out:' "$work/err")"
    echo "ok: the screen shows $matched of the run, each pixel a 2 x 2 block, in a black border; drawn by the $want path"
    ;;

  shallow)
    # Where the window's surface has 2-byte pixels, which the host's rows
    # do not write, the renderer draws instead; either way --stats names it.
    for depth in 15 16; do
      xserver_start 1280x1024x$depth
      for ask in "" software texture; do
        what="$depth bits, EMBREL_SCANOUT=${ask:-(unset)}"
        EMBREL_SCANOUT=$ask "$embrel" --windowed --max-fps 30 --frames 90 --stats >"$work/out" 2>"$work/err" &
        pid=$!
        wait_window
        sleep 1.5
        xwd -root -silent | convert xwd:- -crop 640x40+320+712 +repage "$work/bottom.png"
        read -r r g < <(convert "$work/bottom.png" -format '%[fx:mean.r] %[fx:mean.g]' info:)
        awk -v r="$r" -v g="$g" 'BEGIN { exit !(r > 0.3 && r > g) }' || fail "$what: no flame at the window's bottom"
        wait "$pid" || fail "$what: exit status $?"
        line=$(grep '^  scan-out: ' "$work/err")
        case $line in
          "  scan-out: texture, scaled by the renderer "[a-z]*) ;;
          "  scan-out: software, "*) [[ $line != *"renderer: )"* ]] || fail "$what: an empty name: '$line'" ;;
          *) fail "$what: --stats names no renderer: '$line'" ;;
        esac
        # What was asked and done is said so; an ask not done, not.
        if [[ $line == *"EMBREL_SCANOUT asks"* ]]; then
          [[ ($ask == texture && $line == *texture,*) || ($ask == software && $line == *software,*) ]] ||
            fail "$what: --stats claims what was not done: '$line'"
        fi
        ! grep -q 'Xlib' "$work/err" || fail "$what: X errors: $(cat "$work/err")"
        echo "ok: $what: the flame, and '${line#  }'"
      done
      xserver_kill || true
    done
    ;;

  resized)
    xvnc_start 1280x1024
    # flame BAND WHAT: the band of the screen ("WxH+X+Y") is the flame's.
    flame() {
      local r g b
      for _ in $(seq 50); do
        read -r r g b < <(xwd -root -silent | convert xwd:- -crop "$1" +repage \
          -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:)
        awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r > 0.3 && r > g && r > b) }' && return 0
        sleep 0.2
      done
      fail "$2: the band $1 is not the flame's (mean r=$r g=$g b=$b)"
    }
    for manager in none openbox; do
      [[ $manager == openbox ]] && xwm_start
      rm -rf "$XDG_CONFIG_HOME"
      start
      wait_geometry "0 0 1280 1024" "$manager: at the start"
      # size | the whole screen | the bottom rows of the picture, whole multiples
      while IFS='|' read -r size full bottom; do
        xrandr -s "$size" || fail "xrandr -s $size"
        wait_geometry "$full" "$manager: after xrandr -s $size"
        flame "$bottom" "$manager: at $size"
        echo "ok: $manager: full screen follows xrandr -s $size ($full), the picture with it"
      done <<'SIZES'
800x600|0 0 800 600|640x16+80+520
1920x1080|0 0 1920 1080|1280x16+320+1004
1280x1024|0 0 1280 1024|1280x16+0+976
SIZES
      escape_ends_run
    done
    ;;

  held)
    xserver_start 1280x1024x24
    for manager in none openbox; do
      [[ $manager == openbox ]] && xwm_start
      for repeat in off on; do
        what="$manager, autorepeat $repeat"
        xset r "$repeat"
        rm -rf "$work/rec"
        mkdir -p "$work/rec"
        xdotool keydown Escape
        # A bound of its own: a run that never sees the key ends anyway.
        "$embrel" --frames 600 --record "$work/rec/f-%05d.png" >"$work/out" 2>"$work/err"
        status=$?
        xdotool keyup Escape
        ((status == 0)) || fail "$what: exit status $status"
        frames=$(ls "$work/rec" | wc -l)
        ((frames == 0)) || fail "$what: $frames frames were drawn"
        echo "ok: $what: an Escape held before the start ends the run with no frame"
      done
    done
    ;;

  locked)
    command -v flock >/dev/null || { echo "flock (util-linux) missing: skipped"; exit 77; }
    xserver_start 1280x1024x24
    gone() { [[ -z $(embrel_window) ]]; }
    for manager in none openbox; do
      args=()
      if [[ $manager == openbox ]]; then
        xwm_start
        args=(--windowed)
      fi
      what="$manager, ${args[*]:-full screen}"
      rm -rf "$XDG_CONFIG_HOME"
      mkdir -p "${ini%/*}"
      start "${args[@]}"
      sleep 1
      # The test's shell holds the lock, as another run saving would.
      exec 9>"$ini.lock"
      flock 9
      xdotool windowfocus --sync "$wid" 2>/dev/null
      hold_escape gone || fail "$what: the window is still there 20 s after Escape"
      waited=$(count "are saved without waiting longer")
      for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      exec 9>&-
      status=0
      wait "$pid" || status=$?
      pid=
      ((waited == 0)) || fail "$what: the screen went only after the settings' wait"
      ((status == 0)) || fail "$what: exit status $status"
      (($(count "embrel: the screen settings in $ini are saved without waiting longer") == 1)) ||
        fail "$what: the lock's wait was not said once"
      if [[ $manager == openbox ]]; then
        grep -qx "Width=640" "$ini" || fail "$what: the window was not saved: $(cat "$ini" 2>&1)"
      fi
      echo "ok: $what: the screen went at Escape, the settings after the lock's wait"
    done
    ;;

  no-monitor)
    xvnc_start 1280x1024
    for output in $(xrandr | awk '$2 == "connected" { print $1 }'); do
      xrandr --output "$output" --off
    done
    listed=$(xrandr --listmonitors 2>&1)
    if [[ $listed != "Monitors: 0" ]]; then
      echo "skipped: the outputs could not be switched off here (xrandr --listmonitors: $listed)"
      exit 77
    fi
    said="embrel: the display $DISPLAY has no monitor switched on; to run without a display use --headless (and --record PATH to keep the frames)"
    for args in --check-display ""; do
      what=${args:-a run}
      # shellcheck disable=SC2086
      "$embrel" $args >"$work/out" 2>"$work/err"
      status=$?
      ((status == 1)) || fail "$what: exit status $status"
      [[ $(head -n1 "$work/err") == "$said" ]] || fail "$what: the first line is not '$said'"
      (($(count "embrel:") == 1)) || fail "$what: more than the one line of the host's"
      echo "ok: $what: '$said', status 1"
    done
    # One switched on again: a screen again.
    output=$(xrandr | awk '$2 ~ /connected/ { print $1; exit }')
    xrandr --output "$output" --mode 1280x1024
    "$embrel" --check-display 2>"$work/err" || fail "--check-display with $output on again: $(cat "$work/err")"
    echo "ok: with $output switched on again, --check-display finds the display"
    ;;

  palette)
    xserver_start 1024x768x8
    "$embrel" >"$work/out" 2>"$work/err" &
    pid=$!
    # The program reports the failure in two boxes, each answered with
    # Return (SDL's box there draws its button's label in the button's
    # colour, but shows its text). xdotool finds no window without a class,
    # as SDL's boxes are: xwininfo names them. Box n is up once its line is
    # written, and answered once the next line comes or the run ends;
    # Return again every two seconds, where the box was not ready for it.
    boxes() { xwininfo -root -children 2>/dev/null | awk '$2 == "\"error\":" { print $1 }'; }
    for n in 1 2; do
      for i in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        (($(count "error: ") > n)) && break
        if (($(count "error: ") == n && i % 20 == 1)); then
          box=$(boxes | head -n1)
          [[ -n $box ]] && xdotool windowfocus "$box" key Return 2>/dev/null
        fi
        sleep 0.1
      done
    done
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    status=0
    wait "$pid" || status=$?
    pid=
    ((status == 1)) || fail "exit status $status on an 8-bit screen"
    said="embrel: the display $DISPLAY has 8-bit colour from a palette: Embrel draws in true colour, 15 bits or more"
    [[ $(head -n1 "$work/err") == "$said" ]] || fail "the first line is not '$said'"
    (($(count "embrel:") == 1 && $(count "error: ") == 2)) ||
      fail "not the line and the program's two reports"
    echo "ok: an 8-bit screen: '$said', then the program's two boxes, status 1"
    ;;

  unshown)
    xserver_start 1280x1024x24
    "$wm" >"$work/wm.out" 2>"$work/wm.err" &
    wm_pid=$!
    _xserver_pids+=("$wm_pid")
    for _ in $(seq 100); do grep -qx ready "$work/wm.out" && break; sleep 0.1; done
    grep -qx ready "$work/wm.out" || fail "the test's window manager did not start: $(cat "$work/wm.err")"
    said="embrel: the window manager did not show the window within 10 seconds"
    for manager in ignoring stopped; do
      if [[ $manager == stopped ]]; then
        kill "$wm_pid"
        wait "$wm_pid" 2>/dev/null
        xwm_start
        kill -STOP "$XWM_PID"
      fi
      for args in "" --windowed; do
        what="$manager: ${args:-full screen}"
        "$embrel" $args >"$work/out" 2>"$work/err" &
        pid=$!
        for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && fail "$what: still running after 40 s"
        status=0
        wait "$pid" || status=$?
        pid=
        ((status == 1)) || fail "$what: exit status $status"
        # Each of the program's boxes writes its line too: none was shown.
        [[ $(cat "$work/err") == "$said" ]] || fail "$what: stderr is not the one line '$said'"
        echo "ok: $what: '$said', status 1, no box"
      done
    done
    # A quit signal while the window waits ends the run at once, before the
    # bound: the line never comes. (The window is named for its document
    # only later.)
    "$embrel" >"$work/out" 2>"$work/err" &
    pid=$!
    wait_window xdotool search --name 'Embrel$'
    kill -TERM "$pid"
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "still running 20 s after SIGTERM"
    status=0
    wait "$pid" || status=$?
    pid=
    ((status == 143)) || fail "SIGTERM while the window waits: exit status $status, not the signal's 143"
    [[ ! -s $work/err ]] || fail "SIGTERM while the window waits: $(cat "$work/err")"
    kill -CONT "$XWM_PID"
    echo "ok: SIGTERM while the window waits to be shown ends the run by the signal, nothing said"
    ;;

  lent)
    xserver_start 1280x1024x24
    "$embrel" --root --max-fps 30 >"$work/out" 2>"$work/err" &
    pid=$!
    sleep 1.5
    below=$(white 1280x32+0+992)
    xdotool key F12 shift+F12 F11
    sleep 1
    below=$((below + $(white 1280x32+0+992)))
    kill -TERM "$pid"
    wait "$pid"; status=$?
    ((status == 143)) || fail "exit status $status after SIGTERM, not the signal's 143"
    pid=
    ((below == 0)) || fail "a hint, or what a key did, over a screensaver's picture ($below white pixels below it)"
    (($(count "Escape: quit") == 0)) || fail "a hint on stderr"
    [[ ! -e $shots && ! -e $videos ]] || fail "a screen key acted: $(ls -A "$shots" "$videos" 2>/dev/null)"
    [[ ! -e $ini ]] || fail "a screensaver's run was remembered: $(cat "$ini")"
    echo "ok: on a lent window: no hint, no screen keys and nothing said of them, nothing remembered"
    ;;

  *)
    echo "usage: $0 EMBREL CASE PNG_MATCH (unknown case $case)"
    exit 2
    ;;
esac
