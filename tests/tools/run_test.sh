#!/usr/bin/env bash
# `make run` on a machine without a display (tools/run): the headless run it
# falls back to, in a tree of its own, says what the GIF it made holds, and
# one stopped by a signal says where its GIF is and ends by that signal.
# run_test.sh EMBREL SOURCE_DIR
set -u
embrel=$1 source=$2
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare identify
mkdir -p "$work/tree/tools" "$work/tree/build"
cp "$source/tools/run" "$work/tree/tools/run"
ln -s "$embrel" "$work/tree/build/embrel"

out=$("$work/tree/tools/run" 2>&1)
status=$?
echo "$out"
((status == 0)) || fail "tools/run ended with status $status"
gif=$work/tree/build/embrel.gif
[[ -s $gif ]] || fail "no build/embrel.gif"
frames=$(identify "$gif" | wc -l)
said=$(sed -n 's/.*build\/embrel\.gif: .*[^0-9]\([0-9][0-9]*\) frames of the \([0-9][0-9]*\) drawn.*/\1 \2/p' <<<"$out")
[[ $said == "$frames 300" ]] || fail "it says '$said' (frames of those drawn); the GIF holds $frames of 300"
ok "the GIF holds the $frames frames of 300 that tools/run says"

# Stopped half-way, as the terminal stops it (the signal to the whole
# process group): the run ends with its GIF complete, tools/run says where
# it is and ends by the same signal, so make reports it as stopped, not as
# a failure of its own. At 60 frames a second the run lasts 5 s, long
# enough to be stopped in.
mkdir -p "$work/slow/tools" "$work/slow/build"
cp "$source/tools/run" "$work/slow/tools/run"
printf '#!/bin/sh\nexec %q --max-fps 60 "$@"\n' "$embrel" >"$work/slow/build/embrel"
chmod +x "$work/slow/build/embrel"
setsid "$work/slow/tools/run" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  [[ -n $(find "$work/slow/build" -name '.embrel.gif*') ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n $(find "$work/slow/build" -name '.embrel.gif*') ]] || { cat "$work/out"; fail "the run never started recording"; }
kill -TERM -- -"$(ps -o pgid= -p "$pid" | tr -d ' ')"
wait "$pid"
status=$?
cat "$work/out"
gif=$work/slow/build/embrel.gif
want="make run: stopped by SIGTERM; the frames drawn until then are in build/embrel.gif."
((status == 143)) || fail "stopped, tools/run ended with status $status, not by SIGTERM (143)"
grep -qxF "$want" "$work/out" || fail "it did not say '$want'"
! grep -q 'five seconds' "$work/out" || fail "it said a whole run's GIF was made"
[[ $(tail -c 1 "$gif" | od -An -tx1 | tr -d ' ') == 3b ]] && identify -regard-warnings "$gif" >/dev/null 2>&1 ||
  fail "the GIF of the stopped run is not complete"
ok "stopped by SIGTERM, tools/run says where the GIF is ($(identify "$gif" | wc -l) frames) and ends by it"
script_end
