#!/usr/bin/env bash
# The exit order of the real main and link order: the witness in
# exit_order_probe.cpp says, when the screen is given back, whether theApp
# is already destroyed, as it must be. The desktop's suite runs the probe
# itself; the browser's runs it under node.
#
# usage: exit_order_test.sh PROBE [RUNNER...]
set -u
probe=$1
shift
out=$("$@" "$probe" --headless --frames 3 2>&1)
status=$?
echo "$out"
[[ $status == 0 ]] || { echo "FAIL: exit status $status"; exit 1; }
grep -q 'application object already destroyed' <<<"$out" ||
  { echo "FAIL: theDisplay gave the screen back before theApp was destroyed"; exit 1; }
echo "ok: theApp destroyed first, then theDisplay gave the screen back"
