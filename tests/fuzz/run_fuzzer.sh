#!/usr/bin/env bash
# run_fuzzer.sh TARGET SECONDS SEED-DIR: runs a libFuzzer target for a fixed
# time from its seeds (FUZZ_SECONDS in the environment overrides the time).
# New inputs go to FUZZ_CORPUS/<target> when that is set (kept from run to
# run), else to a scratch corpus; the seeds stay as they are. A crash
# leaves its input in the current directory and fails.
set -u
target=$1 seconds=${FUZZ_SECONDS:-$2} seeds=$3
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare
corpus=$work/corpus
[[ -n ${FUZZ_CORPUS:-} ]] && corpus=$FUZZ_CORPUS/$(basename "$target")
mkdir -p "$corpus"
"$target" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds" 2>&1 | tail -n 40
status=${PIPESTATUS[0]}
((status == 0)) && ok "$(basename "$target") ran ${seconds}s from $(ls "$seeds" | wc -l) seeds"
exit "$status"
