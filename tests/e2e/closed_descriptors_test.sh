#!/usr/bin/env bash
# Started with a standard descriptor closed (>&-, 2>&-, <&-), the program
# runs as with it on /dev/null: the display's connection never takes its
# number, a line on stderr during the run (a broken host.ini's) goes where
# stderr goes, and the run ends by itself, in time, with status 0.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24
ini=$XDG_CONFIG_HOME/Embrel/host.ini
line="embrel: the screen settings in $ini are ignored: line 2: X is not a coordinate: '1e3'"

# descriptor | how it is closed
rows=("1|>&-" "2|2>&-" "0|<&-")
for row in "${rows[@]}"; do
  fd=${row%%|*} how=${row#*|}
  name="started with $how"
  mkdir -p "${ini%/*}"
  printf '[Window]\nX=1e3\n' >"$ini"
  : >"$work/err"
  case $fd in
    0) "$embrel" --windowed --max-fps 30 --frames 150 >"$work/out" 2>"$work/err" <&- & ;;
    1) "$embrel" --windowed --max-fps 30 --frames 150 2>"$work/err" >&- & ;;
    2) "$embrel" --windowed --max-fps 30 --frames 150 >"$work/out" 2>&- & ;;
  esac
  pid=$!
  # While it runs: the closed number is /dev/null, not the X connection.
  held=
  for _ in $(seq 100); do
    [[ -n $(embrel_window) ]] && { held=$(readlink "/proc/$pid/fd/$fd"); break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  ended=
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
  [[ -n $ended ]] || { bad "$name: still running after 60 s"; kill -KILL "$pid"; wait "$pid"; continue; }
  wait "$pid"; status=$?
  if [[ $status != 0 ]]; then bad "$name: exit status $status"
  elif [[ $held != /dev/null ]]; then bad "$name: descriptor $fd was '$held' during the run"
  elif [[ $fd != 2 && $(cat "$work/err") != "$line" ]]; then bad "$name: stderr is not the one line '$line'"
  else ok "$name: ends with status 0, descriptor $fd on /dev/null"; fi
done

script_end
