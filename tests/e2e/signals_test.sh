#!/usr/bin/env bash
# Quit signals during a recording run, headless and on an X server of its
# own: the first one ends the run as Escape does (a valid GIF), and the
# process then dies by that same signal, as a shell or a screensaver must
# see it; a second one ends the process at once and leaves no temporary
# file; a reader that goes away is a write error, not a silent death. One
# signal also ends the run in each of its waits: a failure box on the
# screen (the box's process goes with it; the failure's lines are said, and
# the process still dies by the signal), and a --record FIFO that no reader
# has opened; a run held where no signal reaches (a reader that stopped
# reading) ends 10 s after the first.
#
# usage: signals_test.sh EMBREL FAULT_PROBE
#   FAULT_PROBE: the program with a DirectDraw call made to fail
#   (tests/faults), for a failure box on the screen
set -u
embrel=$1 probe=$2
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare identify xwininfo xdotool
xserver_start 1280x960x24

# Until the recording's temporary file exists: frames are being written.
recording() { temporary "$work" run.gif "$pid" >/dev/null; }
# The status a shell sees for a death by signal SIG (INT, TERM, HUP).
by() { echo $((128 + $(kill -l "$1"))); }

# host | signal: each ends the run cleanly with its recording complete,
# then the process by that signal, having said nothing.
for host in headless screen; do
  for sig in INT TERM HUP; do
    name="SIG$sig during a $host run"
    rm -f "$work/run.gif"
    args=(--max-fps 60 --record "$work/run.gif")
    [[ $host == headless ]] && args+=(--headless)
    "$embrel" "${args[@]}" >"$work/out" 2>"$work/err" &
    pid=$!
    recording || { bad "$name: never started recording"; kill -KILL "$pid"; continue; }
    sleep 0.5
    kill -"$sig" "$pid"
    ends "$pid" || { bad "$name: still running 20 s after the signal"; continue; }
    wait "$pid"; status=$?
    if [[ $status != $(by "$sig") ]]; then bad "$name: exit status $status, not SIG$sig's $(by "$sig")"
    elif [[ -s $work/err ]]; then bad "$name: said something"
    elif ! gif_frames "$work/run.gif" >/dev/null; then bad "$name: the GIF is not complete"
    else ok "$name"; fi
  done
done

# A windowed run that a signal ends keeps its window in the settings file
# (written as the screen is given back), then dies by the signal.
name="SIGTERM during a windowed run"
ini=$XDG_CONFIG_HOME/Embrel/host.ini
rm -f "$ini"
"$embrel" --windowed >"$work/out" 2>"$work/err" &
pid=$!
wait_window
xdotool windowmove "$wid" 100 150
for _ in $(seq 100); do
  [[ $(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $NF }') == 100 ]] && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
if ! ends "$pid"; then bad "$name: still running 20 s after the signal"
else
  wait "$pid"; status=$?
  if [[ $status != $(by TERM) ]]; then bad "$name: exit status $status, not SIGTERM's $(by TERM)"
  elif ! grep -qx 'X=100' "$ini" || ! grep -qx 'Y=150' "$ini"; then
    bad "$name: the window's place was not kept: $(cat "$ini" 2>&1)"
  else ok "$name: the window kept, ended by the signal"; fi
fi

# A second signal while the first is still pending: stopped, both signals
# queued, then continued. The process ends at once, by the signal, and the
# GIF it was writing under a temporary name is removed.
rm -f "$work/run.gif"
"$embrel" --headless --max-fps 60 --record "$work/run.gif" >"$work/out" 2>"$work/err" &
pid=$!
if recording; then
  kill -STOP "$pid"; kill -INT "$pid"; kill -TERM "$pid"; kill -CONT "$pid"
  ends "$pid"; wait "$pid"; status=$?
  left=$(find "$work" -maxdepth 1 -name '.run.gif.*')
  said="embrel: a second signal: the run ends now, and what it was writing is removed"
  if ((status < 128)); then bad "second signal: exit status $status, not ended by the signal"
  elif [[ -n $left ]]; then bad "second signal: the temporary file is left: $left"
  elif [[ -e $work/run.gif ]]; then bad "second signal: an unfinished GIF was put under its name"
  elif [[ $(cat "$work/err") != "$said" ]]; then bad "second signal: said '$(cat "$work/err")'"
  else ok "a second signal ends the process at once, its temporary file removed, and says so"; fi
else
  bad "second signal: never started recording"; kill -KILL "$pid"
fi

# timeout(1) sends its signal to the program, then to its own process group,
# the program in it: one request, delivered twice at once. The run ends as
# at one signal, its recording complete.
rm -f "$work/run.gif"
timeout -s INT --preserve-status 3 "$embrel" --headless --max-fps 60 --record "$work/run.gif" \
  >"$work/out" 2>"$work/err"
status=$?
if [[ $status != $(by INT) ]]; then bad "timeout's SIGINT: exit status $status, not SIGINT's $(by INT)"
elif [[ -s $work/err ]]; then bad "timeout's SIGINT: said something"
elif ! gif_frames "$work/run.gif" >/dev/null; then bad "timeout's SIGINT: the GIF is not complete"
else ok "timeout's SIGINT, sent twice at once, ends the run as one signal does"; fi

# A FIFO whose reader quits after a few bytes: one line naming the path and
# the reason, status 1 (not a silent death by SIGPIPE), and the run ends
# there, though nothing else would end it.
mkfifo "$work/pipe.gif"
head -c 4000 "$work/pipe.gif" >/dev/null &
reader=$!
timeout -k 5 60 "$embrel" --headless --record "$work/pipe.gif" >"$work/out" 2>"$work/err"
status=$?
wait "$reader"
want="embrel: cannot write $work/pipe.gif: Broken pipe; the recording is incomplete"
if [[ $status != 1 ]]; then bad "FIFO reader quits: exit status $status"
elif [[ $(cat "$work/err") != "$want" ]]; then bad "FIFO reader quits: expected the line '$want'"
else ok "a FIFO reader that quits is a write error, and ends the run"; fi

# host | signal: a FIFO that nobody opens for reading. The run waits for a
# reader at its first frame; the signal ends the wait and the run, which
# says that nothing was recorded there, and the process dies by the signal
# all the same.
rm -f "$work/pipe.gif"
mkfifo "$work/pipe.gif"
for host in headless screen; do
  for sig in INT TERM HUP; do
    name="SIG$sig while a $host run waits for the FIFO's reader"
    args=(--record "$work/pipe.gif")
    [[ $host == headless ]] && args+=(--headless)
    "$embrel" "${args[@]}" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep 2
    kill -0 "$pid" 2>/dev/null || { bad "$name: ended before the signal"; continue; }
    kill -"$sig" "$pid"
    ends "$pid" || { bad "$name: still running 20 s after the signal"; continue; }
    wait "$pid"; status=$?
    want="embrel: cannot write $work/pipe.gif: no reader opened it before the run was ended"
    if [[ $status != $(by "$sig") ]]; then bad "$name: exit status $status, not SIG$sig's $(by "$sig")"
    elif [[ $(cat "$work/err") != "$want" ]]; then bad "$name: expected the line '$want'"
    elif [[ ! -p $work/pipe.gif ]]; then bad "$name: the FIFO was replaced"
    else ok "$name"; fi
  done
done

# A FIFO whose reader holds it open but stopped reading: the run's write
# waits on the full pipe, which no signal interrupts. Ten seconds after the
# first signal the run is ended as a second signal ends it, saying so.
rm -f "$work/pipe.gif"
mkfifo "$work/pipe.gif"
# shellcheck disable=SC2217  # sleep holds the reading end open and never reads: the point
sleep 600 <"$work/pipe.gif" &
stalled=$!
name="SIGTERM while the FIFO's reader has stopped reading"
"$embrel" --headless --record "$work/pipe.gif" >"$work/out" 2>"$work/err" &
pid=$!
sleep 2  # the pipe fills within the first frames
kill -TERM "$pid"
gone=
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || { gone=1; break; }; sleep 0.1; done
if [[ -z $gone ]]; then
  kill -KILL "$pid"
  bad "$name: still running 60 s after the signal"
else
  wait "$pid"; status=$?
  want="embrel: the run did not end within 10 seconds of the signal; it ends now"
  if [[ $status != $(by TERM) ]]; then bad "$name: exit status $status, not the signal's $(by TERM)"
  elif [[ $(cat "$work/err") != "$want" ]]; then bad "$name: expected the line '$want'"
  else ok "$name"; fi
fi
kill "$stalled" 2>/dev/null

# signal: a failure box is up (DirectDraw cannot set the mode). The signal
# ends the run at once, the box goes from the screen, and the process SDL
# showed it from goes with the run; the box that would have followed is
# only said on stderr. The failure was reported, yet the process dies by
# the signal, which came on top of it.
# SDL's box: a top-level window named by the box's caption, "error".
box_window() { xwininfo -root -children 2>/dev/null | awk '$2 == "\"error\":" { print $1; exit }'; }
for sig in INT TERM HUP; do
  name="SIG$sig while a failure box is up"
  EMBREL_FAULT="IDirectDraw::SetDisplayMode 1" "$probe" >"$work/out" 2>"$work/err" &
  pid=$!
  box=
  for _ in $(seq 200); do
    box=$(box_window)
    [[ -n $box ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n $box ]] || { bad "$name: no box came up"; kill -KILL "$pid"; continue; }
  children=$(ps -o pid= --ppid "$pid" | tr '\n' ' ')
  [[ -n ${children// } ]] || { bad "$name: the box has no process of its own"; kill -KILL "$pid"; continue; }
  kill -"$sig" "$pid"
  ends "$pid" || { bad "$name: still running 20 s after the signal"; continue; }
  wait "$pid"; status=$?
  left=
  for _ in $(seq 100); do
    left=
    for child in $children; do
      state=$(ps -o stat= -p "$child" 2>/dev/null)
      [[ -n $state && $state != Z* ]] && left+="$child "
    done
    [[ -z $left && -z $(box_window) ]] && break
    sleep 0.1
  done
  if [[ $status != $(by "$sig") ]]; then bad "$name: exit status $status, not SIG$sig's $(by "$sig")"
  elif [[ -n $left ]]; then bad "$name: the box's process $left outlived the run"
  elif [[ -n $(box_window) ]]; then bad "$name: the box is still on the screen"
  elif [[ $(grep -c '^error: ' "$work/err") != 2 ]]; then bad "$name: not both boxes on stderr"
  else ok "$name"; fi
done

script_end
