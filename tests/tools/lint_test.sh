#!/usr/bin/env bash
# The lint's checks of the files (tools/check-format, tools/check-scripts),
# each over a tree of its own with files planted in it: a tree that keeps
# the rules passes, and a file git tracks that breaks one fails the check,
# named; what git does not track, and what is no C, C++ or shell, is not
# read. lint_test.sh SOURCE_DIR
set -u
source_dir=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare git clang-format shellcheck

# new_tree NAME: a new git tree ($tree) with the source's .clang-format.
new_tree() {
  tree=$work/$1
  mkdir -p "$tree"
  git -C "$tree" init -q
  cp "$source_dir/.clang-format" "$tree/"
}
# plant FILE: TEXT from stdin as FILE of $tree, tracked by git.
plant() {
  mkdir -p "$(dirname "$tree/$1")"
  cat >"$tree/$1"
  git -C "$tree" add "$1"
}
# lint NAME CHECK WANT-STATUS [FILE...]: CHECK over $tree ends with
# WANT-STATUS and names each FILE (and only those are said to fail).
lint() {
  local name=$1 check=$2 want=$3 file
  shift 3
  "$source_dir/tools/$check" "$tree" >"$work/err" 2>&1
  local status=$?
  if [[ $status != "$want" ]]; then bad "$name: $check ended with $status, not $want"; return; fi
  for file in "$@"; do
    grep -qF "$file" "$work/err" || { bad "$name: $check does not name $file"; return; }
  done
  ok "$name"
}

# Formatting.
new_tree format
printf 'int Twice(int x) {\n    return 2 * x;\n}\n' | plant src/good.cpp
printf 'int  Bad( int x ){return x;}\n' >"$tree/untracked.cpp"
lint "a tree formatted as .clang-format says passes; an untracked file is not read" \
  check-format 0
printf 'int  Bad( int x ){return x;}\n' | plant src/bad.cpp
printf 'struct S{int a;\n  int b;};\n' | plant include/bad.h
lint "a misformatted source and header fail, each named" check-format 1 src/bad.cpp include/bad.h

# Shell scripts.
new_tree scripts
plant tests/support/helper.sh <<'EOF'
# shellcheck shell=bash
# shellcheck disable=SC2034  # for the scripts that source it
helper_dir=/tmp
EOF
plant tests/a/good.sh <<'EOF'
#!/usr/bin/env bash
# shellcheck source=SCRIPTDIR/../support/helper.sh
source "$(dirname "$0")/../support/helper.sh"
echo $1 "$helper_dir"
EOF
plant tools/notes <<'EOF'
#!/usr/bin/env python3
print(f"{undefined}")
EOF
printf '#!/bin/sh\necho "$never_set"\n' >"$work/scripts/untracked.sh"
lint "clean scripts pass: a sourced helper's variables are known, a mere note is no failure" \
  check-scripts 0
plant tools/run-it <<'EOF'
#!/usr/bin/env bash
cd "$1"
echo "$never_set"
EOF
plant tests/a/bad.sh <<'EOF'
#!/usr/bin/env bash
unused=1
EOF
lint "a warning in a tracked script fails, a #! bash one without .sh too" check-scripts 1 \
  tools/run-it tests/a/bad.sh
grep -q 'tools/notes' "$work/err" && bad "check-scripts read a Python script"

script_end
