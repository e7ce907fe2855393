#!/usr/bin/env bash
# layering_test.sh BUILD-DIR KIND:TARGET:HEADER...: builds each probe; an
# "allowed" header must compile, a "refused" one must not be found at all.
set -u
build=$1
shift
failures=0
for probe in "$@"; do
  kind=${probe%%:*} rest=${probe#*:}
  target=${rest%%:*} header=${rest#*:}
  out=$(cmake --build "$build" --target "$target" 2>&1)
  status=$?
  if [[ $kind == allowed ]]; then
    ((status == 0)) && echo "ok: a program file includes $header" \
      || { echo "FAIL: a program file cannot include $header:"; echo "$out"; failures=$((failures + 1)); }
  elif ((status != 0)) && grep -q "No such file or directory" <<<"$out"; then
    echo "ok: a program file cannot see $header"
  else
    echo "FAIL: a program file sees $header (status $status)"; echo "$out" | tail -5; failures=$((failures + 1))
  fi
done
# Nor by the platform's folders from the top of the tree.
if grep -rnE '#include *"platform/' "$(dirname "$0")/../../"{app,shell,display,flame,res}; then
  echo "FAIL: a program file names a platform folder"; failures=$((failures + 1))
fi
((failures == 0))
