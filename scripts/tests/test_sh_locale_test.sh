#!/usr/bin/env bash
# The test command's pass in the users' locale says nothing false in its log: the shell that runs
# it may be unable to change to ru_RU (here: its locale data hold none), yet the pass prints no
# warning of its own, and ctest runs in ru_RU.
#   bash test_sh_locale_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A stand-in for ctest that says in which locale it runs and what it was asked.
cat >"$scratch/ctest" <<'FAKE'
#!/bin/sh
echo "ctest in $LC_ALL: $*"
FAKE
chmod +x "$scratch/ctest"

# An empty locale folder: that shell, started in C, can change to no other locale.
output="$(LC_ALL=C LOCPATH="$scratch" PATH="$scratch:$PATH" bash -c \
    'source "$1/scripts/test.sh" && run_tests_in_users_locale --test-dir build' _ "$source_dir" 2>&1)"
expected="ctest in ru_RU.UTF-8: --test-dir build"
if [ "$output" != "$expected" ]; then
    printf 'expected: %s\ngot:      %s\n' "$expected" "$output" >&2
    exit 1
fi
