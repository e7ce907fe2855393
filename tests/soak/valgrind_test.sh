#!/usr/bin/env bash
# A short headless run under valgrind's memcheck, recording and with a
# document (so the settings file is read and written): no memory errors,
# nothing definitely lost.
set -u
embrel=$1 suppressions=$2
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare valgrind
echo "anything" >"$work/doc.emb"
valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --suppressions="$suppressions" --log-file="$work/valgrind.log" \
  "$embrel" --headless --frames 30 --record "$work/run.gif" "$work/doc.emb" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 0 ]]; then
  bad "exit status $status under valgrind"
  cat "$work/valgrind.log"
  exit 1
fi
grep -q 'ERROR SUMMARY: 0 errors' "$work/valgrind.log" || { cat "$work/valgrind.log"; fail "memory errors"; }
[[ -s $work/run.gif ]] || fail "the run recorded nothing"
ok "$(grep -o 'definitely lost: .*' "$work/valgrind.log"), 0 errors"
script_end
