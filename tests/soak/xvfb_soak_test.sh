#!/usr/bin/env bash
# 30 seconds full screen on an X server of its own at the default pace:
# resident memory and open descriptors flat after the start, then Escape
# ends it cleanly.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1280x960x24

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
fds() { ls "/proc/$pid/fd" | wc -l; }
"$embrel" >"$work/out" 2>"$work/err" &
pid=$!
wait_window
sleep 5  # past the start: fonts, GL, the first frames
rss0=$(rss) fds0=$(fds)
for _ in $(seq 25); do
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "ended on its own"
done
rss1=$(rss) fds1=$(fds)
echo "resident ${rss0} KiB after 5 s, ${rss1} KiB after 30 s; descriptors ${fds0}, ${fds1}"
# 4 MiB covers the allocators' and the GL driver's own ups and downs.
((rss1 - rss0 <= 4096)) || fail "resident memory grew by $((rss1 - rss0)) KiB"
((fds1 == fds0)) || fail "open descriptors went from $fds0 to $fds1"
escape_ends_run
echo "ok: 30 s on screen with memory and descriptors flat"
