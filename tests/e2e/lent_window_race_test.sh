#!/usr/bin/env bash
# Screensaver mode's window destroyed while the program attaches to it: 30
# trials on an X server of its own, each window destroyed at a random time
# within 100 ms of the program's first request on it, each run ending by
# itself with status 0 and the one line that says the window is gone
# (lent_window_race does the trials and says how each went).
# usage: lent_window_race_test.sh EMBREL LENT_WINDOW_RACE [TRIALS]
set -u
embrel=$1 race=$2 trials=${3:-30}
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24
TMPDIR=$work "$race" "$trials" "$embrel" >"$work/trials" 2>&1
status=$?
grep -v '^ok: ' "$work/trials"
((status == 0)) || { echo "FAIL: a lent window destroyed while the program attaches to it"; exit 1; }
echo "ok: $trials lent windows destroyed within 100 ms of the first request on them," \
  "each run ended with status 0 and one line"
