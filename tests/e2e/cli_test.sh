#!/usr/bin/env bash
# The real binary's command line and its failure paths, without a display.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare

has_line() {  # has_line FILE TEXT: an exact line
  grep -qxF -- "$2" "$1" || { bad "missing line in $1: $2"; cat "$1"; }
}

"$embrel" --help >"$work/out" 2>&1; check "--help" 0 $?
grep -q -- '--record PATH' "$work/out" || bad "--help lists no --record"
"$embrel" --version >"$work/out" 2>&1; check "--version" 0 $?
grep -qx 'embrel [0-9.]*' "$work/out" || bad "--version says: $(cat "$work/out")"

for args in "--bogus" "--frames" "--frames -3" "--max-fps fast" "--record out.txt" "--record a%d%d.png"; do
  # shellcheck disable=SC2086
  "$embrel" $args >"$work/out" 2>"$work/err"; check "refuses $args" 2 $?
  grep -q "^embrel: " "$work/err" || bad "$args: no message"
done

# No display: the display device reports its failing step, then start-up
# adds its own report, in that order, and the run fails.
# Whether a screen can be had, as a script asks it (make run): no, with the
# reason; headless always can.
"$embrel" --check-display >"$work/out" 2>"$work/err"; check "--check-display without a display" 1 $?
grep -q "^embrel: no display is set" "$work/err" || bad "--check-display said:"
"$embrel" --check-display --headless >"$work/out" 2>&1; check "--check-display --headless" 0 $?

"$embrel" --frames 5 >"$work/out" 2>"$work/err"; check "no display fails" 1 $?
grep '^error: ' "$work/err" >"$work/boxes"
expected="error: DirectDrawCreate error-code:-2005532107,88760235
error: DirectDraw creation failed error-code:0,0"
if [[ $(cat "$work/boxes") != "$expected" ]]; then
  bad "the reports without a display were:"
fi
# Before them, one plain line that says which display and what to do
# instead; nothing else (SDL's or the display libraries' lines) looks like
# a report. Unset and unreachable alike.
for display in "" ":97"; do
  DISPLAY=$display XDG_RUNTIME_DIR='' "$embrel" --frames 5 >"$work/out" 2>"$work/err"
  check "no display ${display:-set} fails" 1 $?
  first=$(head -n1 "$work/err")
  case $display in
    "") want="no display is set" ;;
    *) want="the display $display cannot be opened" ;;
  esac
  if [[ $first != "embrel: $want"*--headless* ]]; then
    bad "the first line without display '${display}' is: $first"
  fi
  if [[ $(tail -n +2 "$work/err" | grep -v '^embrel: SDL: ') != "$expected" ]]; then
    bad "after the plain line, display '${display}':"
  fi
done

# A document that cannot be opened: a message naming it, and the run fails
# before the display is touched.
"$embrel" --headless --frames 5 /nonexistent/embrel-doc >"$work/out" 2>"$work/err"
check "missing document fails" 1 $?
grep -q '/nonexistent/embrel-doc' "$work/err" || bad "no message names the path:"
grep -q 'DirectDraw' "$work/err" && bad "the display was touched"

# A readable document opens, runs, and joins the recent-file list.
echo "anything" >"$work/doc.emb"
"$embrel" --headless --frames 3 "$work/doc.emb" >"$work/out" 2>"$work/err"; check "readable document runs" 0 $?
grep -qF "File1=$work/doc.emb" "$XDG_CONFIG_HOME/Embrel/Embrel.ini" 2>/dev/null \
  || { bad "the document is not in the recent-file list"; cat "$XDG_CONFIG_HOME/Embrel/Embrel.ini" 2>&1; }

# Recording to a place that cannot be written: said once, and the run fails.
"$embrel" --headless --frames 3 --record "$work/no/such/dir/f-%d.png" >"$work/out" 2>"$work/err"
check "unwritable recording fails" 1 $?
[[ $(grep -c 'cannot write' "$work/err") == 1 ]] || bad "unwritable recording:"

# A GIF recording of a short run.
"$embrel" --headless --frames 4 --record "$work/run.gif" >"$work/out" 2>"$work/err"; check "gif recording" 0 $?
[[ $(head -c 6 "$work/run.gif" 2>/dev/null) == GIF89a ]] || bad "no GIF written"

# Only the file name of --record's PATH is read for '%', where "%%" is one
# '%' (in one file's name too); its folders are taken as written.
while IFS='|' read -r pattern folder file; do
  mkdir -p "$work/pct/$folder"
  "$embrel" --headless --frames 1 --record "$work/pct/$pattern" >"$work/out" 2>"$work/err"
  check "--record $pattern" 0 $?
  made=$(cd "$work/pct" && find . -type f | sed 's|^\./||')
  [[ $made == "$file" ]] || bad "--record $pattern wrote '$made', not '$file'"
  rm -rf "$work/pct"
done <<'CASES'
100%%.gif||100%.gif
100%done/run.gif|100%done|100%done/run.gif
50%d/%%-%d.png|50%d|50%d/%-1.png
CASES

# --help and --version into a full disk: an error, as with the coreutils.
for opt in --help --version; do
  "$embrel" $opt >/dev/full 2>"$work/err"; check "$opt into a full disk fails" 1 $?
  has_line "$work/err" "embrel: write error: No space left on device"
done

# A recording of a run that shows no frame says nothing was recorded.
echo "anything" >"$work/print.emb"
for run in "--frames 0" "-unregister" "-p $work/print.emb"; do
  # shellcheck disable=SC2086
  "$embrel" --headless --record "$work/none.gif" $run >"$work/out" 2>"$work/err"
  has_line "$work/err" "embrel: nothing was recorded to $work/none.gif: no frame was shown"
  [[ -e $work/none.gif ]] && bad "$run: a GIF was made"
done

# -p with no path says that the path is missing.
"$embrel" --headless -p >"$work/out" 2>"$work/err"; check "-p without a path fails" 1 $?
grep -q -- '-p needs the path of a document' "$work/err" || bad "-p alone says:"

script_end
