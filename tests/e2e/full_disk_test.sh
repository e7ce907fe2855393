#!/usr/bin/env bash
# Recording onto a disk that fills up: a small tmpfs of its own (so only as
# root, as CI runs; skipped otherwise). One line, status 1, every frame
# left under its name whole, no temporary file, no unfinished GIF or video.
set -u
embrel=$1
((EUID == 0)) || { echo "not root: cannot mount a small file system to fill; skipped"; exit 77; }
command -v identify >/dev/null || { echo "ImageMagick missing: skipped"; exit 77; }
work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=2m tmpfs "$disk" || { echo "cannot mount a tmpfs here: skipped"; rm -rf "$work"; exit 77; }
trap 'umount "$disk"; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export XDG_CONFIG_HOME=$work/config
failures=0
pass=0
ok() { echo "ok: $1"; pass=$((pass + 1)); }
bad() { echo "FAIL: $1"; cat "$work/err"; ls -la "$disk"; failures=$((failures + 1)); }

"$embrel" --headless --frames 400 --record "$disk/f-%04d.png" >"$work/out" 2>"$work/err"
status=$?
broken=0
for f in "$disk"/f-*.png; do identify -regard-warnings "$f" >/dev/null 2>&1 || broken=$((broken + 1)); done
if [[ $status != 1 ]]; then bad "PNG frames onto a full disk: exit status $status"
elif [[ $(grep -c "^embrel: cannot write $disk/f-[0-9]*.png: No space left on device; the recording is incomplete$" "$work/err") != 1 ]]; then bad "PNG frames onto a full disk: not the one line that says the recording is incomplete"
elif ((broken > 0)); then bad "PNG frames onto a full disk: $broken frames do not decode"
elif [[ -n $(find "$disk" -name '.*') ]]; then bad "PNG frames onto a full disk: a temporary file is left"
else ok "PNG frames onto a full disk: $(ls "$disk" | wc -l) whole frames, one line"; fi

rm -f "$disk"/*
"$embrel" --headless --frames 400 --record "$disk/run.gif" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]]; then bad "a GIF onto a full disk: exit status $status"
elif ! grep -qxF "embrel: cannot write $disk/run.gif: No space left on device; the recording is incomplete and was removed" "$work/err"; then bad "a GIF onto a full disk: no line saying it is incomplete"
elif [[ -n $(ls -A "$disk") ]]; then bad "a GIF onto a full disk left a file"
else ok "a GIF onto a full disk is said incomplete and leaves nothing"; fi

rm -f "$disk"/*
"$embrel" --headless --frames 1500 --record "$disk/run.mp4" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]]; then bad "a video onto a full disk: exit status $status"
elif ! grep -qxF "embrel: cannot write $disk/run.mp4: No space left on device; the recording is incomplete and was removed" "$work/err"; then bad "a video onto a full disk: no line saying it is incomplete"
elif [[ -n $(ls -A "$disk") ]]; then bad "a video onto a full disk left a file"
else ok "a video onto a full disk is said incomplete and leaves nothing"; fi

echo "$pass passed, $failures failed"
((failures == 0))
