#!/usr/bin/env bash
# smoke_test.sh BINARY HOSTS: a headless run records a whole GIF and ends
# with 0; a build without a screen host says so and ends with 1, and links
# no SDL2.
set -u
embrel=$1 hosts=$2
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare

"$embrel" --headless --frames 5 --record "$work/run.gif" >"$work/out" 2>"$work/err"
status=$?
((status == 0)) || bad "--headless --frames 5 ended with $status"
[[ $(head -c 6 "$work/run.gif" 2>/dev/null) == GIF89a && $(tail -c 1 "$work/run.gif" | od -An -tx1) == " 3b" ]] \
  || bad "the GIF is not whole"

if [[ ";$hosts;" != *";sdl;"* ]]; then
  DISPLAY=:0 "$embrel" --frames 5 >"$work/out" 2>"$work/err"
  status=$?
  ((status == 1)) || bad "without --headless the run ended with $status, not 1"
  grep -qx "embrel: this build has no screen host; run it with --headless" "$work/err" \
    || bad "without --headless it said:"
  ldd "$embrel" | grep -qi sdl && bad "the binary links SDL2: $(ldd "$embrel" | grep -i sdl)"
fi
((failures == 0)) && ok "the $hosts build runs headless and says what it lacks"
script_end
