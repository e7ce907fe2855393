# shellcheck shell=bash
# Sourced by the test scripts (xserver.sh sources it for those on a screen):
# a folder and settings of the test's own, and the words its checks say.
#
# script_prepare [TOOL...]
#                 skips the test (status 77) where a TOOL it names is
#                 missing; gives it a private folder ($work, removed at
#                 exit) and configuration ($XDG_CONFIG_HOME, in it), and no
#                 display (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER unset).
# at_exit FUNCTION
#                 FUNCTION runs at exit, after those given before it, and
#                 before $work goes (a file system mounted in it, say).
# ok TEXT         says "ok: TEXT"; counted in $pass.
# bad TEXT        says what failed ("FAIL: CASE: TEXT" where the test sets
#                 $case), then the program's stderr ($work/err) if it said
#                 anything; counted in $failures, and the test goes on.
# fail TEXT       the same, and ends the test (status 1).
# check NAME WANT GOT
#                 ok NAME where the exit status GOT is WANT, else bad.
# temporary DIR NAME [PID]
#                 the path of the temporary a run writes DIR/NAME under
#                 (.NAME.tmpPID.N), once it is there: 20 s at most, less
#                 where PID has ended; status 1 when none came.
# ends PID [SECONDS]
#                 whether PID ends within SECONDS (20 by default); where it
#                 does not, it is killed and the status is 1.
# script_end      says how many passed and failed; the test's status, 0 when
#                 none failed (the script's last command).
pass=0
failures=0
_script_at_exit=()

script_prepare() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
  done
  work=$(mktemp -d)
  trap _script_cleanup EXIT
  export XDG_CONFIG_HOME=$work/config
  unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
}

at_exit() { _script_at_exit+=("$1"); }

_script_cleanup() {
  local each
  for each in "${_script_at_exit[@]}"; do "$each"; done
  rm -rf "$work"
}

ok() {
  echo "ok: $*"
  pass=$((pass + 1))
}

bad() {
  echo "FAIL: ${case:+$case: }$*"
  [[ -n ${work:-} && -s $work/err ]] && head -c 3000 "$work/err"
  failures=$((failures + 1))
}

fail() {
  bad "$@"
  exit 1
}

check() {
  if [[ $2 == "$3" ]]; then ok "$1"; else bad "$1: exit status $3, expected $2"; fi
}

temporary() {
  local found
  for _ in $(seq 200); do
    found=$(find "$1" -maxdepth 1 -name ".$2.tmp*" | head -n1)
    [[ -n $found ]] && { echo "$found"; return 0; }
    [[ -n ${3:-} ]] && ! kill -0 "$3" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

ends() {
  for _ in $(seq $((${2:-20} * 10))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1"
  return 1
}

script_end() {
  echo "$pass passed, $failures failed"
  ((failures == 0))
}
