#!/usr/bin/env bash
# A --record that cannot be written ends the run at once, on each host:
# one line saying which file and why, "...; the recording is incomplete",
# then status 1, with nothing else (no --frames) to end the run.
#
#   EPIPE   a FIFO whose reader goes away after a few bytes
#   ENOSPC  a name linked to /dev/full
#   EIO     a name linked to a terminal whose other side closes
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare python3
xserver_start 1280x960x24

# A terminal that takes a few kilobytes, then closes: its path is linked
# to $1, and the process ends once it closed.
terminal_then_gone() {
  python3 - "$1" <<'PY' &
import os, sys
master, slave = os.openpty()
os.symlink(os.ttyname(slave), sys.argv[1])
got = 0
while got < 8000:
    try:
        got += len(os.read(master, 65536))
    except OSError:
        break
os.close(master)
PY
  peer=$!
  for _ in $(seq 100); do [[ -L $1 ]] && return 0; sleep 0.1; done
  return 1
}

# kind | the reason in the line
kinds=(
  "EPIPE|Broken pipe"
  "ENOSPC|No space left on device"
  "EIO|Input/output error"
)
for host in headless screen; do
  for row in "${kinds[@]}"; do
    kind=${row%%|*} reason=${row#*|}
    name="$kind on the $host host"
    path=$work/$kind.gif
    rm -f "$path"
    peer=
    case $kind in
      EPIPE) mkfifo "$path"; head -c 4000 "$path" >/dev/null & peer=$! ;;
      ENOSPC) ln -s /dev/full "$path" ;;
      EIO) terminal_then_gone "$path" || { bad "$name: no terminal"; continue; } ;;
    esac
    args=(--record "$path")
    [[ $host == headless ]] && args+=(--headless)
    "$embrel" "${args[@]}" >"$work/out" 2>"$work/err" &
    pid=$!
    ended=
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
    [[ -n $ended ]] || { bad "$name: still running after 60 s"; kill -KILL "$pid"; wait "$pid"; continue; }
    wait "$pid"; status=$?
    [[ -n $peer ]] && wait "$peer"
    want="embrel: cannot write $path: $reason; the recording is incomplete"
    if [[ $status != 1 ]]; then bad "$name: exit status $status"
    elif [[ $(cat "$work/err") != "$want" ]]; then bad "$name: expected only the line '$want'"
    else ok "$name ends the run with its line and status 1"; fi
  done
done

script_end
