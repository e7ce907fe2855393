#!/usr/bin/env bash
# Several runs at once: four headless runs started together, each opening a
# document of its own, all save the recent-file list (which holds four) at
# nearly the same moment. Each reads, changes and replaces Embrel.ini under
# its lock, so every trial ends with all four documents in the list, and
# nothing else beside it but the lock file.
# usage: instances_test.sh EMBREL [TRIALS]
set -u
embrel=$1 trials=${2:-40}
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare
ini=$XDG_CONFIG_HOME/Embrel/Embrel.ini
for n in 1 2 3 4; do echo "document $n" >"$work/doc$n.emb"; done

lost=0
for trial in $(seq "$trials"); do
  rm -rf "$XDG_CONFIG_HOME"
  pids=()
  for n in 1 2 3 4; do
    "$embrel" --headless --frames 1 "$work/doc$n.emb" >/dev/null 2>"$work/err$n" &
    pids+=($!)
  done
  for n in 1 2 3 4; do
    wait "${pids[n - 1]}" || { echo "FAIL: trial $trial: run $n ended with status $?"; cat "$work/err$n"; exit 1; }
    [[ -s $work/err$n ]] && { echo "FAIL: trial $trial: run $n said:"; cat "$work/err$n"; exit 1; }
  done
  missing=()
  for n in 1 2 3 4; do grep -qxE "File[1-4]=$work/doc$n.emb" "$ini" || missing+=("doc$n"); done
  if ((${#missing[@]} > 0)); then
    echo "trial $trial: ${missing[*]} missing from the list:"
    cat "$ini"
    lost=$((lost + 1))
  fi
  others=$(find "$XDG_CONFIG_HOME/Embrel" -mindepth 1 -maxdepth 1 ! -name Embrel.ini \
    ! -name Embrel.ini.lock -printf '%f\n')
  [[ -z $others ]] || fail "trial $trial: left beside the file: $others"
done
((lost == 0)) || fail "documents were lost in $lost of $trials trials"
ok "$trials trials of four runs at once, all four documents in the list every time"
script_end
