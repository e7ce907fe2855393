#!/usr/bin/env bash
# Recording onto a disk that fills up: a small tmpfs of its own (so only as
# root, as CI runs; skipped otherwise). One line, status 1, every frame
# left under its name whole, no temporary file, no unfinished GIF or video.
set -u
embrel=$1
((EUID == 0)) || { echo "not root: cannot mount a small file system to fill; skipped"; exit 77; }
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare identify
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=2m tmpfs "$disk" || { echo "cannot mount a tmpfs here: skipped"; exit 77; }
unmount_disk() { umount "$disk"; }
at_exit unmount_disk
# What failed, and what is on the disk.
bad_on_disk() { bad "$1"; ls -la "$disk"; }

"$embrel" --headless --frames 400 --record "$disk/f-%04d.png" >"$work/out" 2>"$work/err"
status=$?
broken=0
for f in "$disk"/f-*.png; do identify -regard-warnings "$f" >/dev/null 2>&1 || broken=$((broken + 1)); done
if [[ $status != 1 ]]; then bad_on_disk "PNG frames onto a full disk: exit status $status"
elif [[ $(grep -c "^embrel: cannot write $disk/f-[0-9]*.png: No space left on device; the recording is incomplete$" "$work/err") != 1 ]]; then bad_on_disk "PNG frames onto a full disk: not the one line that says the recording is incomplete"
elif ((broken > 0)); then bad_on_disk "PNG frames onto a full disk: $broken frames do not decode"
elif [[ -n $(find "$disk" -name '.*') ]]; then bad_on_disk "PNG frames onto a full disk: a temporary file is left"
else ok "PNG frames onto a full disk: $(ls "$disk" | wc -l) whole frames, one line"; fi

rm -f "$disk"/*
"$embrel" --headless --frames 400 --record "$disk/run.gif" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]]; then bad_on_disk "a GIF onto a full disk: exit status $status"
elif ! grep -qxF "embrel: cannot write $disk/run.gif: No space left on device; the recording is incomplete and was removed" "$work/err"; then bad_on_disk "a GIF onto a full disk: no line saying it is incomplete"
elif [[ -n $(ls -A "$disk") ]]; then bad_on_disk "a GIF onto a full disk left a file"
else ok "a GIF onto a full disk is said incomplete and leaves nothing"; fi

rm -f "$disk"/*
"$embrel" --headless --frames 1500 --record "$disk/run.mp4" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]]; then bad_on_disk "a video onto a full disk: exit status $status"
elif ! grep -qxF "embrel: cannot write $disk/run.mp4: No space left on device; the recording is incomplete and was removed" "$work/err"; then bad_on_disk "a video onto a full disk: no line saying it is incomplete"
elif [[ -n $(ls -A "$disk") ]]; then bad_on_disk "a video onto a full disk left a file"
else ok "a video onto a full disk is said incomplete and leaves nothing"; fi

script_end
