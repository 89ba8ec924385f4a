#!/usr/bin/env bash
# The run command checks its arguments before any work (its usage on standard output when asked
# for, on standard error after a wrong call) and builds with the parallel jobs that
# CMAKE_BUILD_PARALLEL_LEVEL asks for, as the screenshot command does. It runs on a copy of the
# scripts whose set-up, cmake and programs are stand-ins that say what they were asked.
#   bash run_sh_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/build/bin" "$scratch/bin"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/jobs.sh" "$source_dir/scripts/usage.sh" \
    "$repo/scripts/"
echo 'echo setup >>"$CALLS"' >"$repo/scripts/setup.sh"
for program in qalt57 qalt57-samples; do
    printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\n' "$program" >"$repo/build/bin/$program"
    chmod +x "$repo/build/bin/$program"
done
printf '#!/bin/sh\necho "cmake $*" >>"$CALLS"\n' >"$scratch/bin/cmake"
printf '#!/bin/sh\necho 8\n' >"$scratch/bin/nproc"
chmod +x "$scratch/bin/cmake" "$scratch/bin/nproc"

failures=0
# case: the arguments, CMAKE_BUILD_PARALLEL_LEVEL ("-" for unset), the exit status, and the
# calls expected in order ("|" between them; empty for none).
check() {
    local arguments="$1" level="$2" expected_status="$3" expected_calls="$4"
    local status=0 calls
    export CALLS="$scratch/calls"
    : >"$CALLS"
    if [ "$level" = "-" ]; then
        env -u CMAKE_BUILD_PARALLEL_LEVEL PATH="$scratch/bin:$PATH" \
            bash "$repo/scripts/run.sh" $arguments >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    else
        CMAKE_BUILD_PARALLEL_LEVEL="$level" PATH="$scratch/bin:$PATH" \
            bash "$repo/scripts/run.sh" $arguments >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    fi
    calls="$(paste -sd '|' "$CALLS")"
    if [ "$status" != "$expected_status" ] || [ "$calls" != "$expected_calls" ]; then
        printf 'run.sh %s (jobs %s): status %s, calls: %s\n  expected status %s, calls: %s\n' \
            "$arguments" "$level" "$status" "$calls" "$expected_status" "$expected_calls" >&2
        cat "$scratch/stderr" >&2
        failures=$((failures + 1))
    fi
}

configure="cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"
targets="--target qalt57 qalt57-samples shipped_files"
check "" - 0 "setup|$configure|cmake --build build -j 8 $targets|qalt57 "
check "samples" 3 0 "setup|$configure|cmake --build build -j 3 $targets|qalt57-samples $repo/samples"
# Nothing is set up or built for a call that does no work.
check "" "0" 1 ""
check "" "many" 1 ""
# The usage, asked for or after a wrong call: the stream it is on (the other stays empty).
while read -r arguments expected_status stream; do
    check "${arguments//_/ }" - "$expected_status" ""
    other=stdout
    [ "$stream" = stdout ] && other=stderr
    if ! grep -qx 'usage: bash scripts/run.sh \[samples\]' "$scratch/$stream" ||
        [ -s "$scratch/$other" ]; then
        echo "run.sh $arguments: no usage on $stream alone" >&2
        cat "$scratch/stdout" "$scratch/stderr" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
--help 0 stdout
unknown 2 stderr
samples_unknown 2 stderr
--help_samples 2 stderr
CASES

# The screenshot command builds with the same number of jobs (its X server is a stand-in too).
cp "$source_dir/scripts/screenshots.sh" "$repo/scripts/"
printf '#!/bin/sh\necho "xvfb-run" >>"$CALLS"\n' >"$scratch/bin/xvfb-run"
chmod +x "$scratch/bin/xvfb-run"
: >"$CALLS"
CMAKE_BUILD_PARALLEL_LEVEL=3 PATH="$scratch/bin:$PATH" \
    bash "$repo/scripts/screenshots.sh" "$scratch/shots" >/dev/null 2>"$scratch/stderr" || true
grep -qx 'cmake --build build -j 3 --target qalt57-samples shipped_files' "$CALLS" || {
    echo "screenshots.sh does not build with CMAKE_BUILD_PARALLEL_LEVEL's jobs:" >&2
    cat "$CALLS" "$scratch/stderr" >&2
    failures=$((failures + 1))
}

[ "$failures" -eq 0 ]
