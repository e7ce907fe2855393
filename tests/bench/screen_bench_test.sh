#!/bin/bash
# bench/screen_bench.sh in a short run (a second a case): the table it makes
# has its heading and a row for each display and window, each with all its
# columns, and every case whose server is here was measured. Its figures
# are not judged: speed is measured, never asserted.
#
#   screen_bench_test.sh EMBREL SCREEN_BENCH
set -u
embrel=$1 bench=$2
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script.sh"
script_prepare Xvfb

bash "$bench" --seconds 1 --warmup 1 --runs 1 "$embrel" >"$work/table" 2>"$work/err"
check "the benchmark ran" 0 $?
cat "$work/table"

grep -q '^Processor: .*(family .* model .*)' "$work/table" && ok "it names the processor" ||
  bad "no processor named"
heading=$(grep -c '^| display | window | scan-out | frames/s | Embrel ms/s | Embrel ms/frame |' "$work/table")
[[ $heading == 1 ]] && ok "one heading" || bad "headings: $heading"

# A row: its display, its window, twelve cells; measured where the server
# is here (a rate in frames/s), said not measured where it is not.
declare -A servers=([X11 \(Xvfb\)]=Xvfb [weston \(pixman, nested\)]=weston
  [sway \(pixman, headless\)]=sway)
for display in "X11 (Xvfb)" "weston (pixman, nested)" "sway (pixman, headless)"; do
  for window in "full screen" "640 x 480"; do
    line=$(grep -F "| $display | $window |" "$work/table")
    if [[ $(grep -cF "| $display | $window |" "$work/table") != 1 ]]; then
      bad "$display, $window: not one row"
      continue
    fi
    cells=$(awk -F'|' '{ print NF - 2 }' <<<"$line")
    [[ $cells == 12 ]] || bad "$display, $window: $cells cells"
    fps=$(awk -F'|' '{ gsub(/ /, "", $5); print $5 }' <<<"$line")
    if command -v "${servers[$display]}" >/dev/null; then
      [[ $fps =~ ^[0-9]+(\.[0-9]+)?(-[0-9]+(\.[0-9]+)?)?$ ]] && ok "$display, $window: measured" ||
        bad "$display, $window: no rate: $line"
    else
      [[ $line == *"not measured"* ]] && ok "$display, $window: said not measured" ||
        bad "$display, $window: measured without ${servers[$display]}: $line"
    fi
  done
done
# What a failed case said, to see why.
[[ -s $work/err ]] && { echo "its errors:"; head -c 3000 "$work/err"; }
script_end
