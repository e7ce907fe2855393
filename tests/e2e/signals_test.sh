#!/usr/bin/env bash
# Quit signals during a recording run, headless and on an X server of its
# own: the first one ends the run as Escape does (status 0, a valid GIF);
# a second one ends the process at once and leaves no temporary file; a
# reader that goes away is a write error, not a silent death.
set -u
embrel=$1
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare identify
xserver_start 1280x960x24
failures=0
pass=0
ok() { echo "ok: $1"; pass=$((pass + 1)); }
bad() { echo "FAIL: $1"; [[ -s $work/err ]] && head -c 1000 "$work/err"; failures=$((failures + 1)); }

# Waits (generously) until the recording's temporary file exists: frames are
# being written.
recording() {
  for _ in $(seq 200); do
    [[ -n $(find "$work" -maxdepth 1 -name '.run.gif.*') ]] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
ends() {  # ends: within 20 s
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid"; return 1
}
valid_gif() {
  [[ $(tail -c 1 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ') == 3b ]] &&
    (($(identify -regard-warnings -format '%n\n' "$1" 2>/dev/null | head -n1) >= 1))
}

# host | signal: each ends the run cleanly with its recording complete.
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
    ends || { bad "$name: still running 20 s after the signal"; continue; }
    wait "$pid"; status=$?
    if [[ $status != 0 ]]; then bad "$name: exit status $status"
    elif [[ -s $work/err ]]; then bad "$name: said something"
    elif ! valid_gif "$work/run.gif"; then bad "$name: the GIF is not complete"
    else ok "$name"; fi
  done
done

# A second signal while the first is still pending: stopped, both signals
# queued, then continued. The process ends at once, by the signal, and the
# GIF it was writing under a temporary name is removed.
rm -f "$work/run.gif"
"$embrel" --headless --max-fps 60 --record "$work/run.gif" >"$work/out" 2>"$work/err" &
pid=$!
if recording; then
  kill -STOP "$pid"; kill -INT "$pid"; kill -TERM "$pid"; kill -CONT "$pid"
  ends; wait "$pid"; status=$?
  left=$(find "$work" -maxdepth 1 -name '.run.gif.*')
  if ((status < 128)); then bad "second signal: exit status $status, not ended by the signal"
  elif [[ -n $left ]]; then bad "second signal: the temporary file is left: $left"
  elif [[ -e $work/run.gif ]]; then bad "second signal: an unfinished GIF was put under its name"
  else ok "a second signal ends the process at once, its temporary file removed"; fi
else
  bad "second signal: never started recording"; kill -KILL "$pid"
fi

# A FIFO whose reader quits after a few bytes: one line naming the path and
# the reason, status 1 (not a silent death by SIGPIPE).
mkfifo "$work/pipe.gif"
head -c 4000 "$work/pipe.gif" >/dev/null &
reader=$!
timeout 60 "$embrel" --headless --frames 600 --record "$work/pipe.gif" >"$work/out" 2>"$work/err"
status=$?
wait "$reader"
want="embrel: cannot write $work/pipe.gif: Broken pipe; the recording is incomplete"
if [[ $status != 1 ]]; then bad "FIFO reader quits: exit status $status"
elif [[ $(cat "$work/err") != "$want" ]]; then bad "FIFO reader quits: expected the line '$want'"
else ok "a FIFO reader that quits is a write error"; fi

echo "$pass passed, $failures failed"
((failures == 0))
