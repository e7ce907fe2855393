#!/usr/bin/env bash
# `make run` on a machine without a display (tools/run): the headless run it
# falls back to, in a tree of its own, says what the GIF it made holds.
# run_test.sh EMBREL SOURCE_DIR
set -u
embrel=$1 source=$2
command -v identify >/dev/null || { echo "identify missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
mkdir -p "$work/tree/tools" "$work/tree/build"
cp "$source/tools/run" "$work/tree/tools/run"
ln -s "$embrel" "$work/tree/build/embrel"

out=$("$work/tree/tools/run" 2>&1)
status=$?
echo "$out"
((status == 0)) || { echo "FAIL: tools/run ended with status $status"; exit 1; }
gif=$work/tree/build/embrel.gif
[[ -s $gif ]] || { echo "FAIL: no build/embrel.gif"; exit 1; }
frames=$(identify "$gif" | wc -l)
said=$(sed -n 's/.*build\/embrel\.gif: .*[^0-9]\([0-9][0-9]*\) frames of the \([0-9][0-9]*\) drawn.*/\1 \2/p' <<<"$out")
[[ $said == "$frames 300" ]] || { echo "FAIL: it says '$said' (frames of those drawn); the GIF holds $frames of 300"; exit 1; }
echo "ok: the GIF holds the $frames frames of 300 that tools/run says"
