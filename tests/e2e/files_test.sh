#!/usr/bin/env bash
# Odd files around a run: documents that are not regular files, the
# settings file in states the program does not own, a recording that runs
# into a file size limit (a full disk without the need of root) or whose
# name another run takes meanwhile, and what a killed run left.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare
ini=$XDG_CONFIG_HOME/Embrel/Embrel.ini
# A whole GIF: its trailer, and frames ImageMagick reads without a warning.
whole_gif() {
  [[ $(tail -c 1 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ') == 3b ]] &&
    identify -regard-warnings "$1" >/dev/null 2>&1
}

# Documents that would block or never end: refused at once, status 1.
mkfifo "$work/doc.fifo"
for doc in "$work/doc.fifo" /dev/zero; do
  timeout 20 "$embrel" --headless --frames 3 "$doc" >"$work/out" 2>"$work/err"; status=$?
  if [[ $status != 1 ]]; then bad "$doc as document: exit status $status"
  elif ! grep -qxF "Embrel: Cannot open \"$doc\": not a regular file" "$work/err"; then bad "$doc as document: no message"
  else ok "$doc as document is refused at once"; fi
done

# The settings file: what the program does not own survives a save, a file
# over the limit is left as it is (said once), a link is written through.
doc=$work/doc.emb
echo "anything" >"$doc"
settings_case() {  # NAME: a fresh configuration folder
  rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$XDG_CONFIG_HOME/Embrel"
}
settings_case kept
printf '[Window]\nPlace=10,10\ngarbage line\n[Recent File List]\nFile1=/old.emb\n' >"$ini"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>"$work/err"
if [[ $(cat "$ini") == $'[Window]\nPlace=10,10\ngarbage line\n[Recent File List]\nFile1='"$doc"$'\nFile2=/old.emb' ]]; then
  ok "a save keeps the sections and lines it does not own"
else bad "a save changed what it does not own:"; cat "$ini"; fi

# A file saved by a Windows editor: a byte-order mark, CR LF lines. Read
# as without them (one list, the old entry kept), written back with them.
settings_case windows
printf '\xef\xbb\xbf[Recent File List]\r\nFile1=/old.emb\r\n' >"$ini"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>"$work/err"
if [[ $(grep -c 'Recent File List' "$ini") != 1 ]]; then bad "a Windows editor's file got a second list:"; cat -A "$ini"
elif ! cmp -s "$ini" <(printf '\xef\xbb\xbf[Recent File List]\r\nFile1=%s\r\nFile2=/old.emb\r\n' "$doc"); then
  bad "a Windows editor's file was not kept as its editor wrote it:"; cat -A "$ini"
else ok "a file with a byte-order mark and CR LF lines keeps one list, and both"; fi

settings_case big
{ printf '[Recent File List]\nFile1=/old.emb\n'; head -c 1100000 /dev/zero | tr '\0' 'x'; echo; } >"$ini"
cp "$ini" "$work/big.ini"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>"$work/err"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>>"$work/err"
if ! cmp -s "$ini" "$work/big.ini"; then bad "a file over the limit was changed"
elif [[ $(grep -c "embrel: the settings file $ini was left as it is" "$work/err") != 2 ]]; then bad "a file over the limit: not said once a run"
else ok "a file over the limit is left untouched, and each run says so once"; fi

settings_case linked
mkdir -p "$work/dotfiles"
printf '[Other]\nA=1\n' >"$work/dotfiles/embrel.ini"
ln -s "$work/dotfiles/embrel.ini" "$ini"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>"$work/err"
if [[ ! -L $ini ]]; then bad "the link was replaced by a file"
elif ! grep -qxF "File1=$doc" "$work/dotfiles/embrel.ini"; then bad "the linked file was not updated"
else ok "a linked settings file is updated through the link"; fi

# A settings file that cannot be written (a full disk, as the file size
# limit makes it; a file where the folder should be): one line naming it
# and why, the file as it was, and the run's status unchanged.
settings_case full
{ printf '[Recent File List]\nFile1=/old.emb\n; '; head -c 2000 /dev/zero | tr '\0' 'x'; echo; } >"$ini"
cp "$ini" "$work/full.ini"
(ulimit -f 1; trap '' XFSZ; exec "$embrel" --headless --frames 1 "$doc") >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 0 ]]; then bad "a settings file on a full disk: exit status $status"
elif ! cmp -s "$ini" "$work/full.ini"; then bad "a settings file on a full disk was changed"
elif [[ $(grep -c "^embrel: the settings file $ini was left as it is (File too large); nothing was saved$" "$work/err") != 1 ]]; then bad "a settings file on a full disk: not said once"
else ok "a settings file on a full disk is said once and left as it was"; fi
rm -rf "$XDG_CONFIG_HOME"; echo "a file" >"$XDG_CONFIG_HOME"
"$embrel" --headless --frames 1 "$doc" >"$work/out" 2>"$work/err"; status=$?
if [[ $status != 0 ]]; then bad "XDG_CONFIG_HOME a file: exit status $status"
elif [[ $(grep -c "^embrel: the settings file $ini was left as it is (Not a directory); nothing was saved$" "$work/err") != 1 ]]; then bad "XDG_CONFIG_HOME a file: not said once"
else ok "XDG_CONFIG_HOME a file is said once"; fi
rm -f "$XDG_CONFIG_HOME"

# A recording that hits the file size limit (as a full disk would): one
# line, status 1, and no truncated frame or GIF under its final name. The
# limit is per file: the early, darker frames fit in 40 KiB, later ones not.
mkdir -p "$work/rec"
(ulimit -f 40; trap '' XFSZ; exec "$embrel" --headless --frames 50 --record "$work/rec/f-%03d.png") \
  >"$work/out" 2>"$work/err"
status=$?
bad_frames=0
for f in "$work"/rec/f-*.png; do identify -regard-warnings "$f" >/dev/null 2>&1 || bad_frames=$((bad_frames + 1)); done
if [[ $status != 1 ]]; then bad "PNG frames over the size limit: exit status $status"
elif [[ $(grep -c "^embrel: cannot write $work/rec/f-[0-9]*.png: File too large; the recording is incomplete$" "$work/err") != 1 ]]; then bad "PNG frames over the size limit: not the one line that says the recording is incomplete"
elif ((bad_frames > 0)); then bad "PNG frames over the size limit: $bad_frames frames do not decode"
elif [[ -n $(find "$work/rec" -name '.*') ]]; then bad "PNG frames over the size limit: a temporary file is left"
else ok "PNG frames over the size limit leave only whole frames"; fi

(ulimit -f 200; trap '' XFSZ; exec "$embrel" --headless --frames 50 --record "$work/rec/run.gif") \
  >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]]; then bad "a GIF over the size limit: exit status $status"
elif ! grep -qxF "embrel: cannot write $work/rec/run.gif: File too large; the recording is incomplete and was removed" "$work/err"; then bad "a GIF over the size limit: no line saying it is incomplete"
elif [[ -e $work/rec/run.gif || -n $(find "$work/rec" -name '.*') ]]; then bad "a GIF over the size limit left a file"
else ok "a GIF over the size limit is said incomplete and leaves nothing"; fi

# Names up to the folder's limit of 255 bytes record, whatever the kind
# (the temporary beside them fits too); one byte more is the system's
# refusal, said once.
long() { printf "%${1}s" "" | tr ' ' a; }
rm -rf "$work/rec"; mkdir -p "$work/rec"
while IFS='|' read -r what name frames want; do
  "$embrel" --headless --frames "$frames" --record "$work/rec/$name" >"$work/out" 2>"$work/err"; status=$?
  made=${name/\%d/1}
  if [[ $want == ok ]]; then
    if [[ $status != 0 ]]; then bad "--record of $what: exit status $status"
    elif [[ ! -s $work/rec/$made ]]; then bad "--record of $what: no file"
    elif [[ -n $(find "$work/rec" -name '.*') ]]; then bad "--record of $what: a temporary is left"
    else ok "--record of $what is written"; fi
  elif [[ $status != 1 ]]; then bad "--record of $what: exit status $status"
  elif ! grep -qxF "embrel: cannot write $work/rec/$made: $want" "$work/err"; then bad "--record of $what: not the system's reason"
  else ok "--record of $what is refused with the system's reason"; fi
  find "$work/rec" -mindepth 1 -delete
done <<NAMES
a GIF name of 244 bytes|$(long 240).gif|3|ok
a GIF name of 250 bytes|$(long 246).gif|3|ok
a GIF name of 255 bytes|$(long 251).gif|3|ok
a PNG set's name of 255 bytes|$(long 249)%d.png|2|ok
a video's name of 255 bytes|$(long 251).mp4|3|ok
a GIF name of 256 bytes|$(long 252).gif|3|File name too long
NAMES

# --record over an existing file replaces it whole, keeping its mode.
printf 'old' >"$work/rec/run.gif"; chmod 600 "$work/rec/run.gif"
"$embrel" --headless --frames 3 --record "$work/rec/run.gif" >"$work/out" 2>"$work/err"; status=$?
if [[ $status != 0 ]]; then bad "--record over a file: exit status $status"
elif [[ $(head -c 6 "$work/rec/run.gif") != GIF89a ]]; then bad "--record over a file did not replace it"
elif [[ $(stat -c %a "$work/rec/run.gif") != 600 ]]; then bad "--record over a file: its mode is $(stat -c %a "$work/rec/run.gif")"
else ok "--record over a file replaces it, keeping its mode"; fi

# A recording's name taken while it runs: the file there at the start is
# replaced (above), one that appeared meanwhile (another run's) is kept and
# the recording goes under the next free name, which one line names.
# A headless run without --frames runs until its signal, and completes the
# recording on it.
rm -rf "$work/rec"; mkdir -p "$work/rec"
"$embrel" --headless --record "$work/rec/run.gif" >"$work/out" 2>"$work/err" &
pid=$!
if ! temporary "$work/rec" run.gif "$pid" >/dev/null; then bad "a name taken during the run: no temporary"; kill -KILL "$pid"
else
  printf 'another run' >"$work/rec/run.gif"
  kill -TERM "$pid"
  if ! ends "$pid" 60; then bad "a name taken during the run: still running 60 s after SIGTERM"
  else
    wait "$pid"
    want="embrel: a file named $work/rec/run.gif appeared during the run; the recording was saved as $work/rec/run-2.gif"
    if [[ $(cat "$work/err") != "$want" ]]; then bad "a name taken during the run: expected only the line '$want'"
    elif [[ $(cat "$work/rec/run.gif") != 'another run' ]]; then bad "a name taken during the run: the other file was replaced"
    elif ! whole_gif "$work/rec/run-2.gif"; then bad "a name taken during the run: run-2.gif is no whole GIF"
    elif [[ $(ls -A "$work/rec" | wc -l) != 2 ]]; then bad "a name taken during the run: left $(ls -A "$work/rec")"
    else ok "a file that took the recording's name during the run is kept; the recording goes to run-2.gif, said"; fi
  fi
fi

# What a killed run left (its temporary: the writer's lock went with it) is
# removed by the next run that writes into that folder, with one line;
# what a live run writes there is left alone, held by its lock.
rm -rf "$work/rec"; mkdir -p "$work/rec"
"$embrel" --headless --record "$work/rec/killed.gif" >"$work/out" 2>"$work/err" &
killed=$!
"$embrel" --headless --record "$work/rec/live.gif" >"$work/out" 2>"$work/live.err" &
live=$!
killed_temp=$(temporary "$work/rec" killed.gif "$killed")
live_temp=$(temporary "$work/rec" live.gif "$live")
if [[ -z $killed_temp || -z $live_temp ]]; then bad "temporaries of killed runs: the runs wrote none"; kill -KILL "$killed" "$live"
else
  sleep 1  # some megabytes written
  kill -KILL "$killed"; wait "$killed" 2>/dev/null
  "$embrel" --headless --frames 3 --record "$work/rec/next.gif" >"$work/out" 2>"$work/err"; status=$?
  want="embrel: removed ${killed_temp##*/} in $work/rec, left unfinished by a run that was ended"
  if [[ $status != 0 ]]; then bad "a killed run's temporary: the next run's exit status $status"
  elif [[ $(cat "$work/err") != "$want" ]]; then bad "a killed run's temporary: expected only the line '$want'"
  elif [[ -e $killed_temp ]]; then bad "a killed run's temporary is still there"
  elif [[ ! -e $live_temp ]]; then bad "a live run's temporary was removed"
  else ok "a killed run's temporary is removed by the next run there, said; a live run's is kept"; fi
  kill -TERM "$live"
  if ! ends "$live" 60; then bad "the live run: still running 60 s after SIGTERM"
  else
    wait "$live"
    if ! whole_gif "$work/rec/live.gif"; then bad "the live run's GIF is not whole: $(cat "$work/live.err")"
    elif [[ -n $(find "$work/rec" -name '.*') ]]; then bad "temporaries are left: $(ls -A "$work/rec")"
    else ok "the live run completes its GIF beside the other run"; fi
  fi
fi

script_end
