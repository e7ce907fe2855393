#!/usr/bin/env bash
# Files among the users of one machine, run as root: the program runs as an
# ordinary user (A) and as root, while another user (B) plants what anyone
# may plant in a shared folder (sticky and world-writable, as /tmp).
#
#   links        a link there is followed only where the kernel's rule for
#                such folders (fs.protected_symlinks) would follow it,
#                whatever this machine's setting: B's link to A's file
#                leaves the file as it was, for --record and for the
#                settings file alike
#   read-only    a file A may not write is not replaced (root replaces it,
#                as a shell's > writes it)
#   temporaries  what a killed run left is removed only where it is the
#                runner's own; B's, and a link, stay
set -u
embrel=$1
((EUID == 0)) || { echo "not root: skipped (other users' files need root)"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv missing: skipped"; exit 77; }
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare
chmod 755 "$work"

# Two users without entries in the password file, each with a folder.
declare -A uid=([a]=4201 [b]=4202)
# The binary where both may run it (the build tree may be closed to them).
mkdir -m 755 "$work/bin"
cp "$embrel" "$work/bin/embrel"
chmod 755 "$work/bin/embrel"
for u in a b; do
  mkdir -m 755 "$work/$u"
  chown "${uid[$u]}:${uid[$u]}" "$work/$u"
done
shared=$work/shared
mkdir -m 1777 "$shared"
chmod 1777 "$shared"

# as WHO CMD...: CMD as user a or b (root: as it is), with a home of its own.
as() {
  local who=$1
  shift
  if [[ $who == root ]]; then
    HOME=$work/root XDG_CONFIG_HOME=$work/root/config "$@"
  else
    HOME=$work/$who XDG_CONFIG_HOME=$work/$who/config \
      setpriv --reuid="${uid[$who]}" --regid="${uid[$who]}" --clear-groups "$@"
  fi
}
# run WHO ARGS...: the program as WHO, its status in $status, stderr in $work/err.
run() {
  local who=$1
  shift
  as "$who" timeout -k 5 60 "$work/bin/embrel" --headless "$@" >"$work/out" 2>"$work/err"
  status=$?
}
is_gif() { [[ $(head -c 6 "$1" 2>/dev/null) == GIF89a ]]; }

# links: who runs | the link (made by whom) | where it points | followed?
as a sh -c "printf precious >'$work/a/victim.gif'"
as b ln -s "$work/a/victim.gif" "$shared/planted.gif"
as a ln -s "$work/a/mine.gif" "$shared/mine.gif"
as a ln -s "$shared/planted.gif" "$work/a/chain.gif"
# A folder of B's own that anyone may write: its owner's links are followed.
as b mkdir -m 1777 "$work/b/open"
as b chmod 1777 "$work/b/open"
as b ln -s "$work/a/given.gif" "$work/b/open/given.gif"
refused="it is a link in a shared folder that another user owns"
while IFS='|' read -r what who path target want; do
  before=$(cat "$target" 2>/dev/null)
  run "$who" --frames 3 --record "$path"
  if [[ $want == refused* ]]; then
    reason=$refused
    [[ $want == "refused at "* ]] && reason="it leads to ${want#refused at }, a link in a shared folder that another user owns"
    line="embrel: cannot write $path: $reason"
    if [[ $status != 1 ]]; then bad "$what: exit status $status"
    elif [[ $(cat "$work/err") != "$line" ]]; then bad "$what: expected only the line '$line'"
    elif [[ $(cat "$target" 2>/dev/null) != "$before" ]]; then bad "$what: the file it points at changed"
    elif [[ -n $(find "$shared" "$work/a" -name '.*') ]]; then bad "$what: a temporary is left"
    else ok "$what: refused with its line, status 1, the file as it was"; fi
  elif [[ $status != 0 ]]; then bad "$what: exit status $status"
  elif ! is_gif "$target"; then bad "$what: the link was not followed"
  elif [[ ! -L $path ]]; then bad "$what: the link was replaced"
  else ok "$what: followed"; fi
done <<CASES
B's link to A's file in a shared folder, run by A|a|$shared/planted.gif|$work/a/victim.gif|refused
B's link to A's file in a shared folder, run by root|root|$shared/planted.gif|$work/a/victim.gif|refused
A's link to B's link in a shared folder, run by A|a|$work/a/chain.gif|$work/a/victim.gif|refused at $shared/planted.gif
A's own link in a shared folder|a|$shared/mine.gif|$work/a/mine.gif|followed
the folder owner's link in a shared folder of B's|a|$work/b/open/given.gif|$work/a/given.gif|followed
CASES

# The settings file: B's link where A's file would be, in a shared folder.
# The save is refused inside the settings file's own line; the run goes on.
doc=$work/doc.emb
echo "anything" >"$doc"
chmod 644 "$doc"
mkdir -p "$work/sharedconfig/Embrel"
chmod 755 "$work/sharedconfig"
chmod 1777 "$work/sharedconfig/Embrel"
as a sh -c "printf '[Other]\nA=1\n' >'$work/a/victim.ini'"
ini=$work/sharedconfig/Embrel/Embrel.ini
as b ln -s "$work/a/victim.ini" "$ini"
HOME=$work/a XDG_CONFIG_HOME=$work/sharedconfig \
  setpriv --reuid="${uid[a]}" --regid="${uid[a]}" --clear-groups timeout -k 5 60 "$work/bin/embrel" --headless \
  --frames 1 "$doc" >"$work/out" 2>"$work/err"
status=$?
line="embrel: the settings file $ini was left as it is ($refused); nothing was saved"
if [[ $status != 0 ]]; then bad "B's link as A's settings file: exit status $status"
elif ! grep -qxF "$line" "$work/err"; then bad "B's link as A's settings file: no line '$line'"
elif [[ $(cat "$work/a/victim.ini") != $'[Other]\nA=1' ]]; then bad "B's link as A's settings file: A's file changed"
elif [[ ! -L $ini ]]; then bad "B's link as A's settings file: the link was replaced"
else ok "B's link as A's settings file: left as it is, said in the settings file's line"; fi

# read-only: a file of A's that A made read-only is not replaced, for
# --record (status 1) and for the settings file (said, the run goes on);
# root replaces the recording's, as a shell's > would write it.
as a sh -c "printf old >'$work/a/ro.gif'; chmod 444 '$work/a/ro.gif'"
run a --frames 3 --record "$work/a/ro.gif"
line="embrel: cannot write $work/a/ro.gif: Permission denied"
if [[ $status != 1 ]]; then bad "a read-only file, run by A: exit status $status"
elif [[ $(cat "$work/err") != "$line" ]]; then bad "a read-only file, run by A: expected only the line '$line'"
elif [[ $(cat "$work/a/ro.gif") != old ]]; then bad "a read-only file, run by A: replaced"
elif [[ -n $(find "$work/a" -name '.*') ]]; then bad "a read-only file, run by A: a temporary is left"
else ok "a read-only file, run by A: refused with its line, status 1"; fi
run root --frames 3 --record "$work/a/ro.gif"
if [[ $status != 0 ]]; then bad "a read-only file, run by root: exit status $status"
elif ! is_gif "$work/a/ro.gif"; then bad "a read-only file, run by root: not replaced, as a shell would"
elif [[ $(stat -c %a:%u "$work/a/ro.gif") != 444:${uid[a]} ]]; then bad "a read-only file, run by root: now $(stat -c %a:%u "$work/a/ro.gif")"
else ok "a read-only file, run by root: replaced, as a shell's > writes it, its mode and owner kept"; fi

ini=$work/a/config/Embrel/Embrel.ini
as a sh -c "mkdir -p '${ini%/*}'; printf '[Other]\nA=1\n' >'$ini'; chmod 444 '$ini'"
run a --frames 1 "$doc"
line="embrel: the settings file $ini was left as it is (Permission denied); nothing was saved"
if [[ $status != 0 ]]; then bad "a read-only settings file: exit status $status"
elif ! grep -qxF "$line" "$work/err"; then bad "a read-only settings file: no line '$line'"
elif [[ $(cat "$ini") != $'[Other]\nA=1' ]]; then bad "a read-only settings file: changed"
else ok "a read-only settings file is left as it is, said"; fi

# temporaries: what killed runs left in the shared folder, A's and B's, and
# B's link named as one, pointing at A's file. A's run removes A's alone;
# root's removes nothing of theirs.
rm -f "$shared"/*
as a sh -c "printf precious >'$work/a/victim2'; printf left >'$shared/.run.gif.tmp98.0'"
as b sh -c "printf left >'$shared/.run.gif.tmp99.0'"
as b ln -s "$work/a/victim2" "$shared/.trap.gif.tmp97.0"
run a --frames 3 --record "$shared/a.gif"
line="embrel: removed .run.gif.tmp98.0 in $shared, left unfinished by a run that was ended"
if [[ $status != 0 ]]; then bad "temporaries, run by A: exit status $status"
elif [[ $(cat "$work/err") != "$line" ]]; then bad "temporaries, run by A: expected only the line '$line'"
elif [[ -e $shared/.run.gif.tmp98.0 ]]; then bad "temporaries, run by A: A's own is still there"
elif [[ ! -e $shared/.run.gif.tmp99.0 || ! -L $shared/.trap.gif.tmp97.0 ]]; then bad "temporaries, run by A: B's were removed"
elif [[ $(cat "$work/a/victim2") != precious ]]; then bad "temporaries, run by A: the link was followed"
else ok "temporaries, run by A: A's own removed, said; B's and the link kept"; fi
run root --frames 3 --record "$shared/root.gif"
if [[ $status != 0 ]]; then bad "temporaries, run by root: exit status $status"
elif [[ -s $work/err ]]; then bad "temporaries, run by root: said something"
elif [[ ! -e $shared/.run.gif.tmp99.0 || ! -L $shared/.trap.gif.tmp97.0 ]]; then bad "temporaries, run by root: B's were removed"
else ok "temporaries, run by root: another user's are kept"; fi

script_end
