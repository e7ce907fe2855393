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
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
out=$("$@" "$probe" --headless --frames 3 2>&1)
status=$?
echo "$out"
[[ $status == 0 ]] || fail "exit status $status"
grep -q 'application object already destroyed' <<<"$out" ||
  fail "theDisplay gave the screen back before theApp was destroyed"
ok "theApp destroyed first, then theDisplay gave the screen back"
script_end
