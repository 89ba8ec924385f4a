#!/usr/bin/env bash
# The test command checks its arguments before any work (its usage on standard output when asked
# for, on standard error after a wrong call), takes the parallel jobs that
# CMAKE_BUILD_PARALLEL_LEVEL asks for in its builds and its test runs alike, fuzz stage included,
# and leaves no file of its own in $TMPDIR, whether the tests pass, fail or are skipped. It runs
# on a copy of the scripts, in a project with a fuzz folder, whose set-up, cmake and ctest are
# stand-ins.
#   bash test_sh_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/fuzz" "$scratch/bin" "$scratch/tmp"
cp "$source_dir/scripts/test.sh" "$source_dir/scripts/jobs.sh" "$source_dir/scripts/usage.sh" \
    "$repo/scripts/"
: >"$repo/fuzz/CMakeLists.txt"
echo 'echo setup >>"$CALLS"' >"$repo/scripts/setup.sh"
printf '#!/bin/sh\necho "cmake $*" >>"$CALLS"\n' >"$scratch/bin/cmake"
# ctest says what $CTEST_SAYS holds and ends with $CTEST_STATUS.
printf '#!/bin/sh\necho "ctest $*" >>"$CALLS"\necho "$CTEST_SAYS"\nexit "${CTEST_STATUS:-0}"\n' \
    >"$scratch/bin/ctest"
chmod +x "$scratch/bin/cmake" "$scratch/bin/ctest"
export PATH="$scratch/bin:$PATH" CALLS="$scratch/calls" TMPDIR="$scratch/tmp"
failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}

# Every build and every test run takes the number asked for: three builds, the normal one's
# suite run twice (the second time in ru_RU), the sanitizer build's once and the fuzz targets'.
CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$repo/scripts/test.sh" >/dev/null 2>&1 || fail "test.sh failed"
grep -E '^(cmake --build|ctest)' "$CALLS" | grep -v -- '-j 2' && fail "a run without -j 2"
[ "$(grep -c -E '^(cmake --build|ctest)' "$CALLS")" -eq 7 ] || fail "not every build and run: $(cat "$CALLS")"
grep -q '^ctest --test-dir build-fuzz ' "$CALLS" || fail "no fuzz run: $(cat "$CALLS")"

# The usage, asked for or after a wrong call, on the stream given (the other stays empty); nothing
# is set up, built or run.
while read -r arguments expected_status stream; do
    status=0
    : >"$CALLS"
    bash "$repo/scripts/test.sh" ${arguments//_/ } >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    other=stdout
    [ "$stream" = stdout ] && other=stderr
    [ "$status" = "$expected_status" ] || fail "test.sh $arguments: status $status, not $expected_status"
    [ -s "$CALLS" ] && fail "test.sh $arguments did work: $(cat "$CALLS")"
    grep -qx 'usage: bash scripts/test.sh' "$scratch/$stream" && [ ! -s "$scratch/$other" ] ||
        fail "test.sh $arguments: no usage on $stream alone: $(cat "$scratch/stdout" "$scratch/stderr")"
done <<'CASES'
--help 0 stdout
unknown 2 stderr
--help_unknown 2 stderr
CASES
CMAKE_BUILD_PARALLEL_LEVEL=two bash "$repo/scripts/test.sh" >/dev/null 2>&1 &&
    fail "test.sh ran with CMAKE_BUILD_PARALLEL_LEVEL=two"

# One test run, in a shell that stops at the first failure as the test command does: what ctest
# says and its status, and the status of the run.
while read -r says ctest_status expected; do
    status=0
    CTEST_SAYS="$says" CTEST_STATUS="$ctest_status" bash -c \
        'set -euo pipefail; source "$1"; run_tests ctest' _ "$repo/scripts/test.sh" \
        >/dev/null 2>&1 || status=$?
    [ "$status" = "$expected" ] || fail "ctest '$says' $ctest_status: status $status, not $expected"
done <<'CASES'
passed 0 0
***Skipped 0 1
failed 8 8
CASES
leftovers="$(ls -A "$TMPDIR")"
[ -z "$leftovers" ] || fail "left in TMPDIR: $leftovers"
[ "$failures" -eq 0 ]
