#!/usr/bin/env bash
# The screensaver mode on its own X server: the real binary drawing into a
# window another program lent, as each way of naming it gives it, following
# its size, and ending as screensavers end: on SIGTERM, dying by it (a
# shell's 143) once the window is given back, with nothing said, or when
# the window's owner destroys it, with status 0 and one line. The window is
# left as its owner had it, and nothing of ours is made. A window id wins
# over --root, in either order and spelling, as xscreensaver's command
# lines give both (the preview cases). The last cases are xscreensaver
# itself running the programs: line that the manual page gives (and seeing
# it die by the SIGTERM it sends to cycle), and its settings dialog running
# its preview; and mate-screensaver running the hack as the package lays it
# out, where Debian's own hacks are.
#
# usage: lent_window_test.sh EMBREL LEND_WINDOW CASE
#   CASE: root root-single-dash window-id window-id-hex screensaver-window
#         screensaver-window-root screensaver-window-long-root preview
#         preview-id-first preview-single-dash preview-single-dash-id-first
#         destroyed xscreensaver xscreensaver-settings mate-screensaver
#         root-15 root-16 window-id-16 root-8
# The cases with a depth run on an X server of that depth: 15 and 16 bits
# draw as 24 do (SDL's own renderer, where OpenGL's images would not fit
# the window); 8 bits, a palette, is refused in one line, status 1.
set -u
embrel=$1 lend=$2 case=$3
# mate-screensaver runs hacks from its own folders alone: that case lays the
# hack there in a mount namespace of the test's own, which needs root.
if [[ $case == mate-screensaver && -z ${EMBREL_TEST_NAMESPACE:-} ]]; then
  ((EUID == 0)) || { echo "not root: cannot lay the hack in mate-screensaver's folder; skipped"; exit 77; }
  unshare -m --propagation private true 2>/dev/null ||
    { echo "no mount namespace of the test's own here (unshare -m): skipped"; exit 77; }
  EMBREL_TEST_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare convert

# case | the window drawn into | embrel's arguments ({} is the lent window's id)
#      | XSCREENSAVER_WINDOW ({root}: the root window's id, another window
#        than the command line's, whose id must win) | the screen's depth
row=$(grep "^$case |" <<'CASES'
root | root | --root |
root-single-dash | root | -root |
window-id | window | --window-id {} |
window-id-hex | window | -window-id 0x{} |
screensaver-window | window | | 0x{}
screensaver-window-root | window | -root | 0x{}
screensaver-window-long-root | window | --root | 0x{}
preview | window | --root --window-id 0x{} | {root}
preview-id-first | window | --window-id 0x{} --root |
preview-single-dash | window | -root -window-id 0x{} | 0x{}
preview-single-dash-id-first | window | -window-id {} -root | {root}
destroyed | window | --window-id {} |
xscreensaver | xscreensaver | |
xscreensaver-settings | settings | |
mate-screensaver | mate | |
root-15 | root | --root | | 15
root-16 | root | --root | | 16
window-id-16 | window | --window-id {} | | 16
root-8 | refused | --root | | 8
CASES
)
[[ -n $row ]] || { echo "FAIL: no case $case"; exit 1; }
IFS='|' read -r _ target args env depth <<<"$row"
target=${target// /} depth=${depth// /}

xserver_start "1280x960x${depth:-24}"

# The mean colour of a region of a picture, as "r g b" between 0 and 1.
mean() {  # picture WxH+X+Y
  convert "$1" -crop "$2" +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:
}
flame() {  # picture WxH+X+Y: red to yellow
  read -r r g b < <(mean "$@")
  awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r > 0.3 && r > g && r > b) }'
}
black() {  # picture WxH+X+Y
  read -r r g b < <(mean "$@")
  awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r + g + b < 0.03) }'
}
shot() {  # window-id|root -> $work/shot.png
  if [[ $1 == root ]]; then xwd -root -silent; else xwd -id "$1" -silent; fi |
    convert xwd:- "$work/shot.png" 2>/dev/null
}
# Waits (generously) until `what` (window or root) of W x H shows the
# picture where it fits: whole multiples when one fits, else its shape kept,
# centred between black bars; the flames along its bottom.
picture_at() {  # what W H
  local what=$1 w=$2 h=$3 scale x y pw ph
  scale=$((w / 640 < h / 480 ? w / 640 : h / 480))
  if ((scale >= 1)); then pw=$((640 * scale)) ph=$((480 * scale))
  elif ((w * 480 <= h * 640)); then pw=$w ph=$((w * 480 / 640))
  else ph=$h pw=$((h * 640 / 480)); fi
  x=$(((w - pw) / 2)) y=$(((h - ph) / 2))
  for _ in $(seq 100); do
    if shot "$what" && flame "$work/shot.png" "${pw}x$((ph / 12))+$x+$((y + ph - ph / 12))" &&
      { ((x == 0)) || black "$work/shot.png" "${x}x${h}+0+0"; } &&
      { ((y == 0)) || black "$work/shot.png" "${w}x${y}+0+0"; }; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
# run_ends WHAT: the program ($pid) ends within 20 s of WHAT, else the test
# fails; sets status and ms.
run_ends() {
  local start
  start=$(date +%s%N)
  for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "still running 20 s after $1"
  wait "$pid"; status=$?
  ms=$((($(date +%s%N) - start) / 1000000))
}

# xscreensaver and its settings dialog run no hacks as root: then they run
# as nobody, with a home of their own whose .xscreensaver holds the
# programs: line as the manual page gives it, and the binary found on PATH
# as "embrel" (a copy: the build tree may be closed to nobody). Sets as.
xscreensaver_home() {  # the program that must be there
  command -v "$1" >/dev/null || { echo "$1 missing: skipped"; exit 77; }
  as=()
  if ((EUID == 0)); then
    command -v setpriv >/dev/null || { echo "setpriv missing: skipped"; exit 77; }
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  chmod 755 "$work"
  mkdir -m 777 "$work/home" "$work/bin" "$XDG_CONFIG_HOME"
  cp "$embrel" "$work/bin/embrel"
  printf '%s\n' 'mode: one' 'selected: 0' 'lock: False' 'fade: False' 'unfade: False' \
    'splash: False' 'programs: "Embrel" embrel -root \n' >"$work/home/.xscreensaver"
  chmod 666 "$work/home/.xscreensaver"
}
# Ours of the running embrel processes: the one on this display (which
# xscreensaver names with its screen). Sets pid.
find_ours() {
  pid=
  for _ in $(seq 200); do
    for candidate in $(pgrep -x embrel); do
      tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxE "DISPLAY=$DISPLAY(\.0)?" &&
        pid=$candidate
    done
    [[ -n $pid ]] && return 0
    sleep 0.1
  done
  return 1
}
# Not our child: ended once it is gone or a zombie its parent has not
# reaped yet.
running() { [[ -e /proc/$pid ]] && [[ $(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) != Z ]]; }

if [[ $target == settings ]]; then
  # The settings dialog shows the selected hack in its preview: it runs the
  # programs: line with --window-id of its preview window added (and -root
  # made --root), XSCREENSAVER_WINDOW set as well. Where Embrel refused the
  # two, the preview would say "No Preview Available" instead.
  xscreensaver_home xscreensaver-settings
  (cd "$work/home" && HOME=$work/home PATH=$work/bin:$PATH NO_AT_BRIDGE=1 exec "${as[@]}" \
    xscreensaver-settings >"$work/settings.log" 2>&1) &
  settings=$!
  find_ours || { cat "$work/settings.log"; fail "the settings dialog did not start embrel"; }
  command_line=$(tr '\0' ' ' <"/proc/$pid/cmdline")
  lent=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  preview=$(sed -n 's/.*-window-id \([0-9a-fA-Fx]*\).*/\1/p' <<<"$command_line")
  [[ -n $preview ]] || fail "the preview ran '$command_line', with no window id"
  read -r w h < <(xwininfo -id "$preview" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  picture_at "$preview" "$w" "$h" || { cat "$work/settings.log"; fail "no flame in the preview window"; }
  cp "$work/shot.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
  grep 'embrel:' "$work/settings.log" && fail "embrel said something in the preview"
  kill "$settings"
  for _ in $(seq 400); do running || break; sleep 0.05; done
  running && fail "embrel still running 20 s after the settings dialog ended"
  echo "ok: $case: the settings dialog ran '$command_line' (XSCREENSAVER_WINDOW=$lent);" \
    "the flame is in its ${w}x$h preview"
  exit 0
fi

if [[ $target == xscreensaver ]]; then
  xscreensaver_home xscreensaver
  HOME=$work/home PATH=$work/bin:$PATH "${as[@]}" xscreensaver -no-splash -verbose \
    >"$work/xscreensaver.log" 2>&1 &
  saver=$!
  for _ in $(seq 100); do
    xscreensaver-command -version >/dev/null 2>&1 && break
    sleep 0.1
  done
  xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver did not start"
  find_ours || { cat "$work/xscreensaver.log"; fail "xscreensaver did not start embrel"; }
  lent=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  [[ -n $lent ]] || fail "xscreensaver gave embrel no XSCREENSAVER_WINDOW"
  picture_at root 1280 960 || fail "no flame on the screen while xscreensaver runs embrel"
  cp "$work/shot.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
  # To cycle, xscreensaver ends the hack with SIGTERM and starts the next:
  # the hack's end is logged as a death by that signal, which is how a
  # hack ends; an exit, even with status 0, is logged as abnormal.
  first=$pid
  xscreensaver-command -cycle >/dev/null 2>&1 || fail "xscreensaver did not cycle"
  for _ in $(seq 200); do
    grep -q "pid $first (embrel) exited" "$work/xscreensaver.log" && break
    sleep 0.1
  done
  line=$(grep "pid $first (embrel) exited" "$work/xscreensaver.log")
  [[ $line == *"with SIGTERM"* && $line != *abnormally* ]] ||
    fail "xscreensaver did not see embrel die by SIGTERM: '${line:-nothing in 20 s}'"
  find_ours || { cat "$work/xscreensaver.log"; fail "xscreensaver did not start embrel again"; }
  [[ $pid != "$first" ]] || fail "the hack xscreensaver cycled away from is still running"
  start=$(date +%s%N)
  xscreensaver-command -deactivate >/dev/null 2>&1
  for _ in $(seq 400); do running || break; sleep 0.05; done
  running && fail "embrel still running 20 s after xscreensaver stopped it"
  ms=$((($(date +%s%N) - start) / 1000000))
  grep 'embrel:' "$work/xscreensaver.log" && fail "embrel said something while xscreensaver ran it"
  kill "$saver"
  echo "ok: $case: xscreensaver ran 'embrel -root' in its window $lent, saw it die by SIGTERM" \
    "when it cycled, and it ended ${ms} ms after xscreensaver was told to stop"
  exit 0
fi

if [[ $target == mate ]]; then
  # As Debian's hacks are run: the package's entry (found in a data folder
  # of the test's own) names /usr/libexec/xscreensaver/embrel, which here is
  # the hack's folder of the test's own, bind-mounted there, holding a link
  # to the binary as the package's does (to a copy: the build tree may be
  # closed to nobody). The daemon and its settings as nobody, on a session
  # bus and in a home of their own.
  for tool in mate-screensaver mate-screensaver-command gsettings dbus-run-session setpriv; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
  done
  hacks=/usr/libexec/xscreensaver
  [[ -d $hacks ]] || { echo "no $hacks (xscreensaver's hacks) to lay the hack over: skipped"; exit 77; }
  chmod 755 "$work"
  mkdir -p "$work/bin" "$work/hacks" "$work/data/applications/screensavers"
  cp "$embrel" "$work/bin/embrel"
  ln -s "$work/bin/embrel" "$work/hacks/embrel"
  cp "$(dirname "$0")/../../desktop/screensavers/embrel.desktop" "$work/data/applications/screensavers/"
  mount --bind "$work/hacks" "$hacks" || { echo "cannot bind-mount over $hacks here: skipped"; exit 77; }
  unmount_hacks() { umount "$hacks"; }
  mkdir -m 700 "$work/home" "$work/runtime"
  chown 65534:65534 "$work/home" "$work/runtime"
  bus=
  as_nobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
      HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
      XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$work/data:/usr/local/share:/usr/share" \
      ${bus:+DBUS_SESSION_BUS_ADDRESS="$bus"} "$@"
  }
  # The bus is held open by a child that waits until the test ends it, and
  # is no job of this shell's, whose end would kill its session and leave
  # the bus behind: ended, its dbus-run-session ends the bus.
  (as_nobody dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$HOME/bus.new" &&
    mv "$HOME/bus.new" "$HOME/bus" && echo $$ >"$HOME/holder" && exec sleep infinity' \
    >"$work/session.log" 2>&1 &)
  for _ in $(seq 200); do [[ -s $work/home/bus && -s $work/home/holder ]] && break; sleep 0.1; done
  holder=$(cat "$work/home/holder" 2>/dev/null)
  [[ -n $holder ]] || { cat "$work/session.log"; fail "dbus-run-session did not start"; }
  session=$(ps -o ppid= -p "$holder" | tr -d ' ')
  daemon=$(pgrep -P "$session" -x dbus-daemon)
  end_session() {
    kill "$holder" 2>/dev/null
    ends "$session" || echo "dbus-run-session was killed"
    [[ -z $daemon ]] || ends "$daemon" 5 || echo "its dbus-daemon was killed"
  }
  # At exit the session ends, then the mount goes, after the preamble's
  # end of the daemon (a job) and the X server.
  at_exit end_session
  at_exit unmount_hacks
  bus=$(cat "$work/home/bus")
  for setting in "lock-enabled false" "idle-activation-enabled false" "mode single" \
    "themes ['screensavers-embrel']"; do
    # shellcheck disable=SC2086  # the key and its value
    as_nobody gsettings set org.mate.screensaver ${setting%% *} "${setting#* }" ||
      fail "gsettings set org.mate.screensaver $setting"
  done
  as_nobody mate-screensaver --no-daemon --debug >"$work/mate.log" 2>&1 &
  saver=$!
  for _ in $(seq 200); do
    as_nobody mate-screensaver-command --query >/dev/null 2>&1 && break
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
  done
  as_nobody mate-screensaver-command --activate >"$work/command.log" 2>&1 ||
    { cat "$work/command.log" "$work/mate.log"; fail "mate-screensaver-command --activate"; }
  find_ours || { tail -n 40 "$work/mate.log"; fail "mate-screensaver did not start embrel"; }
  command_line=$(tr '\0' ' ' <"/proc/$pid/cmdline")
  [[ $command_line == "$hacks/embrel --root " ]] || fail "mate-screensaver ran '$command_line'"
  lent=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  [[ -n $lent ]] || fail "mate-screensaver gave embrel no XSCREENSAVER_WINDOW"
  picture_at root 1280 960 || { tail -n 40 "$work/mate.log"; fail "no flame on the screen while mate-screensaver runs embrel"; }
  cp "$work/shot.png" "${EMBREL_SHOT:-/dev/null}" 2>/dev/null
  start=$(date +%s%N)
  as_nobody mate-screensaver-command --deactivate >"$work/command.log" 2>&1 ||
    { cat "$work/command.log"; fail "mate-screensaver-command --deactivate"; }
  for _ in $(seq 400); do running || break; sleep 0.05; done
  running && fail "embrel still running 20 s after mate-screensaver was told to stop"
  ms=$((($(date +%s%N) - start) / 1000000))
  for _ in $(seq 100); do shot root && ! flame "$work/shot.png" 1280x80+0+880 && break; sleep 0.2; done
  flame "$work/shot.png" 1280x80+0+880 && fail "the flame is left on the screen"
  grep '^embrel:' "$work/mate.log" && fail "embrel said something while mate-screensaver ran it"
  kill "$saver"
  wait "$saver"
  echo "ok: $case: mate-screensaver ran '$command_line' in its window $lent, the flame on the" \
    "screen; embrel ended ${ms} ms after mate-screensaver was told to stop"
  exit 0
fi

if [[ $target == window ]]; then
  "$lend" 800x600 >"$work/wid" &
  for _ in $(seq 200); do [[ -s $work/wid ]] && break; sleep 0.05; done
  wid=$(cat "$work/wid")
  [[ -n $wid ]] || fail "the test window did not appear"
  hex=$(printf '%x' "$wid")
  root_id=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  args=${args//0x\{\}/0x$hex} env=${env//0x\{\}/0x$hex} env=${env//\{root\}/$root_id}
  args=${args//\{\}/$wid}
fi
# shellcheck disable=SC2086  # the arguments are words
XSCREENSAVER_WINDOW=${env// /} "$embrel" $args >"$work/out" 2>"$work/err" &
pid=$!

if [[ $target == refused ]]; then
  run_ends "a start on a screen it cannot draw on"
  want="embrel: the window $(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
  want+=" on the display $DISPLAY has $depth-bit colour from a palette: Embrel draws in true"
  want+=" colour, 15 bits or more"
  [[ $status == 1 ]] || fail "exit status $status on a $depth-bit screen"
  [[ $(grep -c '^embrel: ' "$work/err") == 1 ]] || fail "not one line of embrel's"
  grep -qxF "$want" "$work/err" || fail "not the line '$want'"
  grep -q 'Xlib' "$work/err" && fail "X errors were said"
  echo "ok: $case: refused on a $depth-bit screen in one line, status 1"
  exit 0
fi

if [[ $target == root ]]; then
  picture_at root 1280 960 || fail "no flame on the root window"
  [[ -z $(embrel_window) ]] || fail "a window of ours was made"
  kill -TERM "$pid"
  run_ends SIGTERM
  [[ $status == 143 ]] || fail "exit status $status after SIGTERM, not the signal's 143"
  [[ -s $work/err ]] && fail "said something"
  shot root && ! flame "$work/shot.png" 1280x80+0+880 || fail "the flame is left on the root window"
  echo "ok: $case: the flame on the root window, ended ${ms} ms after SIGTERM, by it"
  exit 0
fi

picture_at "$wid" 800 600 || fail "no flame in the lent window"
if [[ -n ${env// /} || " $args " == *" -root "* || " $args " == *" --root "* ]]; then
  # With -root too, as xscreensaver starts a hack, or with the variable naming
  # another window: the window the command line named, not the root.
  shot root && black "$work/shot.png" 480x960+800+0 || fail "the flame went onto the root window"
fi
[[ -z $(embrel_window) ]] || fail "a window of ours was made"
[[ $(xprop -id "$wid" _NET_WM_STATE) == *"not found"* ]] || fail "the window's state was changed"

if [[ $case == destroyed ]]; then
  xdotool windowclose "$wid"
  run_ends "the window was destroyed"
  want="embrel: the window 0x$hex on the display $DISPLAY is gone; the run ends"
  [[ $status == 0 ]] || fail "exit status $status after the window was destroyed"
  [[ $(cat "$work/err") == "$want" ]] || fail "stderr is not the one line '$want'"
  echo "ok: $case: ended ${ms} ms after the window was destroyed, status 0, one line"
  exit 0
fi

# Its owner resizes it: larger (one whole multiple, centred), then smaller
# than the picture, as a screensaver's preview is.
for size in 1000x700 320x200; do
  xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
  picture_at "$wid" "${size%x*}" "${size#*x}" || fail "the picture did not follow the window to $size"
done
kill -TERM "$pid"
run_ends SIGTERM
[[ $status == 143 ]] || fail "exit status $status after SIGTERM, not the signal's 143"
[[ -s $work/err ]] && fail "said something"
# As its owner had it: mapped, in its place and size, its background back.
geometry=$(xwininfo -id "$wid" | awk '/Absolute|Width:|Height:|Map State:/ { printf "%s ", $NF }')
[[ $geometry == "0 0 320 200 IsViewable " ]] || fail "the window is not as its owner left it: $geometry"
[[ $(xwininfo -id "$wid" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') == \
  $(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p') ]] || fail "the window was reparented"
shot "$wid" && black "$work/shot.png" 320x200+0+0 || fail "the flame is left in the window"
echo "ok: $case: the flame followed the window to 1000x700 and 320x200, ended ${ms} ms after SIGTERM"
