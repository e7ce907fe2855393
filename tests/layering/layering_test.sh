#!/usr/bin/env bash
# layering_test.sh BUILD-DIR KIND:WHO:TARGET:HEADER...: builds each probe, a
# file of WHO (the program, or a host library); an "allowed" header must
# compile, a "refused" one must not be found at all.
set -u
build=$1
shift
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
for probe in "$@"; do
  kind=${probe%%:*} rest=${probe#*:}
  who=${rest%%:*} rest=${rest#*:}
  target=${rest%%:*} header=${rest#*:}
  if [[ $who == program ]]; then file="a program file"; else file="a file of $who"; fi
  out=$(cmake --build "$build" --target "$target" 2>&1)
  status=$?
  if [[ $kind == allowed ]]; then
    if ((status == 0)); then ok "$file includes $header"; else
      bad "$file cannot include $header:"; echo "$out"; fi
  elif ((status != 0)) && grep -q "No such file or directory" <<<"$out"; then
    ok "$file cannot see $header"
  else
    bad "$file sees $header (status $status)"
    echo "$out" | tail -5
  fi
done
# Nor by the platform's folders from the top of the tree.
if grep -rnE '#include *"platform/' "$(dirname "$0")/../../"{app,shell,display,flame,res}; then
  bad "a program file names a platform folder"
fi
script_end
