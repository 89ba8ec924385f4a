#!/usr/bin/env bash
# The run command: sets everything up, builds the program and opens it; its usage below says how.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/usage.sh

usage() {
    cat <<'USAGE'
usage: bash scripts/run.sh [samples]
Sets everything up, builds the program and opens it; with "samples", with the ten sample
chromatograms of samples/ already in their slots. CMAKE_BUILD_PARALLEL_LEVEL limits the build's
parallel jobs (default: every processor).
USAGE
}

# The arguments are checked before any work.
case "$#:${1:-}" in
    0: | 1:samples) ;;
    *) end_with_usage "$@" ;;
esac
jobs=$(parallel_jobs)

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program, its companion with the samples and the files shipped beside them; the tests and
# benchmarks are left to the test command.
cmake --build build -j "$jobs" --target qalt57 qalt57-samples shipped_files

if [ "$#" -eq 1 ]; then
    exec build/bin/qalt57-samples "$PWD/samples"
fi
exec build/bin/qalt57
