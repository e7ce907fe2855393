#!/usr/bin/env bash
# Each display set-up step failing on the real start-up path: the boxes in
# order on stderr, status 1, the screen given back and nothing leaked
# (the sanitizer build's leak check fails the run otherwise).
set -u
probe=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare

# fault | the boxes, in order (E_FAIL is -2147467259, 80004005)
cases=(
  "DirectDrawCreate 1|DirectDrawCreate error-code:-2147467259,80004005;DirectDraw creation failed error-code:0,0"
  "IDirectDraw::SetCooperativeLevel 1|SetCooperativeLevel error-code:-2147467259,80004005;DirectDraw creation failed error-code:0,0"
  "IDirectDraw::SetDisplayMode 1|SetDisplaymode error-code:-2147467259,80004005;DirectDraw creation failed error-code:0,0"
  "IDirectDraw::CreateSurface 1|CreateSurface error-code:-2147467259,80004005;DirectDraw creation failed error-code:0,0"
  "IDirectDrawSurface::GetAttachedSurface 1|GetAttachedSurface error-code:-2147467259,80004005;DirectDraw creation failed error-code:0,0"
  "IDirectDraw::CreateSurface 2|CreateSurface error error-code:-2147467259,80004005"
)
for c in "${cases[@]}"; do
  fault=${c%%|*}
  expected=$(tr ';' '\n' <<<"${c#*|}" | sed 's/^/error: /')
  EMBREL_FAULT=$fault "$probe" --headless --frames 5 >"$work/out" 2>"$work/err"
  status=$?
  boxes=$(grep '^error: ' "$work/err")
  if [[ $status != 1 ]]; then
    bad "$fault: exit status $status, expected 1"
  elif [[ $boxes != "$expected" ]]; then
    bad "$fault: the boxes were:"
    echo "expected:"
    echo "$expected"
  else
    ok "$fault"
  fi
done

# Without a fault the same probe runs, shows its frames and ends well, so
# the checks above are not passing for a probe that never starts.
"$probe" --headless --frames 5 >"$work/out" 2>"$work/err"; status=$?
if [[ $status == 0 && ! -s $work/err ]]; then
  ok "no fault"
else
  bad "no fault: status $status"
fi

script_end
